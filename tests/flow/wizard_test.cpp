// The synthesis wizard in a started Halvaro, as Tools > Synthesis Wizard
// runs it: a copy of the options, pages in order, Finish runs the flow after
// the wizard closed, Cancel changes nothing.

#include "app/gui_util/TRecordingFileChooser.h"
#include "app/mainwin/THVRMainWin.h"
#include "flow/bar/TGrade3FlowBar.h"
#include "flow/base/FlowDialogRunner.h"
#include "flow/pages/TDeviceSettings.h"
#include "flow/pages/TFileInWiz.h"
#include "flow/pages/TG3Write.h"
#include "flow/settings/TFlowDialogs.h"
#include "flow/wizard/TWizard.h"
#include "flow/wizard/TWizardConstraints.h"
#include "flow_test_helpers.h"
#include "options/TDeviceOptions.h"
#include "options/TDeviceSettingsCtrl.h"
#include "options/TFileListBox.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TOptions.h"
#include "options/TSessionOptions.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The constraint editor's global page as the wizard sees it.
class TStubGlobalPage : public TFlowPage {
public:
    TStubGlobalPage() : TFlowPage(QStringLiteral("Global")) {}
    bool LoadFromOptions() override { return true; }
    bool ApplyPage() override { return true; }
    bool ApplyToEngine(bool) override { return true; }
};

// The constraint editor's step, recording what the wizard asks of it.
class TStubConstraints : public TWizardConstraints {
public:
    // What Install returns is kept and given back in the destructor, so the stub serves one test's
    // scope. Copying is deleted because a second destructor would install the old step again.
    TStubConstraints() : m_previous(Install(this)) {}
    ~TStubConstraints() override { Install(m_previous); }
    TStubConstraints(const TStubConstraints&) = delete;
    TStubConstraints& operator=(const TStubConstraints&) = delete;

    TFlowPage* CreateGlobalPage(TOptions& options) override {
        pageOptions = &options;
        // The stub keeps the bare pointer for comparison and never deletes the page; the caller
        // receives it.
        page = new TStubGlobalPage;
        return page;
    }
    // Both flags are taken at the moment of the call: a visible page would mean the wizard is
    // still open, and the marker line in the transcript would mean the flow had started. They also
    // begin as false, so only appliedPages proves that the call came at all.
    void ApplyAndRun(TFlowPage& applied) override {
        appliedPages << applied.GetTitle();
        appliedWhileOpen = applied.isVisible();
        flowRanBefore = TranscriptLines().contains(QStringLiteral("->_gc_read_init"));
    }

    TOptions* pageOptions = nullptr;
    TFlowPage* page = nullptr;
    QStringList appliedPages;
    bool appliedWhileOpen = false;
    bool flowRanBefore = false;

private:
    TWizardConstraints* m_previous;
};

class WizardTest : public Grade3FlowTest {
protected:
    // This static hides the base class's one of the same name, so the base has to be called by
    // hand. It goes first here and last in TearDownTestSuite, which takes the dialogs away before
    // the base clean-up.
    static void SetUpTestSuite() {
        Grade3FlowTest::SetUpTestSuite();
        TFlowDialogs::Install();
    }
    static void TearDownTestSuite() {
        SetFlowDialogRunner(nullptr);
        TFrameDialogs::Install(nullptr);
        Grade3FlowTest::TearDownTestSuite();
    }
    void SetUp() override {
        Grade3FlowTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // The project targets ECP5; the wizard picks iCE40.
        ChooseTechnology("Lattice", "ECP5");
    }

    // On the device page: iCE40 with the HX8K, then Next.
    static void ChooseIce40Hx8k(TWizard& wizard) {
        TDeviceSettings* device = wizard.GetDevicePage();
        TDeviceSettingsCtrl::SelectTechnology(device->GetTree(), QStringLiteral("Lattice"),
                                              QStringLiteral("iCE40"));
        QComboBox* parts = device->GetPartCombo();
        const int hx8k = parts->findText(QStringLiteral("iCE40HX8K"));
        // findText gives -1 for a missing part. The assertion leaves only this helper, so the
        // calling test goes on and fails at its later checks.
        ASSERT_GE(hx8k, 0);
        parts->setCurrentIndex(hx8k);
        // setCurrentIndex alone does not emit activated, which Qt keeps for a user's choice, so it
        // is sent by hand.
        emit parts->activated(hx8k);
        ASSERT_TRUE(wizard.GetNextButton()->isEnabled());
        wizard.GetNextButton()->click();
    }
    // On the input page: the four demo files, then Next.
    static void AddDemoFiles(TWizard& wizard) {
        TRecordingFileChooser chooser;
        // The answer is queued before the command that asks for files, and the chooser lives only
        // until this helper returns.
        chooser.QueueAnswer(DemoFiles());
        wizard.GetInputPage()->OnCommand(TFileInWiz::kSelectFiles);
        EXPECT_EQ(wizard.GetInputPage()->GetFileList()->GetCount(), 4);
        wizard.GetNextButton()->click();
    }

