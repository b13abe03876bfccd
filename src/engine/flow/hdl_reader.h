#pragma once

// Reading and elaborating HDL: Verilog through Yosys, VHDL analysed by GHDL
// into its library and synthesised to Verilog for Yosys at elaboration.

#include <string>
#include <tcl.h>
#include <vector>

namespace zorovure::flow {

struct ReadRequest {
    std::string format; // "VERILOG" or "VHDL" (upper case)
    std::string library = "work";
    std::string top, architecture;
    std::vector<std::string> generics, parameters; // NAME=VALUE
    std::vector<std::string> files;
    std::string technology; // loaded library whose cells the netlist uses
    bool elaborate = true;
};

struct ElaborateRequest {
    std::string top, architecture, library;
    std::vector<std::string> generics, parameters;
};

// error: "Error: ..." on failure; the database is unchanged then.
bool ReadHdl(Tcl_Interp* interp, const ReadRequest& request, std::string& error);
bool Elaborate(const ElaborateRequest& request, std::string& error);

// Format of a file by its extension ("VERILOG", "VHDL", or "" when unknown).
std::string FormatOfFile(const std::string& path);

} // namespace zorovure::flow
