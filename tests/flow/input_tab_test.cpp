// The Input tab in a started Halvaro: its pages, the read script of the
// Input Files page for the engine and the catalogue, and a designer who drops
// the demo files on the page and reads them.

#include "app/gui_util/TRecordingFileChooser.h"
#include "app/gui_util/TclValueText.h"
#include "flow/base/FlowIds.h"
#include "flow/pages/TFileInWiz.h"
#include "flow/pages/TFsm.h"
#include "flow_test_helpers.h"
#include "options/TEnumOption.h"
#include "options/TFSMOptions.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Adds the Input Files page to the started frame and lets tests use it through the events a user
// causes: drags, drops and button clicks. The bar provides the page, and the fixture keeps a plain
// pointer to it.
class InputTabTest : public Grade3FlowTest {
protected:
    void SetUp() override {
        Grade3FlowTest::SetUp();
        // After a failed base set-up the bar may be null, so it must not be used before this
        // check.
        ASSERT_FALSE(HasFatalFailure());
        page = bar->GetInputFilesPage();
        ASSERT_NE(page, nullptr);
    }

    void ChooseIce40() { ChooseTechnology("Lattice", "iCE40"); }
    // The user drags files from the desktop onto the page.
    void Drop(const QStringList& files) {
        QList<QUrl> urls;
        for (const QString& file : files)
            urls << QUrl::fromLocalFile(file);
        QMimeData data;
        data.setUrls(urls);
        // Qt offers a drop only to a widget that accepted the drag entering it. Events sent
        // directly skip that rule, so the helper checks the acceptance itself. sendEvent returns
        // after the event is handled, so the local data lives long enough.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(page, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(page, &drop);
    }
    // Presses the page's Read as the user does in the advanced tabs.
    void PressRead() {
        // The page has to be the active one in the advanced tabs before its run button is looked
        // up.
        bar->ShowMode(true);
        ASSERT_TRUE(page->ActivatePage());
        QPushButton* read = page->GetButton(flow_id::kRunPage);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->text(), QStringLiteral("Read"));
        // The files may have arrived after the button's state was last worked out. A click on a
        // disabled button does nothing, so its state is refreshed and checked before the click.
        page->UpdateFlowButtons();
        ASSERT_TRUE(read->isEnabled());
        read->click();
    }

    TFileInWiz* page = nullptr;
};

TInputFile File(const char* path, const char* library = "work") {
    return TInputFile(QString::fromLatin1(path), 0, QString::fromLatin1(library));
}

} // namespace

TEST_F(InputTabTest, TheInputTabHoldsItsPagesInOrderAndTheFsmPageNone) {
    const TFlowTabDefinition* input = nullptr;
    // All tabs are visited, not only Input, as the FSM page must be on none of them.
    for (const auto& tab : bar->GetBasicTabs()) {
        EXPECT_FALSE(tab->pages.contains(bar->GetFsmPage())) << tab->title.toStdString();
        if (tab->title == QStringLiteral("Input"))
            input = tab.get();
    }
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->pageTitles,
              (QStringList{"Input Files", "Elaborate", "Pre-Optimize", "VHDL Options", "Verilog Options",
                           "SDF Options", "XNF Options", "EDIF Options"}));
    EXPECT_EQ(input->pages.first(), page);
    // A page is found by its tab's title, a hyphen and its own title, without regard to case.
    EXPECT_EQ(bar->FindPage(QStringLiteral("input-input files")), page);
    bar->ShowMode(true);
    EXPECT_FALSE(bar->GetFsmPage()->isVisible());
    // isVisibleTo asks whether the switch would show if the page did, so the answer does not
    // depend on which tab is in front.
    EXPECT_TRUE(page->GetControl(TFileInWiz::kRunElaborate)->isVisibleTo(page)) << "the flow bar's page runs";
}

