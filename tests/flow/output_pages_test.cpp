// The Output tab in a started Halvaro: the output file and its format, the
// writers' settings, the Write button on a synthesised design, and the
// command lists of an ASIC flow.

#include "app/gui_util/tcleval.h"
#include "app/mainwin/THVRMainWin.h"
#include "flow/bar/TGrade3FlowBar.h"
#include "flow/base/FlowIds.h"
#include "flow/pages/TActiveReview.h"
#include "flow/pages/TEDIFOut.h"
#include "flow/pages/TG3Write.h"
#include "flow_test_helpers.h"
#include "options/TDeviceOptions.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TGlobalConOptions.h"
#include "options/TOptions.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// The tests change settings through the option objects or through the controls of `write`, then
// look at the other side: the controls, the settings, the transcript or the file on disk. The page
// belongs to the flow bar; the fixture just keeps a pointer to it.
class OutputPagesTest : public Grade3FlowTest {
protected:
    void SetUp() override {
        Grade3FlowTest::SetUp();
        // An ASSERT that fails inside the base SetUp returns from that function alone. Without
        // this check the next line would go on to use a bar that may not be there.
        ASSERT_FALSE(HasFatalFailure());
        write = bar->GetOutputFilesPage();
        ASSERT_NE(write, nullptr);
        // Tests start without an output path. The refusal test depends on this; tests that need a
        // particular path set it themselves.
        Lists().SetOutputFile(QString(), true);
    }
    // The clock the user gives in Quick Setup, in MHz.
    void GiveClock(const char* frequency) {
        // The delays are worked out from the frequency by UpdateClockValues, so it comes after the
        // value is set. At 50 MHz the period is 1000 / 50 = 20 ns, the number the ASIC tests look
        // for in "set register2register 20".
        TGlobalConOptions& constraints = Options().GetGlobalConOptions();
        constraints.m_clockFreq.SetValue(QLatin1String(frequency));
        constraints.m_whichGroup = 0;
        constraints.UpdateClockValues();
    }
    // The Output Files page as the user sees it in the advanced tabs.
    void ShowOutputFiles() {
        // Tests that switch to the advanced tabs here go back with ShowMode(false) as their last
        // step.
        bar->ShowMode(true);
        write->ActivatePage();
    }
    QAbstractButton* Radio(const char* text) {
        // Compares the whole label, case included, over all buttons below the page. The result is
        // null when no label matches, and callers use it directly, so the text must be the one the
        // page shows.
        for (QAbstractButton* button : write->findChildren<QAbstractButton*>())
            if (button->text() == QLatin1String(text))
                return button;
        return nullptr;
    }

    TG3Write* write = nullptr;
};

} // namespace

TEST_F(OutputPagesTest, OutputTabHoldsTheFilesPageAndTheFourWriters) {
    bar->ShowMode(true);
    const QStringList tabs = OuterTabLabels(*bar);
    ASSERT_TRUE(tabs.contains(QStringLiteral("Output")));
    EXPECT_EQ(tabs.indexOf(QStringLiteral("Output")), tabs.indexOf(QStringLiteral("Report")) + 1);
    // The pages are looked up with a small "output" here and a capital "Output" below: the case of
    // the tab name must not matter to FindPage.
    for (const char* page :
         {"Output Files", "EDIF Out Options", "SDF Out Options", "Verilog Out Options", "VHDL Out Options"})
        EXPECT_NE(bar->FindPage(QStringLiteral("output - ") + QLatin1String(page)), nullptr) << page;
    EXPECT_EQ(bar->FindPage(QStringLiteral("Output - Output Files")), write);
    EXPECT_EQ(write->GetButton(flow_id::kRunPage)->text(), QStringLiteral("Write"));
    bar->ShowMode(false);
}

