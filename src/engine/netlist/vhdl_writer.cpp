/*
 * Turns the JSON netlist Yosys writes into VHDL, one entity and architecture for each module that
 * is not a black box. WriteVhdlNetlist parses the text, orders the modules so that used ones come
 * first, claims their entity names and then runs a ModuleWriter on each. A writer first gives net
 * numbers VHDL names, then turns cells into body text, collecting the signals, constants and
 * components this needs; hence the declarations are put together only after the body. Design holds
 * what the writers share, and its pointers and views need the parsed document to stay alive.
 */
#include "engine/netlist/vhdl_writer.h"

#include "engine/netlist/json_reader.h"
#include "engine/netlist/vhdl_names.h"

#include <functional>
#include <map>
#include <set>
#include <unordered_map>

namespace zorovure::netlist {

namespace {

bool IsBlackBox(const JsonValue& module) {
    const JsonValue* attributes = module.Member("attributes");
    return attributes && attributes->Member("blackbox");
}

// The members of an object value, none when it is absent.
const std::vector<JsonMember>& Members(const JsonValue* value) {
    static const JsonValue none;
    return value ? value->members : none.members;
}

long Number(const JsonValue* value, long otherwise) {
    return value ? value->Integer() : otherwise;
}

// A port of a module as its entity or component declares it: its
// declarations and the text of each bit (bit 0 first).
struct PortInfo {
    std::string toolName;
    const char* mode = "in";
    int width = 1;
    std::vector<std::pair<std::string, std::string>> declarations; // identifier, type
    std::vector<std::string> elements;
};

// Declarations and bit texts of a port or signal `name` of `width` bits
// whose HDL indexes follow offset/upto; vectors unless `arrays` is false.
void Shape(VhdlScope& scope, const std::string& name, int width, long offset, bool upto, bool arrays,
           const VhdlWriterOptions& options, std::vector<std::pair<std::string, std::string>>& declarations,
           std::vector<std::string>& elements) {
    // HDL index of bit k. With offset 2 and width 4, bit 0 has index 2 when the range counts down
    // and 2 + 4 - 1 - 0 = 5 when upto is set. The elements are filled from bit 0 in both cases.
    auto index = [&](int k) { return upto ? offset + width - 1 - k : offset + k; };
    // One bit at another offset is not a plain scalar: with arrays on, offset 3 gives a vector "(3
    // downto 3)", which keeps its index.
    if (width == 1 && offset == 0) {
        const std::string id = scope.Claim(name);
        declarations.emplace_back(id, options.bitType);
        elements.push_back(id);
        return;
    }
    if (!arrays) {
        // Each bit becomes an object named after its index: "d" of two bits gives "d_0" and "d_1",
        // or a suffixed form where one is taken.
        for (int k = 0; k < width; ++k) {
            const std::string id = scope.Claim(name + "_" + std::to_string(index(k)));
            declarations.emplace_back(id, options.bitType);
            elements.push_back(id);
        }
        return;
    }
    const std::string id = scope.Claim(name);
    const long low = offset, high = offset + width - 1;
    declarations.emplace_back(
        id,
        options.vectorType + (upto ? "(" + std::to_string(low) + " to " + std::to_string(high) + ")"
                                   : "(" + std::to_string(high) + " downto " + std::to_string(low) + ")"));
    for (int k = 0; k < width; ++k)
        elements.push_back(id + "(" + std::to_string(index(k)) + ")");
}

std::vector<PortInfo> Interface(const JsonValue& module, bool arrays, const VhdlWriterOptions& options) {
    std::vector<PortInfo> ports;
    // A scope of its own makes the identifiers depend only on the module and the options, so the
    // entity and the component declarations of it agree.
    VhdlScope scope;
    const JsonValue* members = module.Member("ports");
    if (!members)
        return ports;
    for (const auto& [name, port] : members->members) {
        PortInfo info;
        info.toolName = std::string(name);
        const JsonValue* bits = port.Member("bits");
        info.width = bits ? static_cast<int>(bits->items.size()) : 0;
        const JsonValue* direction = port.Member("direction");
        const std::string_view dir = direction ? direction->text : "input";
        info.mode = dir == "output" ? "out" : dir == "inout" ? "inout" : "in";
        // A port without bits is left out, so the loops that pair ports with this list by a
        // counter have to skip the same ones.
        if (info.width == 0)
            continue;
        Shape(scope, info.toolName, info.width, Number(port.Member("offset"), 0),
              Number(port.Member("upto"), 0) != 0, arrays, options, info.declarations, info.elements);
        ports.push_back(std::move(info));
    }
    return ports;
}

// A Yosys parameter value as a VHDL literal; `bits` tells whether it is a
// bit string (else a text).
std::string Literal(std::string_view value, bool& bits) {
    // x and z count as bits, but a bit_vector has no such values, so they become 0: "1x0" gives
    // "100". An empty value is a text.
    bits = !value.empty() && value.find_first_not_of("01xz") == std::string_view::npos;
    std::string out = "\"";
    if (bits) {
        for (char c : value)
            out.push_back(c == '1' ? '1' : '0');
    } else {
        // The blank marks a text that only looks like bits: "0101 " is written as the string
        // "0101".
        if (!value.empty() && value.back() == ' ')
            value.remove_suffix(1);
        // A quote inside a VHDL string is written twice.
        for (char c : value) {
            out.push_back(c);
            if (c == '"')
                out.push_back('"');
        }
    }
    return out + "\"";
}

struct Design {
    const VhdlWriterOptions& options;
    std::map<std::string, const JsonValue*, std::less<>> modules;
    std::map<std::string, std::string, std::less<>> entityNames;
    std::map<std::string, std::vector<PortInfo>, std::less<>> interfaces;

