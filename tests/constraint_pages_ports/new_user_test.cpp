// A new user's first constraints on the demonstration design, through the
// advanced bar's Constraints tab with the real engine: a clock, an input's
// arrival time, a false path, Apply, the Report page, the save offered on
// leaving the tab, the timing, and the constraints back after a restart.

#include "PortPageFixture.h"
#include "app/docview/TCommandRouter.h"
#include "app/gui_util/TRecordingFileChooser.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/THVRMainWinImpl.h"
#include "common/review_picture.h"
#include "constraints/api/TCnsPathInfo.h"
#include "constraints/api/TConsApi.h"
#include "constraints/clock/TWaveView.h"
#include "constraints/pages/TClock.h"
#include "constraints/pages/TCnsDlgPath.h"
#include "constraints/pages/TCnsDlgReport.h"
#include "constraints/pages/TInput.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentView.h"
#include "engine/api/constraint_types.h"
#include "flow/pages/TG3Optimize.h"
#include "options/TFileLists.h"
#include "options/TInputFile.h"
#include "options/TOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTreeWidgetItem>

namespace {

// Adds to the port page steps what a whole session needs: path selection, command output and a
// snapshot of the engine's constraints that can be compared across a restart.
class NewUserTest : public PortPageTest {
protected:
    // This hides PortPageTest::Text, so in these tests the name takes a page pointer and reads
    // line edits, without the combo box and button cases.
    static QString Text(const TFlowPage* page, int id) {
        return qobject_cast<QLineEdit*>(page->GetControl(id))->text();
    }
    static void Select(TCnsDlgPath* page, int listId, const QString& name) {
        auto* list = qobject_cast<QListWidget*>(page->GetControl(listId));
        // The old selection is dropped first, so the list ends with exactly the named row
        // selected. A name that matches no row, or several, fails the test here.
        list->clearSelection();
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        found.first()->setSelected(true);
    }
    // Each page of the tab, shown, to the build folder.
    void SavePagePictures() {
        for (const auto& [page, title] : bar->GetConstraintPages()) {
            // The page is activated and its pending events are run before the picture, so that it
            // is shown with its current contents. The last page of the list stays active
            // afterwards.
            page->ActivatePage();
            QCoreApplication::processEvents();
            halvaro_test::SaveReviewPicture(*bar, QStringLiteral("constraints_new_user_%1").arg(title));
        }
    }
    QStringList InputFiles() {
        QStringList inputs;
        for (const TInputFile& file : Lists().GetInputFiles())
            inputs << file.GetPath();
        return inputs;
    }
    // The transcript of one command.
    QString Output(const QString& command) {
        // The transcript is cut at its old length, so the result holds just what was added while
        // the command ran. Text from earlier commands can't satisfy a check on it.
        const qsizetype before = Transcript().size();
        Eval(command);
        return Transcript().mid(before);
    }
    // What the engine's port table holds of the new user's constraints.
    QStringList EngineConstraints() {
        TConsApi* constraints = TConsApi::Find();
        // Without the rebuild, edits stored by a page but not applied could still be in the tables
        // and pass for engine constraints.
        constraints->RebuildTables(GetPresentDesignContent());
        QStringList found;
        // QMap iterates in key order, so equal constraints give equal lists and two snapshots can
        // be compared directly. A record becomes a line such as "push ARRIVAL_TIME 2".
        for (const char* object : {"clk", "push"})
            for (const auto& [name, value] : Records(QLatin1String(object)).asKeyValueRange())
                found << QLatin1String(object) + QLatin1Char(' ') + name + QLatin1Char(' ') + value;
        std::vector<std::unique_ptr<TCnsPathInfo>> paths;
        constraints->ReadPaths(nullptr, paths);
        // Paths enter the snapshot by their number alone; the ends of the false path are checked
        // separately through report_delay.
        found << QStringLiteral("paths %1").arg(paths.size());
        return found;
    }
};

// One long session in which later steps build on earlier ones: the saved constraints file feeds
// the project, and the project feeds the flow after the restart. The order of the blocks can't be
// changed freely.
TEST_F(NewUserTest, FirstConstraintsOnTheDemoDesignAndBackAfterARestart) {
    bar->ShowMode(true);
    Options().SetOutputFile(QDir::current().absoluteFilePath(QStringLiteral("demo_top.edf")), true);
    ReadDemoDesign();
    // A fatal assertion inside a helper leaves just that helper, so the test has to stop itself
    // here.
    ASSERT_FALSE(HasFatalFailure());

    // Clock: clk at 100 MHz.
    TClock* clock = FindPage<TClock>();
    ASSERT_NE(clock, nullptr);
    clock->ActivatePage();
    QCoreApplication::processEvents();
    QTreeWidgetItem* top = clock->GetTree()->topLevelItem(0);
    ASSERT_NE(top, nullptr);
    // The design has one clock, so the top item of the Clock tree must have clk as its sole child.
    ASSERT_EQ(top->childCount(), 1);
    EXPECT_EQ(top->child(0)->text(0), "clk");
    Click(clock->GetControl(TClock::kFrequencyRadio));
    TypeInto(clock->GetControl(TClock::kFrequency), QStringLiteral("100"));
    // Just the frequency was typed; the page works out the rest. 100 MHz is a period of 1000 / 100
    // = 10 ns, and a pulse of 5 ns is 50 percent of it.
    EXPECT_EQ((QStringList{Text(clock, TClock::kPeriod), Text(clock, TClock::kPulseWidth),
                           Text(clock, TClock::kDutyCycle)}),
              (QStringList{"10.000000", "5.000000", "50.00"}));
    const TClockFields& fields = clock->GetFields();
    QStringList labels;
    // The layout is computed again from the view's size and the page's fields, so the labels can
    // be checked without reading pixels. With a 10 ns period and a 5 ns high time they fall on the
    // edges 0, 5, 10 and 15, and the last one carries the unit. The three wave values are
    // dereferenced, so the fields must hold valid numbers by now.
    for (const TWaveLayout::Label& label :
         TWaveView::Layout(clock->GetWaveView()->size(), *fields.WavePeriod(), *fields.WaveHighTime(),
                           *fields.WaveOffset())
             .labels)
        labels << label.text;
    EXPECT_EQ(labels, (QStringList{"0", "5", "10", "15 ns"}));
    clock->OnApplyButton();

    // Input: push arrives 2 ns after the clock.
    TInput* input = FindPage<TInput>();
    ASSERT_NE(input, nullptr);
    input->ActivatePage();
    QCoreApplication::processEvents();
    // The port is selected before typing, because a typed value belongs to the current selection.
    Run(input, Pick("push"));
    Run(input, Type(TInput::kArrivalTime, "2"));
    input->OnApplyButton();

    // Path: no timing from the read pointer to the output register.
    TCnsDlgPath* path = FindPage<TCnsDlgPath>();
    ASSERT_NE(path, nullptr);
    path->ActivatePage();
    QCoreApplication::processEvents();
    Select(path, TCnsDlgPath::kFromList, QStringLiteral("u_fifo.rd_ptr_reg"));
    Select(path, TCnsDlgPath::kToList, QStringLiteral("u_fifo.dout_reg"));
    Click(path->GetControl(TCnsDlgPath::kFalsePath));
    // Both ends and the kind of path are chosen before Add, which turns them into an entry; Apply
    // comes after it.
    Click(path->GetControl(TCnsDlgPath::kAdd));
    path->OnApplyButton();

    const QStringList echoed = EchoedLines();
    // The clock values come out as the page formats them, "10.000000", while the arrival time
    // keeps the typed "2". The lines may appear in any order.
    for (const char* line : {"->set_attribute -port .work.demo_top.rtl.clk CLOCK_CYCLE 10.000000",
                             "->set_attribute -port .work.demo_top.rtl.clk PULSE_WIDTH 5.000000",
                             "->set_attribute -port .work.demo_top.rtl.push ARRIVAL_TIME 2"})
        EXPECT_TRUE(echoed.contains(QLatin1String(line))) << line << " in\n"
                                                          << echoed.join('\n').toStdString();
    // The filters are chained, so a single echoed line has to contain both the command and the
    // register name.
    EXPECT_FALSE(
        echoed.filter(QStringLiteral("set_false_path")).filter(QStringLiteral("rd_ptr_reg")).isEmpty())
        << echoed.join('\n').toStdString();

    TCnsDlgReport* report = FindPage<TCnsDlgReport>();
    ASSERT_NE(report, nullptr);
    report->ActivatePage();
    QCoreApplication::processEvents();
    const QString summary =
        qobject_cast<QPlainTextEdit*>(report->GetControl(TCnsDlgReport::kSummary))->toPlainText();
    for (const char* text : {"CLOCK_CYCLE", "ARRIVAL_TIME", "rd_ptr_reg"})
        EXPECT_TRUE(summary.contains(QLatin1String(text))) << text << " in\n" << summary.toStdString();
    SavePagePictures();

    // Leaving the tab offers the save; the file joins the input files.
    TRecordingFileChooser chooser;
    const QString saved = QDir::current().absoluteFilePath(QStringLiteral("demo_top.ctr"));
    chooser.QueueAnswer({saved});
    bar->ActivatePage(bar->GetOptimizePage());
    // Exactly one request shows that leaving the tab asks once, although several pages were edited
    // and applied.
    ASSERT_EQ(chooser.Requests().size(), 1);
    EXPECT_EQ(chooser.Requests().first().title, QStringLiteral("Saving Constraints File"));
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_TRUE(InputFiles().contains(saved)) << InputFiles().join(' ').toStdString();

    // The timing: slack against the 10 ns clock, no path from the read pointer to the output register.
    Eval(QStringLiteral("set report_delay_slack_threshold 1000"));
    const QString delays = Output(QStringLiteral("report_delay -num_paths 5"));
    // The patterns allow any column spacing and are matched one by one, so they need not come from
    // the same path.
    for (const char* pattern : {R"(the rising edge of clk \(capture\)\s+10\.00\s+10\.00)",
                                R"(push \(input\)\s+1\s+2\.00\s+2\.00)", R"(slack\s+7\.55\s+met)"})
        EXPECT_TRUE(delays.contains(QRegularExpression(QLatin1String(pattern)))) << pattern << " in\n"
                                                                                 << delays.toStdString();
    const QString excepted =
        Output(QStringLiteral("report_delay -from u_fifo.rd_ptr_reg -to u_fifo.dout_reg"));
    EXPECT_TRUE(excepted.contains(QStringLiteral("No path to report."))) << excepted.toStdString();
    // Taken while the first session still runs; the snapshot after the restart is compared with
    // it.
    const QStringList before = EngineConstraints();
    EXPECT_TRUE(before.contains(QStringLiteral("push ARRIVAL_TIME 2"))) << before.join('\n').toStdString();

    // Restarted with the project, Run Flow brings the constraints back.
    chooser.QueueAnswer({QDir::current().absoluteFilePath(QStringLiteral("first.hvp"))});
    GetMainWin()->GetCommandRouter().RouteCommand(frame_cmd::kSaveProjectAs);
    ASSERT_TRUE(QFileInfo::exists(QStringLiteral("first.hvp")));
    Close();
    ASSERT_NE(Start(), nullptr);
    // The old bar belonged to the window that was closed, so it is fetched again from the new one.
    // Page pointers taken before Close must not be used from here on.
    bar = dynamic_cast<TGrade3FlowBar*>(GetMainWin()->GetFlowBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(
        GetMainWin()->GetImpl()->OpenProject(QDir::current().absoluteFilePath(QStringLiteral("first.hvp"))));
    EXPECT_TRUE(InputFiles().contains(saved)) << InputFiles().join(' ').toStdString();
    // The engine is emptied before the flow runs, so whatever constraints appear afterwards were
    // brought in by the flow from the project's input files.
    Eval(QStringLiteral("clean_all"));
    SendDesignChanged();
    ASSERT_TRUE(bar->RunFlow(false, 0)) << Transcript().toStdString();
    // The flow ends on the mapped netlist; the constraints belong to the read design.
    EXPECT_EQ(Eval(QStringLiteral("present_design")), ".work.demo_top.netlist");
    Eval(QStringLiteral("present_design .work.demo_top.rtl"));
    SendDesignChanged();
    // The snapshot reads the present design, so it would not match while the netlist view was
    // still present.
    EXPECT_EQ(EngineConstraints(), before);
    EXPECT_TRUE(Output(QStringLiteral("report_delay -from u_fifo.rd_ptr_reg -to u_fifo.dout_reg"))
                    .contains(QStringLiteral("No path to report.")));
}

} // namespace

// An edit typed on one page but not applied when the user leaves the tab
// still reaches the saved file: the file holds what the pages show.
TEST_F(NewUserTest, LeavingTheTabSavesTheEditsThePagesShow) {
    bar->ShowMode(true);
    ReadDemoDesign();
    ASSERT_FALSE(HasFatalFailure());
    TClock* clock = FindPage<TClock>();
    ASSERT_NE(clock, nullptr);
    clock->ActivatePage();
    QCoreApplication::processEvents();
    ASSERT_NE(clock->GetTree()->topLevelItem(0), nullptr);
    Click(clock->GetControl(TClock::kFrequencyRadio));
    TypeInto(clock->GetControl(TClock::kFrequency), QStringLiteral("100"));
    // The clock is applied and the arrival time below is not, so the file has to combine an
    // applied constraint with a pending edit.
    clock->OnApplyButton();

    TInput* input = FindPage<TInput>();
    ASSERT_NE(input, nullptr);
    input->ActivatePage();
    QCoreApplication::processEvents();
    Run(input, Pick("push"));
    Run(input, Type(TInput::kArrivalTime, "2"));
    // Guards the scenario: if the edit were no longer pending here, the test would prove nothing
    // about unapplied edits.
    ASSERT_TRUE(input->IsPageModified());

    TRecordingFileChooser chooser;
    const QString saved = QDir::current().absoluteFilePath(QStringLiteral("shown.ctr"));
    chooser.QueueAnswer({saved});
    bar->ActivatePage(bar->GetOptimizePage());
    ASSERT_EQ(chooser.Requests().size(), 1);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The attribute names are enough: ARRIVAL_TIME can reach the file just through the edit that
    // was never applied.
    for (const char* expected : {"CLOCK_CYCLE", "ARRIVAL_TIME"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << " in\n" << text.toStdString();
    // Leaving the tab also stored the edit: the page no longer counts as modified, yet it still
    // shows the typed value.
    EXPECT_FALSE(input->IsPageModified());
    EXPECT_EQ(Text(input, TInput::kArrivalTime), QStringLiteral("2"));
}
