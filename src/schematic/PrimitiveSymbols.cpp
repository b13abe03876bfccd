/*
 * Chooses the symbol text for a cell and, for shapes drawn here, places the pins. A function or
 * operator code leads either to a ready type word, to a wrapped operator text, or to a builder
 * that writes a "DEF" shape. Builders record their results in the caller's TSymbolPins: port
 * clauses and label templates when ports are to be added, otherwise pin map entries. An empty text
 * means that no symbol fits, and each chooser passes it straight up to its caller.
 */
#include "schematic/PrimitiveSymbols.h"

#include "design/content/TDalContentPortBus.h"
#include "schematic/TNLViewTexts.h"

#include <algorithm>
#include <array>

namespace {

// The dot belongs to the suffix, so an unsuffixed pin keeps its bare base name.
QString SuffixText(const TSymbolPins& pins) {
    return pins.suffix.isEmpty() ? QString() : QLatin1Char('.') + pins.suffix;
}

// One pin of a generated shape, by the rules every shape shares.
void AddPin(TSymbolPins& pins, QString& shape, const QString& base, const QString& location) {
    // Base "out" with suffix "3" gives "out.3"; with no suffix it stays "out".
    const QString name = base + SuffixText(pins);
    // The map is filled whether or not ports are added, so the locations are known in both modes.
    pins.pinMap.Set(name, location);
    if (!pins.addPorts)
        return;
    // The leading blank separates this clause from the shape text so far, so clauses can be
    // appended in any number.
    shape += QStringLiteral(" port ") + name + QLatin1Char(' ') + location;
    // Without a suffix the pin's name already equals its base name and needs no label.
    if (!pins.suffix.isEmpty())
        pins.templates << PinLabelTemplate(QStringLiteral("%s"), name, base);
}

// Maps an operator type to the text shown inside the symbol; types 1 and 2 share "-". Types drawn
// by other means, such as 13 and 24 to 30, fall to the default and give an empty text.
QString OperatorText(int type) {
    switch (type) {
    case 0:
        return QStringLiteral("+");
    case 1:
    case 2:
        return QStringLiteral("-");
    case 3:
        return QStringLiteral("+1");
    case 4:
        return QStringLiteral("-1");
    case 5:
        return QStringLiteral("*");
    case 6:
        return QStringLiteral("/");
    case 7:
        return QStringLiteral("=");
    case 8:
        return QStringLiteral("!=");
    case 9:
        return QStringLiteral("<");
    case 10:
        return QStringLiteral(">");
    case 11:
        return QStringLiteral("<=");
    case 12:
        return QStringLiteral(">=");
    case 14:
        return QStringLiteral("SRL");
    case 15:
        return QStringLiteral("SRA");
    case 16:
        return QStringLiteral("SLL");
    case 17:
        return QStringLiteral("SLA");
    case 18:
        return QStringLiteral("ROR");
    case 19:
        return QStringLiteral("ROL");
    case 20:
        return QStringLiteral("REM");
    case 21:
        return QStringLiteral("%");
    case 22:
        return QStringLiteral("^");
    case 23:
        return QStringLiteral("|x|");
    case 32:
        return QStringLiteral("+/-");
    case 33:
        return QStringLiteral("+1/-1");
    default:
        return QString();
    }
}

// The function must lie in 2 to 9, which GetFunctionSymbolType checks before the call. Code 2
// reads index 0, "INV", and code 9 reads index 7, "XNOR"; other values would index outside the
// array.
QString GateTypeWord(int function) {
    static const std::array<const char*, 8> words = {"INV", "BUF", "AND", "OR", "XOR", "NAND", "NOR", "XNOR"};
    return QString::fromLatin1(words[static_cast<size_t>(function - 2)]);
}

// The pins of the shape generated for a function code; none for a type word.
QStringList GeneratedPinNames(int function) {
    // These names must stay the same as the base names that the Build functions pass to AddPin. A
    // pin added to a shape but not here would make DeclaresEveryPort turn down cells that have it.
    switch (function) {
    case 0:
    case 1:
        return {QStringLiteral("out")};
    case 11:
    case 13:
        return {"out", "in", "clk", "set", "reset"};
    case 12:
        return {"out", "in", "clk", "set", "reset", "ce"};
    default:
        return {};
    }
}

// Every port of the cell's first view is among the shape's pins (any for a
// type word).
bool DeclaresEveryPort(const TDalContentCell& cell, const QStringList& shapePins) {
    if (shapePins.isEmpty())
        return true;
    // A cell with no view, or whose ports cannot be read, counts as not matching, so no shape is
    // generated for it.
    const TDalContentView* view = cell.GetFirstView();
    TDalContentArray<TDalContentPort> ports;
    if (view == nullptr || !view->GetPorts(ports, true))
        return false;
    // The test goes one way: the cell may lack some of the shape's pins but may have no others.
    // Ports out, in and clk pass for function 11 although set and reset are absent, while a port
    // named Q fails. Names are compared with case.
    return std::all_of(ports.begin(), ports.end(), [&shapePins](const TDalContentPort* port) {
        return shapePins.contains(port->GetName());
    });
}

} // namespace

