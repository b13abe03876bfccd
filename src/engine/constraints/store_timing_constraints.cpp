/*
 * Answers timing questions about a view from the constraint store. The view's own key is tried
 * first and its RTL view's key second, and the first entry that fits settles the answer. For port
 * values the base class AttributeConstraints is asked when the store has none; clock period and
 * exceptions have no such fallback. The installer at the foot of the anonymous namespace makes
 * this class the default source of constraints.
 */
#include "engine/constraints/store_timing_constraints.h"

#include "engine/api/hier.h"
#include "engine/constraints/constraint_keys.h"
#include "engine/constraints/constraint_script.h"
#include "engine/core/command_installer.h"
#include "engine/db/constraint_store.h"

namespace zorovure::constraints {

namespace {

// The keys a view's constraints may be filed under: its own, its RTL view's.
std::vector<std::string> Keys(void* view) {
    std::vector<std::string> keys{ViewKey(view)};
    if (void* rtl = hier_view_find_RTL_version(view); rtl && rtl != view)
        keys.push_back(ViewKey(rtl));
    return keys;
}

// A full name below the view, relative to it.
std::string Relative(const std::string& name, const std::string& viewKey) {
    // The dot closes the prefix, so ".a.b.c" cuts ".a.b.c.d" to "d" but leaves ".a.b.c2.d" whole.
    const std::string prefix = viewKey + ".";
    return name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : name;
}

std::vector<std::string> RelativeNames(const std::vector<std::string>& names, const std::string& viewKey) {
    std::vector<std::string> relative;
    for (const std::string& name : names)
        relative.push_back(Relative(name, viewKey));
    return relative;
}

std::unique_ptr<timing::TimingConstraints> MakeStoreConstraints() {
    return std::make_unique<StoreTimingConstraints>();
}

void InstallStoreConstraints(Tcl_Interp*) {
    timing::SetDefaultConstraints(MakeStoreConstraints);
}

ZOROVURE_COMMAND_INSTALLER(InstallStoreConstraints);

} // namespace

std::optional<double> StoreTimingConstraints::PortValue(void* view, const std::string& port,
                                                        const char* attribute) const {
    const db::ConstraintStore& store = db::ConstraintStore::Get();
    for (const std::string& key : Keys(view))
        if (const std::string* value = store.Find(db::ConstraintKind::kPort, key + "." + port, attribute)) {
            const std::optional<double> number = ParseNumber(*value);
            // A stored value that is no number, or is 2147483647.0 or more, ends the search with
            // no constraint; neither the next key nor the base class is asked.
            return number && *number < 2147483647.0 ? number : std::nullopt;
        }
    return AttributeConstraints::PortValue(view, port, attribute);
}

std::optional<double> StoreTimingConstraints::GlobalClockPeriod(void* view) const {
    auto& clocks = db::ConstraintStore::Get().Clocks();
    // A clock without a positive frequency is passed over, so the RTL view's can still count. 200
    // MHz gives 5 ns.
    for (const std::string& key : Keys(view))
        if (const auto clock = clocks.find(key); clock != clocks.end() && clock->second.mhz > 0)
            return 1000 / clock->second.mhz;
    return std::nullopt;
}

std::vector<timing::PathException> StoreTimingConstraints::Exceptions(void* view) const {
    auto& paths = db::ConstraintStore::Get().Paths();
    std::vector<timing::PathException> exceptions;
    for (const std::string& key : Keys(view)) {
        const auto found = paths.find(key);
        if (found == paths.end() || found->second.empty())
            continue;
        for (const db::ConstraintPath& path : found->second) {
            // The reference holds until the next emplace_back, which may move the elements.
            timing::PathException& exception = exceptions.emplace_back();
            exception.kind =
                path.cycles >= 10000 ? timing::PathException::kFalse : timing::PathException::kMulticycle;
            exception.cycles = path.cycles;
            exception.from = RelativeNames(path.from, key);
            exception.to = RelativeNames(path.to, key);
        }
        // The first key with paths wins; the two sets aren't merged.
        break;
    }
    return exceptions;
}

} // namespace zorovure::constraints
