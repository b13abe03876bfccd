#pragma once

#include "widgets/schematic/layout/Drawing.h"
#include "widgets/schematic/layout/TextMeasure.h"
#include "widgets/schematic/model/Module.h"
#include "widgets/schematic/model/Properties.h"

#include <QRectF>
#include <QString>
#include <QVector>

namespace schematic {

// The text a symbol shows for a text of its drawn form, as the show flags
// say: the instance's label for "@name", a pin's label for its name; empty
// when it shows nothing.
QString ShownText(const Module& module, const Properties& properties, NodeKind kind, int ref,
                  const GeomText& text);

// A text drawn on a sheet and what it covers.
struct PlacedText {
    QString text;
    QRectF box;
    int symbol = -1; // the drawn symbol it belongs to; -1 for net names
    int wire = -1;   // the wire a net name or stub names
};

// Every text the painter draws on a sheet (the frame's title aside): the
// symbols' texts, the names of open boxes' inner pins, of large nets' stubs
// and of wires.
QVector<PlacedText> SheetTexts(const Sheet& sheet, const Module& module, const Properties& properties,
                               const TextMeasure& measure);

// Where the painter anchors a wire's name and a large net's stub name.
QPointF LabelAnchor(const DrawnLabel& label, const TextMeasure& measure);
struct FlagText {
    QPointF at;
    TextAnchor anchor;
};
FlagText FlagTextPlace(const DrawnFlag& flag);
// The end of a large net's stub at a pin on the given side.
QPoint FlagEnd(QPoint pin, PinSide side, int grid);
// Where the name of an open box's inner pin goes, relative to its origin.
FlagText HierPinTextPlace(bool entering);

} // namespace schematic
