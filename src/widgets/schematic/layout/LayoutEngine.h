#pragma once

#include "widgets/schematic/layout/Drawing.h"
#include "widgets/schematic/model/Module.h"
#include "widgets/schematic/model/Properties.h"

namespace schematic {

// Widget units per inch of a sheet.
constexpr int kUnitsPerInch = 100;

// Lays out a module: open hierarchy boxes from the innermost out (each box
// sized around its inside), then the module itself, then, unless the module
// is one page (-nosplit, Fitpage) or fits one sheet, pages of sheet size
// with off-page connectors, each laid out on its own. Deterministic; the
// Timelimit property (seconds) bounds the crossing reduction. With an
// earlier drawing's memory (incremental mode) the instances and ports keep
// their order from it.
Drawing LayoutModule(const Module& module, const Properties& properties,
                     const LayoutMemory* previous = nullptr);

} // namespace schematic
