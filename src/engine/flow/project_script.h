#pragma once

// The companion script of a project: the engine variables a user changed as
// `set` lines and, with a design, a last line that loads the design saved in
// a folder beside the script. Restoring runs only such lines, read as words
// without substitution: opening a project runs no foreign Tcl.

#include <string>
#include <tcl.h>

namespace zorovure::flow {

// A project file (.hvp) stands for its script (.scr); other names as given.
std::string ProjectScriptPath(const std::string& path);

// The folder that holds the design of a script: "<script stem>.design".
std::string DesignFolderName(const std::string& scriptPath);

// Writes the script (and, with `withDesign` and a design, its design
// folder), each whole or not at all; false with "Error: ..." naming the file,
// the old files left as they were.
bool SaveProjectScript(const std::string& scriptPath, bool withDesign, std::string& error);

// Runs the lines save writes; every other command is reported with a
// warning and not run. A missing script is a warning. False with "Error: ..."
// when the script cannot be read or its design not loaded.
bool RestoreProjectScript(Tcl_Interp* interp, const std::string& scriptPath, bool withDesign,
                          std::string& error);

} // namespace zorovure::flow
