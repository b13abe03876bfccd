#pragma once

// A light scan of Verilog text (no parse): the modules a file defines and the
// identifiers it uses. Comments and strings are skipped.

#include <string>
#include <unordered_set>
#include <vector>

namespace zorovure::flow {

struct VerilogScan {
    std::vector<std::string> modules;
    std::unordered_set<std::string> identifiers; // lower case
};

VerilogScan ScanVerilog(const std::string& text);
VerilogScan ScanVerilogFile(const std::string& path);

} // namespace zorovure::flow
