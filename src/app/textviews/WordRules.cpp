/*
 * Finds word boundaries in one line by following runs of characters of the same class. A run takes
 * its class from the character the walk begins with, and JoinsRun tests each further one against
 * it. RunEnd walks one way; WordAt combines a walk in each direction. Without a delimiter test,
 * everything but blanks and tabs is class 2.
 */
#include "app/textviews/WordRules.h"

namespace words {

namespace {

// The class a run takes from its first character: a path delimiter begins a
// run of class 2.
int RunClass(QChar c, const DelimiterTest& isDelimiter) {
    const int charClass = CharClass(c, isDelimiter);
    return charClass == 1 && IsPathWordChar(c) ? 2 : charClass;
}

// The starting side matters. If "(" and "/" are both delimiters, a run going forward from "(" is
// class 1 and takes the "/" too, while one going backward from "/" is class 2 and stops at "(".
bool JoinsRun(QChar c, int runClass, const DelimiterTest& isDelimiter) {
    const int charClass = CharClass(c, isDelimiter);
    return charClass == runClass || (runClass == 2 && charClass == 1 && IsPathWordChar(c));
}

} // namespace

bool IsPathWordChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'~' ||
           u == u'\\' || u == u'/' || u == u':' || u == u'.';
}

int CharClass(QChar c, const DelimiterTest& isDelimiter) {
    if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
        return 0;
    return isDelimiter && isDelimiter(c.unicode()) ? 1 : 2;
}

int RunEnd(const QString& line, int column, bool forward, const DelimiterTest& isDelimiter) {
    const int length = static_cast<int>(line.size());
    if (forward) {
        // At or past the end there is no run, and column comes back unchanged; going forward, it
        // must not be negative.
        if (column >= length)
            return column;
        const int runClass = RunClass(line[column], isDelimiter);
        int end = column + 1;
        while (end < length && JoinsRun(line[end], runClass, isDelimiter))
            ++end;
        return end;
    }
    if (column <= 0 || column > length)
        return column;
    const int runClass = RunClass(line[column - 1], isDelimiter);
    int start = column - 1;
    while (start > 0 && JoinsRun(line[start - 1], runClass, isDelimiter))
        --start;
    return start;
}

QString WordAt(const QString& line, int column, int& start, int& end, const DelimiterTest& isDelimiter) {
    start = end = column;
    if (line.isEmpty() || column < 0 || column > line.size())
        return QString();
    const bool after = column < line.size() && CharClass(line[column], isDelimiter) != 0;
    const bool before = column > 0 && CharClass(line[column - 1], isDelimiter) != 0;
    if (after)
        end = RunEnd(line, column, true, isDelimiter);
    // In "foo bar", column 3 is a blank, so the word before it, "foo", is taken. In "a+b" with "+"
    // a delimiter, column 1 gives just "+", because the classes on its two sides differ.
    const bool sameClass =
        after && before && RunClass(line[column - 1], isDelimiter) == RunClass(line[column], isDelimiter);
    if (before && (!after || sameClass))
        start = RunEnd(line, column, false, isDelimiter);
    return line.mid(start, end - start);
}

} // namespace words
