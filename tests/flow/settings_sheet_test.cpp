// The Options sheet in a started Halvaro: session settings, the install
// root, and the place-and-route paths as a designer edits them.

#include "app/docview/TCmdTarget.h"
#include "app/docview/TCommandRouter.h"
#include "app/gui_util/TRecordingFileChooser.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/TFrameDialogs.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/registry/registry.h"
#include "flow/bar/TGrade3FlowBar.h"
#include "flow/base/FlowDialogRunner.h"
#include "flow/base/TFlowPage.h"
#include "flow/settings/TFlowDialogs.h"
#include "flow/settings/TPNRPaths.h"
#include "flow/settings/TSession.h"
#include "flow/settings/TSettings.h"
#include "flow_test_helpers.h"
#include "options/TLatticePnrOptions.h"
#include "options/TOptions.h"
#include "options/TSchViewOpts.h"
#include "options/TSchematicSettingsProvider.h"
#include "options/TSessionOptions.h"
#include "options_sheet_runner.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// A schematic settings page that sets the background colour it is given.
class ColourPage : public TSchematicSettingsPage {
public:
    using TSchematicSettingsPage::TSchematicSettingsPage;
    void SetOptionsTarget(TSchViewOpts* options) override { target = options; }
    // Writes through target, which is null until SetOptionsTarget has run, so the target must be
    // set before OK or Apply reaches this page.
    void OnOK() override { target->SetBackgroundColor(colour); }
    bool OnApply() override {
        OnOK();
        return true;
    }
    TSchViewOpts* target = nullptr;
    int colour = 0x123456;
};

// The schematic viewer's pages as it will offer them.
class SchematicPages : public TSchematicSettingsProvider {
public:
    // Install returns the provider that was there before, and the destructor puts it back. The
    // provider is therefore active for the life of the object, and nested ones must end in reverse
    // order.
    SchematicPages() : m_previous(Install(this)) {}
    ~SchematicPages() override { Install(m_previous); }
    void AddSchematicSettingsTitles(QStringList& titles) override {
        titles << "General"
               << "Display"
               << "Colors";
    }
    // Makes one page for each title, in the order of the titles, so the last page belongs to
    // "Colors". The pages are not kept here; they pass to the caller through the list.
    void AddSchematicSettingsPages(const QStringList& titles,
                                   QList<TSchematicSettingsPage*>& pages) override {
        for (const QString& title : titles)
            pages << new ColourPage(title);
    }

private:
    TSchematicSettingsProvider* m_previous;
};

class SettingsSheetTest : public FlowFrameTest<TGrade3FlowBar> {
protected:
    // This hides the base function of the same name, so the frame start has to be called
    // explicitly. The flow bar factory and the dialogs are then installed once for all tests of
    // the suite.
    static void SetUpTestSuite() {
        FrameStartTest::SetUpTestSuite();
        TGrade3FlowBar::InstallFactory();
        TFlowDialogs::Install();
    }
    // The dialogs are taken out before the base tears down, in the reverse order of the set-up.
    static void TearDownTestSuite() {
        TFrameDialogs::Install(nullptr);
        FlowFrameTest::TearDownTestSuite();
    }
    void SetUp() override {
        FlowFrameTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // The sheet edits this copy and not the application's options, so a test can look at
        // Options() to see whether a change has been committed yet.
        copy = std::make_unique<TOptions>(Options());
        sheet = std::make_unique<TSettings>(GetMainWin(), nullptr);
        sheet->SetOptions(copy.get());
    }
    void TearDown() override {
        // The sheet was built on the main window, so it goes before the base tears down. The Tcl
        // variable is removed because a commit can set it; -nocomplain keeps this quiet for tests
        // that never did.
        sheet.reset();
        Eval(QStringLiteral("unset -nocomplain lattice_exec_path"));
        FlowFrameTest::TearDown();
    }
    // The user presses OK, and the frame commits what the sheet holds.
    void PressOk() {
        sheet->accept();
        sheet->ApplyOptions();
    }
    void Click(QCheckBox* check) {
        // The assertion returns from this helper only. A missing check box fails the test and is
        // not clicked, but the body of the test goes on.
        ASSERT_NE(check, nullptr);
        check->click();
    }

