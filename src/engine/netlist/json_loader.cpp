/*
 * Turns Yosys' JSON netlist into linked arena records in two passes. The modules of a document are
 * first declared as cells, views and ports and only then filled with nets, instances and pins, so
 * an instance can refer to a module that comes later. One Loader serves all parts of a load: its
 * libraries, cells and primitives carry over from part to part, while the table of modules starts
 * afresh with each. Clock ports are marked once, after the last part.
 */
#include "engine/netlist/json_loader.h"

#include "engine/api/hier.h"
#include "engine/db/clock_ports.h"
#include "engine/db/name_lookup.h"
#include "engine/db/operators.h"
#include "engine/netlist/json_reader.h"
#include "engine/netlist/primitive_types.h"
#include "engine/netlist/tool_names.h"

#include <cctype>
#include <climits>
#include <fstream>
#include <optional>
#include <sstream>

namespace zorovure::netlist {

namespace {

using namespace db;

// Ports of a view by the tool's port name, one entry per bit (bit 0 first).
struct ViewPorts {
    uint32_t view = 0;
    std::unordered_map<std::string, std::vector<uint32_t>> bits;
};

// Any text other than "output" or "inout" counts as an input.
uint8_t Direction(std::string_view text) {
    if (text == "output")
        return 1;
    if (text == "inout")
        return 2;
    return 0;
}

// Index in the HDL of bit k of a signal (offset and width checked to keep
// every index within an int).
int BitIndex(const JsonValue& signal, int width, int k) {
    const JsonValue* offset = signal.Member("offset");
    const JsonValue* upto = signal.Member("upto");
    const long long base = offset ? offset->Integer() : 0;
    const bool ascending = upto && upto->Integer() != 0;
    return static_cast<int>(ascending ? base + width - 1 - k : base + k);
}

// A signal's HDL indexes run from offset to offset + width - 1: they must
// all be ints.
bool CheckOffset(std::string_view name, const JsonValue& signal, std::string& error) {
    const JsonValue* offset = signal.Member("offset");
    if (!offset)
        return true;
    const JsonValue* bits = signal.Member("bits");
    const long long width = bits ? static_cast<long long>(bits->items.size()) : 0;
    long base = 0;
    if (offset->ToInteger(base) && base >= INT_MIN && base + width - 1 <= INT_MAX)
        return true;
    error = "offset " + std::string(offset->text) + " of " + std::string(name) + " is out of range";
    return false;
}

// Runs over ports and netnames before anything is built, so that BitIndex can narrow its result to
// int without checking again.
bool CheckOffsets(const JsonValue& modules, std::string& error) {
    for (const auto& [moduleName, module] : modules.members)
        for (const char* group : {"ports", "netnames"})
            if (const JsonValue* signals = module.Member(group))
                for (const auto& [name, signal] : signals->members)
                    if (!CheckOffset(name, signal, error))
                        return false;
    return true;
}

// The members of an object, each name once: the first. Yosys writes no name
// twice; a damaged file may, and two ports or modules of one name would share
// the entries of the first.
std::vector<const JsonMember*> Distinct(const JsonValue& object) {
    std::vector<const JsonMember*> members;
    // The set holds views of the names, which belong to the object and must outlive this call
    // only.
    std::unordered_set<std::string_view> seen;
    for (const JsonMember& member : object.members)
        if (seen.insert(member.name).second)
            members.push_back(&member);
    return members;
}

// GHDL's own names: "n" + number + "_" + suffix.
bool IsGhdlGenerated(std::string_view name) {
    if (name.size() < 3 || name[0] != 'n' || !std::isdigit(static_cast<unsigned char>(name[1])))
        return false;
    size_t i = 1;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])))
        ++i;
    return i < name.size() && name[i] == '_';
}

// Which netname entry (and bit of it) names a bit.
struct NameChoice {
    // -1 means that no entry names the bit yet.
    int entry = -1;
    int k = 0;
    size_t score = 0;
};

bool IsHidden(const JsonValue& signal) {
    const JsonValue* hide = signal.Member("hide_name");
    return hide && hide->Integer();
}

// A one-bit signal declared at another index is no plain scalar: with offset 3 the bit of "s" is
// named "s[3]", while with offset 0 it is just "s".
bool IsPlainScalar(const JsonValue& signal, int width) {
    const JsonValue* offset = signal.Member("offset");
    return width == 1 && (!offset || offset->Integer() == 0);
}

// The name of bit k of a signal: the base alone for a plain scalar, else the
// base and the bit's index in the HDL.
std::string BitName(const std::string& base, const JsonValue& signal, int width, int k) {
    return IsPlainScalar(signal, width) ? base
                                        : base + "[" + std::to_string(BitIndex(signal, width, k)) + "]";
}

// The names of an object's members, in their order.
std::vector<std::string_view> MemberNames(const JsonValue& object) {
    std::vector<std::string_view> names;
    for (const auto& member : object.members)
        names.push_back(member.name);
    return names;
}

