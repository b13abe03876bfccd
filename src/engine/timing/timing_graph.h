#pragma once

// The timing graph of a design: its hierarchy expanded from the top view
// down to leaf cells, one node per top-level port and per connected pin of a
// leaf cell, an edge per wire (driver to load, the wire delay of the net's
// fanout) and per delay arc of a cell. Registers add launch arcs (clock edge
// to output) and checks (data against a clock edge); each clock pin is traced
// back through buffers to the clock that drives it. Combinational loops are
// found and either broken or left out of the analysis.

#include "engine/timing/cell_timing.h"
#include "engine/timing/delay_settings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zorovure::timing {

// One place a view is used: the top view (no instance) or a hierarchical
// instance inside the occurrence of its parent.
struct Occurrence {
    int32_t parent = -1;
    void* inst = nullptr; // the hierarchical instance (NULL for the top)
    void* view = nullptr; // the view it stands for
    int depth = 0;
};

struct Node {
    void* object = nullptr; // a top-level port or a pin of a leaf cell
    int32_t cell = -1;      // the leaf cell of a pin; -1 for a port
    uint32_t net = 0;       // the net it is on
    uint32_t local = 0;     // a pin's port number in its cell
    uint8_t direction = 0;  // 0 input, 1 output, 2 inout (of the port or pin)
    bool IsPort() const { return cell < 0; }
};

struct LeafCell {
    void* inst = nullptr;
    int32_t occurrence = 0; // where the instance lives
    const CellTiming* timing = nullptr;
    uint32_t firstPin = 0; // its pins' nodes: pinNodes[firstPin + local], -1 unconnected
    uint32_t pinCount = 0;
    bool polarityFlipped = false;
};

struct FlatNet {
    std::vector<uint32_t> drivers, loads;
    void* net = nullptr; // the net object at the highest level of the hierarchy
    int32_t occurrence = 0;
};

// A net of one occurrence, part of a flat net.
struct NetMember {
    void* net = nullptr;
    int32_t occurrence = 0;
    uint32_t flat = 0;
};

// An edge of the graph: a wire (cell -1) or a delay arc of a cell.
struct Edge {
    uint32_t from = 0, to = 0;
    double rise = 0, fall = 0;
    int32_t cell = -1;
};

struct Launch {
    uint32_t clockPin = 0, output = 0;
    double rise = 0, fall = 0;
    bool falling = false; // launched by the falling edge at the clock pin
    int32_t cell = 0;
};

struct Check {
    uint32_t data = 0, clockPin = 0;
    double setup = 0, hold = 0;
    bool falling = false;
    int32_t cell = 0;
};

// A clock: the top-level port or the pin (a generated clock) that drives the
// clock pins of registers, through buffers and inverters.
struct Clock {
    uint32_t source = 0;
    std::string name;
};

// Where each clock pin of a register gets its clock.
struct ClockPin {
    int32_t clock = -1; // -1: nothing drives it
    bool inverted = false;
    double latency = 0; // buffer and wire delay from the clock's source (ps)
};

struct Loop {
    std::vector<uint32_t> nodes; // the pins of one cycle, in order
    int32_t brokenEdge = -1;     // the edge removed to break it; -1 when not broken
};

class TimingGraph {
public:
    void* top = nullptr;
    DelaySettings settings;
    std::unique_ptr<CellTimingLibrary> library; // the models the cells point to
    std::vector<Occurrence> occurrences;
    std::vector<Node> nodes;
    std::vector<LeafCell> cells;
    std::vector<int32_t> pinNodes;
    std::vector<FlatNet> nets;
    std::vector<NetMember> netMembers; // every net of every occurrence
    std::vector<Edge> edges;
    std::vector<Launch> launches;
    std::vector<Check> checks;
    std::vector<Clock> clocks;
    std::vector<ClockPin> clockPins; // by node; filled for clock pins of registers
    std::vector<Loop> loops;
    std::vector<bool> timed; // by node: false inside a loop left unbroken
    // Forward adjacency of the edges the analysis follows: edges leaving node
    // n are fanout[fanoutStart[n] .. fanoutStart[n + 1]).
    std::vector<uint32_t> fanoutStart, fanout;
    std::vector<uint32_t> order;          // timed nodes, every edge going forward
    std::vector<std::string> noDataCells; // cell names without delay data
    bool rtl = false;                     // timed with nominal primitive delays

    // Names as the reports give them: hierarchy joined by the design-name
    // separator, a pin after a "/".
    std::string OccurrencePrefix(int32_t occurrence) const;
    std::string CellName(int32_t cell) const;
    std::string NodeName(uint32_t node) const;
    std::string NetName(uint32_t net) const;
    // The name of a pin's port in its cell ("I0", "RDATA[3]").
    std::string PinPortName(uint32_t node) const;
    int32_t PinNode(int32_t cell, uint32_t local) const { return pinNodes[cells[cell].firstPin + local]; }
};

// Builds the graph of the view; `breakLoops` removes one edge of every
// combinational loop (delay_break_loops), otherwise loops are left untimed.
std::unique_ptr<TimingGraph> BuildTimingGraph(void* top, const DelaySettings& settings, bool breakLoops);

} // namespace zorovure::timing
