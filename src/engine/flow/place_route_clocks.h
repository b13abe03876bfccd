#pragma once

// The clocks place and route is to meet, from the project's constraints: the
// design's clock (a global clock period, else the register-to-register
// delay) and the period of each clock port the constraint tables give.

#include <optional>
#include <string>
#include <vector>

namespace zorovure::flow {

struct PortFrequency {
    std::string port;
    double mhz = 0;
};

struct PlaceRouteClocks {
    std::optional<double> mhz; // the design's clock; none: the tool's default
    std::vector<PortFrequency> ports;
};

// The clocks of the top view; nothing without a view.
PlaceRouteClocks ClocksToMeet(void* top);

// A frequency as nextpnr reads it ("C" locale, no exponent).
std::string MhzText(double mhz);

// The pin file's lines, then one "set_frequency <port> <MHz>" line per clock
// port: nextpnr-ice40 takes clock constraints from its pin file.
std::string PinFileWithClocks(const std::string& pins, const std::vector<PortFrequency>& ports);

} // namespace zorovure::flow
