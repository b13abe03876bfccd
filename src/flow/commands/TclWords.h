#pragma once

#include <QString>
#include <QStringList>

// A list of names as one braced Tcl word ("{a b}"): each name one element,
// whatever braces, brackets or blanks it holds; "{}" for none. Names without
// special characters give "{" + the names joined by blanks + "}".
QString TclBracedList(const QStringList& names);
