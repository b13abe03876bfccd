#pragma once

#include <QHash>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace schematic {

enum class SymbolType {
    Box,
    HierBox,
    Ext,
    Inv,
    Buf,
    And,
    Or,
    Xor,
    Nand,
    Nor,
    Xnor,
    Mux,
    Bufif1,
    Pullup,
    Pulldown,
    Operator,
    Def,
};

enum class PinDirection { Input, Output, Inout, Unknown };
enum class PinSide { Left, Right, Top, Bottom, Unknown };

// Which point of a text its position gives ("-ll" lower left ... "-ur" upper right).
enum class TextAnchor {
    LowerLeft,
    LowerCenter,
    LowerRight,
    CenterLeft,
    Center,
    CenterRight,
    UpperLeft,
    UpperCenter,
    UpperRight,
};

struct SymbolText {
    QString text;
    TextAnchor anchor = TextAnchor::CenterLeft;
    QPoint pos;
    int size = 10;
    bool invisible = false;
};

// An attribute of the instance ("@name", "@cell") or of a pin shown at a place.
struct AttrDisplay {
    QString key;
    TextAnchor anchor = TextAnchor::LowerLeft;
    QPoint pos;
    int size = 10;
    bool invisible = false;
};

// An arc through three points: from start over mid to end.
struct SymbolArc {
    QPoint end, mid, start;
};

struct SymbolPin {
    QString name;
    PinDirection direction = PinDirection::Unknown;
    PinSide side = PinSide::Unknown; // from the side word; geometry decides when -loc is given
    bool clock = false;
    bool bus = false;
    QStringList members;
    QVector<int> memberIndex;          // bit index of each member: from "[n]" or "(n)", else its position
    std::optional<QPoint> end, attach; // connection point and body point (-loc)
    std::optional<AttrDisplay> nameDisplay; // pinattrdsp
};

// A symbol as loaded: its type, pins in declaration order, drawing clauses
// and placement hints. Geometry of the built-in types is made at layout time.
struct Symbol {
    QString cell;
    QString view;
    QString typeText;
    SymbolType type = SymbolType::Box;
    QString op; // operator text of RTL(op)
    QVector<SymbolPin> pins;
    QVector<QVector<QPoint>> paths;
    QVector<SymbolArc> arcs;
    QVector<SymbolText> texts;
    QVector<AttrDisplay> attrs;
    bool placeIoBuffer = false;
    bool placeLatch = false;
    int boxColor = 0;

    QString Key() const { return cell + u' ' + view; }
};

// A pin of a symbol found by name: the pin and, for a bus member, the member.
struct PinRef {
    int pin = -1;
    int member = -1;
    bool valid() const { return pin >= 0; }
};

// Finds pins the way "search -in_bus" does: a pin by its name, a bus member
// by its own name or as "X(i)" with the member's bit index i.
class PinIndex {
public:
    void Build(const Symbol& symbol);
    PinRef Find(const QString& name) const;

private:
    QHash<QString, PinRef> byName_;
};

// AND, OR, XOR and their inverted forms: gates whose inputs are alike.
bool IsLogicGate(SymbolType type);

// The bit index a bus member name carries ("a[3]", "D(3)"), if any.
std::optional<int> MemberBitIndex(const QString& member);

QString DirectionWord(PinDirection direction);

} // namespace schematic
