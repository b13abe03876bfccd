// The symbol libraries the program ships: each source converts without a
// diagnostic to the committed ".sym" (which the build made newer than its
// source), every drawn cell of each technology library has a symbol with
// exactly its ports, and the widget draws every cell with its library symbol.

#include "SymlibTestSupport.h"
#include "common/golden_image.h"
#include "common/qt_printers.h"
#include "slibconv/FileText.h"
#include "slibconv/OutputFolder.h"
#include "slibconv/SlibConvert.h"
#include "widgets/schematic/SchematicWidget.h"
#include "widgets/schematic/model/Symlib.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

const QString kSymlibs = QStringLiteral(HALVARO_INSTALL_ROOT "/data/symlibs/");

const QStringList kLibraries = {"generic",     "ice40", "ecp5",       "machxo2",    "xc7",
                                "coolrunner2", "gowin", "cycloneive", "cyclone10lp"};

class ShippedSymbolLibrary : public ::testing::TestWithParam<QString> {
protected:
    QString Source() const { return kSymlibs + GetParam() + QStringLiteral(".slib"); }
    QString Sym() const { return ShippedSymFile(GetParam()); }
};

TEST_P(ShippedSymbolLibrary, ConvertsWithoutADiagnosticToTheCommittedFile) {
    std::string input;
    ASSERT_EQ(slibconv::ReadFileText(QFile::encodeName(Source()).toStdString(), input), 0);
    slibconv::MemoryFolder folder;
    std::ostringstream progress, diagnostics;
    EXPECT_EQ(slibconv::ConvertSlib(input, slibconv::SlibSettings(), folder, progress, diagnostics), 0);
    EXPECT_EQ(diagnostics.str(), "");
    ASSERT_EQ(folder.files().count("output.sym"), 1u);
    // Compared as a bool, so a mismatch prints the message below instead of two whole files.
    // ReadFile returns nothing for a file it can't open, which then differs from any non-empty
    // conversion.
    EXPECT_TRUE(folder.files().at("output.sym") == ReadFile(Sym()).toStdString())
        << Sym().toStdString()
        << " is not the conversion of its source: run tools/symlibs/make_symbol_libraries.py, convert and "
           "commit";
    // Equal times pass; only a .sym older than its source fails. FileTime throws if either file is
    // missing.
    EXPECT_GE(FileTime(Sym()), FileTime(Source())) << "the build touches a .sym that agrees with its source";
}

TEST_P(ShippedSymbolLibrary, EveryDrawnCellHasASymbolWithExactlyItsPorts) {
    QString error;
    const std::shared_ptr<const schematic::Symlib> library = schematic::Symlib::Load(Sym(), error);
    ASSERT_TRUE(library) << error.toStdString();
    const QList<TechnologyCell> cells = DrawnCells(GetParam());
    ASSERT_FALSE(cells.isEmpty());
    for (const TechnologyCell& cell : cells) {
        SCOPED_TRACE(cell.name.toStdString());
        const schematic::SymlibEntry* entry = library->Find(cell.name);
        // A missing symbol ends the test at this cell, since the checks below read through entry;
        // the other expectations in the loop record a failure and go on.
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->error.isEmpty()) << entry->error.toStdString();
        QStringList pins, ports;
        for (const schematic::SymbolPin& pin : entry->symbol.pins)
            pins << pin.name;
        for (const CellPort& port : cell.ports)
            ports << port.Bits();
        // Sorting both lists makes the comparison ignore order while still catching a missing,
        // extra or repeated pin. Buses compare bit by bit: a port D of width 2 needs the pins D[0]
        // and D[1].
        pins.sort();
        ports.sort();
        EXPECT_EQ(pins, ports);
    }
    // The loop finds missing symbols; the count finds surplus ones. The generic library is
    // expected to hold one entry beyond its drawn cells.
    EXPECT_EQ(library->Size(), cells.size() + (GetParam() == QLatin1String("generic") ? 1 : 0));
}

