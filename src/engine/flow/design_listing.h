#pragma once

// What list_design answers.

#include <string>
#include <tcl.h>
#include <vector>

namespace zorovure::flow {

// HDL units matching a pattern of separated parts: two parts (".*.") give
// "entity lib.unit", "module lib.unit" and "Configuration lib.cfg lib.entity";
// three parts (".*.*.") give "Architecture lib.entity.arch". Parts are glob
// patterns, an empty part matches everything. Fails with the text
// "Root vhdl library does not exist" when nothing was read.
bool ListHdlUnits(Tcl_Interp* interp, const std::string& pattern, std::vector<std::string>& groups,
                  std::string& error);

// Design names matching a design-name pattern (glob parts); no pattern: every
// view. Fails when nothing matches.
bool ListDesignObjects(const std::string& pattern, std::vector<std::string>& names, std::string& error);

} // namespace zorovure::flow
