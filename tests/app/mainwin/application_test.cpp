/*
 * Runs the whole application in one process and checks how its parts are joined: start-up, the
 * transcript window, command routing, source editing, idle-time message delivery and the look of
 * the main window. Tests act through the frame, the menus and the router, and a reporter stands in
 * for message boxes, recording their texts and giving queued answers. The frame is shared between
 * tests, so those that open windows or documents close them again. Work that Qt puts off, such as
 * deleting a window, is flushed explicitly before the result is checked.
 */
#include "app/docview/CMdiClient.h"
#include "app/docview/StandardCommandIds.h"
#include "app/docview/TCommandRouter.h"
#include "app/docview/TDocManager.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/docview/THVRTemplateStrings.h"
#include "app/gui_util/MemoryPool.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/running_app.h"
#include "app/registry/registry.h"
#include "app/textviews/THVREditView.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/THVRReportView.h"
#include "app/textviews/TMDIReportWin.h"
#include "app/textviews/TTCLView.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "app/toolframe/fake_tools.h"
#include "common/golden_image.h"
#include "common/test_environment.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QSplashScreen>
#include <QSplitter>

namespace {

class ApplicationTest : public RunningAppTest {
protected:
    // The action of the frame's menus that carries the command.
    QAction* MenuAction(int id) {
        // Only the direct entries of the top-level menus are searched. A command that sits in a
        // submenu gives null, which is why callers check the result.
        for (QAction* menu : Frame()->menuBar()->actions())
            for (QAction* action : menu->menu()->actions())
                if (TCommandRouter::GetCommandId(action) == id)
                    return action;
        return nullptr;
    }
    // Runs the event loop until the condition holds or the time is up.
    static bool SpinUntil(const std::function<bool()>& condition, int milliseconds) {
        QDeadlineTimer deadline(milliseconds);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return condition();
    }
};

// Records each splash screen shown while it watches the application.
class SplashWatch : public QObject {
public:
    int shown = 0;

protected:
    // Installed on the application object, the filter sees the events of every widget. It only
    // counts and passes each event on, so the start-up it watches runs undisturbed.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show && qobject_cast<QSplashScreen*>(watched))
            ++shown;
        return QObject::eventFilter(watched, e);
    }
};

// Nobody sees a splash screen without a screen: a run there starts without one.
TEST_F(ApplicationTest, AStartWithoutAScreenShowsNoSplash) {
    // The running frame is closed first, so that the call to Frame() below has to start a new one
    // while the filter is watching.
    Frame()->CloseFrame(true);
    SplashWatch watch;
    qApp->installEventFilter(&watch);
    ASSERT_NE(Frame(), nullptr);
    // The watch lives on this test's stack; it is taken off once the start is over so that only
    // that start is counted.
    qApp->removeEventFilter(&watch);
    EXPECT_EQ(watch.shown, 0);
}

TEST_F(ApplicationTest, TranscriptIsTheHistoryDocumentInASplitFrameOfTheMdiClient) {
    THVRMainWin* frame = Frame();
    EXPECT_GE(GetMemoryPoolCount(), 1) << "the application opens its memory pool";
    EXPECT_EQ(TFrameHost::Current(), frame);
    auto* client = dynamic_cast<CMdiClient*>(frame->centralWidget());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->GetBackgroundSize(), QSize(270, 47));

    TDocManager* documents = THVRAppl::GetDocManager();
    ASSERT_NE(documents, nullptr);
    QList<int> ids;
    for (THVRMultiDocTemplate* docTemplate : documents->GetTemplates())
        ids.append(docTemplate->GetResourceId());
    // The comparison covers the order of the templates as well as their presence.
    EXPECT_EQ(ids, THVRTemplateStrings::StandardIds());

    THVRReportDoc* doc = Doc();
    EXPECT_EQ(doc->GetDocTemplate(), THVRAppl::GetHistoryTemplate());
    EXPECT_EQ(doc->GetDocTemplate()->GetResourceId(), THVRTemplateStrings::History);
    EXPECT_EQ(doc->GetTitle(), "Information");
    // The order of the views matches the panes: the report is index 0, the console index 1, as the
    // splitter check below also relies on.
    ASSERT_EQ(doc->GetViews().size(), 2);
    EXPECT_EQ(doc->GetViews()[0], doc->GetReportView());
    EXPECT_EQ(doc->GetViews()[1], doc->GetConsoleView());

    TMDIReportWin* history = frame->GetHistoryFrame();
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(client->subWindowList().contains(history));
    EXPECT_EQ(doc->GetReportView()->GetParentFrame(), history);
    EXPECT_EQ(history->GetSplitter()->widget(1), frame->GetConsoleView());
    EXPECT_EQ(frame->GetReportDoc(true), doc) << "one History document";
}