// Every drawn cell loaded into the widget as the schematic loads it: its
// own symbol, never the box drawn in place of a missing one.
TEST_P(ShippedSymbolLibrary, TheWidgetDrawsEveryCellWithItsLibrarySymbol) {
    schematic::SchematicWidget widget;
    int status = 0;
    // The two-argument arg() fills both places in one pass, so a percent sign in the path is not
    // taken for a place marker. Success is status 1 here, while ConvertSlib above returns 0.
    widget.commandline(&status, QStringLiteral("module new %1 -symlib \"%2\"").arg(GetParam(), Sym()));
    ASSERT_EQ(status, 1);
    if (GetParam() == QLatin1String("generic")) {
        const QString answer = widget.commandline(&status, QStringLiteral("load symbol LIBRARY ALL EXT"));
        EXPECT_EQ(status, 1);
        EXPECT_TRUE(answer.isEmpty()) << answer.toStdString();
    }
    for (const TechnologyCell& cell : DrawnCells(GetParam())) {
        SCOPED_TRACE(cell.name.toStdString());
        const QString answer = widget.commandline(
            &status, QStringLiteral("load symbol %1 %2 EXT%3").arg(cell.name, cell.view, cell.Clauses()));
        // An empty answer is required besides status 1, so a load that succeeds with a message
        // still fails the test.
        EXPECT_EQ(status, 1);
        EXPECT_TRUE(answer.isEmpty()) << answer.toStdString();
    }
}

// The lambda names each test after its library, which works because the names hold nothing but
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Libraries, ShippedSymbolLibrary, ::testing::ValuesIn(kSymbolLibraries),
                         [](const auto& info) { return info.param.toStdString(); });

// A picture of each family's cells, as a designer sees them in a mapped
// schematic (HALVARO_UPDATE_GOLDEN=1 writes them anew; look at them).
class FamilyPicture : public ShippedSymbolLibrary {};

TEST_P(FamilyPicture, MatchesTheGoldenPicture) {
    schematic::SchematicWidget widget;
    widget.SetPropertyValue(schematic::PropertyId::Fitpage, 1);
    int status = 0;
    widget.commandline(&status,
                       QStringLiteral("module new %1 -nosplit -symlib \"%2\"").arg(GetParam(), Sym()));
    ASSERT_EQ(status, 1);
    // One small cell of each view and function in cell-list order, each
    // driving the first input of the next.
    QStringList views;
    // Instance and pin of the latest output, such as "u1 O", in the form the net command takes
    // after -pin.
    QString driver;
    int instance = 0;
    for (const TechnologyCell& cell : DrawnCells(GetParam())) {
        QStringList inputs, outputs;
        for (const CellPort& port : cell.ports)
            (port.direction == QLatin1String("input") ? inputs : outputs) << port.Bits();
        const QString kind = cell.view + QString::number(cell.function);
        // A cell with more than 12 pins is passed over without claiming its kind, so a smaller one
        // of the same view and function later in the list can still be drawn. After 12 kinds the
        // rest are skipped.
        if (views.contains(kind) || inputs.size() + outputs.size() > 12 || views.size() == 12)
            continue;
        views << kind;
        const QString name = QStringLiteral("u%1").arg(++instance);
        widget.commandline(
            &status, QStringLiteral("load symbol %1 %2 EXT%3").arg(cell.name, cell.view, cell.Clauses()));
        ASSERT_EQ(status, 1) << cell.name.toStdString();
        widget.commandline(&status, QStringLiteral("load inst %1 %2 %3").arg(name, cell.name, cell.view));
        ASSERT_EQ(status, 1) << cell.name.toStdString();
        if (!driver.isEmpty() && !inputs.isEmpty()) {
            // The net takes the number of the cell it feeds: with driver "u1 O" and a second cell
            // whose first input is A, this sends "load net n2 -pin u1 O -pin u2 A". The first cell
            // has no driver, so there is no n1.
            widget.commandline(&status, QStringLiteral("load net n%1 -pin %2 -pin %3 %4")
                                            .arg(instance)
                                            .arg(driver, name, inputs.first()));
            ASSERT_EQ(status, 1) << cell.name.toStdString();
        }
        // A cell without outputs leaves the driver alone, and the next cell is then fed by the
        // earlier one.
        if (!outputs.isEmpty())
            driver = name + u' ' + outputs.first();
    }
    widget.commandline(&status, QStringLiteral("show"));
    ASSERT_EQ(status, 1);
    QImage image(QSize(1400, 1000), QImage::Format_RGB32);
    // A new QImage has undefined contents, so the background must be filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    ASSERT_TRUE(widget.Print(painter, image.rect(), 1));
    painter.end();
    EXPECT_TRUE(halvaro_test::MatchesGoldenImage(
        image, QStringLiteral(HALVARO_TEST_DATA_DIR "/golden/%1.png").arg(GetParam()), 64, 0.004));
}

// FamilyPicture needs its own instantiation: deriving from the fixture shares its helpers, not its
// tests or parameters.
INSTANTIATE_TEST_SUITE_P(Families, FamilyPicture, ::testing::ValuesIn(kSymbolLibraries),
                         [](const auto& info) { return info.param.toStdString(); });

} // namespace
