#pragma once

#include "widgets/schematic/layout/Drawing.h"
#include "widgets/schematic/model/Module.h"

#include <QHash>
#include <QRectF>
#include <optional>
#include <vector>

namespace schematic {

enum class HitKind { Symbol, Pin, Wire, Flag };

// A drawn element under a point.
struct Hit {
    HitKind kind = HitKind::Symbol;
    int index = -1; // symbol, wire segment or flag
    int pin = -1;   // pin of the symbol's geometry
    double distance = 0;
};

// The drawn elements of a sheet that stand for one model object.
struct Marked {
    QVector<int> symbols;
    QVector<std::pair<int, int>> pins; // symbol, pin
    QVector<int> wireNets;
};

// Finds what lies under a point of a sheet (a grid of buckets over the
// sheet) and translates between drawn elements and model objects.
class SheetIndex {
public:
    void Build(const Sheet& sheet, const Module& module);

    // The nearest element within `radius` units; pins win ties over ports,
    // wires and symbol bodies.
    std::optional<Hit> Pick(QPointF at, double radius) const;
    // Symbols whose bounds lie inside the rectangle.
    QVector<int> SymbolsInside(const QRectF& rect) const;

    std::optional<ObjectKey> KeyOf(const Hit& hit) const;
    // The object id the owner is answered with: wire segments as "segm ...".
    QString IdOf(const Hit& hit, QPointF at) const;
    std::optional<ObjectKey> SymbolKey(int symbol) const;
    Marked Elements(const ObjectKey& key) const;
    QRectF Bounds(const ObjectKey& key) const;

private:
    struct Entry {
        HitKind kind;
        int index;
        int pin;
    };
    void Insert(const QRect& rect, const Entry& entry);
    double Distance(const Entry& entry, QPointF at) const;
    std::optional<ObjectKey> WireKey(int wireNet) const;
    QString EndName(const WireNet::End& end, QString* instance) const;

    const Sheet* sheet_ = nullptr;
    const Module* module_ = nullptr;
    QRect area_;
    int cell_ = 64;
    int columns_ = 1, rows_ = 1;
    std::vector<std::vector<Entry>> buckets_;
    QHash<int, int> instanceSymbol_, portSymbol_, portBusSymbol_, hierPortSymbol_;
    QHash<int, QVector<int>> netWires_, bundleWires_;
    QHash<int, QVector<int>> wireSymbols_; // supply symbols, rippers, connectors of a wire
};

} // namespace schematic