    // The sheet gets a plain pointer to the copy. Members are destroyed in reverse order, so with
    // the copy declared first the sheet goes before it.
    std::unique_ptr<TOptions> copy;
    std::unique_ptr<TSettings> sheet;
};

} // namespace

TEST_F(SettingsSheetTest, TheSheetShowsItsPagesInOrder) {
    EXPECT_EQ(sheet->windowTitle(), "Options");
    QStringList titles;
    for (int i = 0; i < sheet->GetTabs()->count(); ++i)
        titles << sheet->GetTabs()->tabText(i);
    // Qt reads a single ampersand in a tab label as the mark of a shortcut key, so the label holds
    // two to show one.
    EXPECT_EQ(titles, (QStringList{"Session Settings", "Browser View Options", "Place && Route Paths"}))
        << "no schematic pages while no schematic viewer provides them";
    EXPECT_FALSE(sheet->GetApplyButton()->isEnabled()) << "nothing changed yet";
}

TEST_F(SettingsSheetTest, ToolsOptionsAndTheWizardAreOffered) {
    for (int id : {frame_cmd::kOptions, frame_cmd::kSynthesisWizard}) {
        TCmdUI ui(id);
        EXPECT_TRUE(GetMainWin()->GetCommandRouter().RouteUpdate(id, ui)) << id;
        EXPECT_TRUE(ui.IsEnabled()) << id;
    }
    // The wizard was enabled a moment ago, so a disabled state now comes from the busy count. A
    // new TCmdUI is used because the old one still holds its earlier answer. The count must come
    // down again, or the window stays busy.
    GetMainWin()->IncrementBusy();
    TCmdUI wizard(frame_cmd::kSynthesisWizard);
    GetMainWin()->GetCommandRouter().RouteUpdate(frame_cmd::kSynthesisWizard, wizard);
    EXPECT_FALSE(wizard.IsEnabled()) << "not while a command runs";
    GetMainWin()->DecrementBusy();
}

TEST_F(SettingsSheetTest, ShowPageHelpChangedWithOkUpdatesTheFlowBarAtOnce) {
    TFlowPage* page = bar->GetActivePage();
    ASSERT_NE(page, nullptr);
    const bool before = Options().GetExtendedHelpText();
    // The layout state is 1 with the help text and 0 without it. The starting value is read and
    // not assumed, so the test works from either setting, and the page and the option are known to
    // agree before the click.
    EXPECT_EQ(page->GetHelpLayoutState(), before ? 1 : 0);

    Click(sheet->GetSessionPage()->GetCheck(TSession::kExtendedHelp));
    EXPECT_EQ(Options().GetExtendedHelpText(), before) << "nothing changes before OK";
    PressOk();

    EXPECT_EQ(Options().GetExtendedHelpText(), !before);
    EXPECT_EQ(page->GetHelpLayoutState(), before ? 0 : 1) << "the bar's page moved for its help text";
}

TEST_F(SettingsSheetTest, TheSystemGroupReachesTheSettingsOnCommit) {
    // A click toggles the box, so wizard mode has to be off here for the click to turn it on and
    // 0x00000001 to be stored.
    ASSERT_FALSE(Options().GetWizardMode());
    Click(sheet->GetSessionPage()->GetCheck(TSession::kWizardMode));
    // This box goes the other way: one click is expected to store 0x00000000, so the test relies
    // on sounds being on at the start.
    Click(sheet->GetSessionPage()->GetCheck(TSession::kSounds));
    EXPECT_TRUE(sheet->GetApplyButton()->isEnabled());
    EXPECT_NE(StoredValue("System", "WizardMode"), "0x00000001");

    // The changed page is brought to the front before Apply is pressed, as in the other tests of
    // that button.
    sheet->GetTabs()->setCurrentWidget(sheet->GetSessionPage());
    sheet->GetApplyButton()->click();

    EXPECT_EQ(StoredValue("System", "WizardMode"), "0x00000001");
    EXPECT_EQ(StoredValue("System", "Sounds"), "0x00000000");
    EXPECT_TRUE(Options().GetWizardMode()) << "the frame's options take it at once";
    EXPECT_TRUE(GetMainWin()->GetWizardMode());
    EXPECT_FALSE(sheet->GetApplyButton()->isEnabled()) << "the page lost its modified mark";
}

