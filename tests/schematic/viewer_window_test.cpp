/*
 * Drives a real schematic window over a small netlist file and checks its commands, titles, menus,
 * shortcuts, printing and engine commands. The fixture writes the file, has the tool manager open
 * it, and keeps the tool, document and view for the tests. Commands go through the view's
 * OnCmdMsg, either as a question about their state or as an order to run, through mouse clicks on
 * the menu bar, or through engine commands evaluated as text. Results are read from the widget
 * control, the frame's title and menus, the transcript, or files written to the current directory.
 * The document must be closed before the base fixture is torn down.
 */
#include "SchematicTestSupport.h"
#include "app/docview/StandardCommandIds.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/mainwin/TFrameToolBars.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/toolframe/TDalContentFile.h"
#include "app/toolframe/TDalGuiTool.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "common/review_picture.h"
#include "options/TSchViewOpts.h"
#include "schematic/TNLViewDoc.h"
#include "schematic/TNLViewView.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>

namespace {

constexpr int kFileToolBar = 59397;
constexpr int kSave = 57603;

// Two AND gates in a row.
const char* const kSchematic = "module new saved\n"
                               "load symbol and2 prim AND port A input port B input port Y output\n"
                               "load port a input\n"
                               "load port y output\n"
                               "load inst u1 and2 prim\n"
                               "load inst u2 and2 prim\n"
                               "load net n1 -port a -pin u1 A -pin u1 B\n"
                               "load net n2 -pin u1 Y -pin u2 A -pin u2 B\n"
                               "load net n3 -pin u2 Y -port y\n";

// Passing a TCmdUI only asks for the command's state; the tests pass null in its place to run the
// command.
bool Enabled(TNLViewView* view, int id) {
    TCmdUI ui(id);
    view->OnCmdMsg(id, &ui);
    return ui.IsEnabled();
}

} // namespace

