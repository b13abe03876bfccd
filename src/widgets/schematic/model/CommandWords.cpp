/*
 * Splits command lines and lists into words, and writes lists that can be split again. The two
 * splitters share the brace matching but differ in backslashes: SplitCommandWords takes them as
 * plain characters, SplitList as escapes. ListElement chooses between bare, braced and escaped
 * form by what SplitList would make of the text, so the reading and writing sides have to be
 * changed together.
 */
#include "widgets/schematic/model/CommandWords.h"

namespace schematic {

namespace {

// Both splitters and NeedsQuoting use this one set; a character that separates words but is not
// quoted would break a joined list apart.
bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Tcl's backslash sequences that matter for list elements.
QChar Unescaped(QChar c) {
    if (c == u'n')
        return u'\n';
    if (c == u't')
        return u'\t';
    if (c == u'r')
        return u'\r';
    // Any other character stands for itself, which is how an escaped blank, brace, quote or
    // backslash gets into an element.
    return c;
}

// Index just past the brace that closes the one at `open`, or -1.
qsizetype MatchingBrace(const QString& text, qsizetype open, bool backslashEscapes) {
    // For "{a {b} c}" the depth runs 1, 2, 1, 0 and the result is 9, so the callers take end -
    // open - 2 = 7 characters as the inner text.
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (backslashEscapes && c == u'\\') {
            // Skips the escaped character too, so an escaped brace does not count.
            ++i;
            continue;
        }
        if (c == u'{')
            ++depth;
        else if (c == u'}' && --depth == 0)
            return i + 1;
    }
    return -1;
}

// List elements are never substituted, so only what splits lists matters.
bool NeedsQuoting(const QString& text) {
    for (QChar c : text)
        if (IsBlank(c) || QStringView(u"{}\"\\").contains(c))
            return true;
    return false;
}

// Equal numbers of braces are not enough: "}{" drops below zero at once, and put in braces it
// would close after the first character.
bool BracesBalance(const QString& text) {
    int depth = 0;
    for (QChar c : text) {
        if (c == u'{')
            ++depth;
        else if (c == u'}' && --depth < 0)
            return false;
    }
    return depth == 0;
}

QString Escaped(const QString& text) {
    QString out;
    // A character becomes at most two, so this reserve is enough.
    out.reserve(text.size() * 2);
    for (QChar c : text) {
        if (c == u'\n')
            out += u"\\n";
        else if (c == u'\t')
            out += u"\\t";
        else if (c == u'\r')
            out += u"\\r";
        else {
            if (c == u' ' || QStringView(u"{}\"\\").contains(c))
                out += u'\\';
            out += c;
        }
    }
    return out;
}

} // namespace

CommandWords SplitCommandWords(const QString& text) {
    CommandWords result;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (true) {
        while (i < n && IsBlank(text[i]))
            ++i;
        if (i >= n)
            break;
        if (text[i] == u'{') {
            const qsizetype end = MatchingBrace(text, i, false);
            if (end < 0) {
                result.error = QStringLiteral("missing close-brace");
                return result;
            }
            result.words << text.mid(i + 1, end - i - 2).trimmed();
            i = end;
        } else if (text[i] == u'"') {
            // The next quote closes the word, as a backslash cannot escape it here; braces in
            // between are plain text.
            const qsizetype close = text.indexOf(u'"', i + 1);
            if (close < 0) {
                result.error = QStringLiteral("missing close-quote");
                return result;
            }
            result.words << text.mid(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const qsizetype start = i;
            while (i < n && !IsBlank(text[i]))
                ++i;
            result.words << text.mid(start, i - start);
            // A bare word ends at a blank or at the end of the text, so the check below concerns
            // only braced and quoted words. Braces and quotes inside a bare word are plain
            // characters.
            continue;
        }
        // A closing mark must be followed by a blank or the end: "{a}b" stops at b, and the
        // character before it tells which mark to name.
        if (i < n && !IsBlank(text[i])) {
            result.error = QStringLiteral("extra characters after close-%1")
                               .arg(text[i - 1] == u'}' ? QStringLiteral("brace") : QStringLiteral("quote"));
            return result;
        }
    }
    return result;
}

std::optional<QStringList> SplitList(const QString& text) {
    QStringList out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (true) {
        while (i < n && IsBlank(text[i]))
            ++i;
        if (i >= n)
            return out;
        QString element;
        if (text[i] == u'{') {
            const qsizetype end = MatchingBrace(text, i, true);
            if (end < 0)
                return std::nullopt;
            // Unlike a command word, a braced element is not trimmed, and backslashes in it are
            // kept as written.
            element = text.mid(i + 1, end - i - 2);
            i = end;
        } else if (text[i] == u'"') {
            ++i;
            while (i < n && text[i] != u'"') {
                if (text[i] == u'\\' && i + 1 < n)
                    element += Unescaped(text[++i]);
                else
                    element += text[i];
                ++i;
            }
            if (i >= n)
                return std::nullopt;
            ++i;
        } else {
            while (i < n && !IsBlank(text[i])) {
                // A backslash as the very last character has nothing to escape and is kept.
                if (text[i] == u'\\' && i + 1 < n)
                    element += Unescaped(text[++i]);
                else
                    element += text[i];
                ++i;
            }
            out << element;
            continue;
        }
        if (i < n && !IsBlank(text[i]))
            return std::nullopt;
        out << element;
    }
}

QString ListElement(const QString& text) {
    // An empty element needs visible braces, or it would vanish between the blanks.
    if (text.isEmpty())
        return QStringLiteral("{}");
    if (!NeedsQuoting(text))
        return text;
    // Text with a backslash is never braced, since one at the end would make MatchingBrace skip
    // the closing brace.
    if (!text.contains(u'\\') && BracesBalance(text))
        return u'{' + text + u'}';
    return Escaped(text);
}

QString JoinList(const QStringList& elements) {
    QString out;
    for (const QString& element : elements) {
        // ListElement never returns an empty string, so an empty result means that no element has
        // been written yet.
        if (!out.isEmpty())
            out += u' ';
        out += ListElement(element);
    }
    return out;
}

} // namespace schematic