QString PinLabelTemplate(const QString& kind, const QString& pin, const QString& base) {
    // Kind "%s", pin "out.3" and base "out" give "attribute {%s %s out.3} -attr @name out". The
    // placeholders stay in the text for the loader.
    return QStringLiteral("attribute {") + kind + QStringLiteral(" %s ") + pin +
           QStringLiteral("} -attr @name ") + base;
}

// The port check comes before the symbol is built, so a cell that is turned down leaves the pins
// untouched.
QString GetPrimitiveSymbolType(const TDalContentCell& cell, TSymbolPins& pins) {
    const int function = cell.GetFunction();
    // A technology flip-flop (C, D, Q) has the function of a generated shape
    // but other pins: a shape without them would leave its nets unconnected.
    if (!DeclaresEveryPort(cell, GeneratedPinNames(function)))
        return QString();
    return GetFunctionSymbolType(function, pins);
}

// Codes 2 to 9 become gate words through the default branch, and the codes with a Build function
// get a drawn shape. Anything else, such as 20, gives an empty text. The branches that return a
// fixed word leave the pins alone.
QString GetFunctionSymbolType(int function, TSymbolPins& pins) {
    switch (function) {
    case 0:
        return BuildBarsSymbol(pins);
    case 1:
        return BuildTriangleSymbol(pins);
    case 10:
        return QStringLiteral("MUX");
    case 11:
        // Codes 11, 12 and 13 share one drawing: 11 has the edge mark and no enable, 12 adds the
        // enable pin, and 13 has the level mark.
        return BuildSequentialSymbol(pins, false, true);
    case 12:
        return BuildFlipFlopEnableSymbol(pins);
    case 13:
        return BuildLatchSymbol(pins);
    case 14:
        return BuildEmptySymbol(pins);
    case 15:
        return QStringLiteral("BUFIF1");
    case 16:
        return QStringLiteral("PULLUP");
    case 17:
        return QStringLiteral("PULLDOWN");
    case 21:
        return QStringLiteral("BOX");
    default:
        return function >= 2 && function <= 9 ? GateTypeWord(function) : QString();
    }
}

// Types 13 and 30 need the cell's real ports for their box, types 24 to 29 are gates, and the
// remaining types are wrapped as text. A type from 24 to 29 on a cell that is not a logic gate
// gives an empty text and does not fall through to the wrapped form.
QString GetOperatorSymbolType(const TNLViewTexts& texts, const TDalContentCell& cell, TSymbolPins& pins) {
    if (!cell.IsOperator())
        return QString();
    const int type = cell.GetOperatorType();
    if (type == 13 || type == 30)
        return BuildOperatorBoxSymbol(texts, cell, pins);
    if (type >= 24 && type <= 29)
        return GetGateOperatorName(cell);
    return GetWrappedOperatorType(type);
}

