/*
 * Writes a timing graph's delays as one SDF text. Text puts the header first, then the wires as
 * INTERCONNECT entries of a single top-level cell, then an entry for each leaf cell in graph
 * order, dropping cells without arcs. Instance paths are built by walking up the occurrences, and
 * both parts use the same path and port spelling, so that a wire's ends match the cell entries.
 * The writer holds references to the graph and the options, so neither may go away while it is in
 * use.
 */
#include "engine/timing/sdf_writer.h"

#include "engine/db/database.h"
#include "engine/netlist/vhdl_names.h"

#include <cctype>
#include <cstdio>

namespace zorovure::timing {

namespace {

using namespace db;

// SDF identifiers are letters, digits and "_"; anything else is escaped.
std::string Escape(std::string_view name) {
    std::string out;
    for (char c : name) {
        // The cast matters: isalnum is undefined for a negative char, which bytes above 127 can
        // be. "u1/q" becomes "u1\/q".
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

// A port name; the bit of a bus port stays a bit select ("RDATA[3]").
std::string PortText(const std::string& name) {
    const size_t open = name.find('[');
    if (open == std::string::npos || name.back() != ']')
        return Escape(name);
    // Cuts at the first bracket, so "m[1][2]" keeps both selects unescaped.
    return Escape(name.substr(0, open)) + name.substr(open);
}

// Times in ps (the file's time scale), to the fs; consumers such as Icarus
// Verilog read the values in the units of the cells' own time scale, which
// for the technology libraries' models is 1 ps.
std::string Value(double ps) {
    char text[64];
    // For a finite value the three fixed decimals guarantee a point, so trimming zeros stops there
    // at the latest: 150 goes through "150.000" and "150." to "150", and 12.5 ends as "12.5".
    std::snprintf(text, sizeof text, "%.3f", ps);
    std::string value = text;
    value.erase(value.find_last_not_of('0') + 1);
    if (value.back() == '.')
        value.pop_back();
    // SDF wants minimum, typical and maximum; the one estimate stands for all three.
    return "(" + value + ":" + value + ":" + value + ")";
}

std::string EdgeWord(bool falling) {
    return falling ? "negedge" : "posedge";
}

class SdfWriter {
public:
    SdfWriter(const TimingGraph& graph, const SdfOptions& options) : g_(graph), o_(options) {}

    std::string Text() {
        const View* top = Get<View>(g_.top);
        std::string text = "(DELAYFILE\n  (SDFVERSION \"3.0\")\n";
        text += "  (DESIGN \"" + (top ? top->toolName : std::string()) + "\")\n";
        text += "  (VENDOR \"Halvaro\")\n  (PROGRAM \"Halvaro timing (estimated, no routing)\")\n";
        text += "  (DIVIDER .)\n  (TIMESCALE 1ps)\n";
        text += Interconnects(top ? top->toolName : "");
        for (int32_t c = 0; c < static_cast<int32_t>(g_.cells.size()); ++c)
            text += CellEntry(c);
        return text + ")\n";
    }

private:
    std::string Name(std::string_view name) const {
        return o_.vhdlNames ? netlist::VhdlIdentifier(name) : Escape(name);
    }

    std::string InstancePath(int32_t occurrence, void* inst) const {
        std::vector<std::string> names;
        if (const Inst* object = Get<Inst>(inst))
            names.push_back(object->toolName);
        // Parents are put in front, which gives top-down order. The walk ends before occurrence 0,
        // so that one adds no name.
        for (int32_t o = occurrence; o > 0; o = g_.occurrences[static_cast<size_t>(o)].parent)
            names.insert(names.begin(), Get<Inst>(g_.occurrences[static_cast<size_t>(o)].inst)->toolName);
        std::string path;
        // A flat name is joined first and escaped as a whole, so without VHDL names "u1.r" becomes
        // the single identifier "u1\.r". Otherwise each name is converted alone and the joining
        // dots stay bare, matching the DIVIDER.
        if (o_.flat) {
            for (const auto& name : names)
                path += (path.empty() ? "" : ".") + name;
            return Name(path);
        }
        for (const auto& name : names)
            path += (path.empty() ? "" : ".") + Name(name);
        return path;
    }

    std::string PinPath(uint32_t node) const {
        const Node& n = g_.nodes[node];
        if (n.IsPort())
            return PortText(g_.PinPortName(node));
        const LeafCell& cell = g_.cells[static_cast<size_t>(n.cell)];
        return InstancePath(cell.occurrence, cell.inst) + "." + PortText(g_.PinPortName(node));
    }

    std::string Interconnects(const std::string& design) const {
        std::string lines;
        // Edges with a cell are delays inside it, which CellEntry writes as IOPATH; only wires
        // belong here, and those without any delay are left out.
        for (const Edge& edge : g_.edges)
            if (edge.cell < 0 && (edge.rise > 0 || edge.fall > 0) && !FromConstant(edge))
                lines += "        (INTERCONNECT " + PinPath(edge.from) + " " + PinPath(edge.to) + " " +
                         Value(edge.rise) + " " + Value(edge.fall) + ")\n";
        if (lines.empty())
            return "";
        return "  (CELL\n    (CELLTYPE \"" + design + "\")\n    (INSTANCE)\n    (DELAY\n      (ABSOLUTE\n" +
               lines + "      )\n    )\n  )\n";
    }

    // Constants are no cells of the written netlist.
    bool FromConstant(const Edge& edge) const {
        const Node& driver = g_.nodes[edge.from];
        return !driver.IsPort() && g_.cells[static_cast<size_t>(driver.cell)].timing->constant;
    }

    std::string CellEntry(int32_t c) const {
        const LeafCell& cell = g_.cells[static_cast<size_t>(c)];
        const CellTiming& timing = *cell.timing;
        Arena* arena = nullptr;
        const Inst* inst = Get<Inst>(cell.inst);
        // Also sets `arena`, which `port` below needs: an arc names its ports by local number in
        // the view.
        const View* view = inst ? Get<View>(inst->def, &arena) : nullptr;
        if (!view || (timing.comb.empty() && !timing.IsRegister()))
            return "";
        const auto port = [&](uint32_t local) { return PortText(arena->ports[view->ports[local]].name); };
        const bool flipped = cell.polarityFlipped;
        std::string delays, checks;
        for (const CombArc& arc : timing.comb)
            delays += "        (IOPATH " + port(arc.from) + " " + port(arc.to) + " " + Value(arc.rise) + " " +
                      Value(arc.fall) + ")\n";
        // A flipped cell swaps the edge: an arc marked rising is written as negedge, a falling one
        // as posedge. The checks below follow the same rule.
        for (const LaunchArc& arc : timing.launch)
            delays += "        (IOPATH (" + EdgeWord(arc.falling != flipped) + " " + port(arc.clock) + ") " +
                      port(arc.to) + " " + Value(arc.rise) + " " + Value(arc.fall) + ")\n";
        for (const CheckArc& arc : timing.checks) {
            const std::string clock = "(" + EdgeWord(arc.falling != flipped) + " " + port(arc.clock) + ")";
            if (arc.hasSetup)
                checks += "      (SETUP " + port(arc.data) + " " + clock + " " + Value(arc.setup) + ")\n";
            if (arc.hasHold)
                checks += "      (HOLD " + port(arc.data) + " " + clock + " " + Value(arc.hold) + ")\n";
        }
        std::string text = "  (CELL\n    (CELLTYPE \"" + timing.name + "\")\n    (INSTANCE " +
                           InstancePath(cell.occurrence, cell.inst) + ")\n";
        // SDF keeps delays and checks in separate sections, and a section with no entries is not
        // written.
        if (!delays.empty())
            text += "    (DELAY\n      (ABSOLUTE\n" + delays + "      )\n    )\n";
        if (!checks.empty())
            text += "    (TIMINGCHECK\n" + checks + "    )\n";
        return text + "  )\n";
    }

    const TimingGraph& g_;
    const SdfOptions& o_;
};

} // namespace

std::string SdfText(const TimingGraph& graph, const SdfOptions& options) {
    return SdfWriter(graph, options).Text();
}

} // namespace zorovure::timing
