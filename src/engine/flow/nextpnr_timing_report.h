#pragma once

// The timing report of an iCE40 place and route (<netlist base>.twr): the
// figures nextpnr-ice40 writes as JSON (--report) as a text a designer reads:
// each clock's required and achieved frequency, the critical paths step by
// step and the device utilisation.

#include <string>

namespace zorovure::flow {

// False with "Error: ..." when the JSON is not nextpnr's report.
bool NextpnrTimingReport(const std::string& json, const std::string& netlist, std::string& text,
                         std::string& error);

} // namespace zorovure::flow