// Type 5 gives "RTL(*)". A type without a text gives an empty string, not "RTL()", so callers can
// still test for emptiness.
QString GetWrappedOperatorType(int type) {
    const QString text = OperatorText(type);
    return text.isEmpty() ? QString() : QStringLiteral("RTL(") + text + QLatin1Char(')');
}

QString GetIoBufferSymbolType(const TDalContentCell& cell) {
    if (cell.IsIoBufferMode1() || cell.IsIoBufferMode0() || cell.HasBidirBuffer())
        return QStringLiteral("BUFIF1");
    return QString();
}

// The range is tested here as well because the function is public and the table has six entries:
// type 24 reads index 0, "AND", and type 29 reads index 5, "XNOR".
QString GetGateOperatorName(const TDalContentCell& cell) {
    static const std::array<const char*, 6> names = {"AND", "OR", "XOR", "NAND", "NOR", "XNOR"};
    const int type = cell.GetOperatorType();
    if (type < 24 || type > 29 || !cell.IsLogicGate())
        return QString();
    return QString::fromLatin1(names[static_cast<size_t>(type - 24)]);
}

// The stem ends at 0 30, where the pin line starts and runs down to 0 35; if one moves, the other
// has to follow or the wire will not touch the symbol.
QString BuildTriangleSymbol(TSymbolPins& pins) {
    QString shape = QStringLiteral("DEF path 0 0  15 15 -15 15 0 0 path 0 15 0 30");
    AddPin(pins, shape, QStringLiteral("out"), QStringLiteral("out.bottom -loc 0 30 0 35"));
    return shape;
}

// Here the stem starts at 0 0 and the pin runs up from it to 0 -5, so y grows downwards. The bars
// below get shorter to form the ground mark.
QString BuildBarsSymbol(TSymbolPins& pins) {
    QString shape = QStringLiteral("DEF path 0 0 0 15 path -15 15 15 15 path -10 17 10 17"
                                   " path -5  19  5 19 path -2  21  2 21");
    AddPin(pins, shape, QStringLiteral("out"), QStringLiteral("out.top -loc 0 0 0 -5"));
    return shape;
}

// Draws a body 52 wide and 60 high, with y from -30 to 30. Every pin line ends on the body's edge:
// the left pins run from x -5 to 0, the output from 56 to 52, set from y -35 to -30 and reset from
// 35 to 30. Resizing the body means moving all of these.
QString BuildSequentialSymbol(TSymbolPins& pins, bool hasEnable, bool flipFlop) {
    QString shape = QStringLiteral("DEF path 52 -30 0 -30 0 30 52 30 52 -30");
    // Either mark sits at y 15, level with the clk pin below: a small triangle from y 12 to 18 for
    // a flip-flop, or the letter G for a latch.
    shape += flipFlop ? QStringLiteral(" path 0 12 4 15 0 18") : QStringLiteral(" text \"G\" -cl 1 15 10");
    shape += QStringLiteral(" attrdsp @name -ll 30 -36 12 boxcolor 1 place latch");
    AddPin(pins, shape, QStringLiteral("out"),
           QStringLiteral("out -loc 56 -15 52 -15 text \"Q\" -cl 46 -15 10"));
    AddPin(pins, shape, QStringLiteral("in"), QStringLiteral("in -loc -5 -15 0 -15 text \"D\" -cl 1 -15 10"));
    AddPin(pins, shape, QStringLiteral("clk"), QStringLiteral("in -loc -5 15 0 15"));
    AddPin(pins, shape, QStringLiteral("set"),
           QStringLiteral("in -loc 26 -35 26 -30 text \"S\" -cc 26 -26 10"));
    AddPin(pins, shape, QStringLiteral("reset"),
           QStringLiteral("in -loc 26 35 26 30 text \"R\" -cc 26 27 10"));
    // The enable pin takes y 0, halfway between the data pin at -15 and the clock pin at 15, so
    // the other pins keep their places with or without it.
    if (hasEnable)
        AddPin(pins, shape, QStringLiteral("ce"), QStringLiteral("in -loc -5 0 0 0 text \"CE\" -cl 1 0 10"));
    return shape;
}

