#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Turns a Yosys JSON netlist (write_json) into schematic widget commands,
// the way the schematic viewer loads a view: ports and port buses, a
// symbol per cell type (gates, operators, flip-flops drawn as the viewer
// draws them, boxes for the rest), instances, nets (constants as supply
// nets) and net bundles.
struct NetlistOptions {
    QString top;            // module to show; empty: the one marked top
    bool hierarchy = false; // submodule instances drawn open with their insides
    bool noSplit = false;   // one page
};

struct NetlistCommands {
    QStringList commands;
    QString module;
    QString error; // set when the file is no usable netlist
};

NetlistCommands ConvertYosysJson(const QByteArray& json, const NetlistOptions& options);

// The bindings the schematic viewer sends once per widget.
QStringList ViewerBindings();
