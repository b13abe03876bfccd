/*
 * Checks that loading an engine library adds a VHDL and a Verilog template for its suitable cells
 * to the template catalogue, and does so once. The catalogue is shared through static calls, so
 * the fixture frees it before and after each test and sets the data folder before anything is
 * built. Constructing a TQsmrBlocks brings the catalogue up to date; the bare temporaries in the
 * test are there for that effect.
 */
#include "app/textviews/TQsmrBlocks.h"
#include "running_app.h"

#include <QFile>

namespace {

// A file that cannot be opened gives an empty string, so the comparison with a real template body
// fails.
QString Golden(const char* name) {
    QFile file(QStringLiteral(HALVARO_TEST_DATA_DIR "/mainwin/golden/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The templates the engine's libraries give, after the shipped file's.
class TechnologyTemplatesTest : public RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        FreeTemplates();
        TQsmrBlocks::SetDataFolder(QStringLiteral(HALVARO_INSTALL_ROOT "/data/"));
    }
    void TearDown() override {
        FreeTemplates();
        RunningAppTest::TearDown();
    }
    // Keeps the catalogue's order, which lets the caller tell the two languages apart by position.
    // The blocks still belong to the catalogue and must not be used after it is freed.
    static QList<const TQsmrBlock*> Templates(const QString& library, const QString& cell) {
        QList<const TQsmrBlock*> found;
        for (const TQsmrBlock* block : *TQsmrBlocks::GetCatalogue())
            if (block->section == library && block->name == cell)
                found.append(block);
        return found;
    }
};

TEST_F(TechnologyTemplatesTest, EverySuitableCellOfALoadedLibraryGetsAVhdlAndAVerilogTemplate) {
    // The first pass, before the library is loaded, gives the count to compare with later.
    TQsmrBlocks();
    const int before = TQsmrBlocks::GetCatalogue()->size();
    Eval("load_library generic");
    TQsmrBlocks();
    struct Case {
        const char* cell;
        const char* group;
    } cases[] = {
        {"DFF", "SEQUENTIAL"},    {"DFFR", "SEQUENTIAL"},       {"LATCH", "LATCHES"},
        {"IOBUF", "TRISTATE IO"}, {"OBUFT", "TRISTATE IO"},     {"IBUF", "IO"},
        {"OBUF", "IO"},           {"MUX2", "MISC CELLS LIST1"}, {"TBUF", "MISC CELLS LIST1"},
    };
    for (const Case& c : cases) {
        const QList<const TQsmrBlock*> found = Templates("generic", c.cell);
        ASSERT_EQ(found.size(), 2) << c.cell;
        // Language 2 comes first and 3 second, matching the VHDL and Verilog bodies compared for
        // MUX2 below, and their command numbers are neighbours.
        EXPECT_EQ(found[0]->language, 2) << c.cell;
        EXPECT_EQ(found[1]->language, 3) << c.cell;
        EXPECT_EQ(found[0]->subsection, c.group) << c.cell;
        EXPECT_EQ(found[1]->subsection, c.group) << c.cell;
        EXPECT_EQ(found[1]->command, found[0]->command + 1) << c.cell;
    }
    for (const char* gate : {"NAND2", "AND2", "OR2", "XOR2", "NOR2", "XNOR2"})
        EXPECT_TRUE(Templates("generic", gate).isEmpty()) << gate << " is a plain gate";

    const QList<const TQsmrBlock*> mux = Templates("generic", "MUX2");
    EXPECT_EQ(mux[0]->body, Golden("mux2_template.vhd"));
    EXPECT_EQ(mux[1]->body, Golden("mux2_template.v"));
    // One output and three inputs make four port variables after the instance name. The last
    // prompt belongs to __input3, the port cnt.
    EXPECT_EQ(mux[0]->variableNames,
              QStringList({"__instance", "__output1", "__input1", "__input2", "__input3"}));
    EXPECT_EQ(mux[0]->variablePrompts.last(), "enter the $cnt input signal name");

    const int after = TQsmrBlocks::GetCatalogue()->size();
    EXPECT_GT(after, before);
    TQsmrBlocks();
    EXPECT_EQ(TQsmrBlocks::GetCatalogue()->size(), after) << "a library is added once per run";
}

} // namespace