TEST_F(SettingsSheetTest, CancelRestoresTheInstallRoot) {
    const QString root = GetQuasmirRootVariable();
    ASSERT_FALSE(root.isEmpty());
    QLineEdit* edit = sheet->GetSessionPage()->GetRootEdit();
    EXPECT_EQ(edit->text(), root);
    const QString other = QDir::current().absolutePath();
    edit->setText(other);
    // setText does not emit editingFinished, so the signal is emitted by hand to stand for the
    // user leaving the field.
    emit edit->editingFinished();
    EXPECT_EQ(GetQuasmirRootVariable(), other) << "a new root takes effect when the edit is left";

    // The new root is already in effect at this point, so Cancel has to undo it actively: both the
    // variable and the text of the field go back to the old root.
    sheet->reject();

    EXPECT_EQ(GetQuasmirRootVariable(), root);
    EXPECT_EQ(edit->text(), root);
}

TEST_F(SettingsSheetTest, OkKeepsTheNewInstallRoot) {
    const QString root = GetQuasmirRootVariable();
    QLineEdit* edit = sheet->GetSessionPage()->GetRootEdit();
    const QString other = QDir::current().absolutePath();
    edit->setText(other);
    emit edit->editingFinished();
    PressOk();
    // The page's own cancel is called after the commit. It must find the new root as the one to go
    // back to, and not the root from when the sheet was opened.
    sheet->GetSessionPage()->OnCancel();
    EXPECT_EQ(GetQuasmirRootVariable(), other) << "Cancel after a commit keeps the committed root";
    // The commit is meant to last, so the test puts the first root back itself.
    SetQuasmirRootVariable(root);
}

// The four vendors' rows: an empty variable text disables "Auto"; a
// variable that is not set empties the path.
TEST_F(SettingsSheetTest, AutoExpandsTheVariableTextOfEachVendor) {
    // One variable gets a value with a blank in it and the other is removed, so the cases do not
    // depend on the environment the tests are started in.
    qputenv("HV_PNR_ROOT", "/opt/vendor tools");
    qunsetenv("HV_PNR_UNSET");
    TPNRPaths* paths = sheet->GetPathsPage();
    struct Case {
        QString variable;
        bool autoEnabled;
        QString path;
    };
    // Each case starts from /keep. An empty text leaves it alone, since "Auto" cannot be pressed.
    // Both spellings of HV_PNR_ROOT give /opt/vendor tools/bin, with the backslash turned into a
    // slash. The unset variable gives an empty path and not /bin.
    const QList<Case> cases{
        {QString(), false, QStringLiteral("/keep")},
        {QStringLiteral("$HV_PNR_ROOT/bin"), true, QStringLiteral("/opt/vendor tools/bin")},
        {QStringLiteral("%HV_PNR_ROOT%\\bin"), true, QStringLiteral("/opt/vendor tools/bin")},
        {QStringLiteral("$HV_PNR_UNSET/bin"), true, QString()},
    };
    // The vendors are consecutive numbers that end before kVendorCount, so all rows go through the
    // same cases.
    for (int vendor = TPNRPaths::kAltera; vendor < TPNRPaths::kVendorCount; ++vendor) {
        const auto which = TPNRPaths::Vendor(vendor);
        for (const Case& c : cases) {
            // The path is put back for every case, or the result of the case before could pass for
            // the result of this one.
            paths->GetExecPathEdit(which)->setText(QStringLiteral("/keep"));
            QLineEdit* variable = paths->GetEnvVariableEdit(which);
            variable->setText(c.variable);
            // Qt emits textEdited for typing only and not for setText, so the page is told of the
            // new text by hand.
            emit variable->textEdited(c.variable);
            EXPECT_EQ(paths->GetAutoButton(which)->isEnabled(), c.autoEnabled)
                << vendor << " " << c.variable.toStdString();
            if (c.autoEnabled)
                paths->GetAutoButton(which)->click();
            EXPECT_EQ(paths->GetExecPathEdit(which)->text(), c.path)
                << vendor << " " << c.variable.toStdString();
        }
    }
}