QString BuildFlipFlopEnableSymbol(TSymbolPins& pins) {
    return BuildSequentialSymbol(pins, true, true);
}

QString BuildLatchSymbol(TSymbolPins& pins) {
    return BuildSequentialSymbol(pins, false, false);
}

// Leaves the pins as they are; the empty text makes callers draw their fallback.
QString BuildEmptySymbol(TSymbolPins&) {
    return QString();
}

// Places two buses as inputs and one single port as output of a trapezoid. All three port texts
// are built before anything is written to pins, so every early return leaves pins unchanged.
QString BuildOperatorBoxSymbol(const TNLViewTexts& texts, const TDalContentCell& cell, TSymbolPins& pins) {
    const TDalContentView* view = cell.GetFirstView();
    TDalContentArray<TDalContentPort> ports;
    TDalContentArray<TDalContentPortBus> buses;
    // Expanded buses have no bus pin to place; the box then lists every port.
    if (view == nullptr || texts.Context().expandBuses || !view->GetPorts(ports, false) ||
        !view->GetPortBuses(buses) || ports.IsEmpty() || buses.GetSize() < 2)
        return QString();
    // A first bus whose name starts with a or A becomes the left input; otherwise the second bus
    // does, whatever its name. With buses B and A the result is A on the left and B below. Later
    // buses and single ports are not placed.
    const bool firstIsA = buses.GetAt(0)->GetName().startsWith(QLatin1Char('a'), Qt::CaseInsensitive);
    struct Placed {
        const TDalContentPort* port;
        bool bus;
        const char* location;
    };
    // The locations meet the outline drawn below: the left edge at 0 0, the middle of the lower
    // slanted edge at 13 10, and the short right edge at 26 0.
    const std::array<Placed, 3> placed = {{{buses.GetAt(firstIsA ? 0 : 1), true, " -loc -5 0 0 0"},
                                           {buses.GetAt(firstIsA ? 1 : 0), true, " -loc 13 15 13 10"},
                                           {ports.GetAt(0), false, " -loc 30 0 26 0"}}};
    // In pin map mode the clause builders get an empty suffix, so the names they return carry
    // none.
    const QString suffix = pins.addPorts ? pins.suffix : QString();
    std::array<QString, 3> clauses;
    std::array<QString, 3> names;
    std::array<QString, 3> directions;
    for (size_t i = 0; i < placed.size(); ++i) {
        bool ok = false;
        clauses[i] = placed[i].bus
                         ? texts.BuildPortBusText(placed[i].port, suffix, ok, names[i], directions[i])
                         : BuildPortText(placed[i].port, suffix, ok, names[i], directions[i]);
        // One port without a whole clause gives up the entire shape, since a box with a missing
        // pin would leave a net unconnected.
        if (!ok)
            return QString();
    }
    // The left edge spans y -15 to 15 and the right edge y -5 to 5. The lower edge from 0 15 to 26
    // 5 passes y 10 at x 13, which is where the second input's line ends.
    QString shape = QStringLiteral("DEF path 26 -5 0 -15 0 15 26 5 26 -5 attrdsp @name -cc 15 -20 12");
    for (size_t i = 0; i < placed.size(); ++i) {
        const QString location = QString::fromLatin1(placed[i].location);
        if (!pins.addPorts) {
            // The side leads, as in every other pin entry.
            pins.pinMap.Set(names[i], directions[i] + location);
            continue;
        }
        // The location comes after the clause because it completes the port that the clause
        // opened.
        shape += QLatin1Char(' ') + clauses[i] + location;
        if (!pins.suffix.isEmpty())
            pins.templates << PinLabelTemplate(placed[i].bus ? QStringLiteral("%sBus") : QStringLiteral("%s"),
                                               names[i], placed[i].port->GetName());
    }
    return shape;
}