TEST_F(InputTabTest, ReadScriptsForTheChosenTechnology) {
    // The technology decides the library named in the script: iCE40 gives "load_library ice40" in
    // the netlist case.
    ChooseIce40();
    struct Case {
        const char* name;
        QList<TInputFile> files;
        bool elaborate;
        bool preOptimize;
        QStringList script;
    };
    // In the mixed case a.vhd, b.vhd and c.v are each read without elaboration, and one elaborate
    // at the end names lib1, the library of the last file. The library work is not written out. A
    // netlist gets neither elaborate nor pre_optimize although both switches are on. Trailing
    // blanks belong to the expected text.
    const QList<Case> cases = {
        {"mixed languages: each file on its own, then elaborate in the other library",
         {File("a.vhd"), File("b.vhd"), File("c.v", "lib1")},
         true,
         false,
         {"read -dont_elaborate  { a.vhd }", "read -dont_elaborate  { b.vhd }",
          "read -dont_elaborate  -work lib1 { c.v }", "elaborate -work lib1"}},
        {"a netlist with its timing file: the technology's library first",
         {File("n.edf"), File("n.sdf")},
         true,
         true,
         {"load_library ice40", "read  { n.edf }", "read  { n.sdf }"}},
        {"one source per constraint file",
         {File("x.ctr"), File("y.ctr", "lib1")},
         true,
         false,
         {"source  x.ctr", "source  -work lib1 y.ctr"}},
        {"pre-optimization of the whole design after an elaborating read",
         {File("a.v")},
         true,
         true,
         {"read  { a.v }", "pre_optimize -common_logic -unused_logic -boundary -xor_comparator_optimize ",
          "pre_optimize -extract "}},
        {"no pre-optimization without elaboration",
         {File("a.v")},
         false,
         true,
         {"read -dont_elaborate  { a.v }"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The files exist only as entries in the list: the test compares the script's text and
        // does not run it.
        Lists().m_inputFiles.GetArray() = c.files;
        Lists().m_runElaborate = c.elaborate;
        Lists().m_runPreOpt = c.preOptimize;
        QStringList script;
        ASSERT_TRUE(page->GetCommands(script));
        EXPECT_EQ(script, c.script);
    }
}

// A designer drops the demo sources on the page, picks Gray encoding and
// presses Read: the script runs; the flow's read then pushes the encoding,
// though the FSM page is on no tab.
TEST_F(InputTabTest, DroppedDemoFilesAreReadByThePageAndByTheFlow) {
    // Chosen before anything is read, so that the page's script and the flow's read work for the
    // same technology.
    ChooseIce40();
    Drop(DemoFiles());
    ASSERT_EQ(Lists().GetInputFiles().size(), 4);
    PressRead();

    QStringList lines = TranscriptLines();
    // The transcript shows each command after "->", so the anchor picks the commands and leaves
    // out messages that merely mention reading.
    const QStringList reads = lines.filter(QRegularExpression(QStringLiteral("^->read ")));
    ASSERT_EQ(reads.size(), 4) << lines.join('\n').toStdString();
    // The path directly before the closing brace, together with the count of four, shows one file
    // per command, in the order of the drop.
    for (qsizetype i = 0; i < reads.size(); ++i)
        EXPECT_TRUE(reads[i].endsWith(QStringLiteral("%1 }").arg(DemoFiles()[i]))) << reads[i].toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("->elaborate ")));
    EXPECT_TRUE(lines.contains(QStringLiteral("->pre_optimize -extract ")));
    EXPECT_TRUE(lines.filter(QStringLiteral("Error")).isEmpty()) << lines.join('\n').toStdString();
    // The count has to come back to zero after a read; otherwise the frame would still be marked
    // busy.
    EXPECT_EQ(GetMainWin()->GetBusyCount(), 0);

    // Changed after the page's own read, so Gray can reach the engine only through the flow's read
    // that follows.
    static_cast<QAbstractButton*>(page->GetControl(TFileInWiz::kGray))->click();
    EXPECT_EQ(Options().GetFSMOptions().m_encoding->GetText(), QStringLiteral("Gray"));
    EXPECT_TRUE(bar->Read(false, false));
    lines = TranscriptLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Info: Finished reading design")))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(bar->IsDesignRead());
    // A Tcl set without a value returns the variable, so this asks the engine itself and not the
    // option.
    EXPECT_EQ(Eval(QStringLiteral("set encoding")), QStringLiteral("Gray"));
    EXPECT_EQ(GetMainWin()->GetBusyCount(), 0);
    EXPECT_TRUE(page->isEnabled());
}

TEST_F(InputTabTest, AnHdlErrorStopsThePagesReadAtItsFileAndLine) {
    ChooseIce40();
    const QString source = WriteBrokenVerilog();
    Drop({source});
    PressRead();

    const QStringList lines = TranscriptLines();
    EXPECT_FALSE(lines.filter(QStringLiteral("broken.v\", line 2: Error:")).isEmpty())
        << lines.join('\n').toStdString();
    // Pre-optimization would come after the read in the script, so its absence shows that the rest
    // was given up. The busy count, the page and its button must recover all the same.
    EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^->pre_optimize"))).isEmpty())
        << "the script stops at the failing read";
    EXPECT_EQ(GetMainWin()->GetBusyCount(), 0);
    EXPECT_TRUE(page->isEnabled());
    EXPECT_TRUE(page->GetButton(flow_id::kRunPage)->isEnabled()) << "the user can read again";
}

// The label follows the engine's working directory, whether the console or
// the page's button changed it; a folder with a blank and a bracket is one word.
TEST_F(InputTabTest, TheWorkingDirectoryLabelFollowsTheEngine) {
    const QString typed = QDir::current().absoluteFilePath(QStringLiteral("a folder [x]/typed_folder"));
    const QString chosen = QDir::current().absoluteFilePath(QStringLiteral("b folder/chosen_folder"));
    ASSERT_TRUE(QDir().mkpath(typed));
    ASSERT_TRUE(QDir().mkpath(chosen));
    auto* label = static_cast<QLabel*>(page->GetControl(TFileInWiz::kWorkingDirectoryLabel));
    bar->ShowMode(true);
    ASSERT_TRUE(page->ActivatePage());

    // In Tcl a blank would end the word and [x] would be run as a command, so the path is quoted
    // before it joins the command text.
    Eval(QStringLiteral("set_working_dir ") + TclPathText(typed));
    EXPECT_EQ(label->text(), QStringLiteral("Working Directory: [ .../typed_folder ]"));

    TRecordingFileChooser chooser;
    chooser.QueueAnswer({chosen});
    // The button takes the queued folder and goes through the engine too: the process's directory,
    // the label and the command in the transcript must all agree. The path stands in quotes there
    // because "b folder" contains a blank.
    static_cast<QAbstractButton*>(page->GetControl(TFileInWiz::kWorkingDirectory))->click();
    EXPECT_EQ(QDir::currentPath(), chosen);
    EXPECT_EQ(label->text(), QStringLiteral("Working Directory: [ .../chosen_folder ]"));
    EXPECT_TRUE(TranscriptLines().contains(QStringLiteral("->set_working_dir \"%1\"").arg(chosen)))
        << TranscriptLines().join('\n').toStdString();
}
