#pragma once

#include "app/textviews/THVRDoc.h"

// The source editor's document: its language follows the file type of its
// path (VHDL, Verilog, Tcl, EDIF, XNF; other types keep what they had).
class THVREditDoc : public THVRDoc {
public:
    void SetLanguageForPath(const QString& path) override;

    // The configuration name for a file format code; empty when the code
    // leaves the language as it is.
    static QString LanguageForFormat(int format);
};