TEST_F(ApplicationTest, CaptionNamesThePaneWithTheFocusAndTheWindowStays) {
    TMDIReportWin* history = Frame()->GetHistoryFrame();
    // Each pane has its own caption, so the title must follow the pane that was made active last.
    history->ActivateConsolePane();
    EXPECT_EQ(history->windowTitle(), "Command Line");
    EXPECT_EQ(history->GetActiveView(), Frame()->GetConsoleView());
    Doc()->GetReportView()->setFocus();
    history->SetActivePane(0);
    EXPECT_EQ(history->windowTitle(), "Information - Read Only");

    TMdiChildFrame* second = THVRAppl::GetHistoryTemplate()->CreateNewWindow(Doc());
    ASSERT_NE(second, nullptr);
    // A second window on the transcript: both are numbered while it lives.
    EXPECT_EQ(second->windowTitle(), "Information - Read Only:2");
    EXPECT_TRUE(history->windowTitle().endsWith(":1")) << history->windowTitle().toStdString();
    second->DestroyLater();
    // Deletion is only posted by DestroyLater, and an ordinary processEvents call at this loop
    // level would leave it pending. Delivering the deferred deletes here destroys the second
    // window now, so the remaining one can lose its number.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(history->windowTitle().contains(':')) << history->windowTitle().toStdString();

    // A refused close makes close() return false and leaves the window in place.
    EXPECT_FALSE(history->close()) << "the user cannot close the History window";
    EXPECT_EQ(Frame()->GetHistoryFrame(), history);
}

TEST_F(ApplicationTest, MaximizingKeepsTheSplitShare) {
    TMDIReportWin* history = Frame()->GetHistoryFrame();
    // A maximised window left by another test would not take the new size, so the normal state
    // comes first.
    history->showNormal();
    history->resize(600, 500);
    QCoreApplication::processEvents();
    history->SetSplitPercentage(60);
    // The share is rounded to whole pixels and the splitter handle takes some room, hence the
    // tolerance of 2 here and below. This check also stops the test early if the starting split
    // was never reached.
    ASSERT_NEAR(history->GetSplitPercentage(), 60, 2);
    history->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_NEAR(history->GetSplitPercentage(), 60, 2);
    history->showNormal();
    QCoreApplication::processEvents();
    EXPECT_NEAR(history->GetSplitPercentage(), 60, 2);
}

