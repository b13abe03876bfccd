#pragma once

#include "widgets/schematic/layout/TextMeasure.h"
#include "widgets/schematic/model/Properties.h"
#include "widgets/schematic/model/Symbol.h"

#include <QPainterPath>
#include <QRect>

namespace schematic {

// What a symbol text shows: itself, a pin's name, or an attribute of the
// instance ("@name", "@cell", "@<other>").
enum class TextRole { Fixed, PinName, Attribute };

struct GeomText {
    QString text; // the text, the pin name or the attribute key
    TextAnchor anchor = TextAnchor::LowerLeft;
    QPoint pos;
    int size = 10;
    bool invisible = false;
    TextRole role = TextRole::Fixed;
    int pin = -1;
};

struct GeomPin {
    QPoint end;    // where wires connect
    QPoint attach; // where the pin meets the body
    PinSide side = PinSide::Left;
    bool bus = false;
    bool clock = false;
    bool drives = false; // the pin drives its net (outputs, and inouts without a driver)
};

// The drawn form of a symbol in symbol units, y downwards: an outline, pins
// with their sides and the texts. `bounds` holds body, pins and labels.
struct SymbolGeometry {
    QPainterPath outline;
    QPainterPath fill; // parts drawn filled (none for most symbols)
    QVector<GeomPin> pins;
    QVector<GeomText> texts;
    QRect body;
    QRect bounds;
    QString centerText; // operator symbols: the operator, large
    QRect inner;        // open boxes: where the inside goes
};

// The size of the operator written in an operator symbol.
constexpr int kCenterTextSize = 16;

// Layout-relevant numbers taken from the properties.
struct GeometrySettings {
    int grid = 10;
    int pinGrid = 20;
    int minWidth = 60;
    int minHeight = 20;
    int maxWidth = 200;
    int pinFont = 10;
    int instFont = 12;
    int cellFont = 12;
    int gateCellFont = 0;
    int gatePinFont = 2;
    bool showCellName = true;
    bool showInstName = false;
    bool showPinName = true;
    TextMeasure measure; // the drawing's font: texts are measured in it

    static GeometrySettings From(const Properties& properties);
};

SymbolGeometry BuildSymbolGeometry(const Symbol& symbol, const GeometrySettings& settings);

// A box with the symbol's pins around a body of at least `inner` size: open
// hierarchy boxes are sized around their contents. pinY[p], when set (not
// kAutoPin), is the height of pin p below the body's top; such pins sit on
// the left (inputs, top pins) or the right (outputs, bottom pins).
constexpr int kAutoPin = -1000000;
SymbolGeometry BuildBoxGeometry(const Symbol& symbol, const GeometrySettings& settings, QSize inner,
                                const QVector<int>& pinY);

// The width a text takes in the settings' font, in whole units.
int TextWidth(const GeometrySettings& settings, const QString& text, int size);

// Adds a text to a symbol's drawn form.
void AddText(SymbolGeometry& geom, const QString& text, TextAnchor anchor, QPoint pos, int size,
             TextRole role = TextRole::Fixed, int pin = -1);

// Where a text of the given extent lies when its anchor is at `at` (y down).
QRectF AnchoredRect(QPointF at, TextAnchor anchor, double width, double height);

// Which side of a symbol a pin sits on when its side word does not say.
PinSide EffectiveSide(const SymbolPin& pin);

} // namespace schematic
