/*
 * Builds the symbol of a load command in two stages. The words first fill the caller's symbol with
 * cell, view, type and declared clauses, and any failure there returns false with `error` set. An
 * Ext symbol then goes on to the module's libraries, where a copy of the library drawing receives
 * the declared pins and replaces the symbol only once all of them have found a place. If the
 * lookup or the merge fails, the call still succeeds, with a box and a `note`.
 */
#include "widgets/schematic/model/SymbolLoading.h"

#include "widgets/schematic/model/SymbolClauses.h"

namespace schematic {

namespace {

// Libraries are searched in order and the first readable entry wins. An entry whose clauses failed
// to parse does not stop the search, so a later library can still supply the name. Its message
// stays in `problem` and takes the place of the generic "no symbol" text if nothing usable turns
// up.
const SymlibEntry* FindLibrarySymbol(const Module& module, const QString& name, QString& problem) {
    for (const auto& library : module.Symlibs()) {
        const SymlibEntry* entry = library->Find(name);
        if (!entry)
            continue;
        if (entry->error.isEmpty())
            return entry;
        problem = entry->error;
    }
    if (problem.isEmpty())
        problem = QStringLiteral("no symbol %1 in the symbol libraries").arg(name);
    return nullptr;
}

QVector<SymbolPin>::iterator FindPin(Symbol& symbol, const QString& name) {
    return std::find_if(symbol.pins.begin(), symbol.pins.end(),
                        [&](const SymbolPin& candidate) { return candidate.name == name; });
}

// A declared bus that the library draws bit by bit: each member is a pin of
// the library symbol and takes the bus's direction.
bool MergeBusBits(const SymbolPin& bus, Symbol& merged) {
    if (!bus.bus || bus.members.isEmpty())
        return false;
    // All members are looked up before any direction is changed, so a bus with a missing member
    // leaves `merged` as it was and the caller can report the missing pin.
    for (const QString& member : bus.members)
        if (FindPin(merged, member) == merged.pins.end())
            return false;
    if (bus.direction != PinDirection::Unknown)
        for (const QString& member : bus.members)
            FindPin(merged, member)->direction = bus.direction;
    return true;
}

// The library drawing with the declared pins laid over the library's pins.
bool MergeDeclaredPins(const Symbol& declared, Symbol& merged, QString& problem) {
    for (const SymbolPin& pin : declared.pins) {
        // A pin of the same name is preferred. Splitting into bits is tried only when there is
        // none: a declared bus D with members D1 and D0 is accepted if the library symbol has pins
        // D1 and D0.
        auto found = FindPin(merged, pin.name);
        if (found == merged.pins.end() && MergeBusBits(pin, merged))
            continue;
        if (found == merged.pins.end()) {
            problem = QStringLiteral("library symbol %1 has no pin %2").arg(merged.cell, pin.name);
            return false;
        }
        // An Unknown direction means the clauses gave none, so the library's own direction is
        // kept.
        if (pin.direction != PinDirection::Unknown)
            found->direction = pin.direction;
        if (pin.bus) {
            found->bus = true;
            found->members = pin.members;
            found->memberIndex = pin.memberIndex;
        }
    }
    return true;
}

} // namespace

bool BuildLoadedSymbol(const Module& module, const QStringList& words, int first, Symbol& symbol,
                       QString& error, QString& note) {
    if (words.size() < first + 3) {
        error = QStringLiteral("load symbol needs a cell, a view and a type");
        return false;
    }
    symbol.cell = words[first];
    symbol.view = words[first + 1];
    symbol.typeText = words[first + 2];
    const std::optional<SymbolType> type = ParseSymbolType(symbol.typeText, &symbol.op);
    if (!type) {
        error = QStringLiteral("unknown symbol type \"%1\"").arg(symbol.typeText);
        return false;
    }
    // The type must be set before the clauses are read, because ParseSymbolClauses gets the symbol
    // with it already filled in.
    symbol.type = *type;
    if (!ParseSymbolClauses(words, first + 3, symbol, error))
        return false;
    if (symbol.type != SymbolType::Ext)
        return true;

    QString problem;
    if (const SymlibEntry* entry = FindLibrarySymbol(module, symbol.cell, problem)) {
        // Working on a copy keeps `symbol` and its declared pins intact for the box fallback when
        // the merge fails halfway. Shape and pins come from the library, while identity, placement
        // hints and colour come from the command.
        Symbol merged = entry->symbol;
        merged.cell = symbol.cell;
        merged.view = symbol.view;
        merged.typeText = symbol.typeText;
        merged.type = SymbolType::Ext;
        merged.placeIoBuffer = symbol.placeIoBuffer;
        merged.placeLatch = symbol.placeLatch;
        merged.boxColor = symbol.boxColor;
        if (MergeDeclaredPins(symbol, merged, problem)) {
            symbol = merged;
            return true;
        }
    }
    note = QStringLiteral("symbol %1 %2 drawn as a box: %3").arg(symbol.cell, symbol.view, problem);
    symbol.type = SymbolType::Box;
    return true;
}

} // namespace schematic
