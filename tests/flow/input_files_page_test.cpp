// The Input Files page and the input format pages driven without a window
// of the program: what the user does on them and what reaches the engine.

#include "app/docview/StandardCommandIds.h"
#include "app/gui_util/TRecordingFileChooser.h"
#include "app/gui_util/WindowMessages.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/FrameIcons.h"
#include "flow/pages/TFileInWiz.h"
#include "flow/pages/TFsm.h"
#include "flow/pages/TSDFIn.h"
#include "flow/pages/TVhdlIn.h"
#include "options/TEnumOption.h"
#include "options/TFSMOptions.h"
#include "options/TFileDragListBox.h"
#include "options/TFileListBox.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TFormatOptions.h"
#include "options/TOptions.h"
#include "options/TStringOption.h"
#include "options/option_fixture.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QUrl>
#include <memory>

namespace {

// The page works on options owned by the fixture, so a test can change a value on either side and
// look at the other. A value set directly in the options reaches the controls through
// LoadFromOptions.
class InputFilesPageTest : public OptionTest {
protected:
    void SetUp() override {
        OptionTest::SetUp();
        page = std::make_unique<TFileInWiz>(&options, true, nullptr);
        // The controls have to exist before a test asks for them by id, so the page is created and
        // set up here, once per test.
        page->Create();
        page->InitPage();
        page->resize(600, 500);
    }

