#pragma once

#include <QList>
#include <QString>

// The document strings of the program's own templates, by resource id: window
// title, document name, new-file name, filter name, extension list, file type
// id and name, one per line.
namespace THVRTemplateStrings {
enum TemplateId {
    InputFiles = 215,
    Vhdl = 163,
    Verilog = 165,
    Tcl = 303,
    Edif = 166,
    Xnf = 167,
    History = 122,
    ReportFiles = 161,
    LogFiles = 162,
    Find = 30003
};

// The ids in the order the application registers the templates.
QList<int> StandardIds();
// The strings of one of those ids; empty for any other id.
QString ForId(int id);
} // namespace THVRTemplateStrings
