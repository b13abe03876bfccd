/*
 * Keeps one process-wide flag, FALSE until SetAppInitialized changes it.
 */
#include "app/gui_util/AppInitialized.h"

namespace {
bool g_appInitialized = false;
} // namespace

bool IsAppInitialized() {
    return g_appInitialized;
}

void SetAppInitialized(bool initialized) {
    g_appInitialized = initialized;
}
