// The Report Delay page's own controls in a started Halvaro: the switch that
// brings up the schematic viewer with the paths, and the report file picked
// with "...".

#include "app/gui_util/TRecordingFileChooser.h"
#include "flow/bar/TGrade3FlowBar.h"
#include "flow/pages/TDlgBAReport.h"
#include "flow_test_helpers.h"
#include "options/TOptions.h"
#include "options/TReportOptions.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Ids for GetControl. The tests cast its result to the expected kind of widget, and qobject_cast
// gives null when the control is of another kind.
constexpr int kShowSchematic = 1349;
constexpr int kReportFile = 29154;
constexpr int kBrowseReportFile = 29172;

class ReportDelayPageTest : public Grade3FlowTest {
protected:
    void SetUp() override {
        Grade3FlowTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is checked here
        // before bar is used.
        ASSERT_FALSE(HasFatalFailure());
        page = bar->GetReportDelayPage();
        ASSERT_NE(page, nullptr);
        bar->ShowMode(true);
        page->ActivatePage();
    }
    TReportOptions& Report() { return Options().GetReportOptions(); }

    TDlgBAReport* page = nullptr;
};

} // namespace

TEST_F(ReportDelayPageTest, BringUpSchematicViewerIsASwitchOfThePage) {
    auto* check = qobject_cast<QCheckBox*>(page->GetControl(kShowSchematic));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text(), "Bring up Schematic Viewer");
    EXPECT_TRUE(check->isVisibleTo(page));
    // The option is set off first and UpdateData carries that to the check box, so the single
    // click that follows has to switch it on.
    Report().m_showSchematic.SetValue(false);
    page->UpdateData(false);
    check->click();
    EXPECT_TRUE(Report().m_showSchematic.GetBool());
    EXPECT_TRUE(page->IsPageModified());
    // With the viewer switched on, the count of 3 is expected twice in the last command: after
    // -num_paths and after -show_schematic.
    Report().m_pathNumbers.SetValue(QStringLiteral("3"));
    QStringList lines;
    page->ApplyPage();
    ASSERT_TRUE(page->GetCommands(lines));
    EXPECT_TRUE(lines.last().contains(QStringLiteral(" -num_paths 3 -show_schematic 3")))
        << lines.join('\n').toStdString();
}

TEST_F(ReportDelayPageTest, TheDotsButtonPicksTheReportFile) {
    auto* browse = qobject_cast<QPushButton*>(page->GetControl(kBrowseReportFile));
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(browse->text(), "...");
    const QString chosen = QDir::current().absoluteFilePath(QStringLiteral("paths report.txt"));
    TRecordingFileChooser chooser;
    // The answer has to be queued before the click that asks for it. The path holds a blank and is
    // expected back unchanged, without quotes.
    chooser.QueueAnswer({chosen});
    browse->click();
    ASSERT_EQ(chooser.Requests().size(), 1);
    EXPECT_EQ(chooser.Requests().first().title, "Save Report File");
    EXPECT_EQ(chooser.Requests().first().mode, TFileRequest::Mode::Save);
    EXPECT_EQ(Report().m_reportFile.GetValue(), chosen);
    EXPECT_EQ(qobject_cast<QLineEdit*>(page->GetControl(kReportFile))->text(), chosen);
    EXPECT_TRUE(page->IsPageModified());

    // An empty answer stands for Cancel. The option still holds the path from the first round, so
    // keeping it can be told apart from clearing it.
    chooser.QueueAnswer({});
    browse->click();
    EXPECT_EQ(Report().m_reportFile.GetValue(), chosen) << "a cancelled dialog keeps the file";
}
