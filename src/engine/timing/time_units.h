#pragma once

namespace zorovure::timing {

// The timing works in picoseconds; reports and constraints speak nanoseconds.
inline constexpr double kPsPerNs = 1000;

} // namespace zorovure::timing