std::vector<std::string_view> MemberNames(const std::vector<const JsonMember*>& members) {
    std::vector<std::string_view> names;
    for (const JsonMember* member : members)
        names.push_back(member->name);
    return names;
}

class Loader {
public:
    Loader(const LoadOptions& options, Arena& arena) : options_(options), a_(arena) {}
    // Parts after the first add views to the cells of the same module.
    bool Load(const JsonValue& root, size_t documentSize, const std::string& viewName, bool rtl,
              std::string& error);

private:
    uint32_t LibraryIndex(const std::string& name);
    uint32_t NewCell(uint32_t library, const std::string& name);
    uint32_t NewView(uint32_t cell, std::string name);
    uint32_t NewPort(uint32_t view, std::string name, uint8_t dir);
    void NewBusRelation(uint32_t view, const std::string& base, const JsonValue& signal,
                        const std::vector<uint32_t>& members, uint8_t elemType);
    void CopyAttributes(const JsonValue* attributes, std::vector<uint32_t>& atts, std::string_view name);
    void DeclareModule(std::string_view toolName, const JsonValue& module);
    void BuildModule(std::string_view toolName, const JsonValue& module);
    void BuildNets(ViewPorts& info, const JsonValue& module);
    std::vector<NameChoice> ChooseBitNames(const ViewPorts& info, const JsonValue& netnames) const;
    std::vector<std::string> NameBitNets(const JsonValue& netnames, const std::vector<NameChoice>& best);
    void CreateEntryNets(std::string_view toolName, const JsonValue& entry, size_t index,
                         const std::vector<NameChoice>& best, const std::vector<std::string>& names);
    void CopyPortSource(const ViewPorts& info, std::string_view toolName, const JsonValue& entry);
    void AddAliases(const JsonValue& entry, const std::string& base, size_t index,
                    const std::vector<NameChoice>& best);
    void BuildCells(const ViewPorts& info, const JsonValue& module);
    void ConnectPins(uint32_t inst, const JsonValue& cell);
    const ViewPorts& Primitive(std::string_view type, const JsonValue& cell);
    const ViewPorts& Constant(bool one);
    void* TechnologyView(std::string_view type);
    bool IsBit(const JsonValue& value) const;
    int32_t NetOf(const JsonValue& bit);
    int32_t NewNet(std::string name);
    void AddPin(uint32_t inst, void* port, uint8_t dir, int32_t net);

    const LoadOptions& options_;
    Arena& a_;
    std::unordered_map<std::string, uint32_t> libraries_;
    // Runs parallel to the arena's libraries and is indexed by library number, so the arena handed
    // to the Loader must not hold libraries of its own yet.
    std::vector<UniqueNames> cellNames_;
    // Keyed by the tool's module name and emptied for each part, so cells bind to the views of
    // their own part.
    std::unordered_map<std::string, ViewPorts> modules_;
    // Kept across the parts: this is how a later part finds the cell a module already has and adds
    // a view to it.
    std::unordered_map<std::string, uint32_t> moduleCells_;
    std::string viewName_;
    bool rtl_ = true;
    size_t bitLimit_ = 0;
    // Keyed by cell type and port widths. References to the entries stay valid while the map
    // grows, which callers of Primitive rely on.
    std::unordered_map<std::string, ViewPorts> primitives_;
    // Apart from the primitives: a cell may name its type "$VCC" too.
    std::optional<ViewPorts> constants_[2];
    // Per module being built.
    uint32_t view_ = 0;
    // The net of each bit number, kNone until one is made.
    std::vector<int32_t> bitNet_;
    // The nets of constant 0 and constant 1, made when a module first needs them.
    int32_t constNet_[2] = {kNone, kNone};
    UniqueNames netNames_, instNames_;
    bool ghdl_ = false;
};

// A signal bit of the netlist: a number, not a constant such as "0" or "x".
// Yosys numbers the bits of each module from 2 up and writes each at least
// once, so a bit number reaches no further than the document is long; a
// larger or negative one stays unconnected, and nothing is allocated for it.
bool Loader::IsBit(const JsonValue& value) const {
    long id = 0;
    return value.ToInteger(id) && id >= 0 && static_cast<unsigned long>(id) < bitLimit_;
}

// Finds or creates a library. The library and its set of used cell names are appended together,
// which keeps the two lists in step.
uint32_t Loader::LibraryIndex(const std::string& name) {
    auto found = libraries_.find(name);
    if (found != libraries_.end())
        return found->second;
    a_.libs.emplace_back().name = name;
    cellNames_.emplace_back();
    const auto index = static_cast<uint32_t>(a_.libs.size() - 1);
    libraries_.emplace(name, index);
    return index;
}

