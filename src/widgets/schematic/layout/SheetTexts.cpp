/*
 * Turns a laid-out sheet into a flat list of strings with the box each one covers. Symbol texts
 * come first in symbol order, then stub names, then wire names. An entry carries either a symbol
 * index or a wire index and leaves the other at -1. ShownText decides what a text says from its
 * role and the show flags, and the small placement functions decide where it is anchored.
 */
#include "widgets/schematic/layout/SheetTexts.h"

#include "widgets/schematic/layout/DrawingBuilder.h"

namespace schematic {

namespace {

// The key picks the source: "@name" falls back to the instance id, "@cell" is read from the symbol
// and not from the attributes, and other keys need Showattribute. An empty result means there is
// nothing to draw, which also covers a key the instance lacks. The instance index must be valid,
// as it is not checked here.
QString InstanceAttribute(const Module& module, const Properties& properties, int instance,
                          const QString& key) {
    const Instance& object = module.Instances()[instance];
    if (key == QLatin1String("@name")) {
        if (!properties.Flag(PropertyId::Showinstname))
            return {};
        const QString label = object.attrs.value(key);
        return label.isEmpty() ? object.id : label;
    }
    if (key == QLatin1String("@cell"))
        return properties.Flag(PropertyId::Showcellname) ? module.SymbolOf(instance).cell : QString();
    return properties.Flag(PropertyId::Showattribute) ? object.attrs.value(key) : QString();
}

void AddSymbolTexts(QVector<PlacedText>& texts, const Sheet& sheet, int s, const Module& module,
                    const Properties& properties, const TextMeasure& measure) {
    const DrawnSymbol& symbol = sheet.symbols[s];
    const SymbolGeometry& geom = *symbol.geometry;
    const bool invisibles = properties.Flag(PropertyId::Showinvisibles);
    // Geometry positions are relative to the symbol, so the origin is added to each of them to get
    // sheet coordinates.
    const QPointF origin(symbol.origin);
    for (const GeomText& text : geom.texts) {
        // Showinvisibles lifts only this mark; the other show flags still apply in ShownText.
        if (text.invisible && !invisibles)
            continue;
        const QString shown = ShownText(module, properties, symbol.kind, symbol.ref, text);
        if (!shown.isEmpty())
            texts << PlacedText{shown, measure.Box(shown, origin + text.pos, text.anchor, text.size), s, -1};
    }
    // The centre text obeys no show flag. An inner pin of an open box is left out because its name
    // is added below.
    if (!geom.centerText.isEmpty() && symbol.kind != NodeKind::HierPort)
        texts << PlacedText{geom.centerText,
                            measure.Box(geom.centerText, origin + QPointF(geom.body.center()),
                                        TextAnchor::Center, kCenterTextSize),
                            s, -1};
    if (symbol.kind == NodeKind::HierPort && properties.Flag(PropertyId::Showhierpinname)) {
        // For an inner pin, scope is the instance whose box is open and ref is a pin index in that
        // instance's symbol, not an instance index.
        const QString name = module.SymbolOf(symbol.scope).pins[symbol.ref].name;
        const FlagText place = HierPinTextPlace(geom.pins.front().side == PinSide::Right);
        texts << PlacedText{
            name,
            measure.Box(name, origin + place.at, place.anchor, properties.Int(PropertyId::Boxpinfontsize)), s,
            -1};
    }
}

} // namespace

// Fixed texts ignore the flags. Outside instances a pin name is returned as it stands, even with
// Showpinname off, and an attribute gives nothing.
QString ShownText(const Module& module, const Properties& properties, NodeKind kind, int ref,
                  const GeomText& text) {
    switch (text.role) {
    case TextRole::Fixed:
        return text.text;
    case TextRole::PinName: {
        if (kind != NodeKind::Instance)
            return text.text;
        if (!properties.Flag(PropertyId::Showpinname))
            return {};
        // A pin without attributes yields an empty map here, so the chained lookup needs no test
        // and the pin's own name is used.
        const QString label =
            module.Instances()[ref].pinAttrs.value(text.text).value(QStringLiteral("@name"));
        return label.isEmpty() ? text.text : label;
    }
    case TextRole::Attribute:
        return kind == NodeKind::Instance ? InstanceAttribute(module, properties, ref, text.text) : QString();
    }
    return {};
}

QPointF LabelAnchor(const DrawnLabel& label, const TextMeasure& measure) {
    // Above the wire by the descent, so that "_" and "y" stay clear of it.
    return QPointF(label.at) - QPointF(0, measure.Descent(label.size));
}

// The text continues past the stub's end, away from the pin. With the pin at (100, 50) and the end
// at (80, 50), it is anchored at (78, 50) by its right edge. An upright stub has equal x values
// and puts the text above or below its end.
FlagText FlagTextPlace(const DrawnFlag& flag) {
    const bool left = flag.end.x() < flag.pin.x();
    const bool vertical = flag.end.x() == flag.pin.x();
    return {QPointF(flag.end) + QPointF(left ? -2 : 2, 0),
            vertical ? (flag.end.y() < flag.pin.y() ? TextAnchor::LowerLeft : TextAnchor::UpperLeft)
                     : (left ? TextAnchor::CenterRight : TextAnchor::CenterLeft)};
}

// The stub is two grid steps long, 20 for a grid of 10. An unknown side is treated as right.
QPoint FlagEnd(QPoint pin, PinSide side, int grid) {
    const int length = 2 * grid;
    switch (side) {
    case PinSide::Left:
        return pin - QPoint(length, 0);
    case PinSide::Top:
        return pin - QPoint(0, length);
    case PinSide::Bottom:
        return pin + QPoint(0, length);
    default:
        return pin + QPoint(length, 0);
    }
}

FlagText HierPinTextPlace(bool entering) {
    return {QPointF(entering ? 3 : -3, -2), entering ? TextAnchor::LowerLeft : TextAnchor::LowerRight};
}

QVector<PlacedText> SheetTexts(const Sheet& sheet, const Module& module, const Properties& properties,
                               const TextMeasure& measure) {
    QVector<PlacedText> texts;
    for (int s = 0; s < sheet.symbols.size(); ++s)
        AddSymbolTexts(texts, sheet, s, module, properties, measure);
    const int netFont = properties.Int(PropertyId::Netfontsize);
    for (const DrawnFlag& flag : sheet.flags) {
        // The flag names a wire, and the wire leads to the net whose label is shown.
        const QString text = WireLabel(module, sheet.wireNets[flag.wire]);
        const FlagText place = FlagTextPlace(flag);
        if (!text.isEmpty())
            texts << PlacedText{text, measure.Box(text, place.at, place.anchor, netFont), -1, flag.wire};
    }
    // This flag governs wire names only; the stub names above are added without it.
    if (properties.Flag(PropertyId::Shownetname))
        for (const DrawnLabel& label : sheet.labels)
            texts << PlacedText{
                label.text,
                measure.Box(label.text, LabelAnchor(label, measure), TextAnchor::LowerLeft, label.size), -1,
                label.wire};
    return texts;
}

} // namespace schematic
