/*
 * Checks the frame's commands where the user meets them: menus, tool bars, status bar, the tool
 * bar dialogs, dropped files and the help entries. Menu entries and buttons are actions that carry
 * a command id, and the tests compare ids, texts, states and tips as they are shown. States and
 * tips are brought up to date when a menu is about to open, by UpdateCommandUi and by a busy
 * message, so a test causes one of these before it reads them. The tool bar tests work on the
 * frame's own bars and their layout, and what they change there takes effect at once.
 */
#include "app/docview/StandardCommandIds.h"
#include "app/docview/TCommandRouter.h"
#include "app/docview/TDocManager.h"
#include "app/docview/TDocument.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/FrameCommands.h"
#include "app/mainwin/TCustomizeToolBars.h"
#include "app/mainwin/TFrameStatusBar.h"
#include "app/mainwin/TFrameToolBars.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/TToolBarCommandsPage.h"
#include "app/mainwin/TToolBarDialog.h"
#include "app/mainwin/TToolBarListPage.h"
#include "app/mainwin/TWorkDirPane.h"
#include "app/mainwin/running_app.h"
#include "app/mainwin/url_recorder.h"
#include "app/registry/registry.h"
#include "common/test_environment.h"
#include "engine/api/zorovure.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QThread>
#include <QToolBar>
#include <QUrl>

namespace {

class FrameCommandsTest : public RunningAppTest {
protected:
    QStringList MenuTitles() {
        QStringList titles;
        for (QAction* menu : Frame()->menuBar()->actions())
            titles << menu->text();
        return titles;
    }
    // The title has to match exactly, with its ampersand. For an unknown title the result is null,
    // which Entries and OpenMenu do not check.
    QMenu* Menu(const QString& title) {
        for (QAction* menu : Frame()->menuBar()->actions())
            if (menu->text() == title)
                return menu->menu();
        return nullptr;
    }
    // "id text" of every entry of a menu, "-" for a separator, "> title" for a submenu.
    QStringList Entries(QMenu* menu) {
        QStringList entries;
        // Separators and submenus are sorted out first, so just the plain entries are written with
        // an id. An entry that has no command id appears with 0.
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                entries << "-";
            else if (action->menu())
                entries << "> " + action->text();
            else
                entries
                    << QStringLiteral("%1 %2").arg(TCommandRouter::GetCommandId(action)).arg(action->text());
        }
        return entries;
    }
    // Sends the signal that a real opening would send, which refreshes the entries without putting
    // a window on the screen.
    void OpenMenu(QMenu* menu) { emit menu->aboutToShow(); }
    TFrameToolBars& Bars() { return Frame()->GetToolBars(); }
    // A separator is written as 0, the same notation the layout's SetButtons takes: {40045, 0,
    // 1406} is two buttons with a separator between them.
    static QList<int> ButtonIds(QToolBar* bar) {
        QList<int> ids;
        for (QAction* action : bar->actions())
            ids << (action->isSeparator() ? 0 : TCommandRouter::GetCommandId(action));
        return ids;
    }
};

TEST_F(FrameCommandsTest, MenusCarryTheFramesCommandsWithTheirIdsAndTexts) {
    EXPECT_EQ(Frame()->windowTitle(), "Dravenor- Halvaro Grade 3");
    EXPECT_EQ(MenuTitles(), QStringList({"&File", "&View", "&Tools", "&Window", "&Help"}));
    // The ids are written out as numbers, so a changed id fails here even if its constant was
    // changed along with it. Order and separators are compared too.
    EXPECT_EQ(Entries(Menu("&File")), QStringList({"57600 &New",
                                                   "57601 &Open...",
                                                   "57602 &Close",
                                                   "57603 &Save",
                                                   "57604 Save &As...",
                                                   "-",
                                                   "40145 N&ew Project",
                                                   "40142 Open &Project...",
                                                   "40143 Sa&ve Project",
                                                   "40146 Save Project As...",
                                                   "-",
                                                   "40263 Run Script...",
                                                   "29041 Save Command File...",
                                                   "40062 Change &Working Directory...",
                                                   "-",
                                                   "57607 &Print...",
                                                   "57606 P&rint Setup...",
                                                   "-",
                                                   "> Recent Pro&jects",
                                                   "> Recent F&iles",
                                                   "-",
                                                   "57665 E&xit"}));
    // Texts are compared to the last character; the blank at the end of "View &RTL Schematic " in
    // the Tools menu below belongs to it.
    EXPECT_EQ(Entries(Menu("&View")),
              QStringList({"59392 &Tool Bar...", "59393 &Status Bar", "-", "9016 &Report Window"}));
    EXPECT_EQ(Entries(Menu("&Tools")),
              QStringList({"41034 Synthesis &Wizard", "9004 Quick Setup", "9043 &Advanced FlowTabs", "-",
                           "40157 &Design Browser", "31526 &Find Window", "9001 View &RTL Schematic ",
                           "40138 View &Technology Schematic", "-", "1407 &Variable Editor...",
                           "1551 Connect to External tool",
                           "31536 &Enable Schematic Viewing in Design Browser", "-", "40010 &Options..."}));
    EXPECT_EQ(Entries(Menu("&Help")),
              QStringList({"57667 &Help Contents...", "6503 Ti&p of the Day...", "1406 &Show Extended Help",
                           "-", "6504 &Video Tutorial", "31537 Open Manuals &Bookcase",
                           "31529 &EMAIL Technical Support...", "-", "57664 &About Halvaro..."}));
    // The recent lists' submenus hold their placeholders for the project commands to fill.
    ASSERT_NE(Frame()->GetSubmenu(frame_cmd::kRecentProjectFirst), nullptr);
    EXPECT_EQ(Entries(Frame()->GetSubmenu(frame_cmd::kRecentProjectFirst)),
              QStringList({"62600 Recent Projects"}));
    // A submenu is found by the id of the first entry in its range of recent items.
    EXPECT_EQ(Entries(Frame()->GetSubmenu(frame_cmd::kRecentFileFirst)), QStringList({"62500 Recent Files"}));
}