    TFileLists& Lists() { return options.GetFileOptions().GetFileLists(); }
    TStringOption& SearchPath() { return options.GetFileOptions().m_searchPath; }
    // The cast is unchecked: pass only ids of buttons, check boxes or radios. Edits and labels are
    // fetched through GetControl with their own cast.
    QAbstractButton* Control(int id) { return static_cast<QAbstractButton*>(page->GetControl(id)); }
    // Opening for writing is enough to create the file; it stays empty, as these tests need only
    // its path.
    QString WriteFile(const QString& name) {
        QFile file(Scratch(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }

    // Declared before the page, which holds a pointer to it, so the page is destroyed first.
    TOptions options;
    std::unique_ptr<TFileInWiz> page;
};

} // namespace

// The check box chooses the end at which the new directory joins: "/inc" with "/src" becomes "/src
// /inc" when it is ticked and "/inc /src" when not. An empty path takes the directory alone,
// without a stray blank. A backslash would start an escape in a Tcl list, so C:\hdl\inc is stored
// as C:/hdl/inc.
TEST_F(InputFilesPageTest, AddBeforePutsTheDirectoryFirst) {
    struct Case {
        const char* old;
        bool addBefore;
        const char* added;
        const char* wanted;
    };
    const Case cases[] = {
        {"/inc", true, "/src", "/src /inc"},
        {"/inc", false, "/src", "/inc /src"},
        {"/inc /lib", true, "/src", "/src /inc /lib"},
        {"", false, "/src", "/src"},
        {"", true, "/src", "/src"},
        {"", false, "C:\\hdl\\inc", "C:/hdl/inc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.old) + " + " + c.added + (c.addBefore ? " before" : " after"));
        SearchPath().SetValue(QString::fromLatin1(c.old));
        // The option was set behind the page, so the page is loaded again before the directory is
        // added.
        page->LoadFromOptions();
        Control(TFileInWiz::kAddBefore)->setChecked(c.addBefore);
        page->AddSearchDirectory(QString::fromLatin1(c.added));
        EXPECT_EQ(SearchPath().GetValue(), QString::fromLatin1(c.wanted));
        auto* edit = static_cast<QLineEdit*>(page->GetControl(TFileInWiz::kSearchPath));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.wanted));
        EXPECT_EQ(edit->toolTip(), QString::fromLatin1(c.wanted)) << "the tip shows the whole path";
        EXPECT_TRUE(page->IsPageModified());
    }
}

// The search path is a Tcl list: the engine takes a directory with a blank
// and a bracket as one of its elements.
TEST_F(InputFilesPageTest, ADirectoryWithABlankAndABracketStaysOneElementOfTheSearchPath) {
    // Joined without quoting, "/inc" and this name would split at the blanks into four elements:
    // /inc, my, inc and [2]. The engine has to count two and give the name back unchanged.
    const QString odd = Scratch(QStringLiteral("my inc [2]"));
    ASSERT_TRUE(QDir().mkpath(odd));
    // The chooser and its answer must be ready before the click, because the click asks for the
    // directory and goes on with the answer at once.
    TRecordingFileChooser chooser;
    chooser.QueueAnswer({odd});
    SearchPath().SetValue(QStringLiteral("/inc"));
    page->LoadFromOptions();
    QTest::mouseClick(Control(TFileInWiz::kAddSearchDirectory), Qt::LeftButton);

    ASSERT_EQ(chooser.Requests().size(), 1);
    EXPECT_EQ(chooser.Requests().first().title, QStringLiteral("Set directory to be added to include path"));
    EXPECT_EQ(chooser.Requests().first().mode, TFileRequest::Mode::Directory);
    // The page's value has to be sent first; the three questions below read the engine's variable,
    // not the option.
    page->ApplyToEngine(true);
    EXPECT_EQ(Eval(QStringLiteral("llength $hdl_input_location")), QStringLiteral("2"));
    EXPECT_EQ(Eval(QStringLiteral("lindex $hdl_input_location 0")), QStringLiteral("/inc"));
    EXPECT_EQ(Eval(QStringLiteral("lindex $hdl_input_location 1")), odd);
}

// The first answer is a chooser closed without a choice, the second a folder that does not exist.
// One click uses up one answer, and neither may alter the path or mark the page as modified.
TEST_F(InputFilesPageTest, AChooserLeftWithoutADirectoryChangesNothing) {
    TRecordingFileChooser chooser;
    chooser.QueueAnswer({});
    chooser.QueueAnswer({Scratch(QStringLiteral("no such folder"))});
    SearchPath().SetValue(QStringLiteral("/inc"));
    page->LoadFromOptions();
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(Control(TFileInWiz::kAddSearchDirectory), Qt::LeftButton);
    EXPECT_EQ(SearchPath().GetValue(), QStringLiteral("/inc"));
    EXPECT_FALSE(page->IsPageModified());
}

// The radios stand for the encodings of their names, so the page's six and
// the FSM page's four both tick and set the right one.
TEST_F(InputFilesPageTest, EncodingRadiosFollowTheEncodingByName) {
    TEnumOption& encoding = *options.GetFSMOptions().m_encoding;
    QButtonGroup* radios = page->GetEncodingRadios();
    // Goes through every value the option knows and compares the ticked radio's text with the
    // value's name, ignoring case. The order of the radios therefore need not match the order of
    // the values.
    for (int index = 0; index < encoding.GetNames().size(); ++index) {
        encoding.SetIndex(index);
        page->LoadFromOptions();
        ASSERT_NE(radios->checkedButton(), nullptr) << index;
        EXPECT_EQ(radios->checkedButton()->text().compare(encoding.GetNames()[index], Qt::CaseInsensitive), 0)
            << radios->checkedButton()->text().toStdString();
    }
    QTest::mouseClick(Control(TFileInWiz::kOnehot), Qt::LeftButton);
    EXPECT_EQ(encoding.GetText(), QStringLiteral("OneHot"));

    // This page shares the FSM options with the Input Files page, so both show and set the same
    // encoding.
    TFsm fsm(&options.GetFSMOptions());
    fsm.Create();
    // The ids do not follow the order of the values, so the table pairs them by name. Twohot and
    // Auto have no radio here. As Twohot comes right after Gray, the page must also untick 1166,
    // which the case before left ticked.
    const struct {
        const char* encoding;
        int ticked; // 0: none
    } cases[] = {{"Binary", 1167}, {"OneHot", 1168}, {"Random", 1165},
                 {"Gray", 1166},   {"Twohot", 0},    {"Auto", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        encoding.SetText(QString::fromLatin1(c.encoding));
        fsm.LoadFromOptions();
        // All four radios are checked, so a second ticked one would fail as well.
        for (int id : {1167, 1168, 1165, 1166})
            EXPECT_EQ(static_cast<QAbstractButton*>(fsm.GetControl(id))->isChecked(), id == c.ticked) << id;
    }
    QTest::mouseClick(static_cast<QAbstractButton*>(fsm.GetControl(1165)), Qt::LeftButton);
    EXPECT_EQ(encoding.GetText(), QStringLiteral("Random"))
        << "the third radio is Random, not the third value";
    EXPECT_TRUE(fsm.IsPageModified());
}

TEST_F(InputFilesPageTest, AChangeOnThePageMeansTheDesignIsReadAgain) {
    // Pre-optimization can be chosen only while elaboration is on, so this is the state in which
    // its switch is enabled.
    Lists().m_runElaborate = 1;
    page->LoadFromOptions();
    EXPECT_TRUE(Control(TFileInWiz::kRunPreOpt)->isEnabled());

    // Pretends that a read took place; only then can the test see that the click withdraws it.
    page->SetDesignRead(true);
    QTest::mouseClick(Control(TFileInWiz::kRunElaborate), Qt::LeftButton);
    EXPECT_FALSE(Lists().m_runElaborate.GetBool());
    EXPECT_FALSE(page->IsDesignRead());
    EXPECT_TRUE(page->IsPageModified());
    EXPECT_FALSE(Control(TFileInWiz::kRunPreOpt)->isEnabled()) << "pre-optimization follows elaboration";

    const QString file = WriteFile(QStringLiteral("a.v"));
    ASSERT_TRUE(Lists().AddInputFile(file, QStringLiteral("work"), false));
    // The file was added to the options directly, so the page's list must be loaded before a row
    // can be selected.
    page->LoadFromOptions();
    page->SetDesignRead(true);
    page->SetModified(false);
    // The command works on the selected rows: with none selected the file stays, and with row 0
    // selected the list becomes empty.
    page->OnCommand(57632);
    EXPECT_EQ(Lists().GetInputFiles().size(), 1) << "nothing selected yet";
    // Set again, so that the last check shows the effect of the removal and not of an earlier
    // step.
    page->SetDesignRead(true);
    page->GetFileList()->SelectOnly(0);
    page->OnCommand(57632);
    EXPECT_TRUE(Lists().GetInputFiles().isEmpty());
    EXPECT_FALSE(page->IsDesignRead());
}

TEST_F(InputFilesPageTest, DroppedFilesJoinTheListInWork) {
    const QString a = WriteFile(QStringLiteral("a.vhd"));
    const QString b = WriteFile(QStringLiteral("b.v"));
    page->SetDesignRead(true);
    // Of the four addresses two remain: the web address is passed over and the second a.vhd is a
    // duplicate. The others keep the order in which they were dropped.
    page->AddDroppedFiles({QUrl::fromLocalFile(a), QUrl(QStringLiteral("https://example.org/c.v")),
                           QUrl::fromLocalFile(b), QUrl::fromLocalFile(a)});
    ASSERT_EQ(Lists().GetInputFiles().size(), 2) << "a web address is no file, a file is listed once";
    EXPECT_EQ(Lists().GetInputFiles()[0].GetPath(), a);
    EXPECT_EQ(Lists().GetInputFiles()[1].GetLibrary(), QStringLiteral("work"));
    EXPECT_EQ(page->GetFileList()->GetCount(), 2) << "the list shows them";
    EXPECT_FALSE(page->IsDesignRead());
    EXPECT_TRUE(m_reporter->Messages().isEmpty()) << "a drop is quiet";
}

TEST_F(InputFilesPageTest, ReadyWithFilesOrATimedNetlistOfAKnownTechnology) {
    // The old entry shows that GetCommands empties its output even when it returns false, so a
    // caller does not run commands left from before.
    QStringList out{QStringLiteral("stale")};
    EXPECT_FALSE(page->IsReadyToRead());
    EXPECT_FALSE(page->GetCommands(out));
    EXPECT_TRUE(out.isEmpty());
    // Writing the array directly goes past AddInputFile, so these names need no files on disk. A
    // netlist with its timing file needs a chosen technology, and these options have none.
    Lists().m_inputFiles.GetArray() = {TInputFile(QStringLiteral("n.edf"), 0, QStringLiteral("work")),
                                       TInputFile(QStringLiteral("n.sdf"), 0, QStringLiteral("work"))};
    ASSERT_TRUE(options.IsNetlistWithTiming());
    EXPECT_FALSE(page->IsReadyToRead()) << "no technology to load for the netlist";
    EXPECT_FALSE(page->CanRunPage());
    // A Verilog source alone can be read without a technology. The expected command is compared to
    // the letter, including the two blanks after read.
    Lists().m_inputFiles.GetArray() = {TInputFile(QStringLiteral("a.v"), 0, QStringLiteral("work"))};
    EXPECT_TRUE(page->IsReadyToRead());
    EXPECT_TRUE(page->GetCommands(out));
    EXPECT_EQ(out, QStringList{QStringLiteral("read  { a.v }")});
}

TEST_F(InputFilesPageTest, TheWorkingDirectoryLabelShowsItsLastPart) {
    const QString deep = Scratch(QStringLiteral("a_rather_long_folder/and_deeper"));
    ASSERT_TRUE(QDir().mkpath(deep));
    // The directory changes without the page taking part; the message sent next is what lets it
    // bring its label up to date. Of the long path only the last folder is shown, after an
    // ellipsis.
    ASSERT_TRUE(QDir::setCurrent(deep));
    SendHvrMessage(page.get(), 1315, 0, 0);
    auto* label = static_cast<QLabel*>(page->GetControl(TFileInWiz::kWorkingDirectoryLabel));
    EXPECT_EQ(label->text(), QStringLiteral("Working Directory: [ .../and_deeper ]"));
}

// The page's picture buttons show the frame's own pictures of the commands
// they stand for, as the tool bars do: File > Open for the choosers and
// Change Working Directory for the working directory.
TEST_F(InputFilesPageTest, PictureButtonsShowTheToolBarsPictures) {
    struct Case {
        int control;
        int command;
    };
    for (const Case& c : {Case{TFileInWiz::kSelectFiles, std_cmd::kFileOpen},
                          Case{TFileInWiz::kAddSearchDirectory, std_cmd::kFileOpen},
                          Case{TFileInWiz::kWorkingDirectory, frame_cmd::kChangeWorkingDirectory}}) {
        SCOPED_TRACE(c.control);
        const QIcon shown = Control(c.control)->icon();
        // Two null icons would give equal empty images, so the picture must be known to exist
        // before the comparison means anything.
        ASSERT_FALSE(shown.isNull());
        // QIcon has no comparison of its own, so both icons are drawn at 16 x 16 and compared as
        // images.
        EXPECT_EQ(shown.pixmap(16, 16).toImage(), FrameCommandIcon(c.command).pixmap(16, 16).toImage());
    }
}

TEST_F(InputFilesPageTest, TheFileMenuOffersAddingAndTheFilesOwnItems) {
    const QString file = WriteFile(QStringLiteral("top.v"));
    ASSERT_TRUE(Lists().AddInputFile(file, QStringLiteral("work"), false));
    // Shown before the row is located, so that the list is laid out and the row's rectangle is a
    // real place on the screen.
    page->show();
    page->LoadFromOptions();
    TFileListBox* list = page->GetFileList();
    ASSERT_EQ(list->GetCount(), 1);
    QListWidget* entries = list->GetList();
    // AddFileMenuItems takes a screen position, while the row's rectangle is in the coordinates of
    // the list's viewport, so the centre has to be mapped.
    const QPoint onFile =
        entries->viewport()->mapToGlobal(entries->visualItemRect(entries->item(0)).center());

    QMenu menu;
    page->AddFileMenuItems(&menu, onFile);
    QStringList texts;
    // Separators carry no text of use here; leaving them out makes the first entry the first item
    // the user can choose.
    for (QAction* action : menu.actions())
        if (!action->isSeparator())
            texts.append(action->text());
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first(), QStringLiteral("&Add Input File"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Open file: \"top.v\""))) << texts.join('|').toStdString();

