#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

// The named sheet sizes of the schematic viewer (US "A" to "H", ISO "A4" to
// "A0", then "User"), each by its short and its long side in inches.

// The first size whose sides both lie within 0.01 inch of the given ones;
// "User" when none does.
QString FindSheetSizeName(float shortSide, float longSide);
// Every name in table order, "User" last; answers the count.
int GetSheetSizeNames(QStringList& names);
// The short (width) and long (height) side of a name, exactly as written;
// (0, 0) for "User" and for names the table lacks.
QSizeF GetSheetSizeByName(const QString& name);