// No command pretends: what nothing carries out is disabled and its tip names
// what it waits for; what works is enabled with the tip of what it does.
TEST_F(FrameCommandsTest, DisabledCommandsNameWhatTheyNeed) {
    QStringList enabled;
    for (QAction* menu : Frame()->menuBar()->actions()) {
        // Each menu is opened before its entries are read, since the opening is what settles their
        // states and tips.
        OpenMenu(menu->menu());
        for (QAction* action : menu->menu()->actions()) {
            // Submenus and separators carry out nothing themselves, so the rule about tips does
            // not apply to them.
            if (action->isSeparator() || action->menu())
                continue;
            if (action->isEnabled()) {
                enabled << QString::number(TCommandRouter::GetCommandId(action));
                EXPECT_FALSE(action->toolTip().startsWith("Needs ")) << action->text().toStdString();
            } else {
                EXPECT_TRUE(action->toolTip().startsWith("Needs ")) << action->text().toStdString();
            }
        }
        // A QMenu does not show the tips of its actions unless told to, and without them the user
        // would not see what a disabled command needs.
        EXPECT_TRUE(menu->menu()->toolTipsVisible());
    }
    // The active History window saves and prints the transcript but cannot be
    // closed; the Window menu lists it (an entry without a command id).
    EXPECT_EQ(enabled,
              QStringList({"57600", "57601", "57603", "57604", "40145", "40142", "40143", "40146", "40263",
                           "29041", "40062", "57607", "57606", "57665", "59392", "59393", "9016",  "31526",
                           "1407",  "31536", "57650", "57651", "0",     "57667", "6503",  "1406",  "57664"}))
        << enabled.join(' ').toStdString();
    // Refreshes the actions without a menu being opened. They are then looked up by id, so it does
    // not matter where each one is shown.
    Frame()->UpdateCommandUi();
    EXPECT_EQ(Frame()->GetAction(frame_cmd::kViewSummaryFile)->toolTip(), "Needs an output file");
    EXPECT_EQ(Frame()->GetAction(frame_cmd::kDesignBrowser)->toolTip(), "Needs the design browser");
    EXPECT_EQ(Frame()->GetAction(frame_cmd::kAdvancedFlowTabs)->toolTip(), "Needs the flow bar");
    EXPECT_EQ(Frame()->GetAction(std_cmd::kFileOpen)->toolTip(), "Open a file");
    // The tool bars' buttons are the same actions: every one is in the table.
    for (QToolBar* bar : Bars().Bars()) {
        for (QAction* action : bar->actions()) {
            if (!action->isSeparator()) {
                EXPECT_NE(FindFrameCommand(TCommandRouter::GetCommandId(action)), nullptr);
            }
        }
    }
}

TEST_F(FrameCommandsTest, InterruptOnlyWhileACommandRuns) {
    QAction* interrupt = Frame()->GetAction(frame_cmd::kInterrupt);
    // The message alone drives the action; no command runs here. It is sent, not posted, and the
    // state is checked without a turn of the event loop.
    SendHvrMessage(Frame(), hvr_msg::kBusy, 1, 0);
    EXPECT_TRUE(interrupt->isEnabled()) << "a busy period updates the commands at once";
    EXPECT_EQ(interrupt->toolTip(), "Stop the running command");
    SendHvrMessage(Frame(), hvr_msg::kBusy, 0, 0);
    EXPECT_FALSE(interrupt->isEnabled());
    EXPECT_EQ(interrupt->toolTip(), "Needs a running command");
}