    // The type has to be a module of the design. Its interface is built at first use and kept; the
    // nodes of a map do not move, so references handed out earlier stay valid while others are
    // added.
    const std::vector<PortInfo>& InterfaceOf(std::string_view type) {
        auto found = interfaces.find(type);
        if (found != interfaces.end())
            return found->second;
        const JsonValue& module = *modules.find(type)->second;
        // A black box keeps its vectors even when arrays is off.
        return interfaces[std::string(type)] =
                   Interface(module, IsBlackBox(module) || options.arrays, options);
    }
    // A component has to carry the name of its entity; a black box has no entry in entityNames and
    // goes by its type made legal.
    std::string ComponentName(std::string_view type) const {
        auto entity = entityNames.find(type);
        return entity != entityNames.end() ? entity->second : VhdlIdentifier(type);
    }
};

// The VHDL of one module: its entity and architecture.
class ModuleWriter {
public:
    // The writer keeps references, so the design and the module must outlive it. It serves one
    // module, since its state is not reset.
    ModuleWriter(Design& design, std::string_view name, const JsonValue& module)
        : d_(design), o_(design.options), name_(name), module_(module) {}

    bool Write(std::string& out, std::string& error);

private:
    void NameBits();
    std::string Bit(const JsonValue& bit, bool output);
    std::string Constant(char value);
    bool Cell(std::string_view name, const JsonValue& cell, std::string& error);
    bool Gate(std::string_view type, const std::string& label, const JsonValue& connections);
    bool Register(std::string_view type, const std::string& label, const JsonValue& connections);
    void Instance(std::string_view type, const std::string& label, const JsonValue& cell);
    std::string Pin(const JsonValue& connections, const char* port, bool output = false);
    void Component(std::string_view type, const JsonValue& cell);
    // VHDL-87 does not allow the word "entity" or "architecture" after "end".
    std::string End(const char* kind, const std::string& name) const {
        return o_.vhdl87 ? "end " + name + ";\n" : "end " + std::string(kind) + " " + name + ";\n";
    }

