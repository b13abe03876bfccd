/*
 * Gives values that do not fit on one plain INI line a form that does, and turns that form back.
 * Plain values that begin with the marker are encoded too, so the decoder can tell the forms apart
 * by the prefix.
 */
#include "options/ProfileValueText.h"

#include "app/gui_util/TPrivateProfile.h"

namespace {

const QLatin1String kPrefix("=?");
constexpr qsizetype kPlainLimit = TPrivateProfile::kDefaultSize - 1;

bool IsEscaped(QChar c) {
    return c == u'%' || c == u'\r' || c == u'\n' || c == QChar(0);
}

int HexDigit(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

bool NeedsEncoding(const QString& value) {
    // "%" alone is no reason to encode: "50%" is stored plain and gets escaped only inside an
    // encoded value.
    if (value.size() > kPlainLimit || value.startsWith(kPrefix))
        return true;
    for (const QChar c : value)
        if (c == u'\r' || c == u'\n' || c == QChar(0))
            return true;
    return false;
}

} // namespace

QString EncodeProfileValue(const QString& value) {
    if (!NeedsEncoding(value))
        return value;
    QString stored = kPrefix;
    for (const QChar c : value) {
        if (IsEscaped(c))
            stored += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            stored += c;
    }
    return stored;
}

bool DecodeProfileValue(const QString& stored, QString& value) {
    if (!stored.startsWith(kPrefix))
        return false;
    QString decoded;
    for (qsizetype i = kPrefix.size(); i < stored.size(); ++i) {
        const QChar c = stored[i];
        if (c != u'%') {
            // The encoder never leaves a raw CR, LF or NUL, so finding one means the text is not
            // in the encoded form.
            if (IsEscaped(c))
                return false;
            decoded += c;
            continue;
        }
        // Both digits must lie inside the text: "=?a%2" has size 5 with "%" at index 3, so it is
        // refused.
        const int high = i + 2 < stored.size() ? HexDigit(stored[i + 1]) : -1;
        const int low = high < 0 ? -1 : HexDigit(stored[i + 2]);
        if (low < 0)
            return false;
        decoded += QChar(high * 16 + low);
        i += 2;
    }
    // The output is set only after the whole text has decoded.
    value = decoded;
    return true;
}