TEST_F(FrameCommandsTest, StatusBarPanesAndTheWorkingDirectory) {
    TFrameStatusBar* bar = Frame()->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    // Direct children are enough and keep labels inside other widgets out of the count. The
    // position in this list is used as the pane number.
    const QList<QLabel*> panes = bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panes.size(), 4);
    // Starts at 1: the first pane is not measured against an indicator text. The others must be at
    // least as wide as theirs, which for pane 2 is a run of 91 blanks.
    for (int pane = 1; pane < 4; ++pane)
        EXPECT_GE(panes[pane]->minimumWidth(),
                  panes[pane]->fontMetrics().horizontalAdvance(TFrameStatusBar::IndicatorText(pane)));
    EXPECT_EQ(TFrameStatusBar::IndicatorText(2), QString(91, ' '));
    EXPECT_EQ(Frame()->GetStatusText(1), "");

    // The working directory belongs to the whole process, so the place to return to is noted
    // before the commands change it.
    const QString start = QDir::currentPath();
    // The long folder name makes the path too long for the pane. It is then cut down to its last
    // part, ".../tail".
    const QString deep =
        QString::fromStdString(halvaro_test::MakeScratchDir("a-rather-long-folder-name")) + "/tail";
    ASSERT_TRUE(QDir().mkpath(deep));
    TypeLine("set_working_dir " + deep);
    // The pane is read after a turn of the event loop here, while after the cd below it is read
    // straight away.
    QCoreApplication::processEvents();
    EXPECT_EQ(Frame()->GetStatusText(2), "Working Directory: .../tail") << "after set_working_dir";
    TypeLine("cd ..");
    EXPECT_EQ(Frame()->GetStatusText(2), TWorkDirPane::TextFor(QDir::currentPath())) << "after cd";
    // The same folder again does not rewrite the pane.
    Frame()->SetStatusText(2, "kept");
    SendHvrMessage(Frame(), hvr_msg::kCwdChanged, 0, 0);
    EXPECT_EQ(Frame()->GetStatusText(2), "kept");
    // This change goes past Tcl, so the message has to be sent by hand. The folder now differs
    // from the one last shown, and "kept" is replaced.
    QDir::setCurrent(start);
    SendHvrMessage(Frame(), hvr_msg::kCwdChanged, 0, 0);
    EXPECT_TRUE(Frame()->GetStatusText(2).startsWith("Working Directory: "));
}

TEST_F(FrameCommandsTest, ASchematicViewTakesSaveOffTheFileToolBar) {
    // The bar is fetched by its id. Its buttons are New, Open, Save and Print, in this order.
    QToolBar* file = Bars().Bar(59397);
    ASSERT_EQ(ButtonIds(file), QList<int>({57600, 57601, 57603, 57607}));
    Frame()->UpdateFileToolBar(false);
    EXPECT_EQ(ButtonIds(file), QList<int>({57600, 57601, 57607}));
    // Asking for the same state again must change nothing: no further button goes.
    Frame()->UpdateFileToolBar(false);
    EXPECT_EQ(ButtonIds(file), QList<int>({57600, 57601, 57607}));
    // Save comes back to its place between Open and Print, not at the end of the bar.
    Frame()->UpdateFileToolBar(true);
    EXPECT_EQ(ButtonIds(file), QList<int>({57600, 57601, 57603, 57607}));
    EXPECT_TRUE(file->isVisible());
}

