#pragma once

// Place of reference for VHDL designs. GHDL writes its Verilog with a
// "/* file:line:col */" comment before the statements of each VHDL source
// location; Yosys' "src" attributes name lines of that Verilog. The map takes
// those lines back to the VHDL locations; signals are found through the
// comment of the assignment that drives them, ports by name in the VHDL files.

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zorovure::netlist {

class VhdlSourceMap {
public:
    // Reads a Verilog file written by GHDL for the given VHDL sources.
    bool AddGhdlVerilog(const std::string& verilogPath, const std::vector<std::string>& vhdlFiles);
    bool Empty() const { return files_.empty(); }
    // Each path src texts may name, with the GHDL Verilog file read for it
    // and the VHDL sources that file came from.
    struct Input {
        std::string name, readFrom;
        std::vector<std::string> vhdlFiles;
    };
    std::vector<Input> Inputs() const;
    // Lets src texts that name `alias` use the map of `verilogPath` (a file
    // read under another path before, as in a restored design).
    void AddAlias(const std::string& alias, const std::string& verilogPath);
    // A Yosys src text ("file:l1.c1-l2.c2|...") of an object named `name`
    // (empty for cells) rewritten to VHDL locations in the same form. False
    // when the text names no GHDL Verilog file.
    bool Rewrite(std::string_view src, std::string_view name, std::string& out) const;

private:
    struct Location {
        std::string file;
        int line = 0;
        int col = 0;
    };
    struct GhdlFile {
        std::vector<int> lineLocation; // Verilog line -> index in locations, -1 none
        std::vector<Location> locations;
        std::unordered_map<std::string, int> assigned; // signal -> location index
        std::vector<std::string> vhdlFiles;
        std::string readFrom;
    };
    bool LocateName(const GhdlFile& file, std::string_view name, Location& out) const;
    static std::string Format(const Location& location);

    std::map<std::string, GhdlFile, std::less<>> files_;
    mutable std::unordered_map<std::string, std::string> vhdlText_;
};

} // namespace zorovure::netlist
