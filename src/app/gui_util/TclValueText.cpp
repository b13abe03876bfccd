#include "app/gui_util/TclValueText.h"

#include <tcl.h>
#include <vector>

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

// The elements of a list text; false for a text that is no list.
bool ListElements(const QString& text, QStringList& out) {
    const QByteArray bytes = text.toUtf8();
    int count = 0;
    const char** elements = nullptr;
    if (Tcl_SplitList(nullptr, bytes.constData(), &count, &elements) != TCL_OK)
        return false;
    out.clear();
    for (int i = 0; i < count; ++i)
        out.append(QString::fromUtf8(elements[i]));
    Tcl_Free(reinterpret_cast<char*>(elements));
    return true;
}

// What Tcl reads from a word as one list element; false unless it is
// exactly one element.
bool ReadsAsOneElement(const QString& word, QString& element) {
    QStringList elements;
    if (!ListElements(word, elements) || elements.size() != 1)
        return false;
    element = elements.first();
    return true;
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

// Every brace not escaped by a backslash has its partner, so the text can
// stand inside a braced word.
bool HasBalancedBraces(const QString& text) {
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\'))
            ++i;
        else if (text[i] == QLatin1Char('{'))
            ++depth;
        else if (text[i] == QLatin1Char('}') && --depth < 0)
            return false;
    }
    return depth == 0;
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

namespace {

// A path with "/" separators, and in double quotes when it holds a blank.
QString QuotedPath(const QString& path, QString& plain) {
    plain = path;
    plain.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool quote =
        HasBlank(plain) && !plain.startsWith(QLatin1Char('"')) && !plain.endsWith(QLatin1Char('"'));
    return quote ? QLatin1Char('"') + plain + QLatin1Char('"') : plain;
}

} // namespace

QString TclPathText(const QString& path) {
    QString tclPath;
    const QString word = QuotedPath(path, tclPath);
    return SafeWord(word, tclPath);
}

QString TclListElementText(const QString& path) {
    QString plain;
    const QString word = QuotedPath(path, plain);
    QStringList elements;
    const bool exact = ListElements(word, elements) && elements == QStringList{plain};
    return exact && HasBalancedBraces(word) && !word.contains(QLatin1Char('\n')) ? word : EscapedText(plain);
}

QString TclListValueText(const QString& text) {
    const bool quoted = text.startsWith(QLatin1Char('"')) || text.endsWith(QLatin1Char('"'));
    return quoted && !text.startsWith(QLatin1Char('{')) ? EscapedText(text) : TclValueText(text);
}

QStringList SplitTclList(const QString& text) {
    QStringList elements;
    if (!ListElements(text, elements))
        return {};
    if (elements.size() == 1 && text.trimmed().startsWith(QLatin1Char('{')))
        ListElements(elements.first(), elements);
    return elements;
}

QString TclMergedList(const QStringList& elements) {
    std::vector<QByteArray> bytes;
    bytes.reserve(elements.size());
    std::vector<const char*> texts;
    for (const QString& element : elements) {
        bytes.push_back(element.toUtf8());
        texts.push_back(bytes.back().constData());
    }
    char* merged = Tcl_Merge(static_cast<int>(texts.size()), texts.data());
    const QString text = QString::fromUtf8(merged);
    Tcl_Free(merged);
    return text;
}

QString TclBracedList(const QStringList& names) {
    return QLatin1Char('{') + TclMergedList(names) + QLatin1Char('}');
}
