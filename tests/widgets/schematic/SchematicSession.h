#pragma once

#include "common/qt_printers.h"
#include "widgets/schematic/model/CommandInterpreter.h"
#include "widgets/schematic/model/Document.h"
#include "widgets/schematic/scene/SchematicScene.h"

#include <QString>
#include <QStringList>

namespace schematic_test {

// The widget without a window: a document, its interpreter and the scene
// that runs the display commands, looking through a window of fixed size.
struct Session {
    Session();
    schematic::CommandResult Run(const QString& command);
    // Runs the commands of a fixture file; false with the failing command.
    bool RunFixture(const QString& name, QString* failure = nullptr);
    bool RunAll(const QStringList& commands, QString* failure = nullptr);
    schematic::Module& Current() { return *document.Current(); }

    schematic::Document document;
    schematic::CommandInterpreter interpreter{document};
    schematic::SchematicScene scene{document};
};

// A fixture command file of this test folder.
QString FixturePath(const QString& name);
QStringList FixtureCommands(const QString& name);

// A Yosys JSON netlist of an n by n bit gate-level multiplier (the
// benchmark series), made with yosys in a scratch folder once per run.
QString MultiplierNetlist(int bits);
QStringList MultiplierCommands(int bits, bool noSplit);

// The demonstration FIFO through Yosys, mapped for iCE40 or as its RTL, as
// the schematic viewer loads it (bindings first); empty when Yosys fails.
QStringList DemoFifoCommands(bool mapped);

} // namespace schematic_test
