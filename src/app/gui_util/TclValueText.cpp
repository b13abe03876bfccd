#include "app/gui_util/TclValueText.h"

#include <tcl.h>

namespace {

bool HasBlank(const QString& value) {
    return value.contains(QLatin1Char(' '));
}

// A value that is one braced word (longer than the empty "{}") or one
// double-quoted word by itself: the quoting rule sends it as it is, and the
// engine takes what the braces or quotes enclose.
bool IsWholeWord(const QString& value) {
    return (value.size() > 2 && value.startsWith(QLatin1Char('{')) && value.endsWith(QLatin1Char('}'))) ||
           (value.size() > 1 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')));
}

// The word as the quoting rule of the option texts gives it.
QString RuleText(const QString& value) {
    if (!HasBlank(value))
        return value;
    const bool asIs = value.startsWith(QLatin1Char('{')) || value.startsWith(QLatin1Char('"')) ||
                      value.endsWith(QLatin1Char('}')) || value.endsWith(QLatin1Char('"'));
    return asIs ? value : QLatin1Char('"') + value + QLatin1Char('"');
}

// What Tcl reads from a word as one list element; false unless it is
// exactly one element.
bool ReadsAsOneElement(const QString& word, QString& element) {
    const QByteArray bytes = word.toUtf8();
    int count = 0;
    const char** elements = nullptr;
    if (Tcl_SplitList(nullptr, bytes.constData(), &count, &elements) != TCL_OK)
        return false;
    if (count == 1)
        element = QString::fromUtf8(elements[0]);
    Tcl_Free(reinterpret_cast<char*>(elements));
    return count == 1;
}

// Nothing the command parser substitutes or splits at outside braces.
bool HasNoSubstitution(const QString& word) {
    if (word.startsWith(QLatin1Char('{')))
        return !word.contains(QLatin1String("\\\n"));
    const bool quoted = word.startsWith(QLatin1Char('"'));
    for (const QChar c : word) {
        switch (c.unicode()) {
        case '$':
        case '[':
        case ']':
        case '\\':
            return false;
        case ';':
            if (!quoted)
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

// The word gives exactly the value (or, for a whole braced or quoted value,
// exactly what it encloses) and nothing in it is substituted.
bool IsSafeWord(const QString& word, const QString& value) {
    QString element;
    if (!ReadsAsOneElement(word, element) || !HasNoSubstitution(word))
        return false;
    if (element == value)
        return true;
    return word == value && IsWholeWord(value) && element == value.mid(1, value.size() - 2);
}

QString EscapedText(const QString& value) {
    QString text;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\n':
            text += QLatin1String("\\n");
            break;
        case '\r':
            text += QLatin1String("\\r");
            break;
        case '\t':
            text += QLatin1String("\\t");
            break;
        case '\v':
            text += QLatin1String("\\v");
            break;
        case '\f':
            text += QLatin1String("\\f");
            break;
        case '$':
        case '[':
        case ']':
        case '\\':
        case '{':
        case '}':
        case '"':
        case ';':
        case ' ':
            text += QLatin1Char('\\');
            text += c;
            break;
        default:
            text += c;
        }
    }
    return text;
}

// The word that a quoting rule made of the value when it is safe; else the
// value with every special character escaped; the empty value is "".
QString SafeWord(const QString& word, const QString& value) {
    if (value.isEmpty())
        return QStringLiteral("\"\"");
    return IsSafeWord(word, value) ? word : EscapedText(value);
}

} // namespace

QString TclValueText(const QString& value) {
    return SafeWord(RuleText(value), value);
}

QString TclPathText(const QString& path) {
    QString tclPath = path;
    tclPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool quote =
        HasBlank(tclPath) && !tclPath.startsWith(QLatin1Char('"')) && !tclPath.endsWith(QLatin1Char('"'));
    return SafeWord(quote ? QLatin1Char('"') + tclPath + QLatin1Char('"') : tclPath, tclPath);
}