TEST_F(OutputPagesTest, FolderAndNameMakeTheOutputPath) {
    struct Case {
        const char* directory;
        const char* name;
        const char* path;
    };
    // A slash is put between folder and name when the folder does not already end in a separator,
    // and a backslash counts as one: "out" gives "out/top.v", while "c:\out\" keeps its own
    // ending. An empty name gives an empty path even when a folder is set.
    for (const Case& c :
         {Case{"", "top.v", "top.v"}, Case{"out", "top.v", "out/top.v"}, Case{"out/", "top.v", "out/top.v"},
          Case{"c:\\out\\", "top.v", "c:\\out\\top.v"}, Case{"/", "top.v", "/top.v"}, Case{"out", "", ""}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(TG3Write::ComposePath(QLatin1String(c.directory), QLatin1String(c.name)),
                  QLatin1String(c.path));
    }
    // A file in the root folder keeps its folder when the page reads it back.
    Lists().SetOutputFile(QStringLiteral("/top.v"), true);
    // With false the data goes from the settings to the controls. The path is split into folder
    // and name and joined again, so a root folder stripped of its slash would come back as
    // "top.v".
    write->UpdateData(false);
    EXPECT_EQ(write->GetComposedPath(), QStringLiteral("/top.v"));
}

TEST_F(OutputPagesTest, WithoutAnOutputFileNothingRunsOrWrites) {
    ShowOutputFiles();
    EXPECT_FALSE(write->IsReadyToRun());
    EXPECT_FALSE(write->CanRunPage());
    EXPECT_FALSE(bar->CanRunFlow()) << "Run Flow is not offered";
    write->UpdateFlowButtons();
    EXPECT_FALSE(write->GetButton(flow_id::kRunPage)->isEnabled());
    // Running the page by its name goes past the disabled button, so the refusal has to come from
    // the page itself. The expected answer for this refused run is 1.
    EXPECT_EQ(bar->ExecutePage(QStringLiteral("Output - Output Files"), false, false, false), 1);
    // Commands sent to the engine stand in the transcript behind "->", so the anchored pattern
    // finds commands and not messages that mention writing.
    EXPECT_TRUE(TranscriptLines().filter(QRegularExpression(QStringLiteral("^->write"))).isEmpty());
    bar->ShowMode(false);
}

TEST_F(OutputPagesTest, XnfIsOfferedForXilinxOnly) {
    // The format is set before the page is activated, so that the page finds XNF in the settings
    // when it loads its controls.
    Lists().m_outputFormat = TFileLists::kOutputXnf;
    ChooseTechnology("Xilinx", "7 Series");
    ShowOutputFiles();
    EXPECT_TRUE(Radio("XNF")->isEnabled());
    EXPECT_TRUE(Radio("XNF")->isChecked());

    ChooseTechnology("Lattice", "iCE40");
    // The page is already in front, so its activation is called directly to make it look at the
    // new technology. The XNF choice then falls back to automatic, in the setting as well as in
    // the radio button.
    write->OnSetActive();
    EXPECT_FALSE(Radio("XNF")->isEnabled());
    EXPECT_EQ(Lists().m_outputFormat.GetValue(), TFileLists::kOutputAutomatic);
    EXPECT_TRUE(Radio("Auto")->isChecked());
    bar->ShowMode(false);
}

TEST_F(OutputPagesTest, AFormatGivesTheOutputItsExtension) {
    ChooseTechnology("Lattice", "iCE40");
    AddDemoFile("demo_top.v");
    ShowOutputFiles();
    for (const auto& [format, extension] : {std::pair{"Verilog", ".v"}, std::pair{"VHDL", ".vhd"},
                                            std::pair{"EDIF", ".edf"}, std::pair{"SDF", ".sdf"}}) {
        SCOPED_TRACE(format);
        // The click alone must change the setting and the edit field together, with no Apply
        // between. The test types no path, so the name whose ending is checked comes from the
        // program.
        Radio(format)->click();
        EXPECT_TRUE(Options().GetOutputFile().endsWith(QLatin1String(extension)))
            << Options().GetOutputFile().toStdString();
        EXPECT_EQ(write->GetFileEdit()->text(), Options().GetOutputFile());
        EXPECT_TRUE(write->IsPageModified());
    }
    bar->ShowMode(false);
}

// Another page, a project or the engine may change the settings: the page
// shows them and does not write its old controls back.
TEST_F(OutputPagesTest, ARefreshShowsTheSettingsAndKeepsThem) {
    ShowOutputFiles();
    // These values go in behind the page while its controls still show the old ones. A refresh
    // that saved the controls before loading would overwrite them, which is why the settings are
    // checked as well as the controls.
    Lists().m_outputFormat = TFileLists::kOutputEdif;
    Lists().m_writeTopOnly = true;
    Lists().SetOutputFile(QStringLiteral("/tmp/elsewhere.edf"), true);
    bar->RefreshAllPages();
    EXPECT_EQ(Lists().m_outputFormat.GetValue(), TFileLists::kOutputEdif);
    EXPECT_TRUE(Lists().m_writeTopOnly.GetBool());
    EXPECT_TRUE(Radio("EDIF")->isChecked());
    EXPECT_EQ(write->GetFileEdit()->text(), QStringLiteral("/tmp/elsewhere.edf"));
    bar->ShowMode(false);
}

TEST_F(OutputPagesTest, TypingAnInputFileAsOutputIsRefused) {
    ChooseTechnology("Lattice", "iCE40");
    AddDemoFile("demo_top.v");
    ShowOutputFiles();
    const QString before = Options().GetOutputFile();
    QLineEdit* edit = write->GetFileEdit();
    const QString input = Lists().GetInputFiles().first().GetPath();
    edit->setText(input);
    // QLineEdit sends textEdited for typing but not for setText, so the test sends it by hand. The
    // editingFinished signal then stands for leaving the field.
    emit edit->textEdited(input);
    emit edit->editingFinished();
    EXPECT_NE(Options().GetOutputFile(), input);
    // The whole list is compared: one message and no second one, even though two signals were
    // sent.
    EXPECT_EQ(reporter->Texts(),
              QStringList{QStringLiteral("Can not set output file to an input file: demo_top.v")});
    // An output name was already in place before the input file was typed over it.
    EXPECT_FALSE(before.isEmpty());
    bar->ShowMode(false);
}

TEST_F(OutputPagesTest, AWriterPageAppliesItsSettingsToTheEngine) {
    bar->ShowMode(true);
    TEDIFOut* edif = bar->GetEdifOutPage();
    edif->ActivatePage();
    auto* ground = qobject_cast<QLineEdit*>(edif->GetControl(11074));
    ASSERT_NE(ground, nullptr);
    ground->setText(QStringLiteral("MY_GND"));
    emit ground->textEdited(ground->text());
    // Typing just marks the page as modified; the value reaches the engine with Apply, which also
    // clears the mark. The Tcl variable is read back to prove the transfer.
    EXPECT_TRUE(edif->IsPageModified());
    QPushButton* apply = edif->GetButton(flow_id::kApply);
    ASSERT_NE(apply, nullptr);
    ASSERT_TRUE(apply->isEnabled());
    apply->click();
    EXPECT_EQ(Eval(QStringLiteral("set edifout_ground_net_name")), QStringLiteral("MY_GND"));
    EXPECT_FALSE(edif->IsPageModified());
    bar->ShowMode(false);
}

// Synthesis for iCE40 from Quick Setup, then the Write button of the Output
// tab writes the netlist in each chosen format.
TEST_F(OutputPagesTest, WriteButtonWritesTheIce40NetlistInTheChosenFormat) {
    ChooseTechnology("Lattice", "iCE40");
    for (const char* file : {"traffic.vhd", "blink.vhd", "fifo.v", "demo_top.v"})
        AddDemoFile(file);
    TActiveReview* quick = bar->GetQuickSetupPage();
    quick->OnSetActive();
    // The path is set after the page was activated, so it has to be loaded into the controls with
    // UpdateData(false). The buttons are refreshed last, because click() does nothing on a
    // disabled button. The blank in the name has to survive the command line.
    Options().SetOutputFile(QDir::current().absoluteFilePath(QStringLiteral("first pass.edf")), true);
    quick->UpdateData(false);
    quick->UpdateFlowButtons();
    quick->GetButton(flow_id::kRunFlow)->click();
    // The transcript is read straight after the click, so the run must be over when click()
    // returns. The Write button below needs its synthesised design.
    ASSERT_TRUE(TranscriptLines().contains(QStringLiteral("Info: Finished Synthesis run")))
        << TranscriptLines().join('\n').toStdString();

    ShowOutputFiles();
    struct Case {
        const char* format;
        const char* file;
        const char* word;
        const char* contents;
    };
    // SB_LUT4 is the lookup table cell of the iCE40, so finding it shows a netlist mapped to the
    // device and not the source written back.
    for (const Case& c : {Case{"Verilog", "out [v]/top.v", "-format Verilog ", "SB_LUT4"},
                          Case{"VHDL", "out [v]/top.vhd", "-format VHDL ", "SB_LUT4"},
                          Case{"EDIF", "out [v]/top.edf", "-format EDIF ", "SB_LUT4"}}) {
        SCOPED_TRACE(c.format);
        // In Tcl, [v] inside double quotes would be run as a command, so this folder name shows
        // that the path arrives literally. mkpath also succeeds when the folder exists, as it does
        // from the second pass on.
        ASSERT_TRUE(QDir::current().mkpath(QStringLiteral("out [v]")));
        // The format comes before the path: choosing a format changes the extension of the output
        // file, and would alter a path typed earlier.
        Radio(c.format)->click();
        const QString path = QDir::current().absoluteFilePath(QLatin1String(c.file));
        QLineEdit* edit = write->GetFileEdit();
        edit->setText(path);
        emit edit->textEdited(path);
        emit edit->editingFinished();
        ASSERT_EQ(Options().GetOutputFile(), path);
        write->UpdateFlowButtons();
        QPushButton* button = write->GetButton(flow_id::kRunPage);
        ASSERT_TRUE(button->isEnabled());
        button->click();
        // The transcript keeps the lines of earlier passes, so the last match is the one of this
        // pass. Both write and auto_write are accepted, and "write " is found in either.
        const QStringList lines =
            TranscriptLines().filter(QRegularExpression(QStringLiteral("^->(auto_)?write ")));
        ASSERT_FALSE(lines.isEmpty()) << TranscriptLines().join('\n').toStdString();
        EXPECT_TRUE(lines.last().contains(QStringLiteral("write ") + QLatin1String(c.word)))
            << lines.last().toStdString();
        QFile netlist(path);
        ASSERT_TRUE(netlist.open(QIODevice::ReadOnly)) << TranscriptLines().join('\n').toStdString();
        EXPECT_TRUE(netlist.readAll().contains(c.contents));
        EXPECT_EQ(GetMainWin()->GetBusyCount(), 0);
    }
    bar->ShowMode(false);
}

TEST_F(OutputPagesTest, AnAsicReadWithoutGlobalConstraintsSaysSoAndRunsNothing) {
    ChooseTechnology("Generic", "Gate Library");
    ASSERT_TRUE(bar->IsAsicTarget());
    AddDemoFile("fifo.v");
    // Leaves the design without a clock frequency or path delays, the state in which both the
    // command list and the read itself must refuse.
    Options().GetGlobalConOptions().SetDefaults(false);
    QStringList list;
    EXPECT_FALSE(bar->GetInputCommands(list));
    EXPECT_FALSE(bar->Read(true, false));
    const QStringList lines = TranscriptLines();
    // Filters commands first and "read" second, since the expected error message contains the word
    // "read" too.
    EXPECT_TRUE(
        lines.filter(QRegularExpression(QStringLiteral("^->"))).filter(QStringLiteral("read")).isEmpty())
        << lines.join('\n').toStdString();
    EXPECT_TRUE(
        lines.contains(QStringLiteral("Error: An ASIC design is read with its global constraints: give "
                                      "the clock frequency or the path delays first.")))
        << lines.join('\n').toStdString();
    // A refused read must also give back the busy state it may have taken.
    EXPECT_EQ(GetMainWin()->GetBusyCount(), 0);
}

TEST_F(OutputPagesTest, AsicCommandListsInTheirOrder) {
    ChooseTechnology("Generic", "Gate Library");
    AddDemoFile("fifo.v");
    GiveClock("50");
    Lists().SetOutputFile(QDir::current().absoluteFilePath(QStringLiteral("asic out.v")), true);
    Lists().m_outputFormat = TFileLists::kOutputVerilog;
    // With preprocessing off the last line is a plain write; switched on, the builder would begin
    // it with auto_write.
    Lists().m_preProcess = false;

    QStringList input;
    ASSERT_TRUE(bar->GetInputCommands(input));
    // Stops here if the list is too short for the indexing below.
    ASSERT_GE(input.size(), 3) << input.join('\n').toStdString();
    EXPECT_EQ(input.first(), QStringLiteral("load_library generic"));
    EXPECT_TRUE(input[1].startsWith(QStringLiteral("read "))) << input[1].toStdString();
    EXPECT_TRUE(input[1].endsWith(QStringLiteral("fifo.v }"))) << input[1].toStdString();
    EXPECT_FALSE(input.filter(QStringLiteral("set register2register 20")).isEmpty())
        << input.join('\n').toStdString();

    QStringList run;
    // The list holds the reports and ends with the write line, whose success is the return value.
    // The area report opens it and the delay report stands in between.
    EXPECT_TRUE(bar->GetReportCommands(run)) << "the write line's answer";
    ASSERT_FALSE(run.isEmpty());
    EXPECT_TRUE(run.first().startsWith(QStringLiteral("report_area "))) << run.join('\n').toStdString();
    EXPECT_FALSE(run.filter(QRegularExpression(QStringLiteral("^report_delay "))).isEmpty());
    EXPECT_EQ(run.last(), QStringLiteral("write -format Verilog \"%1\"")
                              .arg(QDir::current().absoluteFilePath(QStringLiteral("asic out.v"))));
}

// An ASIC run from Quick Setup: the read, optimize, report and write lists
// run through the engine in their order.
TEST_F(OutputPagesTest, AnAsicRunReadsOptimizesReportsAndWrites) {
    ChooseTechnology("Generic", "Gate Library");
    AddDemoFile("fifo.v");
    GiveClock("50");
    const QString netlist = QDir::current().absoluteFilePath(QStringLiteral("asic.v"));
    // File and format are set before the page is activated, so that it picks them up and offers
    // Run Flow.
    Lists().SetOutputFile(netlist, true);
    Lists().m_outputFormat = TFileLists::kOutputVerilog;
    TActiveReview* quick = bar->GetQuickSetupPage();
    quick->OnSetActive();
    quick->UpdateFlowButtons();
    ASSERT_TRUE(quick->GetButton(flow_id::kRunFlow)->isEnabled());
    quick->GetButton(flow_id::kRunFlow)->click();

    const QStringList lines = TranscriptLines();
    qsizetype at = 0;
    // The page sends the clock's delays before the read; the read finds them in the engine.
    EXPECT_FALSE(lines.filter(QStringLiteral("->set register2register 20")).isEmpty());
    for (const char* wanted :
         {"->load_library generic", "->read .*fifo\\.v }", "Info: Finished reading design", "->pd",
          "->optimize \\.work\\.fifo\\.rtl .*", "->report_area .*", "->report_delay .*",
          "->(auto_)?write -format Verilog .*asic\\.v", "Info: Finished Synthesis run"}) {
        // The search starts at the previous hit, so the lines must come in this order, with others
        // allowed between them. A pattern has to match a whole line, which is why some end in ".*"
        // and "->pd" does not match a longer command.
        const qsizetype found = lines.indexOf(QRegularExpression(QLatin1String(wanted)), at);
        ASSERT_GE(found, 0) << wanted << "\n" << lines.join('\n').toStdString();
        at = found;
    }
    QFile file(netlist);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("module"));
    EXPECT_EQ(GetMainWin()->GetBusyCount(), 0);
}