uint32_t Loader::NewCell(uint32_t library, const std::string& name) {
    Cell& cell = a_.cells.emplace_back();
    // The name is made unique within its library only, so two libraries may each have a cell of
    // the same name.
    cell.name = cellNames_[library].Claim(name);
    cell.owner = library;
    const auto index = static_cast<uint32_t>(a_.cells.size() - 1);
    a_.libs[library].cells.push_back(index);
    return index;
}

uint32_t Loader::NewView(uint32_t cell, std::string name) {
    View& view = a_.views.emplace_back();
    view.name = std::move(name);
    view.owner = cell;
    const auto index = static_cast<uint32_t>(a_.views.size() - 1);
    a_.cells[cell].views.push_back(index);
    return index;
}

uint32_t Loader::NewPort(uint32_t view, std::string name, uint8_t dir) {
    Port& port = a_.ports.emplace_back();
    port.name = std::move(name);
    port.owner = view;
    port.dir = dir;
    const auto index = static_cast<uint32_t>(a_.ports.size() - 1);
    a_.views[view].ports.push_back(index);
    return index;
}

// A bus relation over members (bit 0 first); descriptors run from the left
// index to the right one.
void Loader::NewBusRelation(uint32_t view, const std::string& base, const JsonValue& signal,
                            const std::vector<uint32_t>& members, uint8_t elemType) {
    const int width = static_cast<int>(members.size());
    Relation& rel = a_.rels.emplace_back();
    const auto relIndex = static_cast<uint32_t>(a_.rels.size() - 1);
    rel.name = base;
    rel.owner = view;
    rel.elemType = elemType;
    // The left index is that of the highest bit. For width 8 and offset 0 the relation runs from 7
    // down to 0 with step -1; with upto set it runs from 0 up to 7 with step 1.
    rel.left = BitIndex(signal, width, width - 1);
    rel.right = BitIndex(signal, width, 0);
    rel.inc = rel.left >= rel.right ? -1 : 1;
    // Starts at the highest bit so that the descriptors follow the order from left to right.
    for (int k = width - 1; k >= 0; --k) {
        const uint32_t member = members[static_cast<size_t>(k)];
        a_.descs.push_back({a_.H(static_cast<ObjType>(elemType), member)});
        a_.rels[relIndex].descs.push_back(static_cast<uint32_t>(a_.descs.size() - 1));
        if (elemType == kPort)
            a_.ports[member].rels.push_back(relIndex);
        else
            a_.nets[member].rels.push_back(relIndex);
    }
    a_.views[view].rels.push_back(relIndex);
}

void Loader::CopyAttributes(const JsonValue* attributes, std::vector<uint32_t>& atts, std::string_view name) {
    if (!attributes)
        return;
    for (const auto& [key, value] : attributes->members) {
        std::string text = AttributeText(value.text);
        if (key == "src" && options_.vhdl) {
            std::string mapped;
            if (options_.vhdl->Rewrite(text, name, mapped)) {
                // An accepted rewrite with an empty result drops the attribute, whereas a refused
                // rewrite keeps the original text.
                if (mapped.empty())
                    continue;
                text = mapped;
            }
        }
        a_.AddAtt(atts, std::string(key), std::move(text));
    }
}

// Cell name of a module. Yosys names long derived modules by a hash
// ("$paramod$6f3f...\\fifo"); those are named by their HDL name and the
// values of their parameters instead.
std::string ModuleCellName(std::string_view toolName, const JsonValue& module) {
    const JsonValue* attributes = module.Member("attributes");
    const JsonValue* hdlname = attributes ? attributes->Member("hdlname") : nullptr;
    const JsonValue* parameters = module.Member("parameter_default_values");
    // All three conditions are needed for the readable name. A module fifo with the parameter
    // DEPTH of value 16 then becomes "fifo_DEPTH_16"; anything else keeps a name made from its
    // tool name.
    if (toolName.rfind("$paramod$", 0) != 0 || !hdlname || !parameters)
        return SafeName(toolName);
    std::string name = SafeName(hdlname->text);
    for (const auto& [parameter, value] : parameters->members)
        name += "_" + SafeName(parameter) + "_" + SafeName(AttributeText(value.text));
    return name;
}

