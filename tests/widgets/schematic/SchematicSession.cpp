/*
 * Drives the schematic command interpreter without a window and prepares the command lists that
 * tests feed to it. A list comes from a fixture file, or from Yosys run as a child process, whose
 * JSON netlist ConvertYosysJson turns into commands. RunAll then sends a list to one session in
 * order and stops at the first refusal. A list that cannot be prepared comes back empty, and
 * RunAll returns true for an empty list, so tests also need to check the drawing or model
 * afterwards.
 */
#include "SchematicSession.h"

#include "YosysNetlist.h"
#include "common/test_environment.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>

namespace schematic_test {

// The interpreter is a member declared before the scene, so the two can be joined only here, once
// both are built on the same document.
Session::Session() {
    interpreter.SetDisplay(&scene);
    scene.SetClientSize(QSize(1000, 800));
}

schematic::CommandResult Session::Run(const QString& command) {
    return interpreter.Run(command);
}

bool Session::RunAll(const QStringList& commands, QString* failure) {
    for (const QString& command : commands) {
        const schematic::CommandResult result = Run(command);
        if (!result.ok) {
            // The cut at 200 characters bounds the message, since one load command can list many
            // pins.
            if (failure)
                *failure = command.left(200) + QStringLiteral(" -> ") + result.answer;
            return false;
        }
    }
    return true;
}

bool Session::RunFixture(const QString& name, QString* failure) {
    return RunAll(FixtureCommands(name), failure);
}

QString FixturePath(const QString& name) {
    return QStringLiteral(HALVARO_TEST_DATA_DIR "/schematic/fixtures/") + name;
}

QStringList FixtureCommands(const QString& name) {
    QFile file(FixturePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QString MultiplierNetlist(int bits) {
    // Only a successful run is stored, at the very end, so a failed size is tried again on the
    // next call.
    static QHash<int, QString> made;
    if (made.contains(bits))
        return made.value(bits);
    const QString dir = QString::fromStdString(halvaro_test::MakeScratchDir("multiplier"));
    const QString verilog = dir + QStringLiteral("/mult.v");
    QFile source(verilog);
    if (!source.open(QIODevice::WriteOnly))
        return {};
    source.write("module mult #(parameter N = 8) (input [N-1:0] a, input [N-1:0] b, output [2*N-1:0] y);\n"
                 "    assign y = a * b;\nendmodule\n");
    // Closing flushes the buffered text, so the yosys process reads the whole module.
    source.close();
    const QString json = dir + QStringLiteral("/mult%1.json").arg(bits);
    QProcess yosys;
    yosys.setWorkingDirectory(dir);
    yosys.start(QStringLiteral("yosys"),
                {QStringLiteral("-q"), QStringLiteral("-p"),
                 QStringLiteral("read_verilog mult.v; chparam -set N %1 mult; synth -top "
                                "mult; abc -g simple; opt_clean; write_json %2")
                     .arg(bits)
                     .arg(json)});
    // The wait also returns false when yosys cannot be started. The limit is in milliseconds, so
    // 600000 is ten minutes.
    if (!yosys.waitForFinished(600000) || yosys.exitCode() != 0)
        return {};
    made.insert(bits, json);
    return json;
}

QStringList MultiplierCommands(int bits, bool noSplit) {
    // After a failed run the path is empty and does not open, which makes the result an empty
    // list.
    QFile file(MultiplierNetlist(bits));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    NetlistOptions options;
    options.noSplit = noSplit;
    return ConvertYosysJson(file.readAll(), options).commands;
}

QStringList DemoFifoCommands(bool mapped) {
    const QString dir = QString::fromStdString(halvaro_test::MakeScratchDir("demo_fifo"));
    const QString json =
        dir + (mapped ? QStringLiteral("/fifo_ice40.json") : QStringLiteral("/fifo_rtl.json"));
    const QString passes =
        mapped ? QStringLiteral("synth_ice40 -top fifo") : QStringLiteral("hierarchy -top fifo; proc; opt");
    QProcess yosys;
    yosys.start(QStringLiteral("yosys"),
                {QStringLiteral("-q"), QStringLiteral("-p"),
                 QStringLiteral("read_verilog %1; %2; write_json %3")
                     .arg(QStringLiteral(HALVARO_SOURCE_DIR "/install/demo/fifo.v"), passes, json)});
    if (!yosys.waitForFinished(300000) || yosys.exitCode() != 0)
        return {};
    QFile file(json);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ViewerBindings() + ConvertYosysJson(file.readAll(), NetlistOptions()).commands;
}

} // namespace schematic_test
