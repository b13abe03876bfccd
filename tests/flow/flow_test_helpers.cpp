#include "flow_test_helpers.h"

#include "app/mainwin/THVRMainWin.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/TSECReportEdit.h"
#include "design/TDesignContentProvider.h"
#include "design/browser/BrowserTools.h"
#include "flow/base/TFlowBar.h"
#include "options/TDeviceOptions.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TOptions.h"
#include "widgets/T3DTabWnd.h"
#include "widgets/TTabCtrl3d.h"

#include <QDir>
#include <QFile>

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

void DesignFlowTest::SetUpTestSuite() {
    // As the program starts: the hierarchy pages reach the design contents.
    TDesignContentProvider::Install();
    InstallBrowserTools();
    FrameStartTest::SetUpTestSuite();
    TGrade3FlowBar::InstallFactory();
}

void DesignFlowTest::SetUp() {
    FlowFrameTest::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    // The engine and the last project outlive a frame.
    Eval(QStringLiteral("clean_all"));
    TFileLists& lists = Options().GetFileOptions().GetFileLists();
    lists.m_inputFiles.GetArray().clear();
    lists.ApplyInputFileList();
}

void DesignFlowTest::ChooseIce40() {
    TDeviceOptions& device = Options().GetDeviceOptions();
    device.GetOption(TDeviceOptions::kCurrentManufacturer).SetText(QStringLiteral("Lattice"));
    device.GetOption(TDeviceOptions::kCurrentFamily).SetText(QStringLiteral("iCE40"));
    Options().SetTechnology(QStringLiteral("Lattice"), QStringLiteral("iCE40"));
}

QStringList DesignFlowTest::DemoFiles() {
    QStringList files;
    for (const char* file : {"traffic.vhd", "blink.vhd", "fifo.v", "demo_top.v"})
        files << QStringLiteral(HALVARO_SOURCE_DIR "/install/demo/") + QLatin1String(file);
    return files;
}

void DesignFlowTest::AddDemoFiles() {
    TFileLists& lists = Options().GetFileOptions().GetFileLists();
    for (const QString& file : DemoFiles())
        ASSERT_TRUE(lists.AddInputFile(file, QStringLiteral("work"), false)) << file.toStdString();
}

QString DesignFlowTest::WriteBrokenVerilog() {
    const QString source = QDir::current().absoluteFilePath(QStringLiteral("broken.v"));
    QFile file(source);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("module broken(input a, output y);\n  assign y = a &;\nendmodule\n");
    return source;
}
