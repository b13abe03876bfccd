/*
 * Holds the one current host; Install swaps it and returns the former, so that the caller can put
 * it back.
 */
#include "app/docview/TFrameHost.h"

namespace {
TFrameHost* g_host = nullptr;
}

TFrameHost* TFrameHost::Current() {
    return g_host;
}

TFrameHost* TFrameHost::Install(TFrameHost* host) {
    TFrameHost* former = g_host;
    g_host = host;
    return former;
}
