#pragma once

#include <QString>

// File format codes of input files and text documents.
enum : int {
    kFormatNone = 0,
    kFormatUndetermined = 1,
    kFormatVhdl = 2,
    kFormatVerilog = 3,
    kFormatXnf = 4,
    kFormatEdif = 5,
    kFormatSdf = 6,
    kFormatNcf = 7,
    kFormatPref = 8,
    kFormatXdb = 9,
    kFormatDly = 10,
    kFormatCtr = 11,
    kFormatTcl = 12
};

// The code of a format name (byName) or of the extension of a path's file name.
int GetFileFormatCode(const QString& text, bool byName);
// Code 1 is resolved from the path's extension; other codes stay.
int ResolveFileFormat(const QString& path, int code);
// "Undetermined", "VHDL", ... for codes 1 to 12; the empty text otherwise.
QString GetFileFormatName(int code);