    QMenu outside;
    // A point in the page's corner lies outside the file list, and there the page must add
    // nothing, not even the item for adding a file.
    page->AddFileMenuItems(&outside, page->mapToGlobal(QPoint(1, 1)));
    EXPECT_TRUE(outside.isEmpty());
}

TEST_F(InputFilesPageTest, HelpTextAndReadButton) {
    EXPECT_EQ(
        page->GetHelpText(),
        QStringLiteral("Click Working Directory -> Set Working Directory to establish  a path. Click Open "
                       "files -> Set Input File(s) to open a file.  Click LMB on file name to open file "
                       "information.  Click RMB on file name to open pulldown with more file choices. "
                       "Double click LMB on file name to open Scribon. Use Windows drag and drop "
                       "attributes to arrange files.  Use all defaults. "));
    QString caption;
    int id = 0;
    // The first argument is the style of the bar around the page. Style 1 has no run button;
    // styles 2 and 3 share the caption but send different commands, so the id decides which read
    // is started.
    EXPECT_FALSE(page->GetRunButton(1, caption, id));
    ASSERT_TRUE(page->GetRunButton(2, caption, id));
    EXPECT_EQ(caption, QStringLiteral("Read"));
    EXPECT_EQ(id, 1304) << "the Physical style reads through the flow";
    ASSERT_TRUE(page->GetRunButton(3, caption, id));
    EXPECT_EQ(id, 1311) << "the flow tabs run the page's own read script";
}

