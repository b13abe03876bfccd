#pragma once

#include <QString>
#include <functional>

// What makes a word in a text window, for word-wise caret movement and
// double-click selection. Every character has a class: 0 blank or tab, 1 a
// delimiter of the document's language, 2 anything else. A word is a run of
// one class; path characters (letters, digits, "~", "\", "/", ":", ".")
// join a run of class 2 even when the language calls them delimiters, so
// c:/work/top.vhd is one word.
namespace words {

using DelimiterTest = std::function<bool(char32_t)>;

bool IsPathWordChar(QChar c);
int CharClass(QChar c, const DelimiterTest& isDelimiter);

// The run that begins at column: its end (one past) going forward; going
// backward, the start of the run that ends just before column.
int RunEnd(const QString& line, int column, bool forward, const DelimiterTest& isDelimiter);

// The word around the character at column: the run before it joined to the
// run from it on when both are of one class, else the run from it on; a run
// of blanks is never taken. Empty for a line without characters.
QString WordAt(const QString& line, int column, int& start, int& end, const DelimiterTest& isDelimiter);

} // namespace words
