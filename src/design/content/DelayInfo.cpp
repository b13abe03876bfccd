/*
 * Formats timing numbers and cuts the engine's delay texts into lines. A style string is handed to
 * a printf-like formatter only after it matched a strict pattern; otherwise a fixed default takes
 * its place. AppendDelayTexts adds to the caller's lines and leaves those already there alone.
 */
#include "design/content/DelayInfo.h"

#include <QRegularExpression>

namespace {

constexpr const char* kDefaultStyle = "%.2f";

// Text around one "%[flags][width][.precision]" conversion of a real number.
bool IsSafeDelayStyle(const QString& style) {
    // The formatter gets exactly one double, so the pattern must cover the whole string and allow
    // just one conversion. "%.3f ns" passes; "%d", "%*f" and "%f %f" do not. A doubled percent
    // sign counts as plain text.
    static const QRegularExpression single(
        QStringLiteral(R"(^(?:[^%]|%%)*%[-+ #0]*\d{0,3}(?:\.\d{0,3})?[fFeEgG](?:[^%]|%%)*$)"));
    return single.match(style).hasMatch();
}

QString FormatNumber(const QByteArray& style, double value) {
    return QString::asprintf(style.constData(), value);
}

} // namespace

QString FormatDelayLine(double value, double arrival, const QString& style) {
    const QByteArray format = IsSafeDelayStyle(style) ? style.toUtf8() : QByteArray(kDefaultStyle);
    return FormatNumber(format, value) + QLatin1Char(':') + FormatNumber(format, arrival);
}

void AppendDelayTexts(QStringList& lines, hilightPathRec* record, int code) {
    lsList texts = hilightPathRec_get_delay_info(record, code);
    if (texts == nullptr) {
        return;
    }
    // The marker is two characters, a backslash and an n, not a line feed.
    static const QString marker = QStringLiteral("\\n");
    lsGen generator = lsStart(texts);
    for (lsGeneric item = nullptr; lsNext(generator, &item, LS_NH) == LS_OK;) {
        QString rest = QString::fromUtf8(static_cast<const char*>(item)).trimmed();
        for (qsizetype at = rest.indexOf(marker); at >= 0; at = rest.indexOf(marker)) {
            // The blank before a marker goes; a line's own last character
            // stays ("fall 0.39 ns\nArrival" keeps its "s").
            const bool blank = at > 0 && rest.at(at - 1).isSpace();
            lines.append(rest.left(blank ? at - 1 : at));
            rest = rest.mid(at + marker.size());
        }
        // What follows the last marker is a line too, so a text that ends in a marker adds an
        // empty line, and one without markers is added whole.
        lines.append(rest);
    }
    lsFinish(generator);
}