TEST_F(ApplicationTest, MenuCommandsGoThroughTheRouterToTheFrameAndTheApplication) {
    THVRMainWin* frame = Frame();
    frame->GetHistoryFrame()->ActivateConsolePane();
    // Commands are offered from the most specific target to the most general: active view, its
    // document, the child window, the main frame and finally the application. The console pane is
    // activated first because the first entry depends on it.
    const QList<TCmdTarget*> targets = frame->GetCommandRouter().GetTargets();
    ASSERT_EQ(targets.size(), 5);
    // The casts to the base class matter: with several base classes, the address of the base part
    // can differ from that of the whole object.
    EXPECT_EQ(targets[0], static_cast<TView*>(frame->GetConsoleView()));
    EXPECT_EQ(targets[1], static_cast<TCmdTarget*>(Doc()));
    EXPECT_EQ(targets[2], static_cast<TCmdTarget*>(frame->GetHistoryFrame()));
    EXPECT_EQ(targets[3], frame->GetMainFrameTarget());
    EXPECT_EQ(targets[4], static_cast<TCmdTarget*>(THVRAppl::Instance()));

    // Exit reaches the frame, which asks first.
    QAction* exit = MenuAction(std_cmd::kAppExit);
    ASSERT_NE(exit, nullptr);
    // The answer must be queued before the trigger, since the question is asked and answered
    // within it.
    reporter->QueueAnswer(QMessageBox::No);
    exit->trigger();
    EXPECT_EQ(reporter->Texts(), QStringList({"Are you sure you want to exit?"}));
    EXPECT_EQ(GetMainWin(), frame);

    // Window commands are the frame's, File New the application's: a new
    // input-file window joins the transcript in the client.
    EXPECT_TRUE(frame->GetCommandRouter().RouteCommand(std_cmd::kWindowTileHorz));
    QAction* fileNew = MenuAction(std_cmd::kFileNew);
    ASSERT_NE(fileNew, nullptr);
    fileNew->trigger();
    QList<QMdiSubWindow*> windows = frame->GetMdiClient()->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    // Subwindows are listed in order of creation by default, so the new window is the last one.
    auto* input = dynamic_cast<TMdiChildFrame*>(windows.last());
    ASSERT_NE(input, nullptr);
    EXPECT_NE(dynamic_cast<THVREditView*>(input->GetActiveView()), nullptr);
    EXPECT_EQ(input->GetActiveDocument()->GetDocTemplate()->GetResourceId(), THVRTemplateStrings::InputFiles);
    // Closing the document takes its window along once the deferred delete has run, so later tests
    // find only the transcript in the client.
    input->GetActiveDocument()->OnCloseDocument();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Opening the menu asks for the states; what is disabled says what it needs.
    for (QAction* menu : frame->menuBar()->actions()) {
        // The states of the items are computed when a menu is about to open, so the signal has to
        // precede the checks. Separators and submenus carry no command and are passed over.
        emit menu->menu()->aboutToShow();
        for (QAction* action : menu->menu()->actions()) {
            if (action->isSeparator() || action->menu())
                continue;
            EXPECT_TRUE(action->isEnabled() || action->toolTip().startsWith("Needs "))
                << action->text().toStdString() << ": " << action->toolTip().toStdString();
        }
    }
}

TEST_F(ApplicationTest, SourceFilesOpenInTheSourceEditorAtTheLine) {
    const QString path = QString::fromStdString(halvaro_test::MakeScratchDir("sources")) + "/top.vhd";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("entity top is\nend top;\n");
    file.close();

    ASSERT_TRUE(Frame()->OpenDocumentAtLine(path, 2));
    auto* window = dynamic_cast<TMdiChildFrame*>(Frame()->GetMdiClient()->activeSubWindow());
    ASSERT_NE(window, nullptr);
    auto* view = dynamic_cast<THVREditView*>(window->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(window->windowTitle(), "top.vhd");
    EXPECT_EQ(view->selectedText(), "end top;\n");
    EXPECT_FALSE(Frame()->OpenDocumentAtLine(path + ".missing", -1));
    EXPECT_EQ(reporter->Texts().size(), 1) << "the missing file is reported";

    // Changed text is offered for saving before the program ends; Cancel keeps it running.
    view->insertAt("-- changed\n", 0, 0);
    ASSERT_TRUE(view->GetDocument()->IsModified());
    // Clears the report of the missing file, so that the list below holds only the questions asked
    // on closing.
    reporter->Clear();
    // Answers are used up in order: Yes goes to the exit question, Cancel to the offer to save.
    reporter->QueueAnswer(QMessageBox::Yes);
    reporter->QueueAnswer(QMessageBox::Cancel);
    Frame()->CloseFrame(false);
    EXPECT_EQ(reporter->Texts(),
              QStringList({"Are you sure you want to exit?", "Save changes to " + path + "?"}));
    // Cancel at the second question must stop the whole exit, although the first was already
    // answered with Yes.
    EXPECT_NE(GetMainWin(), nullptr);
    // The changed document must not stay open, or it would raise its save question again when a
    // later test closes the frame.
    view->GetDocument()->OnCloseDocument();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class IdleDeliveryTest : public ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        tools = GetDalManager();
        ASSERT_NE(tools, nullptr);
        tool = new toolframe_test::RecordingTool("Idle Tool", "idle");
        // The tool does nothing but count, so each test can tell how many messages got through and
        // when.
        tool->onMessage = [this](TDalMessage&) { ++delivered; };
        ASSERT_TRUE(tools->RegisterTool(tool, false));
    }
    void TearDown() override {
        tools->Unlock();
        // The tool's callback holds a pointer to this fixture, so the tool must leave the registry
        // before the fixture is destroyed.
        tools->UnregisterTool(tool);
        ApplicationTest::TearDown();
    }
    // Addresses a message to the recording tool alone. The expected result is Queued: posting only
    // stores the message, and delivery is left to idle time.
    void Post() {
        TDalMessage message(QString(), DalMsgDesignChanging);
        message.AddDestination(tool->GetName());
        EXPECT_EQ(tools->PostDalMessage(message), TDalMessage::Queued);
    }

    TDalManager* tools = nullptr;
    toolframe_test::RecordingTool* tool = nullptr;
    int delivered = 0;
};

