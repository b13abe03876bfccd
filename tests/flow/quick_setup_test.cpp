// Quick Setup in a started Halvaro: a designer picks iCE40, adds the demo
// files and runs the whole flow from the one page.

#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/TRecordingFileChooser.h"
#include "app/gui_util/tcleval.h"
#include "app/mainwin/THVRMainWin.h"
#include "design/browser/TDBHierCtrl.h"
#include "flow/bar/TGrade3FlowBar.h"
#include "flow/base/FlowIds.h"
#include "flow/pages/TActiveReview.h"
#include "flow/pages/TDlgBAReport.h"
#include "flow/pages/TDlgPRLattice.h"
#include "flow/pages/TElaborate.h"
#include "flow/pages/TG3OptTiming.h"
#include "flow/pages/TG3Optimize.h"
#include "flow/pages/TOptOptions.h"
#include "flow/pages/TPreOptimize.h"
#include "flow/pages/TRepArea.h"
#include "flow_test_helpers.h"
#include "options/TDeviceOptions.h"
#include "options/TDeviceSettingsCtrl.h"
#include "options/TFileListBox.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TModGenOptions.h"
#include "options/TOptions.h"
#include "options/TPreOptOptions.h"
#include "options/TReportAreaOptions.h"
#include "options/TReportOptions.h"
#include "options/TRuntimeOptions.h"
#include "options/frame_fixture.h"
#include "widgets/T3DTabWnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidgetItemIterator>

namespace {

// The fixture caches the Quick Setup page of the started program, so each test works on the
// widgets the designer uses. Both `bar` and `page` belong to one run of the program; a test that
// closes and restarts it has to fetch both again before touching them.
class QuickSetupTest : public Grade3FlowTest {
protected:
    void SetUp() override {
        Grade3FlowTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this check
        // the next line would go on to use `bar` after a start that had failed.
        ASSERT_FALSE(HasFatalFailure());
        page = bar->GetQuickSetupPage();
        ASSERT_NE(page, nullptr);
    }

    void ChooseIce40() { ChooseTechnology("Lattice", "iCE40"); }
    // Two VHDL and two Verilog files, so a run covers both languages. The Elaborate test relies on
    // this mix when it expects units such as traffic:vhdl and fifo:verilog.
    void AddDemoFiles() {
        for (const char* file : {"traffic.vhd", "blink.vhd", "fifo.v", "demo_top.v"})
            AddDemoFile(file);
    }
    // Presses Run Flow as the user does.
    void PressRunFlow() {
        QPushButton* runFlow = page->GetButton(flow_id::kRunFlow);
        ASSERT_NE(runFlow, nullptr);
        // The button state is brought up to date first, because click() on a disabled Qt button
        // does nothing and a run that didn't happen would then show up only as missing transcript
        // lines. The ASSERTs here end this helper, not the calling test, so callers check the
        // transcript themselves.
        page->UpdateFlowButtons();
        ASSERT_TRUE(runFlow->isEnabled());
        runFlow->click();
    }

    TActiveReview* page = nullptr;
};

} // namespace

TEST_F(QuickSetupTest, ThePageIsReadyAfterStart) {
    EXPECT_TRUE(page->isEnabled()) << "the bar follows the end of start-up";
    EXPECT_EQ(bar->GetActivePage(), page);
    EXPECT_NE(page->GetButton(flow_id::kRunFlow), nullptr);
}

