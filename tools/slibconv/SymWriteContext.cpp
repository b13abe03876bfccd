/*
 * Turns a scaled double into an integer coordinate, testing for NaN and range before the cast,
 * which is undefined for values that do not fit.
 */
#include "slibconv/SymWriteContext.h"

#include <climits>
#include <cmath>

namespace slibconv {

long long symlib_round(double value) {
    if (std::isnan(value))
        return 0;
    const double rounded = value > 0 ? std::trunc(value + 0.5) : std::trunc(value - 0.5);
    if (rounded >= INT_MAX)
        return INT_MAX;
    if (rounded <= INT_MIN)
        return INT_MIN;
    return static_cast<long long>(rounded);
}

} // namespace slibconv
