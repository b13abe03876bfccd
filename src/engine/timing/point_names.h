#pragma once

// The points of a timing graph by the names a designer gives them: top-level
// ports, register instances (hierarchical names, "u_fifo.rd_ptr_reg"), the
// nets registers drive (which name their registers), leaf instances and nets
// a path passes. A name may use "/" for the hierarchy and may name a whole
// bus ("request" for request[0], request[1], ...).

#include "engine/timing/timing_graph.h"

#include <map>
#include <string>
#include <vector>

namespace zorovure::timing {

class PointNames {
public:
    explicit PointNames(const TimingGraph& graph);

    // Nodes where paths start: an input port, a register's launched outputs.
    std::vector<uint32_t> Starts(const std::string& name) const;
    // Nodes where paths end: an output port, a register's checked inputs.
    std::vector<uint32_t> Ends(const std::string& name) const;
    // Nodes a path through the named port, net or leaf instance passes.
    std::vector<uint32_t> Passes(const std::string& name) const;

private:
    using Index = std::map<std::string, std::vector<uint32_t>>;
    static void Add(Index& index, const std::string& name, uint32_t value);
    std::vector<uint32_t> Find(const Index& index, const std::string& name) const;
    std::vector<uint32_t> Registers(const std::string& name) const;
    std::vector<uint32_t> Collect(const std::string& name, bool starts) const;

    const TimingGraph& g_;
    Index ports_, cells_, nets_;
    std::vector<std::vector<uint32_t>> launched_, checked_; // by cell
};

} // namespace zorovure::timing
