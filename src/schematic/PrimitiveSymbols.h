#pragma once

#include "schematic/TSymbolPinMap.h"

#include <QString>
#include <QStringList>

class TDalContentCell;
class TNLViewTexts;

// Where a symbol generator puts the pins of its shape. With a name suffix
// every pin is named <base>.<suffix>; with addPorts the port clauses go into
// the shape and, under a suffix, an attribute template per pin labels it
// with its base name ("attribute {%s %s <pin>} -attr @name <base>", the
// loader fills in the object kind and the instance id).
struct TSymbolPins {
    QString suffix;
    QStringList& templates;
    bool addPorts;
    TSymbolPinMap& pinMap;
};

// The template that labels a pin (kind "%s") or pin bus (kind "%sBus") with
// its base name; the loader fills in the kind and the instance.
QString PinLabelTemplate(const QString& kind, const QString& pin, const QString& base);

// Symbol types of cells without contents, by the cell's first view: a type
// word of the widget ("AND", "MUX", ...), "RTL(<operator>)", or a generated
// shape "DEF ...". Empty when none fits; callers then draw a "BOX".
QString GetPrimitiveSymbolType(const TDalContentCell& cell, TSymbolPins& pins);
// The type of a primitive by its function code (0 ground ... 21 box).
QString GetFunctionSymbolType(int function, TSymbolPins& pins);
QString GetOperatorSymbolType(const TNLViewTexts& texts, const TDalContentCell& cell, TSymbolPins& pins);
// "RTL(<operator>)" for the operator types drawn as a labelled operator.
QString GetWrappedOperatorType(int type);
QString GetIoBufferSymbolType(const TDalContentCell& cell);
QString GetGateOperatorName(const TDalContentCell& cell);

// The generated shapes: power source (function 1), ground (function 0),
// flip-flops and latches, and the trapezoid of an operator box.
QString BuildTriangleSymbol(TSymbolPins& pins);
QString BuildBarsSymbol(TSymbolPins& pins);
QString BuildSequentialSymbol(TSymbolPins& pins, bool hasEnable, bool flipFlop);
QString BuildFlipFlopEnableSymbol(TSymbolPins& pins);
QString BuildLatchSymbol(TSymbolPins& pins);
QString BuildEmptySymbol(TSymbolPins& pins);
// Needs two port buses and a single port on the cell's first view and whole
// clauses for them; empty otherwise, so that the cell is drawn as a "BOX".
QString BuildOperatorBoxSymbol(const TNLViewTexts& texts, const TDalContentCell& cell, TSymbolPins& pins);
