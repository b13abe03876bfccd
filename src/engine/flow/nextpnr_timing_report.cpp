/*
 * Turns nextpnr's JSON report into aligned text in three sections: clocks, critical paths and
 * device utilisation. NextpnrTimingReport parses the document and passes one member of its root to
 * each section's function, which returns finished lines. The small helpers read figures and texts
 * leniently: a missing or mistyped value becomes 0 or an empty text, so an incomplete report still
 * gives a readable result.
 */
#include "engine/flow/nextpnr_timing_report.h"

#include "engine/netlist/json_reader.h"

#include <charconv>

namespace zorovure::flow {

namespace {

using netlist::JsonValue;

// The number is converted from its JSON text independently of the locale, so a decimal comma
// setting does not disturb it.
double TimingFigure(const JsonValue* value) {
    double number = 0;
    if (value && value->IsNumber())
        std::from_chars(value->text.data(), value->text.data() + value->text.size(), number);
    return number;
}

// Two decimals, also for whole numbers: 48 gives "48.00".
std::string TimingFixed(double value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2).ptr;
    return std::string(text, end);
}

std::string TimingText(const JsonValue* value) {
    return value && value->kind == JsonValue::kString ? std::string(value->text) : std::string();
}

// Pads but does not cut, and adds one blank in any case, so long names stay whole and apart from
// the next column. "1.25" at width 8 takes 9 characters.
std::string TimingColumn(std::string text, size_t width) {
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text + " ";
}

std::string TimingClockLines(const JsonValue* fmax) {
    std::string text = "Clocks\n  " + TimingColumn("Clock", 32) + TimingColumn("Required", 14) +
                       TimingColumn("Achieved", 14) + "Result\n";
    if (!fmax || fmax->members.empty())
        return text + "  (no clocks)\n";
    for (const auto& [name, clock] : fmax->members) {
        // A clock that just reaches its constraint passes: 48.00 achieved for 48.00 required is
        // PASS.
        const double achieved = TimingFigure(clock.Member("achieved")),
                     wanted = TimingFigure(clock.Member("constraint"));
        text += "  " + TimingColumn(std::string(name), 32) + TimingColumn(TimingFixed(wanted) + " MHz", 14) +
                TimingColumn(TimingFixed(achieved) + " MHz", 14) + (achieved >= wanted ? "PASS" : "FAIL") +
                "\n";
    }
    return text;
}

std::string TimingEndpoint(const JsonValue* point) {
    return point ? TimingText(point->Member("cell")) + "." + TimingText(point->Member("port"))
                 : std::string();
}

std::string TimingPathLines(const JsonValue* paths) {
    std::string text;
    // An absent list is replaced by an empty one and adds no text.
    for (const JsonValue& path : paths ? paths->items : std::vector<JsonValue>{}) {
        double total = 0;
        // The steps are collected apart because the heading above them carries their sum: delays
        // of 0.50 and 1.25 give "1.75 ns".
        std::string steps;
        for (const JsonValue& step :
             path.Member("path") ? path.Member("path")->items : std::vector<JsonValue>{}) {
            const double delay = TimingFigure(step.Member("delay"));
            total += delay;
            steps += "  " + TimingColumn(TimingFixed(delay), 8) +
                     TimingColumn(TimingText(step.Member("type")), 10) + TimingEndpoint(step.Member("from")) +
                     " -> " + TimingEndpoint(step.Member("to")) + "\n";
        }
        text += "\nCritical path from " + TimingText(path.Member("from")) + " to " +
                TimingText(path.Member("to")) + ": " + TimingFixed(total) + " ns\n  " +
                TimingColumn("ns", 8) + TimingColumn("step", 10) + "from -> to\n" + steps;
    }
    return text;
}

std::string TimingUtilisationLines(const JsonValue* utilisation) {
    std::string text = "\nDevice utilisation\n";
    for (const auto& [bel, use] : utilisation ? utilisation->members : std::vector<netlist::JsonMember>{})
        text += "  " + TimingColumn(std::string(bel), 16) +
                std::to_string(use.Member("used") ? use.Member("used")->Integer() : 0) + " / " +
                std::to_string(use.Member("available") ? use.Member("available")->Integer() : 0) + "\n";
    return text;
}

} // namespace

bool NextpnrTimingReport(const std::string& json, const std::string& netlist, std::string& text,
                         std::string& error) {
    netlist::JsonDocument document;
    // Valid JSON whose root is not an object is refused too; the parser's own message is added
    // only if there is one.
    if (!document.Parse(json, error) || document.Root().kind != JsonValue::kObject) {
        error = "Error: place_and_route: nextpnr-ice40 wrote no readable timing report" +
                (error.empty() ? std::string() : ": " + error);
        return false;
    }
    const JsonValue& root = document.Root();
    text = "Timing report of " + netlist + " as placed and routed by nextpnr-ice40\n\n" +
           TimingClockLines(root.Member("fmax")) + TimingPathLines(root.Member("critical_paths")) +
           TimingUtilisationLines(root.Member("utilization"));
    return true;
}

} // namespace zorovure::flow