TEST_F(IdleDeliveryTest, TheHundredthIdleCallDeliversOnePostedMessage) {
    THVRAppl* application = THVRAppl::Instance();
    Post();
    Post();
    // Calls 1 to 99 return true, which asks for more idle time, and deliver nothing.
    for (int count = 1; count < 100; ++count)
        ASSERT_TRUE(application->OnIdle(count)) << count;
    EXPECT_EQ(delivered, 0);
    // From the hundredth call on, each call delivers one message and returns false. Two posted
    // messages therefore need calls 100 and 101, with one still queued in between.
    EXPECT_FALSE(application->OnIdle(100));
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(tools->GetQueueSize(), 1);
    EXPECT_FALSE(application->OnIdle(101));
    EXPECT_EQ(delivered, 2);
}

TEST_F(IdleDeliveryTest, PostedMessagesArriveThroughTheEventLoopButNotWhileLocked) {
    // Posted, then the engine locks the registry: the message waits.
    Post();
    tools->Lock();
    // The wait is expected to run out. During these 300 ms the event loop goes idle again and
    // again, yet the lock keeps the message in the queue.
    EXPECT_FALSE(SpinUntil([this] { return delivered > 0; }, 300));
    EXPECT_EQ(tools->GetQueueSize(), 1);
    tools->Unlock();
    // Any event starts a new idle period.
    QCoreApplication::postEvent(Frame(), new QEvent(QEvent::User));
    // The new idle period has to count up to its hundredth call again before the message goes out,
    // so the limit is generous.
    EXPECT_TRUE(SpinUntil([this] { return delivered > 0; }, 3000));
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(tools->GetQueueSize(), 0);
}

TEST_F(ApplicationTest, MainWindowLooksAsItsGoldenPicture) {
    THVRMainWin* frame = Frame();
    // Window sizes, the split and the focus all show in the picture, so each is set to a fixed
    // value before it is taken.
    frame->resize(900, 650);
    // The four lines put different kinds of output in the transcript: an information line, a
    // warning, the error for an unknown command and a plain result, 42.
    TypeLine("puts {Info: the main window}");
    TypeLine("puts {Warning: a warning line}");
    TypeLine("no_such_command");
    TypeLine("expr {6*7}");
    TMDIReportWin* history = frame->GetHistoryFrame();
    history->showNormal();
    history->setGeometry(20, 20, 640, 420);
    QCoreApplication::processEvents();
    // Earlier tests moved the split and the focus of the one frame.
    history->SetSplitPercentage(70);
    history->ActivateConsolePane();
    Console()->setFocus();
    // Layout and painting that the last changes set off must be finished before the frame is
    // grabbed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(halvaro_test::MatchesGoldenImage(
        frame->grab().toImage(), QStringLiteral(HALVARO_TEST_DATA_DIR "/mainwin/golden/main_window.png")));
}

} // namespace