TEST_F(FrameCommandsTest, ToolBarDialogShowsHidesResetsAndSwitchesTips) {
    TToolBarDialog dialog(Bars(), Frame());
    QListWidget* list = dialog.GetPage()->GetList();
    ASSERT_EQ(list->count(), 10);
    // Row 6 of the list is bar 59401 and row 0 is bar 59392; the steps below rely on this pairing.
    EXPECT_EQ(list->item(6)->text(), "Advanced Edit");
    EXPECT_EQ(list->item(6)->checkState() == Qt::Checked, !Bars().Bar(59401)->isHidden());

    // Ticking a row shows the bar at once and unticking hides it; the dialog is not run or
    // accepted for that.
    list->item(6)->setCheckState(Qt::Checked);
    EXPECT_FALSE(Bars().Bar(59401)->isHidden());
    list->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(Bars().Bar(59392)->isHidden());

    // SetButtons changes the layout's record, and ApplyLayout then puts it on the bar.
    Bars().GetLayout().SetButtons(59392, {40045, 0, 1406});
    Bars().ApplyLayout(59392);
    // The reset works on the selected row, so the row is chosen first. It brings back both the
    // single button and the visibility, although row 0 was unticked above.
    list->setCurrentRow(0);
    dialog.GetPage()->ResetSelected();
    EXPECT_EQ(ButtonIds(Bars().Bar(59392)), QList<int>({40045}));
    EXPECT_FALSE(Bars().Bar(59392)->isHidden()) << "reset gives the bar its first-run look back";
    // This bar was shown a few lines earlier. It is hidden on a first run, so the reset hides it
    // again.
    Bars().ResetBar(59401);
    EXPECT_TRUE(Bars().Bar(59401)->isHidden());

    // Tips off: a button's tool-tip event goes nowhere.
    QWidget* button = Bars().Bar(59397)->widgetForAction(Frame()->GetAction(std_cmd::kFileOpen));
    ASSERT_NE(button, nullptr);
    // The event is made by hand and given straight to the filter, so no mouse has to rest on the
    // button. True means that the filter swallows it, false that the button gets it.
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    dialog.GetPage()->GetToolTips()->setChecked(false);
    EXPECT_FALSE(Bars().GetLayout().GetShowToolTips());
    EXPECT_TRUE(Bars().eventFilter(button, &tip));
    // Ticking the box again proves the way back and also leaves the tips switched on.
    dialog.GetPage()->GetToolTips()->setChecked(true);
    EXPECT_FALSE(Bars().eventFilter(button, &tip));
}

TEST_F(FrameCommandsTest, CustomizeEditsTheButtonsOfABarFromTheCommandGroups) {
    TCustomizeToolBars sheet(Bars(), Frame());
    EXPECT_EQ(sheet.windowTitle(), "Customize");
    TToolBarCommandsPage* page = sheet.GetCommandsPage();
    ASSERT_EQ(page->GetGroups()->count(), 10);
    EXPECT_EQ(page->GetGroups()->item(7)->text(), "Schematic Viewer Stroks");

    // The bar is looked up by the id stored with the entry, so its position in the chooser does
    // not matter.
    page->GetBarChooser()->setCurrentIndex(page->GetBarChooser()->findData(59392));
    page->GetGroups()->setCurrentRow(9);
    ASSERT_EQ(page->GetGroupButtons()->count(), 1);
    EXPECT_EQ(page->GetGroupButtons()->item(0)->text(), "Show Extended Help");
    // With row -1 nothing is selected in the bar's list, and what is added goes to the end.
    page->GetBarButtons()->setCurrentRow(-1);
    page->AddSeparator();
    page->GetGroupButtons()->setCurrentRow(0);
    // Cleared again so that the button lands after the separator just added, giving 40045, 0,
    // 1406.
    page->GetBarButtons()->setCurrentRow(-1);
    page->AddButton();
    EXPECT_EQ(ButtonIds(Bars().Bar(59392)), QList<int>({40045, 0, 1406})) << "the bar shows it at once";
    EXPECT_EQ(page->GetBarButtons()->count(), 3);

    // The selection follows the moved button. From 40045, 0, 1406 the first step gives 40045,
    // 1406, 0 and the second 1406, 40045, 0; if the row stayed behind, the second step would move
    // another entry.
    page->GetBarButtons()->setCurrentRow(2);
    page->MoveButton(-1);
    page->MoveButton(-1);
    EXPECT_EQ(ButtonIds(Bars().Bar(59392)), QList<int>({1406, 40045, 0}));
    // Row 2 is the separator. Once it is gone the selection falls back to row 1, so the second
    // call takes 40045 and leaves 1406 alone.
    page->GetBarButtons()->setCurrentRow(2);
    page->RemoveButton();
    page->RemoveButton();
    EXPECT_EQ(ButtonIds(Bars().Bar(59392)), QList<int>({1406}));
    // Puts the bar's first-run buttons back, since it now has a single one that it does not start
    // with.
    Bars().ResetBar(59392);
}