void Loader::DeclareModule(std::string_view toolName, const JsonValue& module) {
    const std::string name(toolName);
    auto library = options_.moduleLibrary.find(name);
    auto viewName = options_.moduleView.find(name);
    auto known = moduleCells_.find(name);
    // A module known from an earlier part keeps its cell and library; only a new one takes its
    // library from the options, or "work" when they name none.
    const uint32_t cell =
        known != moduleCells_.end()
            ? known->second
            : NewCell(LibraryIndex(library == options_.moduleLibrary.end() ? "work" : library->second),
                      ModuleCellName(toolName, module));
    moduleCells_[name] = cell;
    ViewPorts& info = modules_[name];
    // The part's view name comes first, then the one the options give this module, then "rtl".
    info.view = NewView(cell, !viewName_.empty()                      ? viewName_
                              : viewName == options_.moduleView.end() ? "rtl"
                                                                      : viewName->second);
    View& view = a_.views[info.view];
    view.toolName = name;
    view.flags.user = true;
    view.flags.rtl = rtl_;
    view.fcn = 21;
    if (const JsonValue* attributes = module.Member("attributes")) {
        // Only the presence of these attributes counts, not their values.
        view.flags.blackBox = attributes->Member("blackbox") != nullptr;
        // Synthesis keeps a DONT_TOUCH module's hierarchy as well: its
        // keep_hierarchy belongs to that mark and is no NOOPT of its own.
        view.flags.dontTouch = attributes->Member("keep") != nullptr;
        view.flags.noopt = attributes->Member("keep_hierarchy") != nullptr && !view.flags.dontTouch;
    }
    const JsonValue* ports = module.Member("ports");
    if (!ports)
        return;
    const std::vector<const JsonMember*> distinct = Distinct(*ports);
    // The record names are made unique among the ports of this view, while info.bits below stays
    // keyed by the tool's own port name, which is what connections use.
    const std::vector<std::string> bases = UniqueNames().ClaimAll(MemberNames(distinct));
    for (size_t p = 0; p < distinct.size(); ++p) {
        const auto& [portName, port] = *distinct[p];
        const JsonValue* bits = port.Member("bits");
        const JsonValue* direction = port.Member("direction");
        const int width = bits ? static_cast<int>(bits->items.size()) : 0;
        const uint8_t dir = direction ? Direction(direction->text) : 0;
        const std::string& base = bases[p];
        // The entry is made even for a port without bits, so the lookup in BuildModule finds it.
        std::vector<uint32_t>& members = info.bits[std::string(portName)];
        for (int k = 0; k < width; ++k)
            members.push_back(NewPort(info.view, BitName(base, port, width, k), dir));
        if (width > 1)
            NewBusRelation(info.view, base, port, members, kPort);
    }
}

int32_t Loader::NewNet(std::string name) {
    Net& net = a_.nets.emplace_back();
    net.name = std::move(name);
    net.owner = view_;
    const auto index = static_cast<int32_t>(a_.nets.size() - 1);
    a_.views[view_].nets.push_back(static_cast<uint32_t>(index));
    return index;
}

// Works in four steps that depend on each other: choose the entry that names each bit, claim the
// names, create the nets, then add the remaining names as aliases.
void Loader::BuildNets(ViewPorts& info, const JsonValue& module) {
    const JsonValue* netnames = module.Member("netnames");
    if (!netnames)
        return;
    const std::vector<NameChoice> best = ChooseBitNames(info, *netnames);
    const std::vector<std::string> names = NameBitNets(*netnames, best);
    // Sized to the highest bit number that a netname mentions; NetOf extends it for bits that
    // appear only in connections.
    bitNet_.assign(best.size(), kNone);
    const auto& entries = netnames->members;
    for (size_t e = 0; e < entries.size(); ++e) {
        const auto& [toolName, entry] = entries[e];
        if (!entry.Member("bits"))
            continue;
        CreateEntryNets(toolName, entry, e, best, names);
        CopyPortSource(info, toolName, entry);
    }
    // A second loop, because the net of a bit may come from a later entry than the one that gives
    // the alias. After the first loop each bit listed here has its net.
    for (size_t e = 0; e < entries.size(); ++e) {
        if (!IsHidden(entries[e].value) && entries[e].value.Member("bits"))
            AddAliases(entries[e].value, SafeName(entries[e].name), e, best);
    }
}

// The best name of each bit: visible before hidden, a port's name before
// others, then the shortest (generated GHDL names last among visible).
std::vector<NameChoice> Loader::ChooseBitNames(const ViewPorts& info, const JsonValue& netnames) const {
    std::vector<NameChoice> best;
    const auto& entries = netnames.members;
    for (size_t e = 0; e < entries.size(); ++e) {
        const JsonValue& entry = entries[e].value;
        // Lower scores win. A port scores 0, a visible "count" 5, GHDL's "n12_o" 500005 and a
        // hidden name of two letters 1000002.
        size_t score = (IsHidden(entry) ? 1000000 : 0) + entries[e].name.size();
        if (info.bits.count(std::string(entries[e].name)))
            score = 0;
        else if (ghdl_ && IsGhdlGenerated(entries[e].name))
            score += 500000;
        const JsonValue* bits = entry.Member("bits");
        if (!bits)
            continue;
        for (size_t k = 0; k < bits->items.size(); ++k) {
            if (!IsBit(bits->items[k]))
                continue;
            const auto bit = static_cast<size_t>(bits->items[k].Integer());
            if (bit >= best.size())
                best.resize(bit + 1);
            // The strict comparison keeps the earlier entry on a tie. When one entry lists a bit
            // twice, its first position wins as well.
            if (best[bit].entry < 0 || score < best[bit].score)
                best[bit] = {static_cast<int>(e), static_cast<int>(k), score};
        }
    }
    return best;
}

