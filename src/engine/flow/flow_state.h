#pragma once

// What the engine knows of the design between tool steps: the reads to
// replay (Verilog sources and the Verilog GHDL wrote for VHDL units), the
// library and view name of every module, the VHDL libraries and the scratch
// folder that holds the tools' files.

#include "engine/netlist/vhdl_source_map.h"

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorovure::flow {

// One stage of the design: the RTLIL the tools read and the JSON the
// database was loaded from.
struct DesignStage {
    std::string carrier, json;
    bool Empty() const { return carrier.empty(); }
};

struct ReadStep {
    std::vector<std::string> command; // Yosys command words
    std::vector<std::string> files;
    std::string library;
    std::string ghdlUnit; // "lib.unit" for Verilog written by GHDL
};

// The design as the engine carries it between steps: what a saved design
// holds and a restored one brings back.
struct DesignRecord {
    std::vector<ReadStep> reads;
    std::map<std::string, std::string> moduleLibrary, moduleView;
    std::set<std::string> ghdlModules;
    std::map<std::string, std::vector<std::string>> vhdlFiles; // library -> analysed files
    netlist::VhdlSourceMap vhdlMap;
    DesignStage rtl;    // the design as read (empty before the first read)
    DesignStage mapped; // the mapped design, once it was optimized
    std::string target; // the technology library of the mapped stage
    // A folder of the scratch area that holds the files of a restored design.
    std::string filesFolder;
};

struct ScratchUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class FlowState : public DesignRecord {
public:
    static FlowState& Get();

    // The scratch folder of this process: made below TMPDIR (else /tmp) on
    // first use, removed at exit. False with "Error: ..." naming the folder
    // when it cannot be made; then no tool step may run.
    bool MakeScratch(std::string& error);
    // The scratch folder; throws ScratchUnavailable when MakeScratch fails.
    const std::string& Scratch();
    std::string VhdlLibraryDir(const std::string& library);
    // Directories of every VHDL library made so far.
    std::vector<std::string> VhdlLibraryDirs();

    int stepCount = 0;

    // Forgets the design (clean_all); the scratch folder stays. Removes only
    // what the engine made.
    void Reset();
    // Takes a restored design in place of the present one (after Reset).
    void Adopt(DesignRecord record) { static_cast<DesignRecord&>(*this) = std::move(record); }
    // Removes the scratch folder at once, for a program that ends without
    // its destructors.
    void RemoveScratch();
    ~FlowState();

private:
    FlowState() = default;
    std::string scratch_; // made by this process; empty until then
};

} // namespace zorovure::flow
