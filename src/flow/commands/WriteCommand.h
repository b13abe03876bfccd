#pragma once

#include <QString>

class TFileLists;

// "write" (or "auto_write" to pre-process the netlist) with the chosen
// format (none for Auto and XDB), "-single_level ", "-downto PRIMITIVES ",
// "-module " as set, and the output file as the last word.
QString BuildWriteCommand(const TFileLists& lists);
