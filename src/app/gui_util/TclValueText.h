#pragma once

#include <QString>
#include <QStringList>

// The text of a value inside a Tcl command, so that it stays one word,
// nothing in it is substituted and Tcl reads the value back exactly. A value
// with a blank is enclosed in double quotes unless it begins or ends with a
// brace or a double quote; other values go as they are. Where that form would
// not give the value back unchanged ("$", "[", "]", "\", ";", unbalanced
// braces or quotes, line breaks, tabs, vertical tabs and form feeds at either
// end, blanks before a final brace or quote), every special character is
// escaped with a backslash instead. A value that is one braced or
// double-quoted word by itself ("{my design}") goes as it is: the engine
// takes what the braces or quotes enclose. The empty value is "".
QString TclValueText(const QString& value);

// A path inside a Tcl command: every "\" turned into "/", enclosed in double
// quotes when it holds a blank, escaped as TclValueText escapes where that is
// not safe; a path already in double quotes is taken as that quoted word.
QString TclPathText(const QString& path);

// A path as one element of a Tcl list that sits inside a braced word: "/"
// separators, in double quotes when it holds a blank; escaped instead where
// that would not give the path back or would unbalance the braces.
QString TclListElementText(const QString& path);

// The word of a list variable's value in a "set" command: a text that
// begins with "{" goes as it is (Tcl takes its braces), any other text so
// that the variable receives it unchanged.
QString TclListValueText(const QString& text);

// Tcl's own list form of the elements (Tcl_Merge): each element one list
// element, escaped so that it cannot unbalance braces around the list.
QString TclMergedList(const QStringList& elements);

// A list of names as one braced Tcl word ("{a b}"): each name one element,
// whatever braces, brackets or blanks it holds; "{}" for none. Names without
// special characters give "{" + the names joined by blanks + "}".
QString TclBracedList(const QStringList& names);

// The elements of a Tcl list; a value written with its braces ("{ a b }")
// counts as the list inside them. Empty for a text that is no list.
QStringList SplitTclList(const QString& text);
