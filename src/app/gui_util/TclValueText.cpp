#include "app/gui_util/TclValueText.h"

#include "app/gui_util/PathUtil.h"

#include <tcl.h>

namespace {

bool IsBlank(QChar c) {
    return c == QLatin1Char(' ');
}

bool HasBlank(const QString& value) {
    for (const QChar c : value)
        if (IsBlank(c))
            return true;
    return false;
}

// The word as the quoting rule of the option texts gives it.
QString RuleText(const QString& value) {
    if (!HasBlank(value))
        return value;
    const bool asIs = value.startsWith(QLatin1Char('{')) || value.startsWith(QLatin1Char('"')) ||
                      value.endsWith(QLatin1Char('}')) || value.endsWith(QLatin1Char('"'));
    return asIs ? value : QLatin1Char('"') + value + QLatin1Char('"');
}

int CountListElements(const QString& word) {
    const QByteArray bytes = word.toUtf8();
    int count = 0;
    const char** elements = nullptr;
    if (Tcl_SplitList(nullptr, bytes.constData(), &count, &elements) != TCL_OK)
        return -1;
    Tcl_Free(reinterpret_cast<char*>(elements));
    return static_cast<int>(count);
}

// A braced word is taken literally by Tcl; any other word must hold nothing
// that the command parser substitutes or splits at.
bool IsSafeWord(const QString& word) {
    if (CountListElements(word) != 1)
        return false;
    if (word.startsWith(QLatin1Char('{')))
        return word.endsWith(QLatin1Char('}')) && !word.contains(QLatin1String("\\\n"));
    const bool quoted = word.startsWith(QLatin1Char('"'));
    for (const QChar c : word) {
        switch (c.unicode()) {
        case '$':
        case '[':
        case ']':
        case '\\':
        case '\n':
        case '\r':
        case '\t':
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
// value with every special character escaped.
QString SafeWord(const QString& word, const QString& value) {
    return IsSafeWord(word) ? word : EscapedText(value);
}

} // namespace

QString TclValueText(const QString& value) {
    return SafeWord(RuleText(value), value);
}

QString TclPathText(const QString& path) {
    const QString tclPath = ConvertPathSeparators(path, QLatin1Char('\\'), QLatin1Char('/'), false);
    return SafeWord(ConvertPathSeparators(path, QLatin1Char('\\'), QLatin1Char('/'), true), tclPath);
}
