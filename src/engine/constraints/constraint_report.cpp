/*
 * Builds the readable constraint text for a view and the views below it. ConstraintReport first
 * collects their keys, then picks the clocks, attributes and paths of the store by that set, and
 * Group and PathText format the lines. A section without lines leaves out its title as well, so an
 * empty result means that no section had anything to show.
 */
#include "engine/constraints/constraint_report.h"

#include "engine/constraints/constraint_keys.h"
#include "engine/constraints/constraint_script.h"
#include "engine/core/globals.h"
#include "engine/flow/view_path.h"

#include <set>
#include <strings.h>

namespace zorovure::constraints {

namespace {

// Matches the name without regard to case. An attribute that isn't listed gets an empty unit,
// never null, so the result can be appended directly.
const char* Unit(const std::string& attribute) {
    struct Entry {
        const char* attribute;
        const char* unit;
    };
    static const Entry units[] = {
        {"CLOCK_CYCLE", " ns"},      {"PULSE_WIDTH", " ns"},         {"CLOCK_OFFSET", " ns"},
        {"ARRIVAL_TIME", " ns"},     {"REQUIRED_TIME", " ns"},       {"MAX_TRANS_RISE", " ns"},
        {"MAX_TRANS_FALL", " ns"},   {"INPUT_MAX_LOAD", " pf"},      {"OUTPUT_LOAD", " pf"},
        {"OUTPUT_FANOUT", " loads"}, {"INPUT_MAX_FANOUT", " loads"}, {"LUT_MAX_FANOUT", " loads"},
    };
    for (const Entry& entry : units)
        if (strcasecmp(entry.attribute, attribute.c_str()) == 0)
            return entry.unit;
    return "";
}

bool IsClockAttribute(const std::string& attribute) {
    for (const char* name : {"CLOCK_CYCLE", "PULSE_WIDTH", "CLOCK_OFFSET"})
        if (strcasecmp(name, attribute.c_str()) == 0)
            return true;
    return false;
}

// The lines of one group of attributes of the covered views.
std::string Group(const std::string& title, const db::ConstraintStore::Objects& objects,
                  const std::set<std::string>& viewKeys, bool clocks) {
    // Keys that don't split, or whose view isn't covered, are passed over. `clocks` picks one half
    // of the attributes, so two calls over the same objects, one with true and one with false,
    // show each attribute once.
    std::string lines;
    for (const auto& [key, attributes] : objects) {
        KeyParts parts;
        if (!SplitKey(key, parts) || !viewKeys.count(ViewKeyOf(parts)))
            continue;
        // The unit follows a plain number only: CLOCK_CYCLE "10" reads "10 ns", while a stored "10
        // ns" fails ParseNumber and is printed as it stands.
        for (const auto& [name, value] : attributes)
            if (IsClockAttribute(name) == clocks)
                lines +=
                    "  " + key + "  " + name + " = " + value + (ParseNumber(value) ? Unit(name) : "") + "\n";
    }
    return lines.empty() ? "" : title + ":\n" + lines;
}

std::string PathText(const db::ConstraintPath& path) {
    const auto join = [](const std::vector<std::string>& names, const char* none) {
        std::string text;
        for (const std::string& name : names)
            text += (text.empty() ? "" : ", ") + name;
        return text.empty() ? std::string(none) : text;
    };
    // An empty side puts no limit on that end of the path. From 10000 cycles on the path counts as
    // false, the same bound PathLine uses.
    return "  " + join(path.from, "all inputs or registers") + " -- " +
           join(path.to, "all outputs or registers") +
           (path.cycles >= 10000 ? " (FALSE)" : " (" + std::to_string(path.cycles) + " cycles)") + "\n";
}

} // namespace

std::string ConstraintReport(void* view) {
    std::set<std::string> viewKeys;
    for (void* covered : flow::ViewsBelow(view))
        viewKeys.insert(ViewKey(covered));
    db::ConstraintStore& store = db::ConstraintStore::Get();
    std::string text;
    for (const std::string& key : viewKeys) {
        const auto clock = store.Clocks().find(key);
        // The test for a positive frequency also guards the division: 250 MHz prints 4 ns.
        if (clock != store.Clocks().end() && clock->second.mhz > 0)
            text += "Clocks:\n  " + key + "  " + NumberText(clock->second.mhz) + " MHz (" +
                    NumberText(1000 / clock->second.mhz) + " ns)" +
                    (clock->second.customDelays ? ", path delays set one by one" : "") + "\n";
    }
    const db::ConstraintStore::Objects ports = EffectiveAttributes(db::ConstraintKind::kPort, false);
    text += Group("Clock ports", ports, viewKeys, true);
    text += Group("Ports", ports, viewKeys, false);
    std::string paths;
    for (const std::string& key : viewKeys)
        for (const db::ConstraintPath& path : store.Paths()[key])
            paths += PathText(path);
    if (!paths.empty())
        text += "Paths:\n" + paths;
    // False keeps out the derived HIERARCHY mark, which the tables show.
    text += Group("Modules", EffectiveAttributes(db::ConstraintKind::kView, false), viewKeys, false);
    text += Group("Signals", EffectiveAttributes(db::ConstraintKind::kNet, false), viewKeys, false);
    std::string delays;
    // A delay that is unset, is no number or is 2147483647.0 or more counts as unconstrained and
    // gets no line.
    for (const char* name : {"input2register", "register2register", "register2output", "input2output"})
        if (const std::optional<double> value = ParseNumber(GlobalText(name).value_or(""));
            value && *value < 2147483647.0)
            delays += "  " + std::string(name) + " = " + NumberText(*value) + " ns\n";
    if (!delays.empty())
        text += "Path delays:\n" + delays;
    return text;
}

} // namespace zorovure::constraints