// Started with the advanced tabs, the bar's switch to Quick Setup puts the
// page's controls below its help text as that text wraps on this page.
TEST_F(QuickSetupTest, AfterAStartWithTheAdvancedTabsTheHelpTextStaysAboveTheControls) {
    // The mode is stored in the options before the program closes, and the next start opens in it.
    // The ShowsAdvancedTabs check below confirms that the restart really began there.
    Options().SetAdvancedFlow(true);
    Close();
    ASSERT_NE(Start(), nullptr);
    // The bar and page taken in SetUp went with the closed window, so `bar` is fetched again here
    // and `page` after the switch.
    bar = dynamic_cast<TGrade3FlowBar*>(GetMainWin()->GetFlowBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->ShowsAdvancedTabs());
    // The long help text is turned on while the advanced tabs are still showing, so the switch
    // itself has to place the controls for the text's wrapped height on Quick Setup.
    bar->SetExtendedHelpText(true);
    bar->ShowMode(false);
    page = bar->GetQuickSetupPage();
    ASSERT_EQ(bar->GetActivePage(), page);
    const QLabel* help = bar->GetHelpTextControl();
    ASSERT_FALSE(help->isHidden());
    // The controls begin five pixels under the label: a help text 40 pixels high gives an offset
    // of 45.
    EXPECT_EQ(page->GetHelpOffset(), help->height() + 5);
    EXPECT_GT(page->GetFileList()->mapTo(page, QPoint(0, 0)).y(), help->geometry().bottom());
}

