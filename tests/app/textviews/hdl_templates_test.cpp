/*
 * Checks how template files are parsed into a shared catalogue, how menus are built from it, and
 * how template texts and group names are made for library cells. Constructing a TQsmrBlocks reads
 * the file from the current data folder if nothing has been loaded yet, and later instances share
 * that result until FreeTemplates drops it. Messages printed while reading go to a captured
 * transcript, which the tests compare word for word. The cell tests use static functions and need
 * no file.
 */
#include "app/textviews/TQsmrBlocks.h"
#include "common/menu_outline.h"
#include "common/transcript_capture.h"
#include "engine/api/zorovure.h"
#include "text_test_support.h"

#include <QMenu>

namespace {

const QString kTemplateFixtures = QStringLiteral(HALVARO_TEST_DATA_DIR "/textviews/fixtures/templates/");

// Returns a reference to the shared transcript, so clearing it here also removes what earlier
// loads printed.
QString& Printed() {
    return halvaro_test::CapturedTranscript();
}

// Templates read from one fixture folder, with the transcript's messages
// captured.
class HdlTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override { util_set_IO_handler(&halvaro_test::CaptureTranscript); }
    // Both the message handler and the catalogue outlive the fixture, so they are put back here to
    // keep one test's templates and capture out of the next.
    void TearDown() override {
        vorta_reset_IO_handler();
        FreeTemplates();
    }
    // The order matters: the old catalogue must go first, because a construction reads nothing
    // while one is loaded. The transcript is cleared just before the temporary object is built, so
    // it holds the messages of this load alone.
    void Load(const char* fixture) {
        FreeTemplates();
        TQsmrBlocks::SetDataFolder(kTemplateFixtures + QLatin1String(fixture) + u'/');
        Printed().clear();
        TQsmrBlocks();
    }
    // A failed load leaves a null catalogue, which is turned into an empty list here.
    static QStringList Names() {
        QStringList names;
        if (const QList<TQsmrBlock*>* catalogue = TQsmrBlocks::GetCatalogue())
            for (const TQsmrBlock* block : *catalogue)
                names << block->name;
        return names;
    }
    // Unlike Names, this needs a loaded catalogue. The first exact match wins, and an unknown name
    // gives null, which the callers dereference without a check.
    static const TQsmrBlock* Find(const QString& name) {
        for (const TQsmrBlock* block : *TQsmrBlocks::GetCatalogue())
            if (block->name == name)
                return block;
        return nullptr;
    }
    static QString Path(const char* fixture) { return kTemplateFixtures + QLatin1String(fixture) + "/qsmrblks.ini"; }
};

TEST_F(HdlTemplatesTest, TheLastTemplateNeedsAClosingNameLine) {
    Load("lost_last");
    EXPECT_EQ(Names(), QStringList({"First"})) << "the body that runs to the end of the file is lost";
    // The closing name line ends the body of Last without adding a template of its own, so two
    // names come out and not three.
    Load("kept_last");
    EXPECT_EQ(Names(), QStringList({"First", "Last"}));
    EXPECT_EQ(Find("Last")->body, "last body\n");
    EXPECT_EQ(Printed(), "Info: Loading Quasmir Blocks file: " + Path("kept_last") + "\n");
}

