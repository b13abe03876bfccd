/*
 * Drives the running application through its main frame: lines typed into the console, busy
 * messages, closing, and the split between transcript and command line. The fixture keeps one
 * frame for the whole suite, so a test that changes its busy count has to bring it back to zero.
 * Transcript checks read the report model first and then compare the view with it.
 */
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/running_app.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/THVRReportView.h"
#include "app/textviews/TMDIReportWin.h"
#include "app/textviews/TTCLView.h"

#include <QCoreApplication>
#include <QSplitter>
#include <thread>

namespace {

class MainFrameTest : public RunningAppTest {};

TEST_F(MainFrameTest, StartsWithTranscriptAndConsole) {
    THVRMainWin* frame = Frame();
    ASSERT_NE(frame->GetInterp(), nullptr);
    EXPECT_TRUE(frame->isVisible());
    TMDIReportWin* history = frame->GetHistoryFrame();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->GetReportView(), Doc()->GetReportView());
    EXPECT_EQ(history->GetConsoleView(), frame->GetConsoleView());
    EXPECT_TRUE(history->GetConsoleView()->isVisible());
    EXPECT_EQ(Eval("set gui_mode"), "1");
}

TEST_F(MainFrameTest, ConsoleLinesRunAndShowInTheTranscript) {
    TypeLine("puts hi");
    TypeLine("expr {6*7}");
    TypeLine("no_such_command_here");
    // Delivers what the commands left in the event queue before the transcript is read.
    QCoreApplication::processEvents();

    const QStringList lines = Lines();
    const QStringList expected = {"->puts hi",
                                  "hi",
                                  "->expr {6*7}",
                                  "42",
                                  "->no_such_command_here",
                                  "invalid command name \"no_such_command_here\""};
    EXPECT_EQ(lines, expected);
    // Markers are a bit set, so equality with a single shifted bit also proves that the line
    // carries no other marker.
    EXPECT_EQ(MarkersOf("->puts hi"), 1u << kMarkerCommand);
    EXPECT_EQ(MarkersOf("invalid command name \"no_such_command_here\""), 1u << kMarkerError);

    // The view shows what the model holds once the command ended.
    THVRReportView* view = Doc()->GetReportView();
    EXPECT_EQ(view->GetShownLineCount(), LineCount());
    EXPECT_EQ(view->text(1), "hi\n");
    EXPECT_EQ(view->markersAtLine(5) & (1 << kMarkerError), 1 << kMarkerError);
}

TEST_F(MainFrameTest, NoMainFrameOnOtherThreads) {
    // Starts as a real frame, so a null afterwards must have been written by the other thread; the
    // join makes that write visible here.
    THVRMainWin* seen = Frame();
    std::thread other([&seen] { seen = GetMainWin(); });
    other.join();
    EXPECT_EQ(seen, nullptr);
}

TEST_F(MainFrameTest, BusyMessagesCountNestedPeriods) {
    THVRMainWin* frame = Frame();
    auto busy = [&](WPARAM on, LPARAM sender = 0) {
        return SendHvrMessage(frame, hvr_msg::kBusy, on, sender);
    };
    EXPECT_EQ(busy(1), 1);
    EXPECT_EQ(busy(1), 2);
    // A message sent by the frame's own implementation object is not counted, so the answer stays
    // at 2.
    EXPECT_EQ(busy(1, reinterpret_cast<LPARAM>(frame->GetImpl())), 2);
    EXPECT_EQ(busy(0), 1);
    EXPECT_EQ(busy(0), 0);
    // An end without a start leaves the count at zero instead of making it negative.
    EXPECT_EQ(busy(0), 0);
    EXPECT_EQ(frame->GetBusyCount(), 0);
}

TEST_F(MainFrameTest, ClosingWhileBusyIsRefused) {
    THVRMainWin* frame = Frame();
    frame->IncrementBusy();
    frame->close();
    // The count is balanced before the assertions, so a failing one cannot leave the frame busy
    // for the next test.
    frame->DecrementBusy();
    EXPECT_EQ(GetMainWin(), frame);
    ASSERT_EQ(reporter->Texts().size(), 1);
    EXPECT_EQ(reporter->Texts().first(),
              "You can not close the tool while it is running.  Please hit stop before closing");
}

TEST_F(MainFrameTest, SplitKeepsTheCommandLineVisible) {
    TMDIReportWin* history = Frame()->GetHistoryFrame();
    // Taken out of any maximized state first, so that the sizes set below apply; the events then
    // let the layout settle before the split is set.
    history->showNormal();
    history->resize(600, 800);
    QCoreApplication::processEvents();
    history->SetSplitPercentage(90);
    // Requests are held between 20 and 80 percent, so 90 becomes 80 and 5 becomes 20. The
    // tolerance of 2 allows for whole pixels.
    EXPECT_NEAR(history->GetSplitPercentage(), 80, 2);
    history->SetSplitPercentage(5);
    EXPECT_NEAR(history->GetSplitPercentage(), 20, 2);
    history->resize(600, 250);
    QCoreApplication::processEvents();
    history->SetSplitPercentage(80);
    // At a height of 250, 80 percent would leave the lower pane about 50 pixels; its minimum of
    // 100 wins over the percentage.
    EXPECT_GE(history->GetSplitter()->sizes().value(1), 100);
}

TEST_F(MainFrameTest, CaptionFollowsTheActivePane) {
    TMDIReportWin* history = Frame()->GetHistoryFrame();
    history->SetActivePane(1);
    EXPECT_EQ(history->windowTitle(), "Command Line");
    history->SetActivePane(0);
    EXPECT_EQ(history->windowTitle(), "Information - Read Only");
}

} // namespace