// The button beside "Working Directory:" picks the engine's folder through
// the frame; the row shows the folder the engine took.
TEST_F(QuickSetupTest, TheWorkingDirectoryButtonChangesTheEnginesFolder) {
    // The name holds a space, brackets and a dollar sign, all of which Tcl treats specially. The
    // folder is reached only if the path gets to the engine as one literal word.
    const QString chosen = QDir::current().absoluteFilePath(QStringLiteral("a [b] $c/chosen_folder"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    TRecordingFileChooser chooser;
    // The answer must be waiting before the click, because click() runs the button's handler
    // before it returns.
    chooser.QueueAnswer({chosen});
    static_cast<QAbstractButton*>(page->GetControl(flow_id::kWorkingDirectory))->click();
    // This reads the working directory of the process itself, so it proves the folder really
    // changed and not just the label. The label shortens the path to its last folder.
    EXPECT_EQ(QDir::currentPath(), chosen);
    EXPECT_EQ(static_cast<QLabel*>(page->GetControl(1120))->text(),
              QStringLiteral("Working Directory: [ .../chosen_folder ]"));
}

TEST_F(QuickSetupTest, RunFlowSynthesisesTheDemoDesignForIce40) {
    ChooseIce40();
    AddDemoFiles();
    page->OnSetActive();
    EXPECT_FALSE(page->GetPartCombo()->currentText().isEmpty()) << "the package follows the technology";
    const QString netlist = QDir::current().absoluteFilePath(QStringLiteral("demo_top.edf"));
    Options().SetOutputFile(netlist, true);
    // UpdateData(false) carries the options into the page's controls. It follows SetOutputFile so
    // that the page shows the new name before Run Flow is pressed.
    page->UpdateData(false);

    PressRunFlow();

    const QStringList lines = TranscriptLines();
    // Commands are echoed with the prompt.
    const QStringList wanted{QStringLiteral("->_gc_read_init"),
                             QStringLiteral("->_gc_run_init"),
                             QStringLiteral("->set target ice40"),
                             QStringLiteral("->_gc_read"),
                             QStringLiteral("Info: Finished reading design"),
                             QStringLiteral("->_gc_run"),
                             QStringLiteral("Info: Finished Synthesis run")};
    // The wanted lines must appear in this order, with others allowed between them. Each search
    // starts where the last one matched: if "->_gc_read_init" is found at 12, "->_gc_run_init" is
    // looked for from 12 on. indexOf compares whole lines, so "->_gc_read" does not match
    // "->_gc_read_init", and a missing line gives -1 and stops the test.
    qsizetype at = 0;
    for (const QString& line : wanted) {
        at = lines.indexOf(line, at);
        ASSERT_GE(at, 0) << line.toStdString() << "\n" << lines.join('\n').toStdString();
    }
    QFile file(Options().GetOutputFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << Options().GetOutputFile().toStdString();
    // SB_LUT4 is the iCE40 look-up table cell, so finding it shows that the netlist was mapped to
    // the chosen technology and not just written out.
    EXPECT_TRUE(file.readAll().contains("SB_LUT4"));
    // The count is back at zero only if every busy state entered during the run was also left. The
    // tests of failing runs check the same, since an early exit could skip the leaving.
    EXPECT_EQ(GetMainWin()->GetBusyCount(), 0);
    EXPECT_TRUE(page->isEnabled());
}

TEST_F(QuickSetupTest, AnHdlErrorStopsTheReadWithFileAndLine) {
    ChooseIce40();
    const QString source = WriteBrokenVerilog();
    ASSERT_TRUE(
        Options().GetFileOptions().GetFileLists().AddInputFile(source, QStringLiteral("work"), false));
    page->OnSetActive();
    PressRunFlow();

    const QStringList lines = TranscriptLines();
    // contains() compares whole lines, which suits these fixed messages. The error line begins
    // with a path that differs from run to run, so it is found with filter(), which matches part
    // of a line.
    EXPECT_FALSE(lines.contains(QStringLiteral("Info: Finished reading design")));
    EXPECT_FALSE(lines.contains(QStringLiteral("Info: Finished Synthesis run")));
    EXPECT_FALSE(lines.filter(QStringLiteral("broken.v\", line 2: Error:")).isEmpty())
        << lines.join('\n').toStdString();
    EXPECT_EQ(GetMainWin()->GetBusyCount(), 0);
    EXPECT_TRUE(page->isEnabled());
    EXPECT_TRUE(page->GetButton(flow_id::kRunFlow)->isEnabled()) << "the user can run again";
}

TEST_F(QuickSetupTest, IntegratedPlaceAndRouteWritesTheBitstream) {
    ChooseIce40();
    AddDemoFiles();
    page->OnSetActive();
    Options().SetOutputFile(QDir::current().absoluteFilePath(QStringLiteral("routed.edf")), true);
    page->UpdateData(false);
    // The check box is looked up by its visible text, so a change of that label must be made here
    // too. The pointer stays null when no box matches, and the ASSERT below stops the test before
    // it is used.
    QCheckBox* pnr = nullptr;
    for (QCheckBox* check : page->findChildren<QCheckBox*>())
        if (check->text() == QStringLiteral("Run Integrated Place and Route"))
            pnr = check;
    ASSERT_NE(pnr, nullptr);
    ASSERT_TRUE(pnr->isEnabled()) << "iCE40 has a place-and-route group";
    // click() toggles the box, so it turns place and route on only if the box starts off. The
    // check for exactly one place_and_route line would fail otherwise.
    pnr->click();
    PressRunFlow();

    const QStringList lines = TranscriptLines();
    // The pattern is anchored to the echo prompt, so only commands that were sent are counted, not
    // messages that happen to mention place_and_route.
    const QStringList placeAndRoute = lines.filter(QRegularExpression(QStringLiteral("^->place_and_route ")));
    ASSERT_EQ(placeAndRoute.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(placeAndRoute.first().contains(QStringLiteral("routed.edf -target ice40")))
        << placeAndRoute.first().toStdString();
    // The bitstream takes its base name from the output file, routed.edf giving routed.bin, and is
    // looked for in the current folder.
    EXPECT_TRUE(QFile::exists(QStringLiteral("routed.bin"))) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Info: Finished Synthesis run")));
    EXPECT_EQ(GetMainWin()->GetBusyCount(), 0);
}

TEST_F(QuickSetupTest, ReportAreaRunsOnTheSynthesisedDesignAndKeepsAFileTheUserKeeps) {
    // This local name hides the fixture's `page`, which is why the widget is reached through
    // `this->page` further down.
    const QString page = QStringLiteral("Report - Report Area");
    // ExecutePage returns 1 when the page did not run and 0 when it did. Before a read the refusal
    // goes to the transcript, not to a message box, which is why the list of reported texts at the
    // end of this test holds just the overwrite question.
    EXPECT_EQ(bar->ExecutePage(page, false, false, false), 1) << "nothing to report before a read";
    EXPECT_TRUE(TranscriptLines().contains(
        QStringLiteral("Error: Page \"Report - Report Area\" could not be Executed at this time.")));

    ChooseIce40();
    AddDemoFiles();
    this->page->OnSetActive();
    PressRunFlow();
    ASSERT_TRUE(TranscriptLines().contains(QStringLiteral("Info: Finished Synthesis run")));

    TReportAreaOptions& area = Options().GetReportAreaOptions();
    // The space in the file name makes the expected command carry quotes around it; unquoted, Tcl
    // would read two arguments.
    area.m_filename.SetValue(QStringLiteral("area report.txt"));
    bar->GetReportAreaPage()->UpdateData(false);
    EXPECT_EQ(bar->ExecutePage(page, false, false, false), 0);
    EXPECT_TRUE(TranscriptLines().contains(
        QStringLiteral("->report_area \"area report.txt\" -cell_usage -all_leafs ")))
        << TranscriptLines().join('\n').toStdString();
    QFile report(QStringLiteral("area report.txt"));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray written = report.readAll();
    EXPECT_TRUE(written.contains("SB_LUT4")) << written.toStdString();
    report.close();

    // The report written by the first run still exists, so the second run asks before overwriting.
    // The answer is queued beforehand, and No makes ExecutePage return 1 as for any page that did
    // not run.
    reporter->QueueAnswer(QMessageBox::No);
    EXPECT_EQ(bar->ExecutePage(page, false, false, false), 1);
    EXPECT_EQ(reporter->Texts(),
              QStringList{QStringLiteral("File area report.txt exists, Do you want to overwrite it?")});
    EXPECT_EQ(GetMainWin()->GetBusyCount(), 0);
}

TEST_F(QuickSetupTest, AdvancedModeShowsTheVendorsPhysicalTabLast) {
    ChooseIce40();
    // The technology is picked before the switch because the Physical tab depends on the vendor.
    // The comparison covers order as well as names, so a tab inserted anywhere fails it.
    bar->ShowMode(true);
    EXPECT_EQ(OuterTabLabels(*bar),
              (QStringList{QStringLiteral("Technology"), QStringLiteral("Input"), QStringLiteral("Optimize"),
                           QStringLiteral("Report"), QStringLiteral("Output"), QStringLiteral("Physical")}));
    bar->ShowMode(false);
    EXPECT_EQ(OuterTabLabels(*bar), QStringList{QStringLiteral("Quick Setup")});
}

TEST_F(QuickSetupTest, ReportDelayOffersThePortsAndRefusesAnInvalidThreshold) {
    ChooseIce40();
    AddDemoFiles();
    page->OnSetActive();
    PressRunFlow();
    ASSERT_TRUE(TranscriptLines().contains(QStringLiteral("Info: Finished Synthesis run")));

    TDlgBAReport* delay = bar->GetReportDelayPage();
    TReportOptions& report = Options().GetReportOptions();
    // A start point that is not in the design is planted before the page is activated. Activation
    // fills the list from the present view and has to drop the unknown name, or it would end up in
    // the command.
    report.m_fromPaths.SetValue(QStringLiteral("gone_port"));
    bar->ShowMode(true);
    delay->ActivatePage();
    QListWidget* from = delay->GetFromList();
    ASSERT_GT(from->count(), 0) << "the present view's inputs and registers";
    EXPECT_TRUE(report.m_fromPaths.IsEmpty()) << "a start point the view lacks is dropped";
    // Selecting the entry writes it to the option at once, without an UpdateData call in between.
    from->item(0)->setSelected(true);
    EXPECT_EQ(report.m_fromPaths.GetValue(), from->item(0)->text());

    report.m_maxSlack.SetText(QStringLiteral("abc"));
    delay->UpdateData(false);
    // Earlier messages are cleared so that the comparison below sees only what this one execution
    // reported.
    reporter->Clear();
    const QString name = QStringLiteral("Report - Report Delay");
    EXPECT_EQ(bar->ExecutePage(name, false, false, false), 1);
    EXPECT_EQ(reporter->Texts(), QStringList{QStringLiteral("Please enter a valid number")});
    // The threshold is refused before a command is sent. This also lets the valid run below expect
    // exactly one report_delay line in the whole transcript.
    EXPECT_TRUE(TranscriptLines().filter(QRegularExpression(QStringLiteral("^->report_delay"))).isEmpty());

    // An empty threshold is valid, unlike "abc", and the page then runs.
    report.m_maxSlack.SetText(QString());
    delay->UpdateData(false);
    EXPECT_EQ(bar->ExecutePage(name, false, false, false), 0);
    const QStringList lines = TranscriptLines().filter(QRegularExpression(QStringLiteral("^->report_delay")));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().contains(QStringLiteral(" -from {%1}").arg(from->item(0)->text())))
        << lines.first().toStdString();
    EXPECT_EQ(GetMainWin()->GetBusyCount(), 0);
}

// The Elaborate page lists what the engine analysed, each item with its own
// language, and builds its line from the chosen unit.
TEST_F(QuickSetupTest, ElaborateListsTheReadUnitsAndBuildsTheirLine) {
    TElaborate* elaborate = bar->GetElaboratePage();
    ASSERT_NE(elaborate, nullptr);
    bar->ShowMode(true);
    elaborate->OnSetActive();
    QStringList lines;
    EXPECT_FALSE(elaborate->CanRunPage()) << "nothing read: nothing to elaborate";
    // With no units there is nothing to send, yet GetCommands still returns true with an empty
    // list. Having nothing to do is not treated as a failure, although CanRunPage is false.
    EXPECT_TRUE(elaborate->GetCommands(lines));
    EXPECT_TRUE(lines.isEmpty());

    ChooseIce40();
    AddDemoFiles();
    // Reading is enough here, as the units come from analysis and not from synthesis. The page is
    // then activated again to pick up the units that were not there the first time.
    ASSERT_TRUE(bar->Read(false, false));
    elaborate->OnSetActive();
    auto* top = qobject_cast<QComboBox*>(elaborate->GetControl(11124));
    auto* architecture = qobject_cast<QComboBox*>(elaborate->GetControl(11125));
    ASSERT_NE(top, nullptr);
    ASSERT_NE(architecture, nullptr);
    QStringList names;
    for (const THdlUnits::TUnit& unit : elaborate->GetUnits())
        names.append(unit.name + (unit.vhdl ? QStringLiteral(":vhdl") : QStringLiteral(":verilog")));
    for (const char* expected : {"traffic:vhdl", "blink_counter:vhdl", "fifo:verilog", "demo_top:verilog"})
        EXPECT_TRUE(names.contains(QLatin1String(expected)))
            << expected << " in " << names.join(' ').toStdString();

    // A Verilog module gives just its name, while a VHDL entity adds its architecture. Both lines
    // end in a space, which the exact comparison includes. The VHDL case comes last because the
    // two checks after the loop use the state it leaves: the enabled architecture list and the
    // line for traffic.
    const struct {
        const char* unit;
        QString line;
    } cases[] = {
        {"demo_top", QStringLiteral("elaborate demo_top ")},
        {"traffic", QStringLiteral("elaborate traffic -architecture fsm ")},
    };
    for (const auto& c : cases) {
        top->setCurrentIndex(top->findText(QLatin1String(c.unit)));
        // Qt emits activated() only for a user's choice, not for setCurrentIndex(), so the signal
        // is sent by hand to let the page react.
        emit top->activated(top->currentIndex());
        ASSERT_TRUE(elaborate->GetCommands(lines)) << c.unit;
        // The same list is passed in on each turn without being cleared, so GetCommands has to
        // replace its contents and not append to them.
        EXPECT_EQ(lines, QStringList{c.line}) << c.unit;
    }
    EXPECT_TRUE(architecture->isEnabled()) << "a VHDL entity has architectures";
    EXPECT_TRUE(ExecuteCommand(lines.first(), true)) << "the engine takes the line";
}

// Pre-Optimize runs only on a view picked in the hierarchy, and builds its
// two lines even with every switch off.
TEST_F(QuickSetupTest, PreOptimizeRunsOnAPickedViewWithItsTwoLines) {
    ChooseIce40();
    AddDemoFiles();
    page->OnSetActive();
    PressRunFlow();
    ASSERT_TRUE(TranscriptLines().contains(QStringLiteral("Info: Finished Synthesis run")));
    TPreOptimize* preOptimize = bar->GetPreOptimizePage();
    ASSERT_NE(preOptimize, nullptr);
    bar->ShowMode(true);
    preOptimize->ActivatePage();
    TDBHierCtrl* tree = preOptimize->GetHierarchy();
    ASSERT_GT(tree->topLevelItemCount(), 0) << "the hierarchy of the synthesised design";

    QStringList views;
    QStringList others;
    QTreeWidgetItem* view = nullptr;
    // The walk selects items one by one until it has seen both a view the page can run on and an
    // item it can't. Events are processed after each selection so that the page has taken it in
    // before CanRunPage is asked.
    for (QTreeWidgetItemIterator it(tree); *it && (!view || others.isEmpty()); ++it) {
        tree->setCurrentItem(*it);
        QCoreApplication::processEvents();
        (preOptimize->CanRunPage() ? views : others).append(preOptimize->GetDesignPath());
        if (preOptimize->CanRunPage() && !view)
            view = *it;
    }
    ASSERT_FALSE(views.isEmpty()) << "the synthesised views; others: "
                                  << others.join(QLatin1Char(',')).toStdString();
    ASSERT_FALSE(others.isEmpty()) << "the library";

    // The walk may have ended on some other item, so the first runnable view is selected again
    // before its commands are compared.
    tree->setCurrentItem(view);
    QCoreApplication::processEvents();
    TPreOptOptions& switches = Options().GetPreOptOptions();
    // All six switches are turned off so the expected text doesn't depend on defaults. The two
    // lines are then identical. Further down, -single_level appears in both lines but -extract
    // only in the second, which shows which switches belong to which line.
    for (TBOOLOption* option : {&switches.m_shareCommon, &switches.m_removeUnused, &switches.m_extract,
                                &switches.m_wideOpt, &switches.m_singleLevel, &switches.m_boundary})
        option->SetValue(false);
    QStringList lines;
    ASSERT_TRUE(preOptimize->GetCommands(lines));
    const QString path = preOptimize->GetDesignPath();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("pre_optimize ") + path + QLatin1Char(' '),
                                  QStringLiteral("pre_optimize ") + path + QLatin1Char(' ')}));
    switches.m_extract.SetValue(true);
    switches.m_singleLevel.SetValue(true);
    // The list is emptied so that only the lines of the whole-design call are compared.
    lines.clear();
    ASSERT_TRUE(preOptimize->BuildCommands(lines, true));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("pre_optimize -single_level "),
                                  QStringLiteral("pre_optimize -extract -single_level ")}))
        << "the whole design: no path";
    EXPECT_TRUE(preOptimize->RunPage());
    EXPECT_TRUE(preOptimize->isEnabled()) << "the page is back after its run";
}