TEST_F(HdlTemplatesTest, RecordsFollowTheLineFormat) {
    Load("format");
    // The catalogue is not sorted by section: In Beta stands before In Alpha here, while the menus
    // put Alpha first.
    EXPECT_EQ(Names(), QStringList({"Loose", "In Beta", "In Alpha Sub", "In Alpha", "In Gamma",
                                    "Lower Verilog", "Bad Type"}));
    const TQsmrBlock* loose = Find("Loose");
    // Type 2 is VHDL and 3 is Verilog, as the menu titles in the menu test show.
    EXPECT_EQ(loose->language, 2) << "the type is read without case";
    EXPECT_EQ(loose->section, "NOSEC");
    EXPECT_EQ(loose->subsection, "NOSUBSEC") << "the line in its place is read as the variables line";
    EXPECT_EQ(loose->variableNames, QStringList({"clk", "width"}));
    EXPECT_EQ(loose->variableDescriptions, QStringList({"The clock", "width"}));
    EXPECT_EQ(loose->variablePrompts, QStringList({"The clock", "width"}));
    EXPECT_EQ(loose->body, "  indented line\n\n# a hash line in the body\n")
        << "body lines keep their blanks, blank lines and # lines";
    EXPECT_EQ(Find("In Alpha Sub")->subsection, "Sub");
    EXPECT_EQ(Find("In Alpha Sub")->variablePrompts, QStringList({"p"}));
    EXPECT_EQ(Find("Lower Verilog")->language, 3);
    // A template of unknown type is reported but stays in the catalogue with language 0, which
    // keeps it out of both the VHDL and the Verilog menus.
    EXPECT_EQ(Find("Bad Type")->language, 0);
    EXPECT_EQ(Printed(), "Info: Loading Quasmir Blocks file: " + Path("format") + "\n" +
                             "Error reading Quasmir Blocks Initialization file: " + Path("format") +
                             " at line 46\n" + "Error:\tAt or about: QUASMIR_BLOCKS_TYPE: SYSTEMC\n");

    // Command numbers run on across loads, so the first one depends on which tests ran before. The
    // checks therefore use offsets from it.
    const int first = TQsmrBlocks::GetCatalogue()->first()->command;
    // The text handed out is the body plus one more newline, so a body ending in a line break is
    // followed by a blank line.
    EXPECT_EQ(TQsmrBlocks().GetTemplateText(first), "  indented line\n\n# a hash line in the body\n\n");
    EXPECT_EQ(TQsmrBlocks().GetTemplateText(first + 100), "");
    EXPECT_EQ(Find("Bad Type")->command, first + 6) << "numbers follow the catalogue";
    Printed().clear();
    TQsmrBlocks again;
    EXPECT_EQ(Printed(), "") << "a second construction reads nothing again";
    Load("format");
    // The first load used first to first + 6 for its seven templates. Starting above that means a
    // command number kept from before the reload cannot pick a new template by mistake.
    EXPECT_GT(TQsmrBlocks::GetCatalogue()->first()->command, first + 6)
        << "numbers keep counting after a reload";
}

TEST_F(HdlTemplatesTest, AMissingVariablesLineEndsTheFileKeepingWhatWasRead) {
    Load("stops");
    // Here the error stops the reading, whereas the unknown type in the format fixture costs no
    // template.
    EXPECT_EQ(Names(), QStringList({"Kept"}));
    EXPECT_EQ(Printed(), "Info: Loading Quasmir Blocks file: " + Path("stops") + "\n" +
                             "Error reading Quasmir Blocks Initialization file: " + Path("stops") +
                             " at line 10\n" + "Error:\tAt or about: QUASMIR_BLOCKS_STRUCTURE:\n");
}

TEST_F(HdlTemplatesTest, AMissingFileIsReportedOnceAndGivesNoMenus) {
    Load("none");
    EXPECT_TRUE(Printed().startsWith("Error: Cannot open quasmir blocks file. ")) << Printed().toStdString();
    EXPECT_EQ(Printed().count('\n'), 1);
    EXPECT_EQ(TQsmrBlocks::GetCatalogue(), nullptr);
    Printed().clear();
    TQsmrBlocks again;
    EXPECT_EQ(Printed(), "") << "the failure is not printed again";
    QMenu menu;
    // Without a catalogue the call returns false and adds nothing, not even the separator that
    // normally comes before the cascade.
    EXPECT_FALSE(again.AddTemplateMenus(&menu, 2, false));
    EXPECT_TRUE(menu.actions().isEmpty());
}

TEST_F(HdlTemplatesTest, MenusSortSectionsAndPutLooseTemplatesFirst) {
    Load("format");
    QMenu vhdl;
    ASSERT_TRUE(TQsmrBlocks().AddTemplateMenus(&vhdl, 2, false));
    EXPECT_EQ(MenuOutline(vhdl),
              QStringList({"----", "Insert &Template", "  Loose", "  Alpha", "    Sub", "      In Alpha Sub",
                           "    In Alpha", "  beta", "    In Beta", "  gamma", "    In Gamma"}));
    QMenu other;
    // 12 is neither of the two template languages, so no single cascade fits it.
    ASSERT_TRUE(TQsmrBlocks().AddTemplateMenus(&other, 12, false));
    EXPECT_EQ(MenuOutline(other),
              QStringList({"----", "Insert V&erilog Template", "  Lower Verilog", "----",
                           "Insert V&HDL Template", "  Loose", "  Alpha", "    Sub", "      In Alpha Sub",
                           "    In Alpha", "  beta", "    In Beta", "  gamma", "    In Gamma"}))
        << "another language gets both cascades, Verilog first";
}

