#pragma once

// The constraints of a design as a designer reads them: clocks, ports,
// paths, modules and signals, with units. Empty only when the design (the
// view and the user views below it) has no constraint and the path delays
// are unconstrained.

#include <string>

namespace zorovure::constraints {

std::string ConstraintReport(void* view);

} // namespace zorovure::constraints