// The Optimize page runs only on a picked view; a pick made there selects the
// same view on the Optimize Timing page without bouncing back, and timing
// optimization adds the twin's line.
TEST_F(QuickSetupTest, OptimizeFollowsItsTwinAndAddsTheTimingLine) {
    ChooseIce40();
    AddDemoFiles();
    page->OnSetActive();
    PressRunFlow();
    ASSERT_TRUE(TranscriptLines().contains(QStringLiteral("Info: Finished Synthesis run")));
    TG3Optimize* optimize = bar->GetOptimizePage();
    TG3OptTiming* timing = bar->GetOptimizeTimingPage();
    ASSERT_NE(optimize, nullptr);
    ASSERT_NE(timing, nullptr);
    bar->ShowMode(true);
    optimize->ActivatePage();
    ASSERT_EQ(bar->GetActivePage(), optimize);
    QStringList lines;
    TDBHierCtrl* tree = optimize->GetHierarchy();
    ASSERT_GT(tree->topLevelItemCount(), 0);
    // Selection notices are queued, and the twin's follows this page's.
    const auto pick = [&](QTreeWidgetItem* item) {
        // One pass may not be enough: handling this page's notice can post one for the twin, and
        // that could post another back. The extra rounds give a bounce time to arrive, so the
        // later currentItem check would notice it.
        tree->setCurrentItem(item);
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
    };
    QTreeWidgetItem* view = nullptr;
    QTreeWidgetItem* other = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it && (!view || !other); ++it) {
        pick(*it);
        // The reference picks which of the two pointers this item may fill, and only the first
        // item of each kind is kept. If the library comes first it goes to `other`, and the walk
        // goes on until `view` is filled too.
        QTreeWidgetItem*& found = optimize->CanRunPage() ? view : other;
        if (!found)
            found = *it;
    }
    ASSERT_NE(view, nullptr) << "a synthesised view";
    ASSERT_NE(other, nullptr) << "the library";
    // Selecting the library first makes the pick of the view a real change of selection, so both
    // pages are sure to be notified.
    pick(other);
    EXPECT_FALSE(optimize->GetCommands(lines)) << "a library is not optimized";
    pick(view);
    const QString path = optimize->GetDesignPath();
    EXPECT_EQ(timing->GetDesignPath(), path) << "the twin follows";
    EXPECT_TRUE(timing->CanRunPage());
    EXPECT_EQ(tree->currentItem(), view) << "the twin's pick does not bounce back";

    // Every switch that shapes the two commands is set explicitly, so the expected text holds
    // whatever the defaults are. Refresh then brings the page in line with the options.
    TRuntimeOptions& runtime = Options().GetRuntimeOptions();
    runtime.m_runType->SetValue(TRuntimeOptions::kRunOptimize);
    runtime.m_extended->SetValue(false);
    runtime.m_preserveHier->SetValue(TRuntimeOptions::kHierarchyAuto);
    runtime.m_singleLevel->SetValue(false);
    runtime.m_otForce->SetValue(true);
    runtime.m_otSingleLevel->SetValue(false);
    runtime.m_runTimingOpt->SetValue(false);
    optimize->Refresh();
    ASSERT_TRUE(optimize->GetCommands(lines));
    ASSERT_EQ(lines.size(), 1) << "timing optimization off";
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("optimize ") + path + QStringLiteral(" -target ")))
        << lines.first().toStdString();
    EXPECT_EQ(optimize->GetTargetCombo()->currentText(),
              TDeviceSettingsCtrl::GetTechnologyTitle(QStringLiteral("Lattice"), QStringLiteral("iCE40")));
    runtime.m_runTimingOpt->SetValue(true);
    ASSERT_TRUE(optimize->GetCommands(lines));
    EXPECT_EQ(lines.size(), 2) << "timing optimization on";
    // value(1) gives an empty string when there is no second line, so a wrong count is reported as
    // a failed comparison and not as an out-of-range access. The -force comes from m_otForce, and
    // m_otSingleLevel is off and adds nothing.
    EXPECT_EQ(lines.value(1), QStringLiteral("optimize_timing ") + path + QStringLiteral(" -force "));

    runtime.m_runType->SetValue(TRuntimeOptions::kRunRemap);
    optimize->Refresh();
    EXPECT_FALSE(optimize->GetControl(11119)->isEnabled()) << "remap has no extended effort";
    runtime.m_runType->SetValue(TRuntimeOptions::kRunOptimize);
    optimize->Refresh();
    EXPECT_TRUE(optimize->GetControl(11119)->isEnabled()) << "iCE40 is an FPGA";

    // Only the timing step is switched off, so the first line built above is still the one
    // expected in the transcript, now with the echo prompt in front.
    runtime.m_runTimingOpt->SetValue(false);
    EXPECT_EQ(bar->ExecutePage(QStringLiteral("Optimize - Optimize"), false, false, false), 0);
    EXPECT_TRUE(TranscriptLines().contains(QStringLiteral("->") + lines.first()))
        << TranscriptLines().join('\n').toStdString() << "the optimize line is echoed";
    EXPECT_TRUE(optimize->isEnabled()) << "the page is back after its run";
    EXPECT_EQ(GetMainWin()->GetBusyCount(), 0);
}

