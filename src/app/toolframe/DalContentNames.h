#pragma once

#include <QString>

// What every design content needs to name itself to the engine and to guard
// its engine reads.

// TRUE without a tool registry and while the engine holds the design (the
// registry is locked): contents then answer without touching the engine.
bool IsDesignBusy();

// The text of an engine string global; empty when unset.
QString GetEngineGlobalText(const char* name);

// The console form of an absolute path: one trailing "/" dropped, every "/"
// replaced by the first character of list_design_object_separator ("/" when
// that is empty), the leading separator and the library-set part dropped:
// /sx0/work/top/rtl/u1 gives .work.top.rtl.u1.
QString MakeDesignName(const QString& path);

// A design name as one word of Tcl text: as it is when nothing in it is
// special to Tcl, else as a list element (braced where braces keep it
// literal), so "a[3]" reaches the command unchanged.
QString DesignNameWord(const QString& designName);
