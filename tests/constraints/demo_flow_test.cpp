// A designer's round trip on the demonstration design: read, constrain,
// apply, Run Flow (which offers the save), then a fresh read that sources
// the saved constraints.

#include "ConstraintFixture.h"
#include "app/gui_util/TRecordingFileChooser.h"
#include "app/toolframe/TDalContentBase.h"
#include "common/review_picture.h"
#include "constraints/api/TConsApi.h"
#include "constraints/pages/TCnsDlgReport.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentView.h"
#include "engine/api/constraint_types.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TFormatOptions.h"
#include "options/TInputFile.h"
#include "options/TOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>

namespace {

using DemoFlowTest = ConstraintTest;

// Each stage feeds the next: the read fills the port table, the apply sends the new record to the
// engine and leaves it unsaved, and Run Flow therefore asks for a file. That file joins the
// inputs, so a second read on an emptied engine has to bring the constraint back from disk. Moving
// a stage breaks those after it.
TEST_F(DemoFlowTest, RunFlowOffersTheSaveAndTheNextReadSourcesTheConstraints) {
    ChooseTechnology("Lattice", "iCE40");
    for (const char* file : {"traffic.vhd", "blink.vhd", "fifo.v", "demo_top.v"})
        AddDemoFile(file);
    Options().SetOutputFile(QDir::current().absoluteFilePath(QStringLiteral("demo_top.edf")), true);
    bar->ShowMode(true);
    // The top the elaboration starts from, as the Verilog Options page gives it.
    Options().GetFileOptions().m_verilog->GetOption(0).SetText(QStringLiteral("demo_top"));
    ASSERT_TRUE(bar->Read(false, false)) << TranscriptLines().join('\n').toStdString();
    ASSERT_NE(GetPresentDesignContent(), nullptr);

    TCnsDlgReport* report = nullptr;
    for (const auto& [page, title] : bar->GetConstraintPages())
        if (auto* found = qobject_cast<TCnsDlgReport*>(page))
            report = found;
    ASSERT_NE(report, nullptr);
    report->ActivatePage();
    TConsApi* constraints = TConsApi::Find();
    ASSERT_NE(constraints->GetDesign(), nullptr);
    EXPECT_EQ(constraints->GetDesign()->GetPath(), GetPresentDesignContent()->GetPath());
    // The key names the view the table belongs to. A port's full name is this key, a dot and the
    // port, so push becomes .work.demo_top.rtl.push in the command checked below.
    EXPECT_STREQ(constraints->GetPortTable()->ViewKey().c_str(), ".work.demo_top.rtl");
    AddPortRecord(*constraints->GetPortTable(), QStringLiteral("push"), "ARRIVAL_TIME", "2");
    report->OnApplyButton();
    EXPECT_TRUE(
        Transcript().contains(QStringLiteral("->set_attribute -port .work.demo_top.rtl.push ARRIVAL_TIME 2")))
        << Transcript().toStdString();
    const QString summary =
        qobject_cast<QPlainTextEdit*>(report->GetControl(TCnsDlgReport::kSummary))->toPlainText();
    EXPECT_TRUE(summary.contains(QStringLiteral("push"))) << summary.toStdString();
    halvaro_test::SaveReviewPicture(*bar, QStringLiteral("constraints_report_page"));

    // Made only now, so the single request counted below comes from Run Flow and not from the
    // steps before it. The answer has to be queued before the run, which asks for the file while
    // it is under way.
    TRecordingFileChooser chooser;
    const QString saved = QDir::current().absoluteFilePath(QStringLiteral("demo_top.ctr"));
    chooser.QueueAnswer({saved});
    EXPECT_TRUE(bar->RunFlow(false, 0)) << Transcript().toStdString();
    ASSERT_EQ(chooser.Requests().size(), 1);
    EXPECT_EQ(chooser.Requests().first().title, QStringLiteral("Saving Constraints File"));
    // The chooser only supplies a path; the file on disk shows that the constraints were really
    // written.
    EXPECT_TRUE(QFileInfo::exists(saved));
    QStringList inputs;
    for (const TInputFile& file : Lists().GetInputFiles())
        inputs << file.GetPath();
    EXPECT_TRUE(inputs.contains(saved)) << inputs.join(' ').toStdString();

    // A fresh engine: the read sources the file and the tables have it again.
    Eval(QStringLiteral("clean_all"));
    // Lets the tool drop what it held for the old design. Otherwise the last check could find the
    // earlier record in the tables, without the file having been read.
    SendDesignChanged();
    ASSERT_TRUE(bar->Read(false, false));
    // The flow's read sources the constraint files the engine variable lists.
    const QStringList lists = TranscriptLines().filter(QStringLiteral("->set control"));
    ASSERT_FALSE(lists.isEmpty()) << Transcript().toStdString();
    // The transcript can also hold commands from the first read, made before the file existed, so
    // the last matching line is the one that counts.
    EXPECT_TRUE(lists.last().contains(saved)) << lists.last().toStdString();
    // The same API object serves both reads; only its tables are filled anew.
    EXPECT_TRUE(constraints->GetTableReport().contains(QStringLiteral("ARRIVAL_TIME")))
        << constraints->GetTableReport().toStdString();
}

} // namespace