// Advanced Settings shows and pushes the dissolve limit of the technology
// kind, and offers the module generation choices only while it is on.
TEST_F(QuickSetupTest, OptimizeSettingsFollowTheTechnologyKind) {
    TOptOptions* settings = bar->GetOptimizeSettingsPage();
    ASSERT_NE(settings, nullptr);
    bar->ShowMode(true);
    TRuntimeOptions& runtime = Options().GetRuntimeOptions();
    // The two limits differ, so a page that pushed or showed the wrong one would give 222 for
    // iCE40 or 111 for the gate library.
    runtime.m_autodissolveLimit->SetValue(111);
    runtime.m_asicAutodissolveLimit->SetValue(222);
    const struct {
        const char* manufacturer;
        const char* family;
        bool asic;
        const char* label;
        const char* variable;
        const char* value;
    } cases[] = {
        {"Lattice", "iCE40", false, "Auto Dissolve Limit:", "auto_dissolve_limit", "111"},
        {"Generic", "Gate Library", true, "ASIC Auto Dissolve Limit:", "asic_auto_dissolve_limit", "222"},
    };
    TDeviceOptions& device = Options().GetDeviceOptions();
    for (const auto& c : cases) {
        device.GetOption(TDeviceOptions::kCurrentManufacturer).SetText(QLatin1String(c.manufacturer));
        device.GetOption(TDeviceOptions::kCurrentFamily).SetText(QLatin1String(c.family));
        Options().SetTechnology(QLatin1String(c.manufacturer), QLatin1String(c.family));
        ASSERT_EQ(Options().GetDeviceOptions().IsAsic(), c.asic) << c.family;
        settings->ActivatePage();
        settings->OnSetActive();
        // isVisibleTo() tells whether the control would show if the page did, so the check works
        // without the window being on screen.
        EXPECT_EQ(settings->GetControl(11152)->isVisibleTo(settings), !c.asic) << c.family;
        EXPECT_EQ(settings->GetControl(11153)->isVisibleTo(settings), c.asic) << c.family;
        EXPECT_EQ(settings->GetControl(11153)->isEnabled(), c.asic) << c.family;
        EXPECT_EQ(static_cast<QLabel*>(settings->GetControl(11154))->text(), QLatin1String(c.label));
        EXPECT_EQ(settings->GetControl(11136)->isEnabled(), !c.asic) << "Bubble Tristates, " << c.family;
        ASSERT_TRUE(settings->ApplyToEngine(true));
        // In Tcl, `set` with only a name returns the variable's value, so this reads back what
        // ApplyToEngine pushed: 111 from auto_dissolve_limit for iCE40, 222 from
        // asic_auto_dissolve_limit for the gate library.
        EXPECT_EQ(Eval(QStringLiteral("set ") + QLatin1String(c.variable)), QLatin1String(c.value))
            << c.family;
    }

    TModGenOptions& modgen = Options().GetModGenOptions();
    // Off is tried before on, so the controls must be seen disabled and then enabled again by the
    // same Refresh.
    for (bool on : {false, true}) {
        modgen.m_modgenOn.SetValue(on);
        settings->UpdateData(false);
        settings->Refresh();
        for (int id : {11081, 11114, 11115, 11142})
            EXPECT_EQ(settings->GetControl(id)->isEnabled(), on) << id;
    }
}

