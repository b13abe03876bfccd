#include "engine/flow/nextpnr_timing_report.h"

#include "engine/netlist/json_reader.h"

#include <charconv>

namespace zorovure::flow {

namespace {

using netlist::JsonValue;

double NumberOf(const JsonValue* value) {
    double number = 0;
    if (value && value->IsNumber())
        std::from_chars(value->text.data(), value->text.data() + value->text.size(), number);
    return number;
}

std::string Fixed(double value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2).ptr;
    return std::string(text, end);
}

std::string TextOf(const JsonValue* value) {
    return value && value->kind == JsonValue::kString ? std::string(value->text) : std::string();
}

std::string Padded(std::string text, size_t width) {
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text + " ";
}

std::string ClockLines(const JsonValue* fmax) {
    std::string text =
        "Clocks\n  " + Padded("Clock", 32) + Padded("Required", 14) + Padded("Achieved", 14) + "Result\n";
    if (!fmax || fmax->members.empty())
        return text + "  (no clocks)\n";
    for (const auto& [name, clock] : fmax->members) {
        const double achieved = NumberOf(clock.Member("achieved")),
                     wanted = NumberOf(clock.Member("constraint"));
        text += "  " + Padded(std::string(name), 32) + Padded(Fixed(wanted) + " MHz", 14) +
                Padded(Fixed(achieved) + " MHz", 14) + (achieved >= wanted ? "PASS" : "FAIL") + "\n";
    }
    return text;
}

std::string Endpoint(const JsonValue* point) {
    return point ? TextOf(point->Member("cell")) + "." + TextOf(point->Member("port")) : std::string();
}

std::string PathLines(const JsonValue* paths) {
    std::string text;
    for (const JsonValue& path : paths ? paths->items : std::vector<JsonValue>{}) {
        double total = 0;
        std::string steps;
        for (const JsonValue& step :
             path.Member("path") ? path.Member("path")->items : std::vector<JsonValue>{}) {
            const double delay = NumberOf(step.Member("delay"));
            total += delay;
            steps += "  " + Padded(Fixed(delay), 8) + Padded(TextOf(step.Member("type")), 10) +
                     Endpoint(step.Member("from")) + " -> " + Endpoint(step.Member("to")) + "\n";
        }
        text += "\nCritical path from " + TextOf(path.Member("from")) + " to " + TextOf(path.Member("to")) +
                ": " + Fixed(total) + " ns\n  " + Padded("ns", 8) + Padded("step", 10) + "from -> to\n" +
                steps;
    }
    return text;
}

std::string UtilisationLines(const JsonValue* utilisation) {
    std::string text = "\nDevice utilisation\n";
    for (const auto& [bel, use] : utilisation ? utilisation->members : std::vector<netlist::JsonMember>{})
        text += "  " + Padded(std::string(bel), 16) +
                std::to_string(use.Member("used") ? use.Member("used")->Integer() : 0) + " / " +
                std::to_string(use.Member("available") ? use.Member("available")->Integer() : 0) + "\n";
    return text;
}

} // namespace

bool NextpnrTimingReport(const std::string& json, const std::string& netlist, std::string& text,
                         std::string& error) {
    netlist::JsonDocument document;
    if (!document.Parse(json, error) || document.Root().kind != JsonValue::kObject) {
        error = "Error: place_and_route: nextpnr-ice40 wrote no readable timing report" +
                (error.empty() ? std::string() : ": " + error);
        return false;
    }
    const JsonValue& root = document.Root();
    text = "Timing report of " + netlist + " as placed and routed by nextpnr-ice40\n\n" +
           ClockLines(root.Member("fmax")) + PathLines(root.Member("critical_paths")) +
           UtilisationLines(root.Member("utilization"));
    return true;
}

} // namespace zorovure::flow
