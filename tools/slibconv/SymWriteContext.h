#pragma once

#include "slibconv/SlibGeometry.h"
#include "slibconv/SlibSettings.h"
#include "slibconv/SlibTables.h"

#include <ostream>
#include <string>

namespace slibconv {

// I(v): a symlib coordinate from a scaled slib value. Halves go away from
// zero. Values beyond the int range are held at its ends (and a value that
// is not a number gives 0), so every coordinate prints as "%d" would.
long long symlib_round(double value);

// What an element needs to write its part of a symbol block.
struct SymWriteContext {
    const SlibSettings& settings;
    const SlibGeometry& geometry;
    const LayerTable& layers;
    std::string& text;
    std::ostream& err;

    long long X(double x) const { return symlib_round(x * settings.scale); }
    long long Y(double y) const { return -symlib_round(y * settings.scale); }
};

} // namespace slibconv
