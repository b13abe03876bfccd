/*
 * Holds one borrowed host pointer for the process; installing returns the previous host so a
 * caller can put it back.
 */
#include "options/TWindowStateHost.h"

namespace {

TWindowStateHost* installed = nullptr;

} // namespace

TWindowStateHost* TWindowStateHost::Current() {
    return installed;
}

TWindowStateHost* TWindowStateHost::Install(TWindowStateHost* host) {
    TWindowStateHost* previous = installed;
    installed = host;
    return previous;
}