    static QStringList DemoFiles() {
        QStringList files;
        for (const char* file : {"traffic.vhd", "blink.vhd", "fifo.v", "demo_top.v"})
            files << QStringLiteral(HALVARO_SOURCE_DIR "/install/demo/") + QLatin1String(file);
        return files;
    }
    static QStringList PageTitles(const TWizard& wizard) {
        QStringList titles;
        for (int i = 0; i < wizard.GetPageCount(); ++i)
            titles << wizard.GetPageTitle(i);
        return titles;
    }
    static int InputFileCount(TOptions& options) {
        return int(options.GetFileOptions().GetFileLists().GetInputFiles().size());
    }
};

} // namespace

TEST_F(WizardTest, PagesComeInOrderAndTheLastOneFinishes) {
    QStringList titles;
    // Each flag starts at the opposite of what is expected below, so the test also fails if the
    // callback never runs.
    bool nextWithoutTechnology = true;
    bool nextWithoutFiles = true;
    bool finishOnLast = false;
    bool readSwitchesShown = true;
    RunSynthesisWizard([&](TWizard& wizard) {
        titles = PageTitles(wizard);
        EXPECT_EQ(wizard.windowTitle(), "Synthesis Wizard");
        TDeviceSettingsCtrl* tree = wizard.GetDevicePage()->GetTree();
        tree->setCurrentItem(tree->topLevelItem(0));
        EXPECT_EQ(tree->currentItem()->text(0), "ASIC");
        nextWithoutTechnology = wizard.GetNextButton()->isEnabled();
        ChooseIce40Hx8k(wizard);
        nextWithoutFiles = wizard.GetNextButton()->isEnabled();
        TFileInWiz* input = wizard.GetInputPage();
        // isVisibleTo asks whether a switch would show if the input page did, so the answer does
        // not hang on the window being on screen.
        readSwitchesShown = input->GetControl(TFileInWiz::kRunElaborate)->isVisibleTo(input) ||
                            input->GetControl(TFileInWiz::kRunPreOpt)->isVisibleTo(input);
        TRecordingFileChooser chooser;
        chooser.QueueAnswer({DemoFiles().first()});
        wizard.GetInputPage()->OnCommand(TFileInWiz::kSelectFiles);
        EXPECT_TRUE(wizard.GetNextButton()->isEnabled()) << "a file lets the user go on";
        wizard.GetNextButton()->click();
        // Without the constraint step Output File is page 2 of 0 to 2, so Next has nowhere to go
        // and Finish must be open.
        finishOnLast = wizard.GetFinishButton()->isEnabled() && !wizard.GetNextButton()->isEnabled();
        wizard.reject();
    });
    EXPECT_EQ(titles, (QStringList{"Device Settings", "Input Files", "Output File"}));
    EXPECT_FALSE(nextWithoutTechnology) << "the ASIC root names no technology";
    EXPECT_FALSE(nextWithoutFiles) << "no files, no next page";
    EXPECT_TRUE(finishOnLast) << "without the constraint editor the wizard still ends on Output File";
    EXPECT_FALSE(readSwitchesShown) << "the flow bar's switches of the read stay in the bar";
}

TEST_F(WizardTest, TheConstraintStepComesBeforeTheOutputFileAndAppliesBeforeTheRun) {
    TStubConstraints constraints;
    QStringList titles;
    RunSynthesisWizard([&](TWizard& wizard) {
        titles = PageTitles(wizard);
        EXPECT_EQ(wizard.GetGlobalPage(), constraints.page);
        ChooseIce40Hx8k(wizard);
        AddDemoFiles(wizard);
        // Device Settings is page 0 and Input Files page 1, so the two helpers' Next clicks end on
        // Global at 2. One more Next reaches Output File at 3, where Finish is clicked.
        EXPECT_EQ(wizard.GetActiveIndex(), 2);
        EXPECT_TRUE(wizard.GetNextButton()->isEnabled());
        wizard.GetNextButton()->click();
        wizard.GetFinishButton()->click();
    });
    EXPECT_EQ(titles, (QStringList{"Device Settings", "Input Files", "Global", "Output File"}));
    EXPECT_NE(constraints.pageOptions, &Options()) << "the page edits the wizard's copy";
    EXPECT_EQ(constraints.appliedPages, QStringList{"Global"});
    EXPECT_FALSE(constraints.appliedWhileOpen);
    EXPECT_FALSE(constraints.flowRanBefore);
    // The run waits as a posted event; delivering it here shows that the constraints were applied
    // first and the flow came after.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(TranscriptLines().contains(QStringLiteral("->_gc_read_init"))) << "then the flow runs";
}

