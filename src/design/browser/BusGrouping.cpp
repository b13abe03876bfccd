/*
 * Cuts a bus name at its first bracket: "data[7:0]" and "data[3]" both give "data".
 */
#include "design/browser/BusGrouping.h"

QString BusKey(const QString& busName) {
    const qsizetype bracket = busName.indexOf(QLatin1Char('['));
    return bracket < 0 ? busName : busName.left(bracket);
}