    Design& d_;
    const VhdlWriterOptions& o_;
    std::string_view name_;
    const JsonValue& module_;
    VhdlScope scope_;
    // Net number to VHDL text. The first name a net gets stays, as entries are added with emplace
    // or after a failed lookup.
    std::unordered_map<long, std::string> bits_;
    std::vector<std::pair<std::string, std::string>> signals_;
    std::map<char, std::string> constants_;
    std::map<std::string, std::string> components_; // declaration text by name
    // By component and generic: true for a bit string, false for a text.
    std::map<std::string, std::map<std::string, bool>> generics_;
    std::string body_;
};

std::string ModuleWriter::Constant(char value) {
    auto found = constants_.find(value);
    if (found != constants_.end())
        return found->second;
    // A constant becomes a driven signal because a sensitivity list, and in VHDL-87 a port map,
    // takes no literal. Each value gets one signal in the module, made at its first use.
    const std::string id = scope_.Claim(std::string("const_") + value);
    signals_.emplace_back(id, o_.bitType);
    const bool std = o_.bitType.find("std_") != std::string::npos;
    // A type without "std_" in its name gets '0' for x and z, as the type bit has no other values;
    // the rest get 'X' and 'Z'.
    const char literal = value == '1' ? '1' : value == '0' || !std ? '0' : value == 'z' ? 'Z' : 'X';
    body_ += "  " + id + " <= '" + literal + "';\n";
    return constants_[value] = id;
}

// The text of a bit: its signal, or a constant; an output left open gets a
// signal of its own (an open actual of one bit is not VHDL-93).
std::string ModuleWriter::Bit(const JsonValue& bit, bool output) {
    if (bit.IsNumber()) {
        // A net that NameBits left unnamed gets "n" and its number, such as "n57", and keeps it
        // for later uses.
        auto found = bits_.find(bit.Integer());
        if (found != bits_.end())
            return found->second;
        const std::string id = scope_.Claim("n" + std::to_string(bit.Integer()));
        signals_.emplace_back(id, o_.bitType);
        return bits_[bit.Integer()] = id;
    }
    if (output) {
        // This signal is not remembered: each open output gets a new one, so that no two of them
        // drive the same signal.
        const std::string id = scope_.Claim("unconnected");
        signals_.emplace_back(id, o_.bitType);
        return id;
    }
    return Constant(bit.text.empty() ? 'x' : bit.text.front());
}

// Bits of input ports read the port; bits of output ports come from an
// internal signal of the port's shape; other bits take the visible names of
// the netlist where a whole signal is free.
void ModuleWriter::NameBits() {
    const std::vector<PortInfo>& ports = d_.InterfaceOf(name_);
    // Ports are visible in the architecture, so their names are taken before a signal can claim
    // one.
    for (const PortInfo& port : ports)
        for (const auto& declaration : port.declarations)
            scope_.Reserve(declaration.first);
    const JsonValue* members = module_.Member("ports");
    size_t p = 0;
    for (const auto& [portName, port] : Members(members)) {
        const JsonValue* bits = port.Member("bits");
        if (!bits || bits->items.empty())
            continue;
        const PortInfo& info = ports[p++];
        if (std::string_view(info.mode) != "out") {
            for (size_t k = 0; k < bits->items.size(); ++k)
                if (bits->items[k].IsNumber())
                    bits_.emplace(bits->items[k].Integer(), info.elements[k]);
            continue;
        }
        // Before VHDL-2008 an out port cannot be read inside the architecture, yet cells may read
        // its net. So they drive and read "q_int", and Write copies it to "q" at the end. A net
        // that an earlier input port has named keeps that name.
        std::vector<std::pair<std::string, std::string>> declarations;
        std::vector<std::string> elements;
        Shape(scope_, std::string(portName) + "_int", info.width, Number(port.Member("offset"), 0),
              Number(port.Member("upto"), 0) != 0, o_.arrays, o_, declarations, elements);
        signals_.insert(signals_.end(), declarations.begin(), declarations.end());
        for (size_t k = 0; k < bits->items.size(); ++k)
            if (bits->items[k].IsNumber())
                bits_.emplace(bits->items[k].Integer(), elements[k]);
    }
    const JsonValue* netnames = module_.Member("netnames");
    for (const auto& [netName, net] : Members(netnames)) {
        const JsonValue* bits = net.Member("bits");
        if (!bits || Number(net.Member("hide_name"), 0) || bits->items.empty())
            continue;
        // A signal is taken only as a whole: one constant or already named bit is enough to skip
        // it, and its other bits wait for a later net or for the number names of Bit.
        bool free = true;
        for (const JsonValue& bit : bits->items)
            free = free && bit.IsNumber() && !bits_.count(bit.Integer());
        if (!free)
            continue;
        std::vector<std::string> elements;
        Shape(scope_, std::string(netName), static_cast<int>(bits->items.size()),
              Number(net.Member("offset"), 0), Number(net.Member("upto"), 0) != 0, o_.arrays, o_, signals_,
              elements);
        for (size_t k = 0; k < bits->items.size(); ++k)
            bits_.emplace(bits->items[k].Integer(), elements[k]);
    }
}

std::string ModuleWriter::Pin(const JsonValue& connections, const char* port, bool output) {
    // These cells have one-bit pins, so the first bit is the whole pin. An unconnected input reads
    // the x constant.
    const JsonValue* bits = connections.Member(port);
    if (!bits || bits->items.empty())
        return Constant('x');
    return Bit(bits->items.front(), output);
}

// Yosys' simple gates as concurrent assignments.
bool ModuleWriter::Gate(std::string_view type, const std::string& label, const JsonValue& c) {
    static const std::map<std::string_view, std::string> forms{
        {"$_BUF_", "A"},
        {"$_NOT_", "not A"},
        {"$_AND_", "A and B"},
        {"$_OR_", "A or B"},
        {"$_XOR_", "A xor B"},
        {"$_NAND_", "not (A and B)"},
        {"$_NOR_", "not (A or B)"},
        {"$_XNOR_", "not (A xor B)"},
        {"$_ANDNOT_", "A and not B"},
        {"$_ORNOT_", "A or not B"},
        {"$_AOI3_", "not ((A and B) or C)"},
        {"$_OAI3_", "not ((A or B) and C)"},
        {"$_AOI4_", "not ((A and B) or (C and D))"},
        {"$_OAI4_", "not ((A or B) and (C or D))"},
        {"$_MUX_", "B when S = '1' else A"},
        {"$_NMUX_", "not B when S = '1' else not A"},
    };
    auto form = forms.find(type);
    if (form == forms.end())
        return false;
    // The text is built apart from body_, because Pin may itself add the assignment of a constant
    // there. For "$_MUX_" with A on n1, B on n2 and S on sel it becomes "n2 when sel = '1' else
    // n1".
    std::string text;
    for (char ch : form->second) {
        const char name[2] = {ch, 0};
        const bool pin = (ch >= 'A' && ch <= 'D') || ch == 'S';
        const bool word = pin && (text.empty() || text.back() == ' ' || text.back() == '(');
        text += word ? Pin(c, name) : std::string(1, ch);
    }
    body_ += "  " + label + " : " + Pin(c, "Y", true) + " <= " + text + ";\n";
    return true;
}

// Yosys' flip-flops and latches ("$_DFF_P_", "$_DFFE_PN0P_", "$_SDFF_PP1_",
// "$_DLATCH_N_", ...) as processes.
bool ModuleWriter::Register(std::string_view type, const std::string& label, const JsonValue& c) {
    // "$_DFFE_PN0P_" splits into the kind "DFFE" and the code "PN0P": clock edge, reset level,
    // reset value and, last, enable level.
    const size_t second = type.find('_', 2);
    if (type.size() < 4 || type.substr(0, 2) != "$_" || second == std::string_view::npos ||
        type.back() != '_')
        return false;
    const std::string_view kind = type.substr(2, second - 2);
    const std::string_view code = type.substr(second + 1, type.size() - second - 2);
    const bool latch = kind == "DLATCH", sync = kind == "SDFF" || kind == "SDFFE";
    const bool enable = kind == "DFFE" || kind == "SDFFE";
    // The code has one letter for the clock, one more for an enable and two more for a reset,
    // which the synchronous kinds must have. Other kinds and lengths are refused, and Cell then
    // reports the type.
    const size_t expected = 1 + (enable ? 1 : 0);
    if (!(kind == "DFF" || kind == "DFFE" || sync || latch) ||
        (code.size() != expected && code.size() != expected + 2) || (sync && code.size() != expected + 2))
        return false;
    auto level = [](char polarity) { return std::string(polarity == 'N' ? "'0'" : "'1'"); };
    const bool reset = code.size() == expected + 2;
    const std::string q = Pin(c, "Q", true);
    const std::string clock = Pin(c, latch ? "E" : "C");
    std::string load = q + " <= " + Pin(c, "D") + ";";
    if (enable)
        load = "if " + Pin(c, "E") + " = " + level(code.back()) + " then " + load + " end if;";
    std::string resetTest, resetLoad;
    if (reset) {
        resetTest = Pin(c, "R") + " = " + level(code[1]);
        resetLoad = q + " <= '" + code[2] + "';";
    }
    // A clocked process wakes on the clock alone. An asynchronous reset has to wake it too, and so
    // does D for a latch, which follows it while open. A synchronous reset matters only at the
    // edge and stays out of the list.
    std::string text = "  " + label + " : process (" + clock;
    if (reset && !sync)
        text += ", " + Pin(c, "R");
    if (latch)
        text += ", " + Pin(c, "D");
    text += ")\n  begin\n";
    // A latch tests the level of its enable, a flip-flop the edge of its clock: for 'P' that is
    // "c'event and c = '1'".
    const std::string edge =
        latch ? clock + " = " + level(code[0]) : clock + "'event and " + clock + " = " + level(code[0]);
    if (reset && !sync)
        text += "    if " + resetTest + " then " + resetLoad + "\n    elsif " + edge + " then\n";
    else
        text += "    if " + edge + " then\n";
    // The reset is tested before the load, which carries the enable test, so a synchronous reset
    // acts even when the enable is off.
    if (sync)
        text += "      if " + resetTest + " then " + resetLoad + " else " + load + " end if;\n";
    else
        text += "      " + load + "\n";
    text += "    end if;\n  end process;\n";
    body_ += text;
    return true;
}

void ModuleWriter::Component(std::string_view type, const JsonValue& cell) {
    const std::string name = d_.ComponentName(type);
    // Generics are gathered from each instance, ahead of the early return below: a later instance
    // may set a parameter the first one lacked, and a generic map may name only declared generics.
    // The first instance to set one decides whether it is a bit string.
    if (const JsonValue* parameters = cell.Member("parameters"))
        for (const auto& [parameter, value] : parameters->members) {
            bool bits = false;
            Literal(value.text, bits);
            generics_[name].emplace(VhdlIdentifier(parameter), bits);
        }
    if (components_.count(name))
        return;
    std::string text;
    for (const PortInfo& port : d_.InterfaceOf(type))
        for (const auto& [id, portType] : port.declarations)
            text +=
                std::string(text.empty() ? "" : ";\n") + "      " + id + " : " + port.mode + " " + portType;
    components_[name] = text;
}

void ModuleWriter::Instance(std::string_view type, const std::string& label, const JsonValue& cell) {
    Component(type, cell);
    std::string text = "  " + label + " : " + d_.ComponentName(type);
    if (const JsonValue* parameters = cell.Member("parameters"); parameters && !parameters->members.empty()) {
        std::string map;
        for (const auto& [parameter, value] : parameters->members) {
            bool bits = false;
            map += std::string(map.empty() ? "" : ",\n") + "      " + VhdlIdentifier(parameter) + " => " +
                   Literal(value.text, bits);
        }
        text += "\n    generic map (\n" + map + ")";
    }
    const JsonValue* connections = cell.Member("connections");
    std::string map;
    // Runs over the interface and not over the connections, so the formals keep their declared
    // order and a port without a connection is left out of the map. Bits are associated one by
    // one, as in "d(3) => n12".
    for (const PortInfo& port : d_.InterfaceOf(type)) {
        const JsonValue* bits = connections ? connections->Member(port.toolName) : nullptr;
        if (!bits)
            continue;
        for (size_t k = 0; k < bits->items.size() && k < port.elements.size(); ++k)
            map += std::string(map.empty() ? "" : ",\n") + "      " + port.elements[k] + " => " +
                   Bit(bits->items[k], std::string_view(port.mode) != "in");
    }
    // VHDL has no empty port map, so the clause is left out when nothing is connected.
    if (!map.empty())
        text += "\n    port map (\n" + map + ")";
    body_ += text + ";\n";
}

bool ModuleWriter::Cell(std::string_view name, const JsonValue& cell, std::string& error) {
    const JsonValue* typeValue = cell.Member("type");
    const std::string_view type = typeValue ? typeValue->text : std::string_view();
    const std::string label = scope_.Claim(name);
    const JsonValue* connections = cell.Member("connections");
    static const JsonValue none;
    // A type defined in the netlist comes first, even if it has the name of a simple gate.
    if (d_.modules.count(type)) {
        Instance(type, label, cell);
        return true;
    }
    if (Gate(type, label, connections ? *connections : none) ||
        Register(type, label, connections ? *connections : none))
        return true;
    error = "Error: write: the VHDL writer cannot express the cell " + std::string(name) + " of type " +
            std::string(type) + " in " + std::string(name_) + " (map the design first)";
    return false;
}

bool ModuleWriter::Write(std::string& out, std::string& error) {
    const std::string entity = d_.entityNames.at(std::string(name_));
    const JsonValue* cells = module_.Member("cells");
    // Component names are fixed (they name cells and entities): claimed first.
    if (cells)
        for (const auto& [cellName, cell] : cells->members)
            if (const JsonValue* type = cell.Member("type"); type && d_.modules.count(type->text))
                scope_.Reserve(d_.ComponentName(type->text));
    // This must come before the cells: Bit gives a net without a name a number name, and the ports
    // and visible nets would lose theirs.
    NameBits();
    if (cells)
        for (const auto& [cellName, cell] : cells->members)
            if (!Cell(cellName, cell, error))
                return false;
    // Output ports from their internal signals (or constants, or inputs).
    const JsonValue* members = module_.Member("ports");
    // Counts the ports with bits, as in NameBits. An output bit tied to a constant is driven
    // through a "const_" signal, and one tied to an input reads that port.
    size_t p = 0;
    const std::vector<PortInfo>& ports = d_.InterfaceOf(name_);
    for (const auto& [portName, port] : Members(members)) {
        const JsonValue* bits = port.Member("bits");
        if (!bits || bits->items.empty())
            continue;
        const PortInfo& info = ports[p++];
        if (std::string_view(info.mode) == "out")
            for (size_t k = 0; k < bits->items.size(); ++k)
                body_ += "  " + info.elements[k] + " <= " + Bit(bits->items[k], false) + ";\n";
    }
    const bool std =
        o_.bitType.find("std_") != std::string::npos || o_.vectorType.find("std_") != std::string::npos;
    out += "\n-- " + std::string(name_) + "\n";
    // A library clause covers only the entity that follows and its architecture, so it is repeated
    // for each module.
    if (std)
        out += "library ieee;\nuse ieee.std_logic_1164.all;\n";
    out += "\nentity " + entity + " is\n";
    std::string portText;
    for (const PortInfo& port : ports)
        for (const auto& [id, type] : port.declarations)
            portText +=
                std::string(portText.empty() ? "" : ";\n") + "    " + id + " : " + port.mode + " " + type;
    if (!portText.empty())
        out += "  port (\n" + portText + ");\n";
    out += End("entity", entity) + "\narchitecture netlist of " + entity + " is\n";
    for (const auto& [component, ports] : components_) {
        out += "  component " + component + "\n";
        // The defaults let an instance leave out a generic that only other instances set.
        std::string generics;
        for (const auto& [generic, bits] : generics_[component])
            generics += std::string(generics.empty() ? "" : ";\n") + "      " + generic + " : " +
                        (bits ? "bit_vector := \"0\"" : "string := \"\"");
        if (!generics.empty())
            out += "    generic (\n" + generics + ");\n";
        if (!ports.empty())
            out += "    port (\n" + ports + ");\n";
        out += "  end component;\n";
    }
    for (const auto& [id, type] : signals_)
        out += "  signal " + id + " : " + type + ";\n";
    out += "begin\n" + body_ + End("architecture", "netlist");
    return true;
}

} // namespace

bool WriteVhdlNetlist(const std::string& json, const VhdlWriterOptions& options, std::string& vhdl,
                      std::string& error) {
    JsonDocument document;
    std::string why;
    if (!document.Parse(json, why)) {
        error = "Error: write: cannot read the netlist Yosys wrote: " + why;
        return false;
    }
    const JsonValue* modules = document.Root().Member("modules");
    if (!modules) {
        error = "Error: write: the netlist Yosys wrote has no modules";
        return false;
    }
    Design design{options, {}, {}, {}};
    for (const auto& [name, module] : modules->members)
        design.modules.emplace(std::string(name), &module);
    // Entities in an order that puts each module before those using it.
    VhdlScope units;
    std::vector<std::string_view> order;
    std::set<std::string_view> done;
    // Adds a module after those it uses: if top uses sub, the order is sub, top. done is marked
    // before the recursion, so a module enters once and a cycle of references ends. Black boxes
    // are never added.
    std::function<void(std::string_view)> visit = [&](std::string_view name) {
        const JsonValue& module = *design.modules.find(name)->second;
        if (IsBlackBox(module) || !done.insert(name).second)
            return;
        if (const JsonValue* cells = module.Member("cells"))
            for (const auto& [cellName, cell] : cells->members)
                if (const JsonValue* type = cell.Member("type"); type && design.modules.count(type->text))
                    visit(type->text);
        order.push_back(name);
    };
    for (const auto& [name, module] : modules->members)
        visit(name);
    // All names are claimed before a module is written, as an instance asks for the name of
    // another entity. Names that differ only in letter case get a suffix.
    for (std::string_view name : order)
        design.entityNames[std::string(name)] = units.Claim(name);
    vhdl = "-- Structural VHDL netlist written by Halvaro.\n";
    // When a module fails, vhdl still holds the text of those before it, and error holds the
    // reason.
    for (std::string_view name : order) {
        ModuleWriter writer(design, name, *design.modules.find(name)->second);
        if (!writer.Write(vhdl, error))
            return false;
    }
    return true;
}

} // namespace zorovure::netlist