TEST_F(SettingsSheetTest, ABrowsedFolderIsStoredUnquotedAndSentAsOneWord) {
    TRecordingFileChooser chooser;
    chooser.QueueAnswer({QStringLiteral("/opt/my tools")});
    TPNRPaths* paths = sheet->GetPathsPage();
    paths->GetBrowseButton(TPNRPaths::kLattice)->click();
    ASSERT_EQ(chooser.Requests().size(), 1);
    EXPECT_EQ(chooser.Requests()[0].mode, TFileRequest::Mode::Directory);
    EXPECT_EQ(chooser.Requests()[0].title, "Finding Lattice DesignDirect installation");
    EXPECT_EQ(paths->GetExecPathEdit(TPNRPaths::kLattice)->text(), "/opt/my tools");

    // This environment is installed around the commit alone, so it records just the commands of
    // PressOk. The previous one is put back before engine goes out of scope.
    TRecordingMainWinEnvironment engine;
    TOptionEnvironment* previous = TOptionEnvironment::Install(&engine);
    PressOk();
    TOptionEnvironment::Install(previous);

    EXPECT_EQ(Options().GetLatticePnrOptions().m_execPath.GetValue(), "/opt/my tools");
    EXPECT_EQ(StoredValue("Lattice Pnr", "Exec Path"), "/opt/my tools");
    // The quotes belong to the Tcl command, where the blank would otherwise split the path and
    // give set one argument too many. The option and the stored value hold the plain path. The
    // check after this one reads the variable back, which shows that the command was also run.
    EXPECT_EQ(engine.Naming("lattice_exec_path"), QStringList{"set lattice_exec_path \"/opt/my tools\""});
    EXPECT_EQ(Eval("set lattice_exec_path"), "/opt/my tools");
}

TEST_F(SettingsSheetTest, TheBrowseTitlesNameTheVendors) {
    TRecordingFileChooser chooser;
    TPNRPaths* paths = sheet->GetPathsPage();
    // No answer is queued, so every click counts as a cancelled dialog, while the request with its
    // title is still recorded.
    for (int vendor = TPNRPaths::kAltera; vendor < TPNRPaths::kVendorCount; ++vendor)
        paths->GetBrowseButton(TPNRPaths::Vendor(vendor))->click();
    QStringList titles;
    for (const TFileRequest& request : chooser.Requests())
        titles << request.title;
    // The titles follow the order of the vendor numbers: Altera, Quartus, Xilinx, Lattice.
    EXPECT_EQ(titles,
              (QStringList{"Finding Max+Plus II installation", "Finding Quartus installation",
                           "Finding Alliance installation", "Finding Lattice DesignDirect installation"}));
    EXPECT_FALSE(sheet->GetApplyButton()->isEnabled()) << "a cancelled chooser changes nothing";
}

