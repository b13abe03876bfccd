#pragma once

#include "widgets/schematic/model/Module.h"

namespace schematic {

// The symbol of "load symbol <cell> <view> <type> <clauses>", from
// words[first] = cell. EXT takes the symbol named <cell> from the module's
// symbol libraries, its pins as declared by the clauses; when the libraries
// have no usable symbol of that name, or it lacks a declared pin, the
// symbol is a BOX with the declared pins and `note` says why.
bool BuildLoadedSymbol(const Module& module, const QStringList& words, int first, Symbol& symbol,
                       QString& error, QString& note);

} // namespace schematic
