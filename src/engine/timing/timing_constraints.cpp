/*
 * Turns the text of port attributes and engine variables into timing constraints, and holds the
 * one constraint source in use. Text that is not a usable number counts as no constraint, so
 * callers see either a finite value or nullopt. Constraints() returns a reference to the installed
 * source; SetConstraints destroys that source, so a reference taken before the call must not be
 * used after it.
 */
#include "engine/timing/timing_constraints.h"

#include "engine/api/hier.h"
#include "engine/core/globals.h"

#include <charconv>
#include <cmath>

namespace zorovure::timing {

namespace {

// 2147483647 (and anything beyond) stands for "no constraint".
constexpr double kUnconstrained = 2147483647.0;

// The whole text must be one number, apart from spaces around it: " 2.5 " gives 2.5, while
// "2.5ns", an empty text and "2147483647" give nullopt.
std::optional<double> Number(const char* text) {
    if (!text)
        return std::nullopt;
    std::string_view view(text);
    while (!view.empty() && view.front() == ' ')
        view.remove_prefix(1);
    while (!view.empty() && view.back() == ' ')
        view.remove_suffix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (ec != std::errc() || end != view.data() + view.size() || !std::isfinite(value) ||
        std::fabs(value) >= kUnconstrained)
        return std::nullopt;
    return value;
}

// The attribute of the port as a number: on the view's port, else on the
// port of that name of the view's RTL version.
std::optional<double> PortNumber(void* view, const std::string& port, const char* attribute) {
    for (void* candidate : {view, hier_view_find_RTL_version(view)}) {
        void* object = hier_view_find_port_by_name(candidate, port.c_str());
        // The first view that has the attribute decides, even when its text is not a number; the
        // RTL version is then not asked.
        if (void* att = hier_object_find_att_by_name(object, attribute))
            return Number(hier_att_get_value(att));
    }
    return std::nullopt;
}

// For values where zero or less means unconstrained, such as periods and path delays.
std::optional<double> Positive(std::optional<double> value) {
    return value && *value > 0 ? value : std::nullopt;
}

std::optional<double> Global(const char* name) {
    return Positive(Number(GlobalText(name).value_or("").c_str()));
}

// Never holds null, which lets Constraints() dereference it unchecked. The local static is built
// at the first call, so static initialization order does not matter.
std::unique_ptr<TimingConstraints>& Installed() {
    static std::unique_ptr<TimingConstraints> constraints = std::make_unique<AttributeConstraints>();
    return constraints;
}

} // namespace

std::optional<ClockWaveform> AttributeConstraints::PortClock(void* view, const std::string& port) const {
    const std::optional<double> period = Positive(PortNumber(view, port, "CLOCK_CYCLE"));
    if (!period)
        return std::nullopt;
    ClockWaveform waveform{*period, PortNumber(view, port, "CLOCK_OFFSET").value_or(0), *period / 2};
    // With a period of 10, a width of 3 gives high = 3; a width of 0, 10 or more keeps the default
    // of 5, so the falling edge stays inside the period.
    if (const auto high = PortNumber(view, port, "PULSE_WIDTH"); high && *high > 0 && *high < *period)
        waveform.high = *high;
    return waveform;
}

std::optional<double> AttributeConstraints::GlobalClockPeriod(void*) const {
    return std::nullopt;
}

std::optional<double> AttributeConstraints::PortArrival(void* view, const std::string& port) const {
    return PortNumber(view, port, "ARRIVAL_TIME");
}

std::optional<double> AttributeConstraints::PortRequired(void* view, const std::string& port) const {
    return PortNumber(view, port, "REQUIRED_TIME");
}

PathDelays AttributeConstraints::GlobalDelays(void*) const {
    // Filled by position, so the order must match the fields of PathDelays.
    return {Global("input2register"), Global("register2register"), Global("register2output"),
            Global("input2output")};
}

std::vector<PathException> AttributeConstraints::Exceptions(void*) const {
    return {};
}

const TimingConstraints& Constraints() {
    return *Installed();
}

void SetConstraints(std::unique_ptr<TimingConstraints> constraints) {
    Installed() = constraints ? std::move(constraints) : std::make_unique<AttributeConstraints>();
}

} // namespace zorovure::timing
