#pragma once

#include "widgets/schematic/layout/Drawing.h"
#include "widgets/schematic/model/Module.h"
#include "widgets/schematic/model/Properties.h"

#include <QByteArray>
#include <QStringList>

namespace schematic_test {

// The rules every drawn sheet keeps; each broken rule gives a line.
// - no two symbols overlap (an open box holds its inside),
// - every pin of an instance is on its side of the symbol,
// - every wire is horizontal or vertical, connected, and reaches its pins,
// - no two parallel segments of different nets share a point,
// - a pin that reads a net lies right of the pin driving it, unless the two
//   lie on a feedback loop.
QStringList CheckSheet(const schematic::Sheet& sheet, const schematic::Module& module);

// The rules every drawn text keeps, each text measured as the painter
// draws it: no two texts overlap (but those a library or DEF symbol places
// itself), and no text lies over a symbol other than its own (an open box
// holds the texts of its inside).
QStringList CheckTexts(const schematic::Sheet& sheet, const schematic::Module& module,
                       const schematic::Properties& properties);

// The sheets of a drawing: its pages, then the unsplit drawing when it has one.
QVector<const schematic::Sheet*> DrawnSheets(const schematic::Drawing& drawing);

// A digest of everything drawn, to compare two drawings.
QByteArray Fingerprint(const schematic::Drawing& drawing);

} // namespace schematic_test
