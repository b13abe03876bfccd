/*
 * Turns clock periods from the timing constraints into frequencies in MHz and then into pin-file
 * text. ClocksToMeet gathers the design's frequency and one for each constrained top port;
 * PinFileWithClocks later appends the port frequencies to existing pin lines, with MhzText forming
 * each number. A missing, zero or negative period yields no frequency, so it is left out before
 * any text is made.
 */
#include "engine/flow/place_route_clocks.h"

#include "engine/api/hier.h"
#include "engine/timing/timing_constraints.h"

#include <charconv>

namespace zorovure::flow {

namespace {

// The period is in nanoseconds: 8 ns gives 1000 / 8 = 125 MHz.
std::optional<double> FrequencyOfPeriod(std::optional<double> ns) {
    return ns && *ns > 0 ? std::optional<double>(1000.0 / *ns) : std::nullopt;
}

std::vector<std::string> TopPortNames(void* top) {
    std::vector<std::string> names;
    hier_gen_struct* gen = hier_gen_create_and_init(top, HIER_VIEW, HIER_PORT);
    for (hier_gen_advance(gen); !hier_gen_is_done(gen); hier_gen_advance(gen))
        if (const char* name = hier_port_get_name(hier_gen_get_current_element(gen)))
            names.emplace_back(name);
    hier_gen_destroy(gen);
    return names;
}

} // namespace

PlaceRouteClocks ClocksToMeet(void* top) {
    PlaceRouteClocks clocks;
    if (!top)
        return clocks;
    const timing::TimingConstraints& constraints = timing::Constraints();
    clocks.mhz = FrequencyOfPeriod(constraints.GlobalClockPeriod(top));
    // A global period of zero also falls through to this delay.
    if (!clocks.mhz)
        clocks.mhz = FrequencyOfPeriod(constraints.GlobalDelays(top).registerToRegister);
    for (const std::string& port : TopPortNames(top))
        if (const auto clock = constraints.PortClock(top, port))
            if (const auto mhz = FrequencyOfPeriod(clock->period))
                clocks.ports.push_back({port, *mhz});
    return clocks;
}

std::string MhzText(double mhz) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, mhz, std::chars_format::fixed, 3).ptr;
    std::string out(text, end);
    // Three fixed decimals guarantee a point where stripping stops: 100.000 becomes "100." and
    // then "100".
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.')
        out.pop_back();
    return out;
}

std::string PinFileWithClocks(const std::string& pins, const std::vector<PortFrequency>& ports) {
    std::string text = pins;
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    // A blank inside a port name would split the line into extra words, so that port is skipped.
    for (const PortFrequency& clock : ports)
        if (clock.port.find_first_of(" \t\n") == std::string::npos)
            text += "set_frequency " + clock.port + " " + MhzText(clock.mhz) + "\n";
    return text;
}

} // namespace zorovure::flow
