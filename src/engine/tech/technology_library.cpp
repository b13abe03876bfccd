/*
 * Turns a parsed technology file into database objects and keeps the file itself in a map keyed by
 * arena id. Loading runs from name to path, parse, arena and map entry, and only then hands the
 * arena to the database. Lookups start from a library name or a view, find its arena, and use the
 * arena's id to reach the stored file. The map and the database are separate, so an entry can
 * outlive its arena until a later load prunes it.
 */
#include "engine/tech/technology_library.h"

#include "engine/api/hier.h"
#include "engine/core/install_root.h"
#include "engine/core/notify.h"
#include "engine/db/database.h"
#include "engine/db/operators.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

namespace zorovure::tech {

namespace {

using namespace db;

// Technology files by the id of the arena that holds their library.
std::map<uint32_t, TechnologyFile>& Files() {
    // Pointers handed out by the lookups point into this map. Inserting other entries does not
    // move them, but they dangle once LoadTechnology erases their entry.
    static std::map<uint32_t, TechnologyFile> files;
    return files;
}

// %g keeps six significant digits and drops trailing zeros: 2.50 gives "2.5", 1234567 gives
// "1.23457e+06".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A four-bit pin Q becomes ports Q[0] to Q[3] plus a bus Q with left 3, right 0 and step -1; a
// one-bit pin keeps its plain name and gets no bus.
void AddPins(Arena& arena, uint32_t view, const TechPin& pin) {
    std::vector<uint32_t> bits;
    for (int k = 0; k < pin.width; ++k) {
        Port& port = arena.ports.emplace_back();
        port.name = pin.width == 1 ? pin.name : pin.name + "[" + std::to_string(k) + "]";
        port.dir = static_cast<uint8_t>(pin.direction);
        port.role = pin.role;
        port.owner = view;
        if (pin.pad)
            arena.AddAtt(port.atts, "pad", "1");
        // Ports are kept as indices, since growing arena.ports can move its elements.
        bits.push_back(static_cast<uint32_t>(arena.ports.size() - 1));
        arena.views[view].ports.push_back(bits.back());
    }
    if (pin.width == 1)
        return;
    Relation& bus = arena.rels.emplace_back();
    const auto rel = static_cast<uint32_t>(arena.rels.size() - 1);
    bus.name = pin.name;
    bus.owner = view;
    bus.elemType = kPort;
    bus.left = pin.width - 1;
    bus.right = 0;
    bus.inc = -1;
    // Members are linked from the highest bit down to match the bus range, although the ports were
    // created from bit 0 up. Each link is recorded both ways, from bus to descriptor and from port
    // to bus.
    for (int k = pin.width - 1; k >= 0; --k) {
        const uint32_t port = bits[static_cast<size_t>(k)];
        arena.descs.push_back({arena.H(kPort, port)});
        arena.rels[rel].descs.push_back(static_cast<uint32_t>(arena.descs.size() - 1));
        arena.ports[port].rels.push_back(rel);
    }
    arena.views[view].rels.push_back(rel);
}

void AddCell(Arena& arena, uint32_t library, const TechCell& entry) {
    Cell& cell = arena.cells.emplace_back();
    const auto cellIndex = static_cast<uint32_t>(arena.cells.size() - 1);
    cell.name = entry.name;
    cell.owner = library;
    arena.libs[library].cells.push_back(cellIndex);
    View& view = arena.views.emplace_back();
    const auto viewIndex = static_cast<uint32_t>(arena.views.size() - 1);
    arena.cells[cellIndex].views.push_back(viewIndex);
    view.name = entry.view;
    view.owner = cellIndex;
    view.fcn = static_cast<uint8_t>(entry.function);
    view.op = std::string(entry.op == kNoOperator ? "" : OperatorText(entry.op));
    // CellOfView later finds the technology cell by this name, so it must stay equal to the cell's
    // name in the file.
    view.toolName = entry.name;
    view.flags.prim = true;
    view.flags.tech = true;
    // The buffer class holds one value, so at most one of these four flags is set; kNone leaves
    // them all false.
    view.flags.inputBuffer = entry.buffer == BufferClass::kInput;
    view.flags.outputBuffer = entry.buffer == BufferClass::kOutput;
    view.flags.bidirBuffer = entry.buffer == BufferClass::kBidir;
    view.flags.clockBuffer = entry.buffer == BufferClass::kClock;
    view.flags.bufferSignal = entry.bufferSignal;
    arena.AddAtt(arena.views[viewIndex].atts, "area", Number(entry.area));
    // The attribute is the parameter name followed by the inputs, lowest index bit first:
    // parameter P with inputs A and B gives "P A B".
    if (!entry.lutParameter.empty()) {
        std::string lut = entry.lutParameter;
        for (const auto& input : entry.lutInputs)
            lut += " " + input;
        arena.AddAtt(arena.views[viewIndex].atts, "_lut", lut);
    }
    for (const TechPin& pin : entry.pins)
        AddPins(arena, viewIndex, pin);
}

} // namespace

std::string TechnologyFilePath(const std::string& name) {
    return InstallRoot() + "/lib/" + name + ".syn";
}

void BuildTechnologyArena(const TechnologyFile& file, Arena& arena) {
    Library& library = arena.libs.emplace_back();
    library.name = file.library;
    library.technology = true;
    const auto index = static_cast<uint32_t>(arena.libs.size() - 1);
    if (!file.title.empty())
        arena.AddAtt(arena.libs[index].atts, "title", file.title);
    for (const auto& [name, value] : file.attributes)
        arena.AddAtt(arena.libs[index].atts, name, value);
    for (const TechCell& cell : file.cells)
        AddCell(arena, index, cell);
}

std::string CellStubsVerilog(const TechnologyFile& file) {
    static const char* kDirections[] = {"input", "output", "inout"};
    std::string out;
    for (const TechCell& cell : file.cells) {
        out += "(* blackbox *)\nmodule \\" + cell.name + " (";
        std::string separator;
        for (const TechPin& pin : cell.pins) {
            // An escaped Verilog identifier ends only at white space, so the blank after the name
            // is required. An eight-bit input D is written as "input [7:0] \D ".
            out += separator + kDirections[pin.direction % 3] +
                   (pin.width > 1 ? " [" + std::to_string(pin.width - 1) + ":0]" : "") + " \\" + pin.name +
                   " ";
            separator = ", ";
        }
        out += ");\n";
        // Netlists give look-up tables their truth table, and other cells the
        // parameters of the cell library.
        for (const std::string& parameter : cell.parameters)
            out += "  parameter \\" + parameter + " = 0;\n";
        // The truth-table parameter is added only when the cell's own list lacks it, so it is not
        // declared twice.
        if (!cell.lutParameter.empty() && std::find(cell.parameters.begin(), cell.parameters.end(),
                                                    cell.lutParameter) == cell.parameters.end())
            out += "  parameter \\" + cell.lutParameter + " = 0;\n";
        out += "endmodule\n";
    }
    return out;
}

bool LoadTechnology(const std::string& name, std::string& error) {
    Database& database = Database::Get();
    if (hier_libset_find_library_by_name(database.Libset(), name.c_str()))
        return true;
    // The name becomes part of a path: it must stay a file name in lib/.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
        error = "Error: \"" + name + "\" is not a technology library name";
        return false;
    }
    const std::string path = TechnologyFilePath(name);
    if (!std::filesystem::is_regular_file(path)) {
        error = "Error: Technology library " + name + " not found (no lib/" + name + ".syn)";
        return false;
    }
    // Parsing into a local keeps a failed read away from the map and the database.
    TechnologyFile file;
    if (!ReadTechnologyFile(path, file, error))
        return false;
    auto arena = database.NewArena();
    BuildTechnologyArena(file, *arena);
    // Files of libraries that clean_all dropped go too.
    std::erase_if(Files(), [&](const auto& entry) { return !database.Find(entry.first); });
    // The id must be read before the arena is moved away below. The insert follows the pruning
    // because the new arena has not yet been added to the database.
    Files()[arena->id] = std::move(file);
    NotifyDesignSetChange(database.Libset(), 3, [&] { database.AddTechnology(std::move(arena)); });
    return true;
}

Arena* TechnologyArena(const std::string& name) {
    void* library = hier_libset_find_library_by_name(Database::Get().Libset(), name.c_str());
    Arena* arena = nullptr;
    const Library* object = Get<Library>(library, &arena);
    // A design library can match the name too; the technology flag rules it out.
    return object && object->technology ? arena : nullptr;
}

const TechnologyFile* LoadedTechnology(const std::string& name) {
    Arena* arena = TechnologyArena(name);
    if (!arena)
        return nullptr;
    auto found = Files().find(arena->id);
    return found == Files().end() ? nullptr : &found->second;
}

const TechnologyFile* TechnologyOfView(void* view) {
    Arena* arena = nullptr;
    const View* object = Get<View>(view, &arena);
    if (!object || !object->flags.tech)
        return nullptr;
    auto found = Files().find(arena->id);
    return found == Files().end() ? nullptr : &found->second;
}

const TechCell* CellOfView(void* view) {
    const TechnologyFile* file = TechnologyOfView(view);
    // The view was already checked by TechnologyOfView, so it can be dereferenced here once a file
    // was found.
    return file ? file->FindCell(db::Get<View>(view)->toolName) : nullptr;
}

} // namespace zorovure::tech