// On a short screen the bar scrolls: the button row stays below the page's
// last controls instead of moving up over the clock frequency.
TEST_F(QuickSetupTest, AShortBarScrollsAndKeepsTheButtonsBelowTheControls) {
    // The height is too small for the whole page. The window is shown and events are processed
    // before anything is measured, because Qt settles the layout only then.
    GetMainWin()->resize(1024, 560);
    GetMainWin()->show();
    QCoreApplication::processEvents();
    const int buttonsTop = page->GetButton(flow_id::kRunFlow)->mapTo(page, QPoint(0, 0)).y();
    for (const QLineEdit* edit : page->findChildren<QLineEdit*>()) {
        // Hidden fields are skipped, since a layout leaves them where they last were and their
        // position says nothing.
        if (!edit->isVisibleTo(page))
            continue;
        // The point lies just under the field, in page coordinates like buttonsTop. A field at 300
        // that is 22 high gives 322, so the buttons may start at 322 but not above it.
        EXPECT_LE(edit->mapTo(page, QPoint(0, edit->height())).y(), buttonsTop);
    }
    const auto* scroller = qobject_cast<QScrollArea*>(bar->widget());
    ASSERT_NE(scroller, nullptr);
    // A scroll range above zero means the content is taller than the visible part, so the page
    // kept its full height instead of being squeezed.
    EXPECT_GT(scroller->verticalScrollBar()->maximum(), 0);
}