TEST_F(HdlTemplatesTest, TheShippedFileReadsWithoutAnError) {
    FreeTemplates();
    TQsmrBlocks::SetDataFolder(QStringLiteral(HALVARO_INSTALL_ROOT "/data/"));
    Printed().clear();
    TQsmrBlocks blocks;
    EXPECT_FALSE(Printed().contains("Error")) << Printed().toStdString();
    QStringList vhdl;
    QStringList verilog;
    // Everything that is not 2 falls into the Verilog list. A template of unknown type would land
    // there too, but reading it would already have printed an error.
    for (const TQsmrBlock* block : *TQsmrBlocks::GetCatalogue())
        (block->language == 2 ? vhdl : verilog) << block->section + u'/' + block->name;
    // The ampersand is part of the stored name and marks the menu's shortcut letter, so lookups by
    // name must include it.
    EXPECT_TRUE(vhdl.contains("NOSEC/&Entity and Architecture"));
    EXPECT_TRUE(vhdl.contains("State Machines/&Two-Process State Machine"));
    EXPECT_TRUE(vhdl.contains("Testbench/&Testbench"));
    EXPECT_TRUE(verilog.contains("NOSEC/&Module"));
    EXPECT_TRUE(verilog.contains("State Machines/&State Machine"));
    EXPECT_TRUE(verilog.contains("Testbench/&Testbench"));
}

TEST(CellTemplates, TheTextsOfACellWithInputsAAndBAndOutputY) {
    TQsmrBlock vhdl;
    // The three lists are the INOUT, input and output pins, in that order. The port map puts
    // outputs first: its entries are 14, 13 and 13 characters long, which makes the 40 that still
    // fits on one line.
    EXPECT_EQ(
        TQsmrBlocks::BuildCellTemplateText(vhdl, "AO", {}, {"a", "b"}, {"y"}, true),
        "COMPONENT AO\n  PORT (\n    a,b : IN STD_LOGIC;\n    y : OUT STD_LOGIC\n  );\nEND COMPONENT;\n\n"
        "__instance: AO\nPORT MAP (\n   y => __output1,a => __input1,b => __input2\n)\n\n")
        << "the port map's lengths add up to 40: no wrap";
    // The block passed in is filled with the descriptions, in the order in which the placeholders
    // appear in the text: instance, output, then inputs.
    EXPECT_EQ(vhdl.variableDescriptions, QStringList({"The instance Name", "The output signal",
                                                      "The input signal", "The input signal"}));
    TQsmrBlock verilog;
    // Verilog connects the pins by position, so the pin names disappear and the order of the
    // placeholders carries the meaning.
    EXPECT_EQ(TQsmrBlocks::BuildCellTemplateText(verilog, "AO", {}, {"a", "b"}, {"y"}, false),
              "AO __instance( __output1,__input1,__input2 );\n\n");
    TQsmrBlock pad;
    EXPECT_EQ(
        TQsmrBlocks::BuildCellTemplateText(pad, "IOB", {"pad"}, {"d"}, {}, true),
        "COMPONENT IOB\n  PORT (\n    d : IN STD_LOGIC;\n    pad : INOUT STD_LOGIC\n  );\nEND COMPONENT;\n\n"
        "__instance: IOB\nPORT MAP (\n   d => __input1,pad => __inout1\n)\n\n")
        << "without outputs the list closes after the INOUT line";
}

TEST(CellTemplates, GroupsByKindAndMiscellaneousListsOfTen) {
    int group = 1;
    int count = 0;
    EXPECT_EQ(TQsmrBlocks::GetCellTemplateGroup("IOB", true, false, false, false, true, group, count),
              "TRISTATE IO");
    EXPECT_EQ(TQsmrBlocks::GetCellTemplateGroup("IB", true, false, false, false, false, group, count), "IO");
    EXPECT_EQ(TQsmrBlocks::GetCellTemplateGroup("FDP", false, true, false, false, false, group, count),
              "SEQUENTIAL IO");
    // With all flags false the cell's name decides the group, and the mixed case of Ram does not
    // prevent the match.
    EXPECT_EQ(TQsmrBlocks::GetCellTemplateGroup("Ram16x4", false, false, false, false, false, group, count),
              "RAMs");
    EXPECT_EQ(TQsmrBlocks::GetCellTemplateGroup("CY4", false, false, false, false, false, group, count),
              "CARRY CELLS");
    EXPECT_EQ(TQsmrBlocks::GetCellTemplateGroup("ROM8", false, false, false, false, false, group, count),
              "ROMs");
    QStringList lists;
    // The ten calls have identical arguments, so the change of list comes from group and count,
    // which the function updates. The six calls above must leave the count alone, or the first
    // list would be full before its ninth cell.
    for (int i = 0; i < 10; ++i)
        lists << TQsmrBlocks::GetCellTemplateGroup("INV", false, false, false, false, false, group, count);
    EXPECT_EQ(lists.count("MISC CELLS LIST1"), 9) << "the first list holds nine cells";
    EXPECT_EQ(lists.last(), "MISC CELLS LIST2") << "the tenth opens the second";
}

} // namespace
