#pragma once

#include "widgets/schematic/layout/Drawing.h"
#include "widgets/schematic/model/Module.h"
#include "widgets/schematic/model/Properties.h"
#include "widgets/schematic/scene/SheetIndex.h"

#include <QColor>
#include <QHash>
#include <QPainter>

namespace schematic {

// Colours that override the normal ones: the selection and the highlight.
struct SheetMarks {
    QHash<int, QColor> symbols;
    QHash<qint64, QColor> pins; // symbol << 20 | pin
    QHash<int, QColor> wireNets;
    static qint64 PinKey(int symbol, int pin) { return (static_cast<qint64>(symbol) << 20) | pin; }
};

// The colour the selection is drawn in (Objecthighlight9 with Selectbycolor9).
QColor SelectionColor(const Properties& properties);

SheetMarks MarksFor(const SheetIndex& index, const Module& module, const Properties& properties);

struct PaintOptions {
    double scale = 1.0; // device pixels per unit: decides the level of detail
    QRectF visible;     // units; elements outside are skipped
    bool grey = false;  // everything in Objectgrey
    QString title;      // written in the frame's corner
};

// Paints a sheet with the painter's transform mapping units to the device.
// Below a few pixels texts are left out and symbols drawn as boxes.
void PaintSheet(QPainter& painter, const Sheet& sheet, const Module& module, const Properties& properties,
                const SheetMarks& marks, const PaintOptions& options);

} // namespace schematic
