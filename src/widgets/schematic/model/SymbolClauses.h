#pragma once

#include "widgets/schematic/model/Symbol.h"

#include <optional>

namespace schematic {

// The type word of "load symbol": BOX, AND, RTL(+), DEF, ...
std::optional<SymbolType> ParseSymbolType(const QString& word, QString* op);

// A pin side word: "input", "output.top", "in", "out.bottom", "left", ...
struct SideWord {
    PinDirection direction = PinDirection::Unknown;
    PinSide side = PinSide::Unknown;
    bool clock = false;
};
std::optional<SideWord> ParseSideWord(const QString& word);

// Reads the clauses of a symbol (pins, drawing, placement hints) from
// words[first..] into `symbol`. False with a message naming the clause.
bool ParseSymbolClauses(const QStringList& words, int first, Symbol& symbol, QString& error);

// Bit indexes of bus members: from their names, else their positions.
QVector<int> MemberIndexes(const QStringList& members);

} // namespace schematic