// The unique name of each bit's net, from the entry that names the bit best;
// the plain entries claim theirs first.
std::vector<std::string> Loader::NameBitNets(const JsonValue& netnames, const std::vector<NameChoice>& best) {
    std::vector<std::string> names(best.size());
    const auto& entries = netnames.members;
    // Plain names go first so that they are kept as they are; a name that SafeName had to change
    // takes what is left.
    for (const bool plain : {true, false})
        for (size_t e = 0; e < entries.size(); ++e) {
            const auto& [toolName, entry] = entries[e];
            const JsonValue* bits = entry.Member("bits");
            if (!bits || IsPlainName(toolName) != plain)
                continue;
            const int width = static_cast<int>(bits->items.size());
            const std::string base = SafeName(toolName);
            for (int k = 0; k < width; ++k) {
                const JsonValue& bitValue = bits->items[static_cast<size_t>(k)];
                if (!IsBit(bitValue))
                    continue;
                const auto bit = static_cast<size_t>(bitValue.Integer());
                // Just one position matches for each bit, so no bit claims two names.
                if (best[bit].entry == static_cast<int>(e) && best[bit].k == k)
                    names[bit] = netNames_.Claim(BitName(base, entry, width, k));
            }
        }
    return names;
}

// One net for each bit this entry names best, and the bus relation when it
// names all of them and is visible.
void Loader::CreateEntryNets(std::string_view toolName, const JsonValue& entry, size_t index,
                             const std::vector<NameChoice>& best, const std::vector<std::string>& names) {
    const JsonValue* bits = entry.Member("bits");
    const int width = static_cast<int>(bits->items.size());
    const std::string base = SafeName(toolName);
    std::vector<uint32_t> members;
    for (int k = 0; k < width; ++k) {
        const JsonValue& bitValue = bits->items[static_cast<size_t>(k)];
        if (!IsBit(bitValue))
            continue;
        const auto bit = static_cast<size_t>(bitValue.Integer());
        // Skips bits that another entry names better and repeats of a bit within this entry, so
        // each bit gets a single net.
        if (best[bit].entry != static_cast<int>(index) || best[bit].k != k)
            continue;
        const int32_t net = NewNet(names[bit]);
        bitNet_[bit] = net;
        CopyAttributes(entry.Member("attributes"), a_.nets[static_cast<size_t>(net)].atts, toolName);
        members.push_back(static_cast<uint32_t>(net));
    }
    // An entry with bits [5, 5, 6] creates only two nets for its three positions and therefore
    // gets no bus relation. The same holds when a position is a constant or is named by another
    // entry.
    if (width > 1 && static_cast<int>(members.size()) == width && !IsHidden(entry))
        NewBusRelation(view_, base, entry, members, kNet);
}

// A port takes the source location of its signal.
void Loader::CopyPortSource(const ViewPorts& info, std::string_view toolName, const JsonValue& entry) {
    auto port = info.bits.find(std::string(toolName));
    if (port == info.bits.end())
        return;
    const JsonValue* attributes = entry.Member("attributes");
    const JsonValue* src = attributes ? attributes->Member("src") : nullptr;
    if (!src)
        return;
    for (uint32_t p : port->second) {
        // Wraps the source location in an object of its own, so it passes through the same VHDL
        // rewriting as other attributes and nothing else is copied.
        JsonValue only;
        only.kind = JsonValue::kObject;
        only.members.push_back({"src", *src});
        CopyAttributes(&only, a_.ports[p].atts, toolName);
    }
}

// The other visible names of a bit's net, as its attribute "alias".
void Loader::AddAliases(const JsonValue& entry, const std::string& base, size_t index,
                        const std::vector<NameChoice>& best) {
    const JsonValue* bits = entry.Member("bits");
    const int width = static_cast<int>(bits->items.size());
    for (int k = 0; k < width; ++k) {
        const JsonValue& bitValue = bits->items[static_cast<size_t>(k)];
        if (!IsBit(bitValue))
            continue;
        const auto bit = static_cast<size_t>(bitValue.Integer());
        // The position that named the net is no alias. Another position of the same entry is: with
        // d listing bits [5, 5], net "d[0]" gets the alias "d[1]".
        if (best[bit].entry == static_cast<int>(index) && best[bit].k == k)
            continue;
        const std::string alias = BitName(base, entry, width, k);
        Net& net = a_.nets[static_cast<size_t>(bitNet_[bit])];
        bool added = false;
        for (uint32_t att : net.atts)
            if (a_.atts[att].name == "alias") {
                // Further aliases are appended to the one attribute, separated by spaces.
                a_.atts[att].value += " " + alias;
                added = true;
            }
        if (!added)
            a_.AddAtt(net.atts, "alias", alias);
    }
}

