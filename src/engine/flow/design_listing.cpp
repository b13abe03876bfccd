/*
 * Finds the names that list_design returns, either HDL units taken from the recorded source reads
 * or objects found by walking the design database from libraries down to pins. Both searches split
 * the pattern into parts, match one part per level, and let the number of parts decide what kind
 * of thing is listed. Matches are appended to the caller's vector, and failure is a false return
 * with a text in the error argument. An HDL search without matches still succeeds, while an object
 * search without matches is an error.
 */
#include "engine/flow/design_listing.h"

#include "engine/api/hier.h"
#include "engine/db/design_paths.h"
#include "engine/db/hier_children.h"
#include "engine/flow/flow_state.h"
#include "engine/flow/verilog_scan.h"
#include "engine/flow/vhdl_units.h"

#include <algorithm>
#include <sstream>

namespace zorovure::flow {

using db::HierChildren;

namespace {

// Splits at the separator, drops one leading separator and keeps a trailing one as an empty last
// part. For example, ".*." gives "*" and "", two parts, and ".*.*." gives three. An empty pattern
// gives no parts at all.
std::vector<std::string> SplitPattern(const std::string& pattern, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(pattern);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    // getline reports nothing after a final separator, so the empty last part is added by hand.
    // Callers count parts, and without it ".*.*." would look like a two-part pattern.
    if (!pattern.empty() && pattern.back() == separator)
        parts.push_back("");
    if (!parts.empty() && parts.front().empty() && !pattern.empty() && pattern.front() == separator)
        parts.erase(parts.begin());
    return parts;
}

// Glob match that ignores case (the last argument of Tcl_StringCaseMatch); an empty pattern
// accepts any text.
bool Match(const std::string& pattern, const std::string& text) {
    return pattern.empty() || Tcl_StringCaseMatch(text.c_str(), pattern.c_str(), 1);
}

// Expects an instance, a net or a port, the three child types ListViewObjects asks for; anything
// else would be treated as a port.
const char* ObjectName(void* object) {
    switch (hier_object_type(object)) {
    case HIER_INSTANCE:
        return hier_inst_get_name(object);
    case HIER_NET:
        return hier_net_get_name(object);
    default:
        return hier_port_get_name(object);
    }
}

// Four parts: instances, nets and ports of the view; five: pins (instance and
// port name); more name nothing.
void ListViewObjects(void* view, const std::vector<std::string>& parts, std::vector<std::string>& names) {
    if (parts.size() == 4) {
        for (int child : {HIER_INSTANCE, HIER_NET, HIER_PORT})
            for (void* object : HierChildren(view, HIER_VIEW, child))
                if (Match(parts[3], ObjectName(object)))
                    names.push_back(db::DesignName(object));
        return;
    }
    if (parts.size() != 5)
        return;
    for (void* inst : HierChildren(view, HIER_VIEW, HIER_INSTANCE)) {
        if (!Match(parts[3], hier_inst_get_name(inst)))
            continue;
        // A pin is matched by the name of the port it connects to, under an instance that has
        // already matched the fourth part.
        for (void* pin : HierChildren(inst, HIER_INSTANCE, HIER_PORTINST))
            if (Match(parts[4], hier_port_get_name(hier_portinst_get_port(pin))))
                names.push_back(db::DesignName(pin));
    }
}

} // namespace

bool ListHdlUnits(Tcl_Interp*, const std::string& pattern, std::vector<std::string>& groups,
                  std::string& error) {
    FlowState& state = FlowState::Get();
    // An empty ghdlUnit marks a read of Verilog sources; the other reads hold what GHDL produced
    // from VHDL.
    const bool anyVerilog = std::any_of(state.reads.begin(), state.reads.end(),
                                        [](const ReadStep& s) { return s.ghdlUnit.empty(); });
    // Fails only when neither language was read. A black-box read alone passes this test, and the
    // search then succeeds with an empty answer.
    if (state.vhdlFiles.empty() && !anyVerilog) {
        error = "Root vhdl library does not exist";
        return false;
    }
    const std::vector<std::string> parts = SplitPattern(pattern, '.');
    // Parts that were not given become empty and so match everything: "work" lists all units of
    // that library.
    const std::string library = parts.size() > 0 ? parts[0] : "";
    const std::string unit = parts.size() > 1 ? parts[1] : "";
    // The mere presence of a third part switches to architectures, even when it is empty:
    // ".work.top." gives "work", "top" and "", which lists every architecture of top.
    const bool architectures = parts.size() > 2;
    const std::string arch = architectures ? parts[2] : "";
    for (const auto& entry : state.vhdlFiles) {
        if (!Match(library, entry.first))
            continue;
        for (const VhdlUnit& u : VhdlUnits(entry.first)) {
            const std::string lib = entry.first + ".";
            if (architectures) {
                if (u.kind == "architecture" && Match(unit, u.of) && Match(arch, u.name))
                    groups.push_back("Architecture " + lib + u.of + "." + u.name);
            } else if (u.kind == "entity" && Match(unit, u.name)) {
                groups.push_back("entity " + lib + u.name);
            } else if (u.kind == "configuration" && Match(unit, u.name)) {
                // A configuration without a known entity is listed by its own name alone;
                // otherwise the entity follows, as in "Configuration work.cfg work.top".
                groups.push_back("Configuration " + lib + u.name + (u.of.empty() ? "" : " " + lib + u.of));
            }
        }
    }
    // Verilog modules have no architectures, so a three-part pattern is finished here.
    if (architectures)
        return true;
    for (const ReadStep& step : state.reads) {
        // A technology's cells come in as black boxes ("-lib"): no units of the design.
        const bool blackBoxes =
            std::find(step.command.begin(), step.command.end(), "-lib") != step.command.end();
        // Reads with a ghdlUnit are skipped because their units were already covered by the VHDL
        // loop above.
        if (blackBoxes || !step.ghdlUnit.empty() || !Match(library, step.library))
            continue;
        for (const auto& file : step.files)
            for (const auto& name : ScanVerilogFile(file).modules)
                if (Match(unit, name))
                    groups.push_back("module " + step.library + "." + name);
    }
    return true;
}

// Walks library, cell and view, and stops at the level where the pattern runs out of parts: one
// lists libraries, two cells, three views, and longer patterns go to ListViewObjects. The vector
// should be empty on entry, since its emptiness at the end decides between success and failure.
bool ListDesignObjects(const std::string& pattern, std::vector<std::string>& names, std::string& error) {
    // An exact design name wins over glob matching, so a name that contains glob characters can
    // still be found as itself.
    if (void* exact = db::FindByDesignName(pattern)) {
        names.push_back(db::DesignName(exact));
        return true;
    }
    // A leading slash makes the slash the separator for this pattern, whatever separator is
    // currently set for design names.
    const char separator = !pattern.empty() && pattern.front() == '/' ? '/' : db::DesignSeparator();
    std::vector<std::string> parts = SplitPattern(pattern, separator);
    // A leading "sx0" part is dropped before the levels are counted: "/sx0/work/top" becomes
    // "work" and "top" and lists cells.
    if (!parts.empty() && parts.front() == "sx0")
        parts.erase(parts.begin());
    // Reached by an empty pattern, or by one with nothing but the dropped prefix; both list every
    // view.
    if (parts.empty())
        parts = {"*", "*", "*"};
    for (void* library : HierChildren(hier_get_global_libset(), HIER_LIBSET, HIER_LIBRARY)) {
        if (!Match(parts[0], hier_library_get_name(library)))
            continue;
        if (parts.size() == 1) {
            names.push_back(db::DesignName(library));
            continue;
        }
        for (void* cell : HierChildren(library, HIER_LIBRARY, HIER_CELL)) {
            if (!Match(parts[1], hier_cell_get_name(cell)))
                continue;
            if (parts.size() == 2) {
                names.push_back(db::DesignName(cell));
                continue;
            }
            for (void* view : HierChildren(cell, HIER_CELL, HIER_VIEW)) {
                if (!Match(parts[2], hier_view_get_name(view)))
                    continue;
                if (parts.size() == 3) {
                    names.push_back(db::DesignName(view));
                    continue;
                }
                ListViewObjects(view, parts, names);
            }
        }
    }
    if (names.empty()) {
        error = "Error: No design object matches " + pattern;
        return false;
    }
    return true;
}

} // namespace zorovure::flow
