/*
 * Writes constraints as Tcl command lines and reads numbers back. Each line builder hands its
 * words to TclList, which does the quoting, so a caller passes raw texts. EffectiveAttributes
 * merges the store's attributes with the marks of the live views, and ConstraintFileText strings
 * delays, clocks, attributes and paths together with these builders. WriteConstraintFile then
 * passes the finished text on in one call.
 */
#include "engine/constraints/constraint_script.h"

#include "engine/api/hier.h"
#include "engine/constraints/constraint_keys.h"
#include "engine/core/globals.h"
#include "engine/flow/atomic_file.h"
#include "engine/flow/tcl_words.h"

#include <charconv>
#include <cmath>
#include <strings.h>

namespace zorovure::constraints {

namespace {

constexpr const char* kGlobalDelays[] = {"input2register", "register2register", "register2output",
                                         "input2output"};

} // namespace

const char* KindSwitch(db::ConstraintKind kind) {
    switch (kind) {
    case db::ConstraintKind::kPort:
        return "-port";
    case db::ConstraintKind::kView:
        return "-view";
    case db::ConstraintKind::kNet:
        return "-net";
    }
    return "-port";
}

// std::to_chars ignores the locale, so the decimal sign is a point. Seven significant digits
// remain: 1000.0 / 3 gives "333.3333" and 12345678 gives "1.234568e+07".
std::string NumberText(double value) {
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
    return ec == std::errc() ? std::string(text, end) : "0";
}

std::optional<double> ParseNumber(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are stepped over
    // first; " +2.5 " gives 2.5.
    const char* begin = text.data() + first + (text[first] == '+' ? 1 : 0);
    const char* end = text.data() + last + 1;
    double value = 0;
    const auto [stop, ec] = std::from_chars(begin, end, value);
    // The number must reach the last non-blank character, so "2.5ns" is refused. from_chars also
    // reads "inf" and "nan", which the finite test turns away.
    if (ec != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string SetAttributeLine(const char* kindSwitch, const std::string& key, const std::string& attribute,
                             const std::string& value) {
    return flow::TclList({"set_attribute", kindSwitch, key, attribute, value});
}

std::string RemoveAttributeLine(const char* kindSwitch, const std::string& key,
                                const std::string& attribute) {
    return flow::TclList({"remove_attribute", kindSwitch, key, attribute});
}

std::string ClearPathsLine(const std::string& viewKey) {
    return flow::TclList({"clear_paths", "-design", viewKey});
}

std::string PathLine(const std::string& viewKey, const db::ConstraintPath& path) {
    std::vector<std::string> words;
    if (path.cycles >= 10000)
        words = {"set_false_path"};
    else
        words = {"set_multicycle_path", std::to_string(path.cycles)};
    words.insert(words.end(), {"-design", viewKey});
    // The names form a list inside the list, so that the switch is followed by a single word: a
    // and b become -from {a b}. An empty side gets no switch.
    if (!path.from.empty())
        words.insert(words.end(), {"-from", flow::TclList(path.from)});
    if (!path.to.empty())
        words.insert(words.end(), {"-to", flow::TclList(path.to)});
    return flow::TclList(words);
}

std::string ClockLine(const std::string& viewKey, const db::ConstraintClock& clock) {
    return flow::TclList({"set_clock_frequency", "-design", viewKey, NumberText(clock.mhz), "-custom_delays",
                          clock.customDelays ? "1" : "0"});
}

bool IsFlagAttribute(const std::string& attribute) {
    for (const char* flag : {"NOOPT", "DONT_TOUCH", "HIERARCHY", "implement_in_pterm", "CLIQUE",
                             "PRESERVE_SIGNAL", "USELOWSKEWLINES"})
        if (strcasecmp(flag, attribute.c_str()) == 0)
            return true;
    return false;
}

bool IsClearFlag(const std::string& attribute, const std::string& value) {
    return IsFlagAttribute(attribute) && (value == "0" || strcasecmp(value.c_str(), "FALSE") == 0);
}

db::ConstraintStore::Objects EffectiveAttributes(db::ConstraintKind kind, bool engineAttributes) {
    const db::ConstraintStore& store = db::ConstraintStore::Get();
    // A copy, so the marks added below don't reach the store.
    db::ConstraintStore::Objects objects = store.Of(kind);
    if (kind != db::ConstraintKind::kView)
        return objects;
    for (void* view : UserViews()) {
        const std::string key = ViewKey(view);
        // Creates an empty entry for a view without stored attributes; the erase at the end of the
        // loop takes it out again if nothing was added.
        db::ConstraintStore::Attributes& attributes = objects[key];
        // Marks the design was read with count as well (the browser's marks
        // are in the store already).
        const bool noopt = hier_view_is_noopt(view), dontTouch = hier_view_is_dont_touch(view);
        // A stored attribute goes first, even with a clearing value such as "0": the live mark is
        // added only where the store has no entry of that name.
        if (noopt && store.StoredName(db::ConstraintKind::kView, key, "NOOPT").empty())
            attributes["NOOPT"] = "1";
        if (dontTouch && store.StoredName(db::ConstraintKind::kView, key, "DONT_TOUCH").empty())
            attributes["DONT_TOUCH"] = "1";
        // The tables ask for this mark; the report and the constraint file pass false, so a
        // derived HIERARCHY isn't saved as if it had been set.
        if (engineAttributes && (noopt || dontTouch || !hier_view_find_RTL_version_only(view)))
            attributes["HIERARCHY"] = "TRUE";
        if (attributes.empty())
            objects.erase(key);
    }
    return objects;
}

std::string ConstraintFileText() {
    std::string text;
    for (const char* name : kGlobalDelays) {
        // An unset delay is written out too, so running the file overwrites a value the session
        // had before.
        const std::optional<double> value = ParseNumber(GlobalText(name).value_or(""));
        text += flow::TclList(
                    {"set", name, value && *value < 2147483647.0 ? NumberText(*value) : "2147483647.0"}) +
                "\n";
    }
    db::ConstraintStore& store = db::ConstraintStore::Get();
    for (const auto& [view, clock] : store.Clocks())
        if (clock != db::ConstraintClock{})
            text += ClockLine(view, clock) + "\n";
    for (db::ConstraintKind kind :
         {db::ConstraintKind::kPort, db::ConstraintKind::kView, db::ConstraintKind::kNet})
        for (const auto& [key, attributes] : EffectiveAttributes(kind, false))
            for (const auto& [name, value] : attributes)
                text += SetAttributeLine(KindSwitch(kind), key, name, value) + "\n";
    for (const auto& [view, paths] : store.Paths())
        for (const db::ConstraintPath& path : paths)
            text += PathLine(view, path) + "\n";
    return text;
}

} // namespace zorovure::constraints

namespace zorovure::constraints {

bool WriteConstraintFile(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "Error: save_constraints: no file is named";
        return false;
    }
    return flow::WriteWholeFile(path, ConstraintFileText(), error);
}

} // namespace zorovure::constraints
