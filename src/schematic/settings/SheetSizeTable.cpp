/*
 * Converts between sheet names and side lengths in inches by scanning one fixed table, whose last
 * entry doubles as the answer when no sides match.
 */
#include "schematic/settings/SheetSizeTable.h"

#include <cmath>
#include <iterator>

namespace {

struct SheetSize {
    const char* name;
    float shortSide;
    float longSide;
};

constexpr float kMmPerInch = 25.4f;

// The entry with a short side of 0 ends the sizes and names a size of the
// user's own.
const SheetSize kSheetSizes[] = {
    {"A", 8.5f, 11.0f},
    {"B", 11.0f, 17.0f},
    {"C", 17.0f, 22.0f},
    {"D", 22.0f, 34.0f},
    {"E", 34.0f, 44.0f},
    {"F", 44.0f, 68.0f},
    {"G", 68.0f, 88.0f},
    {"H", 88.0f, 136.0f},
    {"A4", 210 / kMmPerInch, 297 / kMmPerInch},
    {"A3", 297 / kMmPerInch, 420 / kMmPerInch},
    {"A2", 420 / kMmPerInch, 594 / kMmPerInch},
    {"A1", 594 / kMmPerInch, 840 / kMmPerInch},
    {"A0", 840 / kMmPerInch, 1188 / kMmPerInch},
    {"User", 0.0f, 0.0f},
};

bool SheetSizeMatches(const SheetSize& size, float shortSide, float longSide) {
    // Absorbs rounding in the metric quotients: 8.27 by 11.69 still finds A4, stored as about
    // 8.268 by 11.693.
    constexpr float kTolerance = 0.01f;
    return std::fabs(size.shortSide - shortSide) < kTolerance &&
           std::fabs(size.longSide - longSide) < kTolerance;
}

} // namespace

QString FindSheetSizeName(float shortSide, float longSide) {
    const SheetSize* size = std::begin(kSheetSizes);
    // Nothing but the zero short side stops this scan, so that entry must stay last; size then
    // points at it for the fallback return.
    for (; size->shortSide > 0; ++size)
        if (SheetSizeMatches(*size, shortSide, longSide))
            return QString::fromLatin1(size->name);
    return QString::fromLatin1(size->name);
}

int GetSheetSizeNames(QStringList& names) {
    // Appends without clearing, so names already in the list stay and are not part of the returned
    // count.
    for (const SheetSize& size : kSheetSizes)
        names.append(QString::fromLatin1(size.name));
    return static_cast<int>(std::size(kSheetSizes));
}

QSizeF GetSheetSizeByName(const QString& name) {
    // Case matters: "a4" matches nothing and gets the zero size.
    for (const SheetSize& size : kSheetSizes)
        if (name == QLatin1String(size.name))
            return QSizeF(size.shortSide, size.longSide);
    return QSizeF(0, 0);
}
