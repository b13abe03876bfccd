/*
 * Fills an arena with one technology library made from a fixed table. Each table row becomes a
 * cell with a single view and that view's ports, appended in table order. Owners and members are
 * linked in both directions by their index in the arena, so a record must be appended before its
 * index is taken.
 */
#include "engine/netlist/generic_library.h"

#include <initializer_list>

namespace zorovure::netlist {

namespace {

using namespace db;

struct PortEntry {
    const char* name;
    // 0 is an input, 1 an output and 2 bidirectional, as in the ports of loaded netlists.
    uint8_t dir;
};

// An initializer_list only refers to its elements, so entries belong in a static table such as
// kCells, whose port lists live as long as it does.
struct CellEntry {
    const char* name;
    const char* view; // "dff", "lat", "tri" let templates classify cells
    int fcn;
    std::initializer_list<PortEntry> ports;
    int buffer; // 0 none, 1 input, 2 output, 3 bidirectional
};

// The function number does not identify a cell: DFF and DFFR share 11, and IBUF and OBUF share 3
// with BUF and are told apart by the buffer column.
const CellEntry kCells[] = {
    {"INV", "gate", 2, {{"A", 0}, {"Y", 1}}, 0},
    {"BUF", "gate", 3, {{"A", 0}, {"Y", 1}}, 0},
    {"AND2", "gate", 4, {{"A", 0}, {"B", 0}, {"Y", 1}}, 0},
    {"OR2", "gate", 5, {{"A", 0}, {"B", 0}, {"Y", 1}}, 0},
    {"XOR2", "gate", 6, {{"A", 0}, {"B", 0}, {"Y", 1}}, 0},
    {"NAND2", "gate", 7, {{"A", 0}, {"B", 0}, {"Y", 1}}, 0},
    {"NOR2", "gate", 8, {{"A", 0}, {"B", 0}, {"Y", 1}}, 0},
    {"XNOR2", "gate", 9, {{"A", 0}, {"B", 0}, {"Y", 1}}, 0},
    {"MUX2", "gate", 10, {{"A", 0}, {"B", 0}, {"S", 0}, {"Y", 1}}, 0},
    {"DFF", "dff", 11, {{"in", 0}, {"clk", 0}, {"out", 1}}, 0},
    {"DFFR", "dff", 11, {{"in", 0}, {"clk", 0}, {"reset", 0}, {"out", 1}}, 0},
    {"DFFE", "dffe", 12, {{"in", 0}, {"clk", 0}, {"ce", 0}, {"out", 1}}, 0},
    {"LATCH", "lat", 13, {{"in", 0}, {"clk", 0}, {"out", 1}}, 0},
    {"TBUF", "tri", 15, {{"A", 0}, {"EN", 0}, {"Y", 1}}, 0},
    {"IBUF", "gate", 3, {{"PAD", 0}, {"Y", 1}}, 1},
    {"OBUF", "gate", 3, {{"A", 0}, {"PAD", 1}}, 2},
    {"BIBUF", "tri", 15, {{"A", 0}, {"EN", 0}, {"Y", 1}, {"PAD", 2}}, 3},
};

} // namespace

void BuildGenericLibrary(Arena& arena, const std::string& name) {
    Library& library = arena.libs.emplace_back();
    library.name = name;
    library.technology = true;
    const uint32_t lib = static_cast<uint32_t>(arena.libs.size() - 1);
    for (const CellEntry& entry : kCells) {
        Cell& cell = arena.cells.emplace_back();
        const auto cellIndex = static_cast<uint32_t>(arena.cells.size() - 1);
        cell.name = entry.name;
        cell.owner = lib;
        arena.libs[lib].cells.push_back(cellIndex);
        View& view = arena.views.emplace_back();
        const auto viewIndex = static_cast<uint32_t>(arena.views.size() - 1);
        arena.cells[cellIndex].views.push_back(viewIndex);
        view.name = entry.view;
        view.owner = cellIndex;
        view.fcn = static_cast<uint8_t>(entry.fcn);
        // Tools know the cell by its cell name, so the view of DFF is named "dff" but has the tool
        // name "DFF".
        view.toolName = entry.name;
        view.flags.prim = true;
        view.flags.tech = true;
        view.flags.inputBuffer = entry.buffer == 1;
        view.flags.outputBuffer = entry.buffer == 2;
        view.flags.bidirBuffer = entry.buffer == 3;
        for (const PortEntry& portEntry : entry.ports) {
            Port& port = arena.ports.emplace_back();
            port.name = portEntry.name;
            port.dir = portEntry.dir;
            port.owner = viewIndex;
            arena.views[viewIndex].ports.push_back(static_cast<uint32_t>(arena.ports.size() - 1));
            // Marks the side of an I/O buffer that faces the outside; the mark depends on the port
            // name alone.
            if (std::string_view(portEntry.name) == "PAD")
                arena.AddAtt(arena.ports.back().atts, "pad", "1");
        }
    }
}

} // namespace zorovure::netlist