class ViewerWindowTest : public SchematicTest {
protected:
    void SetUp() override {
        SchematicTest::SetUp();
        // The path is absolute because tests compare it with the root's path and with the title.
        path = QDir::current().absoluteFilePath(QStringLiteral("two_gates.nlv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kSchematic);
        // Closing flushes the text to disk before the tool reads the file by name.
        file.close();
        content = std::make_unique<TDalContentFile>(path);
        tool = dynamic_cast<TDalGuiTool*>(GetDalManager()->CreateTool(
            content.get(), QStringLiteral("Schematic Viewer"), false, true, 0, 0));
        // A failed assertion in SetUp skips the test body but not TearDown, so the pointers below
        // may still be null there.
        ASSERT_NE(tool, nullptr);
        document = dynamic_cast<TNLViewDoc*>(tool->GetDocument());
        ASSERT_NE(document, nullptr);
        view = document->GetSchematicView();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override {
        // Null when SetUp failed, or when the test closed the document itself.
        if (document)
            document->OnCloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SchematicTest::TearDown();
    }
    QString FrameTitle() const { return view->GetParentFrame()->windowTitle(); }

    QString path;
    // Owned here and destroyed with the fixture object, after TearDown has closed the document
    // that shows it.
    std::unique_ptr<TDalContentFile> content;
    TDalGuiTool* tool = nullptr;
    // Not owned: a test that closes the document must set this to null, or TearDown would close it
    // a second time.
    TNLViewDoc* document = nullptr;
    TNLViewView* view = nullptr;
};

// A design change greys the schematic and says so in the title; Update
// Schematic (F5) is the way back and works exactly while it is grey; cutting
// never edits a grey schematic.
TEST_F(ViewerWindowTest, ADesignChangeGreysTheSchematicAndUpdateReloadsIt) {
    TNLViewCtrl* control = view->GetControl();
    ASSERT_NE(control->GetCurrentRoot(), nullptr);
    EXPECT_TRUE(control->GetCurrentRoot()->IsFile());
    EXPECT_EQ(control->GetCurrentRoot()->GetPath(), path);
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(Enabled(view, TNLViewView::kUpdateSchematic));
    EXPECT_TRUE(Enabled(view, TNLViewView::kEditCut));

    // Sent by tool name, as a design change would arrive, so the test covers the way from the
    // message to the window and not just the grey switch of the control.
    TDalMessage change(QStringLiteral("*"), DalMsgDesignChanging);
    change.SendTo(QStringLiteral("Schematic Viewer"));
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(control->IsGreyMode());
    EXPECT_TRUE(FrameTitle().endsWith(QStringLiteral(" Warning: Invalid Schematic")))
        << FrameTitle().toStdString();
    EXPECT_TRUE(Enabled(view, TNLViewView::kUpdateSchematic));
    EXPECT_FALSE(Enabled(view, TNLViewView::kEditCut));
    EXPECT_FALSE(Enabled(view, TNLViewView::kQueryMode));
    // Zooming changes neither the schematic nor its objects, so it stays available while editing
    // and querying do not.
    EXPECT_TRUE(Enabled(view, TNLViewView::kZoomFit));

    view->OnCmdMsg(TNLViewView::kUpdateSchematic, nullptr);
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(control->IsGreyMode());
    EXPECT_FALSE(FrameTitle().contains(QStringLiteral("Warning")));
    EXPECT_FALSE(Enabled(view, TNLViewView::kUpdateSchematic));
    int status = 0;
    // Leaving grey mode alone would not prove a reload. The search answers 1 because the module
    // holds port a of the file.
    control->commandline(&status, QStringLiteral("search -in_bus -exact port a"));
    EXPECT_EQ(status, 1);
}

// The schematic menu is in the frame's menu bar exactly while a schematic
// window is active, and the File tool bar offers no Save then.
TEST_F(ViewerWindowTest, TheSchematicMenuJoinsTheMenuBarWhileTheViewIsActive) {
    // Reads the bar anew at each call, since its actions change as windows are activated and
    // closed.
    auto menuTitles = [this] {
        QStringList titles;
        for (QAction* action : frame->menuBar()->actions())
            titles << action->text();
        return titles;
    };
    QMdiArea* area = frame->GetMdiArea();
    area->setActiveSubWindow(view->GetParentFrame());
    // Counting to exactly 1 catches a menu that was added twice as well as one that is absent.
    EXPECT_EQ(menuTitles().count(QStringLiteral("&Schematic Viewer")), 1)
        << menuTitles().join(' ').toStdString();
    EXPECT_FALSE(frame->GetToolBars().Bar(kFileToolBar)->actions().contains(frame->GetAction(kSave)));

    document->OnCloseDocument();
    document = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(menuTitles().contains(QStringLiteral("&Schematic Viewer")));
    EXPECT_TRUE(frame->GetToolBars().Bar(kFileToolBar)->actions().contains(frame->GetAction(kSave)));
}

// A command chosen with the mouse from the "&Schematic Viewer" menu of the
// menu bar runs once: Query Mode changes, Clone opens one window.
TEST_F(ViewerWindowTest, AMenuBarCommandRunsOnce) {
    QMdiArea* area = frame->GetMdiArea();
    area->setActiveSubWindow(view->GetParentFrame());
    QMenuBar* bar = frame->menuBar();
    // Real clicks are used because triggering the action directly would bypass the menu's own
    // delivery, where a command could be handled twice. The lambda returns nothing, as the ASSERT
    // macros require.
    auto choose = [bar](const QString& item) {
        QAction* title = nullptr;
        for (QAction* action : bar->actions())
            if (action->text() == QLatin1String("&Schematic Viewer"))
                title = action;
        ASSERT_NE(title, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(title).center());
        QMenu* menu = title->menu();
        // The item's position is needed for the next click, so the menu has to be open and laid
        // out first.
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == item)
                chosen = action;
        ASSERT_NE(chosen, nullptr) << item.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(chosen).center());
        QCoreApplication::processEvents();
    };
    // Query Mode is a toggle: run twice it would be back at its old value, so a changed value
    // shows that it did not run a second time.
    const bool query = view->GetControl()->IsQueryMode();
    choose(QStringLiteral("Query Mode"));
    EXPECT_NE(view->GetControl()->IsQueryMode(), query);

    // The count is taken before the click. With 1 window open a single run gives 2, a double run
    // 3.
    const qsizetype windows = area->subWindowList().size();
    choose(QStringLiteral("Clone Schematic"));
    QCoreApplication::processEvents();
    EXPECT_EQ(area->subWindowList().size(), windows + 1);
    // The clone has no pointer in the fixture, so it is closed here; the first window is left to
    // TearDown.
    for (QMdiSubWindow* window : area->subWindowList())
        if (window != view->GetParentFrame())
            window->close();
}

// A schematic of a file is titled by the file, with no dash before it; its
// sheet's frame names the module as the file names it.
TEST_F(ViewerWindowTest, AFileSchematicIsTitledByItsFile) {
    EXPECT_EQ(view->GetControl()->GetTitle(), path);
    EXPECT_FALSE(FrameTitle().startsWith(QStringLiteral("- "))) << FrameTitle().toStdString();
    // The name comes from the file's first line, "module new saved", and not from the file name
    // two_gates.
    EXPECT_EQ(view->GetControl()->Scene().PageTitle(), QStringLiteral("saved  page 1 of 1"));
}

// The single-letter keys belong to the schematic view alone.
TEST_F(ViewerWindowTest, ShortcutsAreScopedToTheView) {
    QStringList keys;
    for (const QAction* action : view->actions()) {
        // With this context a key works only while the view or a child of it has the focus, so
        // typing an A or a Q elsewhere in the frame is not taken as a command.
        EXPECT_EQ(action->shortcutContext(), Qt::WidgetWithChildrenShortcut);
        keys << action->shortcut().toString();
    }
    for (const char* key : {"A", "Q", "U", "F5", "Ctrl+F5", "PgDown", "PgUp", "Ctrl+H"})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(key))) << key;
}

