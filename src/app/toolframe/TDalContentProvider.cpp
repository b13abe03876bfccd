/*
 * Keeps the installed provider in a global pointer without owning it; Install answers the former
 * one for restoring.
 */
#include "app/toolframe/TDalContentProvider.h"

namespace {
TDalContentProvider* g_provider = nullptr;
}

TDalContentProvider* TDalContentProvider::Current() {
    return g_provider;
}

TDalContentProvider* TDalContentProvider::Install(TDalContentProvider* provider) {
    TDalContentProvider* former = g_provider;
    g_provider = provider;
    return former;
}
