#pragma once

#include <QString>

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