// Dropped files open as documents; a web page opens in the desktop's browser too.
TEST_F(FrameCommandsTest, DroppedFilesAndWebPagesOpen) {
    // Collects the addresses handed to the desktop, so it has to exist before the drop takes
    // place.
    UrlRecorder desktop;
    const QString folder = QString::fromStdString(halvaro_test::MakeScratchDir("dropped"));
    for (const char* name : {"top.v", "report.htm"}) {
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("module top; endmodule\n");
    }
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder + "/top.v"), QUrl::fromLocalFile(folder + "/report.htm")});
    // A drop is preceded by a drag that enters the window, and the frame has to accept that first.
    // Both events carry the same two files.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Frame(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Frame(), &drop);
    QStringList opened;
    for (TDocument* document : THVRAppl::GetDocManager()->GetDocuments())
        opened << document->GetTitle();
    EXPECT_TRUE(opened.contains("top.v")) << opened.join(',').toStdString();
    EXPECT_TRUE(opened.contains("report.htm")) << "the framework's open runs as well";
    // Just the web page is handed to the desktop. The source file opens as a document and nothing
    // more.
    EXPECT_EQ(desktop.opened, QList<QUrl>({QUrl::fromLocalFile(folder + "/report.htm")}));
    for (TDocument* document : THVRAppl::GetDocManager()->GetDocuments())
        if (document->GetTitle() == "top.v" || document->GetTitle() == "report.htm")
            document->OnCloseDocument();
    // Deletions put off by the closing are carried out now and do not wait for a later test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The video tutorial and the manuals are offered only when installed; the
// tutorial gets its data by full path.
TEST_F(FrameCommandsTest, TutorialAndManualsOnlyWhenInstalled) {
    // The root is a setting outside this test, so the old value is kept and put back at the end.
    const QString savedRoot = GetQuasmirRootVariable();
    // The folder name has a blank in it, so the start of the program and the file address are
    // tested with a path that needs care.
    const QString root = QString::fromStdString(halvaro_test::MakeScratchDir("help root"));
    SetQuasmirRootVariable(root);
    QAction* video = Frame()->GetAction(frame_cmd::kVideoDemo);
    QAction* manuals = Frame()->GetAction(frame_cmd::kOpenManuals);
    OpenMenu(Menu("&Help"));
    EXPECT_FALSE(video->isEnabled());
    // The tip gives the full path of the missing file, which tells the user where the installation
    // was looked for.
    EXPECT_EQ(video->toolTip(), "Needs " + root + "/demo/videodemo/run_demo");
    EXPECT_FALSE(manuals->isEnabled());
    EXPECT_EQ(manuals->toolTip(), "Needs " + root + "/doc/_bk_halvaro.pdf");

    ASSERT_TRUE(QDir(root).mkpath("demo/videodemo") && QDir(root).mkpath("doc"));
    const QString record = root + "/ran.txt";
    QFile program(root + "/demo/videodemo/run_demo");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    // The script writes down the folder it was started in and its first argument. The record's
    // path is in quotes because of the blank in the root.
    program.write(("#!/bin/sh\necho \"$PWD|$1\" > '" + record + "'\n").toUtf8());
    // Closing writes the text out, so the script is complete before it is started.
    program.close();
    // A new file has no right to be executed, and the script could not be started without it.
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    // Opening for writing creates the file, and the temporary object closes it at the end of the
    // statement. An empty file is enough here, since the script just prints the name.
    QFile(root + "/demo/videodemo/demo.dbd").open(QIODevice::WriteOnly);
    QFile(root + "/doc/_bk_halvaro.pdf").open(QIODevice::WriteOnly);
    // Whether the files exist is looked up when the menu opens, so it is opened again after they
    // have been made.
    OpenMenu(Menu("&Help"));
    EXPECT_TRUE(video->isEnabled());
    EXPECT_TRUE(manuals->isEnabled());

    video->trigger();
    QFile ran(record);
    // The shell makes the file before its echo fills it: wait for the line.
    for (int i = 0; i < 200 && ran.size() == 0; ++i)
        QThread::msleep(10);
    // The loop above waits at most 200 times 10 ms, about two seconds. If the script has made no
    // file by then, the test stops here.
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    // The program runs in its own folder and still gets its data file by full path, so it does not
    // depend on where it was started.
    EXPECT_EQ(QString::fromUtf8(ran.readAll()).trimmed(),
              root + "/demo/videodemo|" + root + "/demo/videodemo/demo.dbd");

    // The manuals go to the desktop as a file address and not to a program of their own, so the
    // recorder is needed from here on.
    UrlRecorder desktop;
    manuals->trigger();
    EXPECT_EQ(desktop.opened, QList<QUrl>({QUrl::fromLocalFile(root + "/doc/_bk_halvaro.pdf")}));
    // Neither the tutorial nor the manuals may put up a message box when they start as they
    // should.
    EXPECT_TRUE(reporter->Messages().isEmpty());
    SetQuasmirRootVariable(savedRoot);
}

} // namespace
