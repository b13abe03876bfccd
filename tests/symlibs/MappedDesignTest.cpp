// The demonstration FIFO mapped by Yosys for each family and loaded into the
// widget as the schematic loads a netlist view: every technology cell drawn
// with its family symbol (never the box drawn in place of a missing one) and
// every net joined to the pins the engine names.

#include "SymlibTestSupport.h"
#include "widgets/schematic/SchematicWidget.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace {

struct Mapping {
    const char* library;
    const char* script; // Yosys commands after reading the design; LIB is the install root's lib folder
};

void PrintTo(const Mapping& mapping, std::ostream* out) {
    *out << mapping.library;
}

class MappedDesign : public ::testing::TestWithParam<Mapping> {
protected:
    // The mapped module as Yosys writes it in JSON.
    nlohmann::json MapFifo() {
        QString script = QStringLiteral("read_verilog " HALVARO_INSTALL_ROOT "/demo/fifo.v; ") +
                         QString::fromUtf8(GetParam().script) + QStringLiteral("; write_json ") +
                         folder_.path() + QStringLiteral("/fifo.json");
        script.replace(QStringLiteral("LIB"), QStringLiteral(HALVARO_INSTALL_ROOT "/lib"));
        QProcess yosys;
        yosys.start(QStringLiteral("yosys"), {QStringLiteral("-q"), QStringLiteral("-p"), script});
        EXPECT_TRUE(yosys.waitForFinished(240000));
        EXPECT_EQ(yosys.exitCode(), 0) << yosys.readAllStandardError().toStdString();
        QFile file(folder_.path() + QStringLiteral("/fifo.json"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return nlohmann::json::parse(file.readAll().toStdString(), nullptr, false)["modules"]["fifo"];
    }

    QTemporaryDir folder_;
};

TEST_P(MappedDesign, EveryInstanceIsDrawnWithItsFamilySymbolAndEveryNetJoined) {
    ASSERT_TRUE(folder_.isValid());
    const nlohmann::json module = MapFifo();
    ASSERT_TRUE(module.is_object());
    const QString library = QString::fromUtf8(GetParam().library);
    QHash<QString, TechnologyCell> cells;
    for (const TechnologyCell& cell : TechnologyCells(library))
        cells.insert(cell.name, cell);

    schematic::SchematicWidget widget;
    int status = 0;
    widget.commandline(
        &status, QStringLiteral("module new fifo -nosplit -symlib \"%1\"").arg(ShippedSymFile(library)));
    ASSERT_EQ(status, 1);
    QStringList loadedSymbols;
    std::map<long, QStringList> nets;
    int drawn = 0;
    for (const auto& [yosysName, instance] : module["cells"].items()) {
        const QString type = QString::fromStdString(instance["type"].get<std::string>());
        SCOPED_TRACE(type.toStdString());
        ASSERT_TRUE(cells.contains(type)) << "a cell that is not in the cell list";
        const TechnologyCell& cell = cells[type];
        if (cell.function == 0 || cell.function == 1)
            continue; // constants are never drawn
        if (!loadedSymbols.contains(type)) {
            loadedSymbols << type;
            const QString answer = widget.commandline(
                &status, QStringLiteral("load symbol %1 %2 EXT%3").arg(type, cell.view, cell.Clauses()));
            EXPECT_EQ(status, 1);
            EXPECT_TRUE(answer.isEmpty()) << answer.toStdString();
        }
        const QString name = QStringLiteral("c%1").arg(++drawn);
        widget.commandline(&status, QStringLiteral("load inst %1 %2 %3").arg(name, type, cell.view));
        ASSERT_EQ(status, 1);
        for (const auto& [port, bits] : instance["connections"].items())
            for (std::size_t bit = 0; bit < bits.size(); ++bit)
                if (bits[bit].is_number())
                    nets[bits[bit].get<long>()]
                        << name + u' ' +
                               (bits.size() == 1
                                    ? QString::fromStdString(port)
                                    : QStringLiteral("%1[%2]").arg(QString::fromStdString(port)).arg(bit));
    }
    EXPECT_GT(drawn, 0);
    for (const auto& [bit, pins] : nets) {
        const QString command =
            QStringLiteral("load net n%1 -pin %2").arg(bit).arg(pins.join(QStringLiteral(" -pin ")));
        const QString answer = widget.commandline(&status, command);
        EXPECT_EQ(status, 1) << command.toStdString() << ": " << answer.toStdString();
    }
    widget.commandline(&status, QStringLiteral("show"));
    EXPECT_EQ(status, 1);
}

// CoolRunner-II is left out: its product terms (ANDTERM, ORTERM) take as
// many inputs as each instance needs, while the cell list and the symbols
// know the two of the cells' defaults.
INSTANTIATE_TEST_SUITE_P(
    Families, MappedDesign,
    ::testing::Values(Mapping{"ice40", "synth_ice40 -top fifo"}, Mapping{"ecp5", "synth_ecp5 -top fifo"},
                      Mapping{"machxo2", "synth_machxo2 -top fifo"},
                      Mapping{"xc7", "synth_xilinx -family xc7 -top fifo -flatten"},
                      Mapping{"gowin", "synth_gowin -top fifo"},
                      Mapping{"cycloneive", "synth_intel -family cycloneive -top fifo -iopads"},
                      Mapping{"cyclone10lp", "synth_intel -family cyclone10lp -top fifo -iopads"},
                      Mapping{"generic",
                              "synth -top fifo -flatten; dfflibmap -liberty LIB/generic.lib; "
                              "abc -liberty LIB/generic.lib; chtype -map $_DLATCH_P_ LATCH; "
                              "chtype -map $_DLATCH_N_ LATCHN; chtype -map $_TBUF_ TBUF; "
                              "iopadmap -bits -inpad IBUF Y:PAD -outpad OBUF A:PAD -toutpad OBUFT E:A:PAD "
                              "-tinoutpad IOBUF E:Y:A:PAD; opt_clean"}),
    [](const ::testing::TestParamInfo<Mapping>& info) { return std::string(info.param.library); });

} // namespace