// Printing to a PDF gives one PDF page per schematic page.
TEST_F(ViewerWindowTest, PrintingToPdfGivesEveryPage) {
    int status = 0;
    const int pages = view->GetControl()->commandline(&status, QStringLiteral("npages")).toInt();
    // The status must be 1 for the answer to count; toInt turns text that is no number into 0,
    // which the next check refuses.
    ASSERT_EQ(status, 1);
    ASSERT_GE(pages, 1);
    const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("two_gates.pdf"));
    ASSERT_TRUE(view->PrintToPdf(pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Latin-1 maps each byte to one character, so the binary parts of the PDF cannot upset the
    // search.
    const QString text = QString::fromLatin1(file.readAll());
    // The last class keeps out the page tree node, "/Type /Pages". A one-page file holds one such
    // node and one "/Type /Page" object, and counts as 1.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), pages);
}

// File > Print and Print Preview reach the active schematic.
TEST_F(ViewerWindowTest, PrintCommandsReachTheSchematic) {
    for (int id : {std_cmd::kFilePrint, std_cmd::kFilePrintPreview}) {
        // Only the state is asked for, so neither a print dialog nor a preview opens during the
        // test.
        TCmdUI ui(id);
        EXPECT_TRUE(view->OnCmdMsg(id, &ui)) << id;
        EXPECT_TRUE(ui.IsEnabled()) << id;
    }
}

// The engine's maximum-zoom command reads and sets the last schematic's
// limit; an unreadable value changes nothing.
TEST_F(ViewerWindowTest, EngineMaximumZoomCommand) {
    // The engine commands act on the last schematic, so this first makes sure that it is the
    // fixture's own.
    ASSERT_EQ(FindSchematicDocument(), document);
    int code = 0;
    const QString answer = Eval(QStringLiteral("schematic_max_zoom"), &code);
    EXPECT_EQ(code, 0) << answer.toStdString();
    // The refused value comes between the reading and the valid setting. The transcript is read
    // once after all three, and must hold a line from each.
    Eval(QStringLiteral("schematic_max_zoom x"), &code);
    Eval(QStringLiteral("schematic_max_zoom 3.5"), &code);
    const QStringList transcript = Transcript();
    EXPECT_TRUE(transcript.contains(QStringLiteral("Info: Current maximum zoom is 6.000000")))
        << transcript.join(u'\n').toStdString();
    EXPECT_TRUE(transcript.contains(QStringLiteral("Error: Invalid new maximum zoom: x")));
    EXPECT_TRUE(transcript.contains(QStringLiteral("Info: Current maximum zoom is 3.500000")));
    EXPECT_FLOAT_EQ(view->GetControl()->GetMaxzoom(), 3.5f);
}

// The engine's widget command runs in the last schematic and prints its answer.
TEST_F(ViewerWindowTest, EngineSchematicCommandReachesTheLastSchematic) {
    int code = 0;
    Eval(QStringLiteral("schematic_command module list"), &code);
    // The answer is the module name given in the fixture's file, which shows that the command
    // reached this widget.
    EXPECT_TRUE(Transcript().contains(QStringLiteral("Schview Debug : saved")))
        << Transcript().join(u'\n').toStdString();
}

// A changed sheet size re-splits the pages and nothing more (the widget's
// own transcript shows what was sent).
TEST_F(ViewerWindowTest, ApplyingAChangedSheetWidthOnlyResplits) {
    TSchViewOpts* settings = view->GetControl()->GetSettingsSource();
    ASSERT_NE(settings, nullptr);
    const QString log = QDir::current().absoluteFilePath(QStringLiteral("widget.log"));
    // A log left by an earlier run would otherwise be mixed with the commands of this one.
    QFile::remove(log);
    settings->SetLogFile(log.toUtf8().constData());
    // The log is applied on its own first, so that it is in place before the width changes.
    view->OnCmdMsg(TNLViewView::kApplySettings, nullptr);
    // Adding to the present width makes it a change whatever the settings held before.
    settings->SetSheetWidth(settings->GetSheetWidth() + 4.0f);
    view->OnCmdMsg(TNLViewView::kApplySettings, nullptr);
    settings->SetLogFile("");
    view->OnCmdMsg(TNLViewView::kApplySettings, nullptr);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // The whole text is compared, not just the first line: a further command, from any of the
    // three applies, would fail the test.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("regenerate -resplit\n# => 1\n"));

    view->resize(640, 480);
    // Fitted after the resize, because the zoom that fits depends on the size of the view.
    view->GetControl()->ZoomFit();
    halvaro_test::SaveReviewPicture(*view, QStringLiteral("schematic_view"));
}