TEST_F(SettingsSheetTest, CancelLeavesThePathsAlone) {
    const QString before = Options().GetXiPnrOptions().m_execPath.GetValue();
    TPNRPaths* paths = sheet->GetPathsPage();
    QLineEdit* edit = paths->GetExecPathEdit(TPNRPaths::kXilinx);
    edit->setText(QStringLiteral("/somewhere/else"));
    // The signal stands for typing and marks the page as changed. The enabled Apply button proves
    // that there was a change for Cancel to drop.
    emit edit->textEdited(edit->text());
    EXPECT_TRUE(sheet->GetApplyButton()->isEnabled());
    sheet->reject();
    EXPECT_EQ(Options().GetXiPnrOptions().m_execPath.GetValue(), before);
    EXPECT_NE(StoredValue("Xilinx PnR", "Exec Path"), "/somewhere/else");
}

TEST_F(SettingsSheetTest, ApplyOnThePathsPageCommitsWithoutClosing) {
    TPNRPaths* paths = sheet->GetPathsPage();
    QLineEdit* edit = paths->GetExecPathEdit(TPNRPaths::kQuartus);
    edit->setText(QStringLiteral("/opt/quartus/bin"));
    emit edit->textEdited(edit->text());
    sheet->GetTabs()->setCurrentWidget(paths);
    sheet->GetApplyButton()->click();
    // One commit is checked in three places: the application's options, the stored settings and
    // the Tcl variable.
    EXPECT_EQ(Options().GetQuartusPnrOptions().m_execPath.GetValue(), "/opt/quartus/bin");
    EXPECT_EQ(StoredValue("Quartus Pnr", "Exec Path"), "/opt/quartus/bin");
    EXPECT_EQ(Eval("set quartus_exec_path"), "/opt/quartus/bin");
}

TEST_F(SettingsSheetTest, SchematicPagesComeFromTheViewerAndApplyAtOnce) {
    // The fixture's sheet was made without a provider, so a second sheet is built while this one
    // is installed. Declared before that sheet, the provider also outlives it.
    SchematicPages provider;
    copy = std::make_unique<TOptions>(Options());
    TSettings withViewer(GetMainWin(), nullptr);
    withViewer.SetOptions(copy.get());
    QStringList titles;
    // Tabs 0 to 2 are the fixed pages, so the schematic pages start at 3.
    for (int i = 3; i < withViewer.GetTabs()->count(); ++i)
        titles << withViewer.GetTabs()->tabText(i);
    EXPECT_EQ(titles, (QStringList{"Schematic Viewer-General", "Schematic Viewer-Display",
                                   "Schematic Viewer-Colors"}));
    ASSERT_EQ(withViewer.GetSchematicPages().size(), 3);
    // The static cast holds because the provider above makes nothing but ColourPage objects. The
    // last one is "Colors", as the pages keep the order of the titles.
    auto* colours = static_cast<ColourPage*>(withViewer.GetSchematicPages().last());
    EXPECT_EQ(colours->target, &copy->GetSchViewOpts()) << "the pages edit the copy";

    // Nothing in ColourPage marks it as changed, so the test does. Apply is then expected to call
    // the page, carry its colour from the copy to the application's options and clear the mark.
    colours->SetModified(true);
    withViewer.GetTabs()->setCurrentWidget(colours);
    withViewer.GetApplyButton()->click();
    EXPECT_EQ(Options().GetSchViewOpts().GetBackgroundColor(), 0x123456) << "Apply commits without OK";
    EXPECT_FALSE(colours->IsModified());
}

// Tools > Options as the frame runs it: OK commits the sheet's copy, Cancel
// drops it.
TEST_F(SettingsSheetTest, ToolsOptionsCommitsOnOkOnly) {
    // Cancel goes first and must leave the setting as it was; OK must then flip it. The value
    // before is read anew in each round, so the test does not depend on how wizard mode starts.
    for (const bool ok : {false, true}) {
        const bool before = Options().GetWizardMode();
        RunOptionsSheet(ok, [](TSettings& settings) {
            settings.GetSessionPage()->GetCheck(TSession::kWizardMode)->click();
        });
        EXPECT_EQ(Options().GetWizardMode(), ok ? !before : before) << (ok ? "OK" : "Cancel");
    }
}
