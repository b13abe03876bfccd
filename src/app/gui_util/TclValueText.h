#pragma once

#include <QString>

// The text of a non-empty value inside a Tcl command, so that it stays one
// word and nothing in it is substituted. A value with a blank is enclosed in
// double quotes unless it begins or ends with a brace or a double quote; other
// values go as they are. Where that form would not give the value back
// unchanged ("$", "[", "]", "\", ";", unbalanced braces or quotes, line
// breaks), every special character is escaped with a backslash instead.
QString TclValueText(const QString& value);

// A path inside a Tcl command: "/" separators, enclosed in double quotes when
// it holds a blank, escaped as TclValueText escapes where that is not safe.
QString TclPathText(const QString& path);