// Creates the VCC or GND view on first use and shares it among all modules of the load; each
// module that needs it has its own instance, made by NetOf.
const ViewPorts& Loader::Constant(bool one) {
    std::optional<ViewPorts>& made = constants_[one];
    if (made)
        return *made;
    const std::string key = one ? "$VCC" : "$GND";
    ViewPorts& info = made.emplace();
    const uint32_t cell = NewCell(LibraryIndex("PRIMITIVES"), one ? "VCC" : "GND");
    info.view = NewView(cell, "prim");
    View& view = a_.views[info.view];
    view.flags.prim = true;
    view.fcn = one ? 1 : 0;
    view.toolName = key;
    info.bits["out"].push_back(NewPort(info.view, "out", 1));
    return info;
}

// Returns the net for one connected bit and creates it when needed. This may also append an
// instance and a view, so callers must not hold references into those lists across the call.
int32_t Loader::NetOf(const JsonValue& bit) {
    if (IsBit(bit)) {
        const auto id = static_cast<size_t>(bit.Integer());
        if (id >= bitNet_.size())
            bitNet_.resize(id + 1, kNone);
        // A bit that no netname mentions still needs a net: bit 17 is named "_n17", or a variant
        // when that name is taken.
        if (bitNet_[id] == kNone)
            bitNet_[id] = NewNet(netNames_.Claim("_n" + std::to_string(id)));
        return bitNet_[id];
    }
    // Undefined and floating bits such as "x" and "z", and numbers IsBit rejects, stay
    // unconnected.
    if (bit.text != "0" && bit.text != "1")
        return kNone;
    const int one = bit.text == "1";
    // Later uses in the same module share the net and its one driving instance.
    if (constNet_[one] != kNone)
        return constNet_[one];
    const char* name = one ? "VCC" : "GND";
    constNet_[one] = NewNet(netNames_.Claim(name));
    Inst& inst = a_.insts.emplace_back();
    const auto instIndex = static_cast<uint32_t>(a_.insts.size() - 1);
    inst.name = instNames_.Claim(name);
    inst.toolName = inst.name;
    inst.owner = view_;
    const ViewPorts& constant = Constant(one);
    inst.def = a_.H(kView, constant.view);
    a_.views[view_].insts.push_back(instIndex);
    a_.views[constant.view].whereUsed.push_back(a_.H(kInst, instIndex));
    // Direction 1 makes the new instance the driver of the constant net.
    AddPin(instIndex, a_.H(kPort, constant.bits.at("out").front()), 1, constNet_[one]);
    return constNet_[one];
}

void Loader::AddPin(uint32_t inst, void* port, uint8_t dir, int32_t net) {
    a_.pins.push_back({inst, port, net});
    const auto pin = static_cast<uint32_t>(a_.pins.size() - 1);
    a_.insts[inst].pins.push_back(pin);
    // An unconnected pin is still recorded on its instance, but no net lists it.
    if (net == kNone)
        return;
    Net& object = a_.nets[static_cast<size_t>(net)];
    object.pins.push_back(pin);
    // The first output pin becomes the driver and later ones do not replace it. Bidirectional pins
    // do not count as drivers.
    if (dir == 1 && object.driver == kNone)
        object.driver = static_cast<int32_t>(inst);
}

const ViewPorts& Loader::Primitive(std::string_view type, const JsonValue& cell) {
    const JsonValue* connections = cell.Member("connections");
    const JsonValue* directions = cell.Member("port_directions");
    // The key joins the type with each port and its width, such as "$add|A:8|B:8|Y:9", so all
    // cells of one shape share a view. Adders of other widths get views of their own.
    std::string key(type);
    std::string widths;
    bool singleBit = true;
    if (connections)
        for (const auto& [port, bits] : connections->members) {
            key += "|" + std::string(port) + ":" + std::to_string(bits.items.size());
            widths += "_" + std::to_string(bits.items.size());
            singleBit = singleBit && bits.items.size() == 1;
        }
    auto found = primitives_.find(key);
    if (found != primitives_.end())
        return found->second;
    const PrimitiveKind kind = ClassifyCellType(type, singleBit);
    ViewPorts& info = primitives_[key];
    // Single-bit primitives use the plain base name; wider ones append their widths, as in
    // "_8_8_9", so the shapes can be told apart.
    const uint32_t cellIndex =
        NewCell(LibraryIndex("PRIMITIVES"), singleBit ? kind.baseName : kind.baseName + widths);
    info.view = NewView(cellIndex, "prim");
    {
        View& view = a_.views[info.view];
        view.flags.prim = true;
        view.fcn = static_cast<uint8_t>(kind.fcn);
        view.toolName = std::string(type);
        view.op = std::string(kind.op == 34 ? "" : OperatorText(kind.op));
    }
    if (!connections)
        return info;
    for (const auto& [port, bits] : connections->members) {
        const JsonValue* direction = directions ? directions->Member(port) : nullptr;
        const uint8_t dir = direction ? Direction(direction->text) : 0;
        const std::string base = PrimitivePortName(kind.fcn, port);
        const int width = static_cast<int>(bits.items.size());
        // Keyed by the tool's port name even where PrimitivePortName gives the port another one,
        // because ConnectPins looks up the names in the cell's connections.
        std::vector<uint32_t>& members = info.bits[std::string(port)];
        for (int k = 0; k < width; ++k)
            members.push_back(
                NewPort(info.view, width == 1 ? base : base + "[" + std::to_string(k) + "]", dir));
        if (width > 1) {
            // An empty value has neither offset nor upto, so the bus runs from width - 1 down to
            // 0.
            JsonValue plain;
            NewBusRelation(info.view, base, plain, members, kPort);
        }
    }
    return info;
}

