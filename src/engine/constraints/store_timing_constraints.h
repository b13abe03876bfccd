#pragma once

// What the timing analysis reads from the constraint store: the view's own
// constraints, else those of its RTL view (constraints set before optimize
// hold for the mapped view); ports without a stored time fall back to their
// attributes. Path names are full keys of the view; the analysis gets them
// relative to it.

#include "engine/timing/timing_constraints.h"

namespace zorovure::constraints {

class StoreTimingConstraints : public timing::AttributeConstraints {
public:
    std::optional<double> GlobalClockPeriod(void* view) const override;
    std::vector<timing::PathException> Exceptions(void* view) const override;

protected:
    std::optional<double> PortValue(void* view, const std::string& port,
                                    const char* attribute) const override;
};

} // namespace zorovure::constraints