TEST_F(WizardTest, CancelAppliesNoConstraints) {
    TStubConstraints constraints;
    RunSynthesisWizard([&](TWizard& wizard) {
        ChooseIce40Hx8k(wizard);
        AddDemoFiles(wizard);
        wizard.GetNextButton()->click();
        // The wizard is left from Output File, after the Global page was passed, so merely going
        // through that page must not apply it.
        wizard.reject();
    });
    EXPECT_TRUE(constraints.appliedPages.isEmpty());
}

TEST_F(WizardTest, CancelAfterAddingFilesChangesNothing) {
    const QString output = Options().GetOutputFile();
    RunSynthesisWizard([&](TWizard& wizard) {
        ChooseIce40Hx8k(wizard);
        AddDemoFiles(wizard);
        wizard.reject();
    });
    EXPECT_EQ(InputFileCount(Options()), 0);
    EXPECT_EQ(Options().GetFamily(), "ECP5");
    EXPECT_EQ(Options().GetOutputFile(), output);
    // Posted events are delivered before looking, as a run queued by mistake would otherwise not
    // be in the transcript yet.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(TranscriptLines().contains(QStringLiteral("->_gc_read_init"))) << "no run";
}

TEST_F(WizardTest, FinishRunsTheFlowAfterTheWizardClosedWithItsOptions) {
    const QString netlist = QDir::current().absoluteFilePath(QStringLiteral("wizard_top.edf"));
    // An old netlist is removed so that opening the file below proves that this run wrote it.
    QFile::remove(netlist);
    bool ranWhileOpen = true;
    RunSynthesisWizard([&](TWizard& wizard) {
        ChooseIce40Hx8k(wizard);
        AddDemoFiles(wizard);
        QLineEdit* output = wizard.GetOutputPage()->GetFileEdit();
        output->setText(netlist);
        // QLineEdit emits textEdited for typing but not for setText, so the test sends it as a
        // user's edit would.
        emit output->textEdited(netlist);
        wizard.GetFinishButton()->click();
        EXPECT_TRUE(wizard.IsRunRequested());
        // The count is read after the Finish click but still inside the callback: 0 here and 4
        // once RunSynthesisWizard has returned, so the hand-over lies between the two.
        EXPECT_EQ(InputFileCount(Options()), 0) << "the frame's options wait for the wizard's end";
        ranWhileOpen = TranscriptLines().contains(QStringLiteral("->_gc_read_init"));
    });
    EXPECT_FALSE(ranWhileOpen);
    EXPECT_EQ(InputFileCount(Options()), 4) << "Finish hands the copy to the frame";
    EXPECT_EQ(Options().GetOutputFile(), netlist);
    EXPECT_EQ(Options().GetFamily(), "iCE40");
    EXPECT_FALSE(TranscriptLines().contains(QStringLiteral("->_gc_read_init"))) << "the run is queued";

    // The transcript is looked at three times: no run while the wizard is open, none after it
    // returns, and the finished run only after this delivery.
    QCoreApplication::sendPostedEvents();

    const QStringList lines = TranscriptLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Info: Finished reading design")))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Info: Finished Synthesis run")));
    QFile file(netlist);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << netlist.toStdString();
    // SB_LUT4 is an iCE40 cell, so its presence shows that the netlist was mapped for the wizard's
    // device and not for the project's ECP5.
    EXPECT_TRUE(file.readAll().contains("SB_LUT4"));
    EXPECT_EQ(Eval(QStringLiteral("set part")), "iCE40HX8K") << "the wizard's device";
    EXPECT_EQ(GetMainWin()->GetBusyCount(), 0);
}

TEST_F(WizardTest, AStartWithoutAScreenNeverOpensTheWizard) {
    Options().GetSessionOptions().m_wizardMode = true;
    // The mode is saved before the frame closes, so the next start has to read it back rather than
    // find it in memory.
    Options().GetSessionOptions().Save(false, QString());
    Close();
    int opened = 0;
    // The runner goes in before Start to count dialogs from the very beginning. It answers
    // Rejected at once, so an unwanted dialog is counted instead of blocking the test.
    SetFlowDialogRunner([&](QDialog&) {
        ++opened;
        return int(QDialog::Rejected);
    });
    ASSERT_NE(Start(), nullptr);
    // Events are processed while the runner is still in place, so a dialog that the start only
    // queued is counted too.
    QCoreApplication::processEvents();
    // The runner holds a reference to the local opened, so it is taken out before the test
    // returns.
    SetFlowDialogRunner(nullptr);
    EXPECT_TRUE(GetMainWin()->GetWizardMode()) << "the setting came back";
    EXPECT_EQ(opened, 0);
}