// Searches the technologies in the order of the options and takes the first view of the first cell
// of that name. Cells without views are passed over.
void* Loader::TechnologyView(std::string_view type) {
    for (Arena* arena : options_.technology)
        for (Library& library : arena->libs) {
            const int32_t cell = FindByName(library.cellIndex, library.cells, arena->cells, type);
            if (cell != kNone && !arena->cells[static_cast<size_t>(cell)].views.empty())
                return arena->H(kView, arena->cells[static_cast<size_t>(cell)].views.front());
        }
    return nullptr;
}

void Loader::ConnectPins(uint32_t inst, const JsonValue& cell) {
    const JsonValue* typeValue = cell.Member("type");
    const std::string_view type = typeValue ? typeValue->text : std::string_view();
    const JsonValue* connections = cell.Member("connections");
    const ViewPorts* info = nullptr;
    auto module = modules_.find(std::string(type));
    void* techView = nullptr;
    // A module of the design comes before a technology cell of the same name. Types that begin
    // with '$' are never looked up in a technology, and whatever is found in neither place becomes
    // a primitive.
    if (module != modules_.end())
        info = &module->second;
    else if (!type.empty() && type.front() != '$' && (techView = TechnologyView(type)) != nullptr)
        info = nullptr;
    else
        info = &Primitive(type, cell);
    // Taken only after Primitive has returned.
    Inst& object = a_.insts[inst];
    if (info) {
        object.def = a_.H(kView, info->view);
        a_.views[info->view].whereUsed.push_back(a_.H(kInst, inst));
    } else {
        object.def = techView;
        // A technology view belongs to another arena, so its use is recorded on this side and the
        // technology itself is left unchanged.
        a_.foreignUses[techView].push_back(inst);
    }
    if (!connections)
        return;
    for (const auto& [port, bits] : connections->members) {
        for (size_t k = 0; k < bits.items.size(); ++k) {
            void* portHandle = nullptr;
            uint8_t dir = 0;
            if (info) {
                auto ports = info->bits.find(std::string(port));
                // A connection to a port the view lacks, or to bits beyond its width, is passed
                // over before NetOf is called, so it creates no net either.
                if (ports == info->bits.end() || k >= ports->second.size())
                    continue;
                const uint32_t p = ports->second[k];
                portHandle = a_.H(kPort, p);
                dir = a_.ports[p].dir;
            } else {
                // Technology ports are looked up bit by bit: a one-bit connection uses "A", a
                // wider one "A[0]", "A[1]" and so on, counted from 0.
                const std::string name = bits.items.size() == 1
                                             ? std::string(port)
                                             : std::string(port) + "[" + std::to_string(k) + "]";
                portHandle = hier_view_find_port_by_name(techView, name.c_str());
                if (!portHandle)
                    continue;
                dir = static_cast<uint8_t>(hier_port_get_direction(portHandle));
            }
            AddPin(inst, portHandle, dir, NetOf(bits.items[k]));
        }
    }
}

// First appends all instances and then connects them. Connecting may append instances for
// constants, which would otherwise fall between the cells and break the numbering from first.
void Loader::BuildCells(const ViewPorts&, const JsonValue& module) {
    const JsonValue* cells = module.Member("cells");
    if (!cells)
        return;
    const auto first = static_cast<uint32_t>(a_.insts.size());
    const std::vector<std::string> names = instNames_.ClaimAll(MemberNames(*cells));
    size_t index = 0;
    for (const auto& [toolName, cell] : cells->members) {
        Inst& inst = a_.insts.emplace_back();
        inst.name = names[index++];
        inst.toolName = std::string(toolName);
        inst.owner = view_;
        CopyAttributes(cell.Member("attributes"), inst.atts, "");
        // Parameters are stored as attributes with a '$' in front, so WIDTH becomes "$WIDTH" and
        // stays apart from an attribute called WIDTH.
        if (const JsonValue* parameters = cell.Member("parameters"))
            for (const auto& [key, value] : parameters->members)
                a_.AddAtt(inst.atts, "$" + std::string(key), AttributeText(value.text));
        const JsonValue* attributes = cell.Member("attributes");
        inst.dontTouch = attributes && attributes->Member("keep");
        inst.noopt = attributes && attributes->Member("keep_hierarchy");
        a_.views[view_].insts.push_back(static_cast<uint32_t>(a_.insts.size() - 1));
    }
    uint32_t inst = first;
    for (const auto& [toolName, cell] : cells->members)
        ConnectPins(inst++, cell);
}

