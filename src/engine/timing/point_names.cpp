/*
 * Turns the names a designer writes into node numbers of one timing graph. The constructor fills
 * an index for ports, one for leaf cells and one for nets, plus each cell's launched outputs and
 * checked inputs; the lookups afterwards only read them. Starts and Ends share Collect, which asks
 * for ports first and for registers only when no port matches, while Passes joins the hits of all
 * three indexes. The graph is held by reference and its numbers are stored, so it must outlive the
 * object and keep its numbering.
 */
#include "engine/timing/point_names.h"

#include "engine/api/hier.h"
#include "engine/db/database.h"
#include "engine/db/design_paths.h"

#include <algorithm>

namespace zorovure::timing {

namespace {

// The name as given, with "/" as the hierarchy, bottom-up ("rd_ptr_reg.u_fifo"),
// and as a flattened design names it ("u_fifo_rd_ptr").
std::vector<std::string> Spellings(const std::string& name) {
    const char separator = db::DesignSeparator();
    std::string joined = name;
    std::replace(joined.begin(), joined.end(), '/', separator);
    // With "." as separator, "u_fifo/rd_ptr_reg" splits into "u_fifo" and "rd_ptr_reg", which
    // gives "u_fifo.rd_ptr_reg", "rd_ptr_reg.u_fifo" and "u_fifo_rd_ptr_reg".
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = joined.find(separator); at != std::string::npos; at = joined.find(separator, start)) {
        parts.push_back(joined.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(joined.substr(start));
    std::string reversed;
    for (auto part = parts.rbegin(); part != parts.rend(); ++part)
        reversed += (reversed.empty() ? "" : std::string(1, separator)) + *part;
    std::string flat = joined;
    std::replace(flat.begin(), flat.end(), separator, '_');
    return {name, joined, reversed, flat};
}

// A register is also named after the signal it drives: "rd_ptr_reg".
std::string RegisterSignal(const std::string& name) {
    constexpr std::string_view suffix = "_reg";
    return name.size() > suffix.size() &&
                   name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0
               ? name.substr(0, name.size() - suffix.size())
               : "";
}

// The other names a net had before the tool merged it ("alias").
std::vector<std::string> Aliases(void* net) {
    std::vector<std::string> names;
    void* att = hier_object_find_att_by_name(net, "alias");
    const char* text = att ? hier_att_get_value(att) : nullptr;
    // Cuts the text at blanks. A blank in front (two in a row) adds no name, and the npos case
    // must be kept apart: npos + 1 wraps to 0, nothing would be removed and the loop would not
    // end.
    for (std::string_view rest = text ? text : ""; !rest.empty();) {
        const size_t blank = rest.find(' ');
        if (blank != 0)
            names.emplace_back(rest.substr(0, blank));
        rest.remove_prefix(blank == std::string_view::npos ? rest.size() : blank + 1);
    }
    return names;
}

// "count[3]" also stands under "count".
std::string BusBase(const std::string& name) {
    // Only the last index goes, so "mem[2][5]" gives "mem[2]".
    const size_t open = name.rfind('[');
    return open != std::string::npos && open > 0 && name.back() == ']' ? name.substr(0, open) : "";
}

void Unique(std::vector<uint32_t>& values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

} // namespace

PointNames::PointNames(const TimingGraph& graph) : g_(graph) {
    launched_.resize(g_.cells.size());
    checked_.resize(g_.cells.size());
    for (const Launch& launch : g_.launches)
        launched_[static_cast<size_t>(launch.cell)].push_back(launch.output);
    for (const Check& check : g_.checks)
        checked_[static_cast<size_t>(check.cell)].push_back(check.data);
    for (uint32_t n = 0; n < g_.nodes.size(); ++n)
        if (g_.nodes[n].IsPort())
            Add(ports_, g_.NodeName(n), n);
    for (uint32_t c = 0; c < g_.cells.size(); ++c)
        Add(cells_, g_.CellName(static_cast<int32_t>(c)), c);
    // Each member enters its own name and aliases for the flat net it belongs to, so one flat net
    // can be found under several names.
    for (const NetMember& member : g_.netMembers)
        if (const db::Net* net = db::Get<db::Net>(member.net)) {
            const std::string prefix = g_.OccurrencePrefix(member.occurrence);
            Add(nets_, prefix + net->name, member.flat);
            for (const std::string& alias : Aliases(member.net))
                Add(nets_, prefix + alias, member.flat);
        }
}

void PointNames::Add(Index& index, const std::string& name, uint32_t value) {
    index[name].push_back(value);
    if (const std::string base = BusBase(name); !base.empty())
        index[base].push_back(value);
}

std::vector<uint32_t> PointNames::Find(const Index& index, const std::string& name) const {
    // The first spelling in the index wins and later ones are not merged in, so a name exactly as
    // given beats its flattened form.
    for (const std::string& spelling : Spellings(name))
        if (auto found = index.find(spelling); found != index.end()) {
            std::vector<uint32_t> values = found->second;
            // A list can hold a number twice, for instance when an alias equals the net's name.
            Unique(values);
            return values;
        }
    return {};
}

// Registers by their instance name or the name of a net they drive, also
// as "<net>_reg".
std::vector<uint32_t> PointNames::Registers(const std::string& name) const {
    std::vector<uint32_t> cells = Driving(name);
    // The suffix is dropped only when the full name finds no register, so a net really called
    // "x_reg" comes before one called "x".
    if (const std::string signal = RegisterSignal(name); cells.empty() && !signal.empty())
        cells = Driving(signal);
    return cells;
}

std::vector<uint32_t> PointNames::Driving(const std::string& name) const {
    // A cell counts as a register when it launches or checks something. A match that does neither
    // is passed over, and the name is then tried as a net.
    std::vector<uint32_t> cells;
    for (uint32_t cell : Find(cells_, name))
        if (!launched_[cell].empty() || !checked_[cell].empty())
            cells.push_back(cell);
    if (!cells.empty())
        return cells;
    for (uint32_t net : Find(nets_, name))
        for (uint32_t driver : g_.nets[net].drivers) {
            const Node& node = g_.nodes[driver];
            if (!node.IsPort() && !launched_[static_cast<size_t>(node.cell)].empty())
                cells.push_back(static_cast<uint32_t>(node.cell));
        }
    Unique(cells);
    return cells;
}

// A port's name means that port, though the register that drives an output
// port and its net often carry the same name; any other name a register.
std::vector<uint32_t> PointNames::Collect(const std::string& name, bool starts) const {
    std::vector<uint32_t> nodes;
    const std::vector<uint32_t> ports = Find(ports_, name);
    // Direction 0 is a start, 1 an end and 2 both.
    for (uint32_t port : ports)
        if (g_.nodes[port].direction == 2 || (g_.nodes[port].direction == 0) == starts)
            nodes.push_back(port);
    // Returns even when no node fits: an input port asked for as an end gives nothing instead of
    // falling through to a register of that name.
    if (!ports.empty())
        return nodes;
    for (uint32_t cell : Registers(name)) {
        const auto& points = starts ? launched_[cell] : checked_[cell];
        nodes.insert(nodes.end(), points.begin(), points.end());
    }
    Unique(nodes);
    return nodes;
}

std::vector<uint32_t> PointNames::Starts(const std::string& name) const {
    return Collect(name, true);
}

std::vector<uint32_t> PointNames::Ends(const std::string& name) const {
    return Collect(name, false);
}

std::vector<uint32_t> PointNames::Passes(const std::string& name) const {
    std::vector<uint32_t> nodes = Find(ports_, name);
    for (uint32_t net : Find(nets_, name))
        nodes.insert(nodes.end(), g_.nets[net].drivers.begin(), g_.nets[net].drivers.end());
    for (uint32_t cell : Find(cells_, name)) {
        const LeafCell& leaf = g_.cells[cell];
        for (uint32_t local = 0; local < leaf.pinCount; ++local) {
            // Negative means the pin has no node. Input pins are left out, since a path through
            // the cell leaves by one of its outputs.
            const int32_t node = g_.pinNodes[leaf.firstPin + local];
            if (node >= 0 && g_.nodes[static_cast<size_t>(node)].direction != 0)
                nodes.push_back(static_cast<uint32_t>(node));
        }
    }
    Unique(nodes);
    return nodes;
}

} // namespace zorovure::timing