TEST_F(InputFilesPageTest, OutsideAFlowBarTheRunSwitchesAreHidden) {
    // isVisible is false for children of a window that is not shown, so without this call the two
    // hidden switches would prove nothing. Resource sharing is the counter-check: it is visible on
    // the same page.
    page->show();
    EXPECT_FALSE(page->GetControl(TFileInWiz::kRunElaborate)->isVisible());
    EXPECT_FALSE(page->GetControl(TFileInWiz::kRunPreOpt)->isVisible());
    EXPECT_TRUE(page->GetControl(TFileInWiz::kResourceSharing)->isVisible());
}

// A format page reads what the user types at once, so the value is not lost
// when the user runs the flow from another page; Apply pushes what changed.
TEST_F(InputFilesPageTest, FormatPagesKeepTypedValuesAndPushWhatChanged) {
    TVhdlIn vhdl(&options.GetFileOptions());
    vhdl.Create();
    vhdl.LoadFromOptions();
    auto* entity = static_cast<QLineEdit*>(vhdl.GetControl(1009));
    ASSERT_NE(entity, nullptr);
    // Typed key by key into the edit, with no Apply and no change of focus; the option must hold
    // the text already.
    QTest::keyClicks(entity, QStringLiteral("top"));
    EXPECT_TRUE(vhdl.IsPageModified());
    EXPECT_EQ(options.GetFileOptions().m_vhdl->Text(TVHDLOptions::kTopModule).GetValue(),
              QStringLiteral("top"));

    // Drops the commands recorded so far, so that the next check sees only what this Apply sends.
    // The second Clear does the same for the repeated Apply, which must send nothing about the
    // entity.
    m_environment->Clear();
    vhdl.ApplyPage();
    EXPECT_TRUE(m_environment->Texts().contains(QStringLiteral("set entity top")))
        << m_environment->Texts().join('|').toStdString();
    EXPECT_EQ(TclVar("entity"), QStringLiteral("top"));
    m_environment->Clear();
    vhdl.ApplyPage();
    EXPECT_TRUE(m_environment->Texts().filter(QStringLiteral("entity")).isEmpty())
        << "unchanged: not sent again";

    TSDFIn sdf(&options.GetFileOptions());
    sdf.Create();
    // The radio is clicked without loading the page first; Apply must still carry the choice to
    // the engine's variable.
    QTest::mouseClick(static_cast<QAbstractButton*>(sdf.GetControl(1902)), Qt::LeftButton);
    sdf.ApplyPage();
    EXPECT_EQ(TclVar("sdf_type"), QStringLiteral("maximum"));
}
