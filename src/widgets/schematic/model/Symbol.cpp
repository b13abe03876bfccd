/*
 * Resolves the names of pins and bus members to positions in a symbol, and classifies symbol types
 * and directions. PinIndex::Build fills the hash that Find reads, so it has to run again after the
 * symbol's pins change.
 */
#include "widgets/schematic/model/Symbol.h"

namespace schematic {

std::optional<int> MemberBitIndex(const QString& member) {
    if (member.size() < 3)
        return std::nullopt;
    const QChar close = member.back();
    const QChar open = close == u']' ? u'[' : close == u')' ? u'(' : QChar();
    if (open.isNull())
        return std::nullopt;
    // The last bracket counts: "m[1][3]" gives 3, while "a[x]" has no number and gives nothing.
    const qsizetype start = member.lastIndexOf(open);
    if (start < 0)
        return std::nullopt;
    bool ok = false;
    const int index = member.mid(start + 1, member.size() - start - 2).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return index;
}

void PinIndex::Build(const Symbol& symbol) {
    byName_.clear();
    for (int p = 0; p < symbol.pins.size(); ++p) {
        const SymbolPin& pin = symbol.pins[p];
        byName_.insert(pin.name, {p, -1});
        for (int m = 0; m < pin.members.size(); ++m) {
            byName_.insert(pin.members[m], {p, m});
            // Needs one memberIndex entry for each member. A member "D[3]" of bus D is thus found
            // as "D[3]" and as "D(3)".
            byName_.insert(pin.name + u'(' + QString::number(pin.memberIndex[m]) + u')', {p, m});
        }
    }
    // A pin's own name wins over a member that happens to spell it.
    for (int p = 0; p < symbol.pins.size(); ++p)
        byName_.insert(symbol.pins[p].name, {p, -1});
}

PinRef PinIndex::Find(const QString& name) const {
    // A name not in the hash gives a default PinRef, whose pin of -1 makes valid() false.
    return byName_.value(name);
}

bool IsLogicGate(SymbolType type) {
    switch (type) {
    case SymbolType::And:
    case SymbolType::Or:
    case SymbolType::Xor:
    case SymbolType::Nand:
    case SymbolType::Nor:
    case SymbolType::Xnor:
        return true;
    default:
        return false;
    }
}

QString DirectionWord(PinDirection direction) {
    switch (direction) {
    case PinDirection::Input:
        return QStringLiteral("input");
    case PinDirection::Output:
        return QStringLiteral("output");
    case PinDirection::Inout:
        return QStringLiteral("inout");
    case PinDirection::Unknown:
        break;
    }
    return {};
}

} // namespace schematic
