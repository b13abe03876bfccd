/*
 * Turns the comma-separated text of an ini entry into six selection texts and lays them out again
 * as one labelled line.
 */
#include "options/TDefaultSelections.h"

#include <QStringList>

namespace {

// Trims before removing quotes, so blanks inside the quotes stay: " A " in quotes keeps both.
QString Unquoted(QString piece) {
    piece = piece.trimmed();
    if (piece.startsWith(QLatin1Char('"')))
        piece.remove(0, 1);
    if (piece.endsWith(QLatin1Char('"')))
        piece.chop(1);
    return piece;
}

QString Shown(const QString& text) {
    return text.isEmpty() ? QStringLiteral("\"\"") : text;
}

} // namespace

TDefaultSelections TDefaultSelections::Parse(const QString& value) {
    const QStringList pieces = value.split(QLatin1Char(','));
    TDefaultSelections selections;
    if (value.isEmpty() || pieces.size() > 6)
        return selections;
    // The order of the written text, where speed precedes wireload; the class declares them the
    // other way round.
    QString* fields[] = {&selections.part,    &selections.speed, &selections.wireload,
                         &selections.package, &selections.cim,   &selections.btw};
    for (qsizetype i = 0; i < pieces.size(); ++i)
        *fields[i] = Unquoted(pieces[i]);
    return selections;
}

QString TDefaultSelections::Format() const {
    return QStringLiteral("Part: ") + Shown(part) + QStringLiteral(" Speed: ") + Shown(speed) +
           QStringLiteral(" Wireload: ") + Shown(wireload) + QStringLiteral(" Package: ") + Shown(package) +
           QStringLiteral(" CIM: ") + Shown(cim) + QStringLiteral(" BTW: ") + Shown(btw);
}
