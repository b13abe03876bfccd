/*
 * Drives a started main window for the flow tests and reads back what it shows. The suite set-up
 * registers the design contents and browser tools before the frame suite starts, and the flow
 * bar's factory before a test starts a frame that docks the bar. Each test's set-up then empties
 * the engine and the shared input file list, because both carry over from one test to the next.
 * Tests fill the options through the fixture and compare the transcript or the tab labels.
 */
#include "flow_test_helpers.h"

#include "app/docview/TCommandRouter.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/TSECReportEdit.h"
#include "design/browser/BrowserTools.h"
#include "design/content/TDesignContentProvider.h"
#include "flow/base/FlowDialogRunner.h"
#include "flow/base/TFlowBar.h"
#include "flow/wizard/TWizard.h"
#include "options/TDeviceOptions.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TOptions.h"
#include "widgets/T3DTabWnd.h"
#include "widgets/TTabCtrl3d.h"

#include <QDialog>
#include <QDir>
#include <QFile>

void RunSynthesisWizard(const std::function<void(TWizard&)>& steps) {
    // The runner takes the place of running the dialog: the steps work on the shown wizard, and
    // its own result goes back to the caller.
    SetFlowDialogRunner([&](QDialog& dialog) {
        auto* wizard = dynamic_cast<TWizard*>(&dialog);
        EXPECT_NE(wizard, nullptr);
        // EXPECT_NE only records the failure and goes on, so the null pointer still has to be
        // caught here.
        if (!wizard)
            return int(QDialog::Rejected);
        wizard->show();
        steps(*wizard);
        wizard->hide();
        return wizard->result();
    });
    GetMainWin()->GetCommandRouter().RouteCommand(frame_cmd::kSynthesisWizard);
    // The lambda holds steps by reference, so it must not stay installed after this function
    // returns.
    SetFlowDialogRunner(nullptr);
}

QStringList TranscriptLines() {
    QStringList lines;
    const TSECReportEdit* model = GetMainWin()->GetReportDoc(false)->GetModel();
    for (int i = 0; i < model->GetReportLineCount(); ++i)
        lines << model->GetLine(i).text;
    return lines;
}

QStringList OuterTabLabels(const TFlowBar& bar) {
    QStringList labels;
    const TTabCtrl3d* tabs = bar.GetOuterTabs()->GetTabControl();
    for (int i = 0; i < tabs->GetTabCount(); ++i)
        labels << tabs->GetLabel(i);
    return labels;
}

void Grade3FlowTest::SetUpTestSuite() {
    // As the program starts: the hierarchy pages reach the design contents.
    TDesignContentProvider::Install();
    InstallBrowserTools();
    FrameStartTest::SetUpTestSuite();
    TGrade3FlowBar::InstallFactory();
}

// The engine and the last project outlive a frame.
void Grade3FlowTest::SetUp() {
    FlowFrameTest::SetUp();
    // An ASSERT in the base set-up leaves only that function; without this check the lines below
    // would run without a frame.
    ASSERT_FALSE(HasFatalFailure());
    Eval(QStringLiteral("clean_all"));
    Lists().m_inputFiles.GetArray().clear();
    Lists().ApplyInputFileList();
}

TFileLists& Grade3FlowTest::Lists() {
    return Options().GetFileOptions().GetFileLists();
}

void Grade3FlowTest::ChooseTechnology(const char* manufacturer, const char* family) {
    TDeviceOptions& device = Options().GetDeviceOptions();
    device.GetOption(TDeviceOptions::kCurrentManufacturer).SetText(QLatin1String(manufacturer));
    device.GetOption(TDeviceOptions::kCurrentFamily).SetText(QLatin1String(family));
    Options().SetTechnology(QLatin1String(manufacturer), QLatin1String(family));
}

void Grade3FlowTest::AddDemoFile(const char* name) {
    const QString path = QStringLiteral(HALVARO_SOURCE_DIR "/install/demo/") + QLatin1String(name);
    // A failure here ends the helper, not the calling test.
    ASSERT_TRUE(Lists().AddInputFile(path, QStringLiteral("work"), false)) << name;
}

QStringList Grade3FlowTest::DemoFiles() {
    QStringList files;
    // Callers rely on this order: the Input tab test compares read number i in the transcript with
    // entry i.
    for (const char* file : {"traffic.vhd", "blink.vhd", "fifo.v", "demo_top.v"})
        files << QStringLiteral(HALVARO_SOURCE_DIR "/install/demo/") + QLatin1String(file);
    return files;
}

QString Grade3FlowTest::WriteBrokenVerilog() {
    const QString source = QDir::current().absoluteFilePath(QStringLiteral("broken.v"));
    QFile file(source);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The and operator on the second line lacks its right operand. The file is closed when it
    // leaves scope, so the text is on disk before the caller uses the path.
    file.write("module broken(input a, output y);\n  assign y = a &;\nendmodule\n");
    return source;
}