// Needs DeclareModule to have run for this module. Nets are made first so that they carry their
// netnames; if cells or ports were connected earlier, NetOf would give the bits generated names.
void Loader::BuildModule(std::string_view toolName, const JsonValue& module) {
    ViewPorts& info = modules_.at(std::string(toolName));
    view_ = info.view;
    ghdl_ = options_.ghdlModules.count(std::string(toolName)) != 0;
    constNet_[0] = constNet_[1] = kNone;
    // Bits are numbered per module: none of the last module's nets may serve
    // this one, whether or not it lists netnames.
    bitNet_.clear();
    netNames_ = UniqueNames();
    instNames_ = UniqueNames();
    CopyAttributes(module.Member("attributes"), a_.views[view_].atts, "");
    BuildNets(info, module);
    // Cells claim their names before the constants made while connecting.
    BuildCells(info, module);
    const JsonValue* ports = module.Member("ports");
    if (!ports)
        return;
    // Takes the same first-of-each-name choice as the declaration, so the bits found here match
    // the ports made there.
    for (const JsonMember* member : Distinct(*ports)) {
        const auto& [portName, port] = *member;
        const JsonValue* bits = port.Member("bits");
        if (!bits)
            continue;
        const std::vector<uint32_t>& members = info.bits.at(std::string(portName));
        for (size_t k = 0; k < bits->items.size() && k < members.size(); ++k) {
            // A port bit tied to "0" or "1" is connected to the module's constant net, and the GND
            // or VCC instance is created if no cell needed it before.
            const int32_t net = NetOf(bits->items[k]);
            a_.ports[members[k]].net = net;
            if (net != kNone)
                a_.nets[static_cast<size_t>(net)].ports.push_back(members[k]);
        }
    }
}

bool Loader::Load(const JsonValue& root, size_t documentSize, const std::string& viewName, bool rtl,
                  std::string& error) {
    // View name, rtl flag and bit limit belong to one document and are set again for each part.
    viewName_ = viewName;
    rtl_ = rtl;
    modules_.clear();
    const JsonValue* modules = root.Member("modules");
    if (root.kind != JsonValue::kObject || !modules || modules->kind != JsonValue::kObject) {
        error = "no modules in the netlist";
        return false;
    }
    if (!CheckOffsets(*modules, error))
        return false;
    bitLimit_ = documentSize;
    // Black boxes standing for technology cells are the technology cells.
    std::vector<const JsonMember*> own;
    // A box that is left out has no entry in modules_, so ConnectPins finds no module for its
    // instances and goes on to the technology cell.
    for (const JsonMember* entry : Distinct(*modules)) {
        const JsonValue* attributes = entry->value.Member("attributes");
        if (attributes && attributes->Member("blackbox") && TechnologyView(entry->name))
            continue;
        own.push_back(entry);
    }
    // Declaring must be finished for all modules before the first is built, since cells look up
    // the views and ports of the modules they instantiate.
    for (const auto* entry : own)
        DeclareModule(entry->name, entry->value);
    for (const auto* entry : own)
        BuildModule(entry->name, entry->value);
    return true;
}

} // namespace

bool LoadYosysJson(const std::string& text, const LoadOptions& options, Arena& arena, std::string& error) {
    JsonDocument document;
    if (!document.Parse(text, error))
        return false;
    Loader loader(options, arena);
    // The empty view name leaves the choice to the options, with "rtl" as the default.
    if (!loader.Load(document.Root(), text.size(), "", true, error))
        return false;
    db::MarkClockPorts(arena);
    return true;
}

namespace {

bool ReadFile(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

} // namespace

bool LoadYosysJsonParts(const std::vector<JsonPart>& parts, const LoadOptions& options, Arena& arena,
                        std::string& error) {
    // Created outside the loop, since the cells of earlier parts must be remembered. The text and
    // document of a part are released before the next is read, so the Loader keeps its own copies
    // of the names it needs.
    Loader loader(options, arena);
    for (const JsonPart& part : parts) {
        std::string text;
        JsonDocument document;
        // Stops at the first part that fails; what earlier parts added is then still in the arena,
        // so the caller must not use it as a complete design.
        if (!ReadFile(part.path, text, error) || !document.Parse(text, error) ||
            !loader.Load(document.Root(), text.size(), part.viewName, part.rtl, error))
            return false;
    }
    db::MarkClockPorts(arena);
    return true;
}

bool LoadYosysJsonFile(const std::string& path, const LoadOptions& options, Arena& arena,
                       std::string& error) {
    // One part without a view name behaves like LoadYosysJson on the file's text.
    return LoadYosysJsonParts({{path, "", true}}, options, arena, error);
}

} // namespace zorovure::netlist
