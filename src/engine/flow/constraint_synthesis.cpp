/*
 * Turns stored constraints into what the later tools take: Yosys setattr commands, single module
 * attributes, a pin file and a note on what goes unused. The functions only read the store and do
 * not depend on each other's order. Net and port keys start with the view's key and a dot, and the
 * walks over one view rely on the store keeping its keys sorted.
 */
#include "engine/flow/constraint_synthesis.h"

#include "engine/api/hier.h"
#include "engine/api/zorovure.h"
#include "engine/db/constraint_store.h"
#include "engine/db/database.h"
#include "engine/flow/atomic_file.h"
#include "engine/flow/view_path.h"
#include "engine/flow/yosys_selection.h"

#include <set>
#include <strings.h>

namespace zorovure::flow {

namespace {

using db::ConstraintKind;
using db::ConstraintStore;

// A missing attribute is not set, but one with an empty value is, as is any text other than "0" or
// "false" in any case.
bool Set(const std::string* value) {
    return value && *value != "0" && strcasecmp(value->c_str(), "FALSE") != 0;
}

// "state[1]" is kept as the wire "state".
std::string WireOf(const std::string& net) {
    // Only the last index goes: "mem[2][1]" gives "mem[2]". A name that is nothing but an index,
    // such as "[3]", stays whole.
    const size_t open = net.rfind('[');
    return open != std::string::npos && open > 0 && net.back() == ']' ? net.substr(0, open) : net;
}

} // namespace

Commands ConstraintKeeps(const std::vector<void*>& views) {
    const ConstraintStore& store = ConstraintStore::Get();
    Commands out;
    for (void* view : views) {
        const std::string module = ModuleName(view), key = db::ConstraintViewKey(view);
        // Without a module name there is nothing a selection could address.
        if (module.empty())
            continue;
        // The view's own flag or the stored attribute is enough; a stored "0" does not cancel the
        // flag.
        const bool dontTouch =
            hier_view_is_dont_touch(view) || Set(store.Find(ConstraintKind::kView, key, "DONT_TOUCH"));
        const bool noopt = hier_view_is_noopt(view) || Set(store.Find(ConstraintKind::kView, key, "NOOPT"));
        if (noopt || dontTouch)
            out.push_back({"setattr", "-mod", "-set", "keep_hierarchy", "1", SelectionPattern(module)});
        // Keeping the hierarchy alone would still let Yosys change the inside, so the module's
        // cells and wires are marked as well.
        if (dontTouch)
            out.push_back({"setattr", "-set", "keep", "1", SelectionPattern(module) + "/c:*",
                           SelectionPattern(module) + "/w:*"});
        // Bits of one bus fold together here: "state[0]" and "state[1]" lead to a single command
        // for "state".
        std::set<std::string> wires;
        // The dot keeps the keys of a view "top2" out of the walk for "top". The walk starts at
        // the first key not below the prefix and stops at the first that lacks it.
        const std::string prefix = key + ".";
        for (auto at = store.Of(ConstraintKind::kNet).lower_bound(prefix);
             at != store.Of(ConstraintKind::kNet).end() && at->first.compare(0, prefix.size(), prefix) == 0;
             ++at)
            if (Set(store.Find(ConstraintKind::kNet, at->first, "PRESERVE_SIGNAL")))
                wires.insert(WireOf(at->first.substr(prefix.size())));
        for (const std::string& wire : wires)
            out.push_back({"setattr", "-set", "keep", "1", WireSelection(module, wire)});
    }
    return out;
}

std::string ModuleConstraint(void* view, const char* attribute) {
    const std::string* value =
        ConstraintStore::Get().Find(ConstraintKind::kView, db::ConstraintViewKey(view), attribute);
    // An attribute stored with an empty value looks the same to the caller as a missing one.
    return value ? *value : "";
}

bool WritePinFile(void* view, const std::string& path, std::string& error) {
    const ConstraintStore& store = ConstraintStore::Get();
    std::string text;
    const std::string prefix = db::ConstraintViewKey(view) + ".";
    for (auto at = store.Of(ConstraintKind::kPort).lower_bound(prefix);
         at != store.Of(ConstraintKind::kPort).end() && at->first.compare(0, prefix.size(), prefix) == 0;
         ++at)
        if (const std::string* pin = store.Find(ConstraintKind::kPort, at->first, "PIN_NUMBER");
            pin && !pin->empty())
            text += "set_io " + at->first.substr(prefix.size()) + " " + *pin + "\n";
    // `error` is not touched here, so a caller that passes it in empty can tell "no pins" from a
    // failed write.
    if (text.empty())
        return false;
    return WriteWholeFile(path, text, error);
}

void NoteConstraintsWithoutEffect() {
    static const char* const kStoredOnly[] = {
        "INPUT_DRIVE",      "INPUT_MAX_LOAD",     "OUTPUT_LOAD",    "OUTPUT_FANOUT",
        "INPUT_MAX_FANOUT", "MAX_TRANS_RISE",     "MAX_TRANS_FALL", "PAD",
        "BUFFER_SIG",       "implement_in_pterm", "CLIQUE",         "LOGICLOCK",
        "USELOWSKEWLINES",  "LUT_MAX_FANOUT"};
    // Holds the spelling of the table, so "pad" on one port and "PAD" on another are named once,
    // and the names come out sorted.
    std::set<std::string> unused;
    for (ConstraintKind kind : {ConstraintKind::kPort, ConstraintKind::kView, ConstraintKind::kNet})
        for (const auto& [key, attributes] : ConstraintStore::Get().Of(kind))
            for (const auto& [name, value] : attributes)
                for (const char* stored : kStoredOnly)
                    if (strcasecmp(stored, name.c_str()) == 0)
                        unused.insert(stored);
    if (unused.empty())
        return;
    std::string names;
    for (const std::string& name : unused)
        names += (names.empty() ? "" : ", ") + name;
    util_printf("Info: optimize: the constraints %s are kept but have no effect with Yosys\n", names.c_str());
}

} // namespace zorovure::flow
