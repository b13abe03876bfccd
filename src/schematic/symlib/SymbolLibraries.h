#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Symbol libraries by name: a bare name is looked for in the working folder,
// then in the install root's data/symlibs; a name with a folder is used as
// it is. A source library (".slib", ".sli"; ".eds", ".edis" for EDIF; ".sg"
// for whichever of them is found) is converted to its ".sym" when that is
// missing or older. Every step is reported in the transcript.

// The name in the install root's folder of symbol libraries; a name with a
// folder unchanged; empty for an empty name or while the install root is
// unset.
QString LocateSymbolLibrary(const QString& name);

// The file to use for a name: "./" + name when that exists, else the located
// file when that exists, else empty. A name with a folder unchanged.
QString ResolveSymbolLibrary(const QString& name);

// Finds the ".sym" file of lib and its source and converts the source when
// the ".sym" is missing or older; lib becomes the ".sym" path (empty when
// neither exists). False only when a conversion was tried and failed. A
// ".sym" that belongs to a folder the user may not write is made in the
// user's cache instead.
bool PrepareSymbolLibrary(QString& lib);

// Runs an EDIF symbol converter with {"edifconv", "-outfile", sym,
// "-nologfile", source}; the program has none, so by default nothing runs
// and only an existing ".sym" counts.
using EdifSymbolConverter = std::function<void(const QStringList& arguments)>;
void SetEdifSymbolConverter(EdifSymbolConverter converter);
