/*
 * Checks the child windows of documents: their captions, the hints between views, the questions
 * asked on closing, and the frame split into two panes. Each test builds its own host, opens a
 * document through a template and takes the frame from the document. Captions are read straight
 * after a change, but sizes only after events have been processed, and whether objects are gone
 * only after FlushDeletes. Answers to message boxes are queued before the call that asks, as the
 * question is answered inside that call.
 */
#include "app/docview/THVRTemplateStrings.h"
#include "app/docview/TSplitChildFrame.h"
#include "app/gui_util/TRecordingMessageReporter.h"
#include "test_host.h"

#include <QPointer>
#include <QSplitter>
#include <gtest/gtest.h>

using namespace docview_test;

namespace {

// Templates of the tests' own, beside the program's.
constexpr int kWarningTemplateId = 500;
constexpr int kSplitTemplateId = 501;
constexpr int kFailingTemplateId = 502;

class ChildFrameTest : public ::testing::Test {
protected:
    // The host stays the first member: members are initialised in order of declaration, and the
    // template below is added to it.
    TestHost host;
    THVRMultiDocTemplate* vhdl =
        host.AddTemplate(THVRTemplateStrings::Vhdl, "\n\nVhdl File\nVHDL Files\n.vhdl;.vhd\n\n");
};

TEST_F(ChildFrameTest, CaptionsCarryTheWindowNumberAndTheModifiedMarker) {
    TDocument* document = vhdl->OpenDocumentFile("/work/top.vhd");
    ASSERT_NE(document, nullptr);
    TMdiChildFrame* first = document->GetFrames().first();
    EXPECT_EQ(first->windowTitle(), "top.vhd");
    document->SetModifiedFlag(true);
    EXPECT_EQ(first->windowTitle(), "top.vhd (Modified)");

    // A second window of the same document makes both captions carry a number, the first window's
    // too, with the number before the marker.
    TMdiChildFrame* second = vhdl->CreateNewWindow(document);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->windowTitle(), "top.vhd:1 (Modified)");
    EXPECT_EQ(second->windowTitle(), "top.vhd:2 (Modified)");
    document->SetModifiedFlag(false);
    EXPECT_EQ(second->windowTitle(), "top.vhd:2");

    second->close();
    // Pending deletions run first, so the closed window cannot count any more when the caption is
    // read.
    TestHost::FlushDeletes();
    EXPECT_EQ(first->windowTitle(), "top.vhd") << "one window again: no number";
}

// A frame with a fixed suffix, whatever the argument. The expected caption joins title, suffix and
// marker with single spaces.
class WarningFrame : public THVRMDIChildWin {
public:
    QString GetTitleSuffix(bool) const override { return "Warning: Invalid Schematic"; }
};

TEST_F(ChildFrameTest, ADerivedFrameAddsItsSuffixBeforeTheMarker) {
    // The three functions make the document, the frame and the view, in this order. The string
    // holds only line breaks, so every field of it is empty.
    THVRMultiDocTemplate* schematic = host.documents.AddDocTemplate(std::make_unique<THVRMultiDocTemplate>(
        kWarningTemplateId, "\n\n\n\n\n\n", [] { return new TestDocument; }, [] { return new WarningFrame; },
        [] { return new TestView; }));
    TDocument* document = schematic->OpenDocumentFile("/work/INTERFACE");
    document->SetModifiedFlag(true);
    EXPECT_EQ(document->GetFrames().first()->windowTitle(),
              "INTERFACE Warning: Invalid Schematic (Modified)");
}

TEST_F(ChildFrameTest, UpdateAllViewsPassesTheHintToEveryViewButTheSender) {
    TDocument* document = vhdl->OpenDocumentFile("/work/top.vhd");
    vhdl->CreateNewWindow(document);
    ASSERT_EQ(document->GetViews().size(), 2);
    auto* first = dynamic_cast<TestView*>(document->GetViews()[0]);
    auto* second = dynamic_cast<TestView*>(document->GetViews()[1]);
    // Opening the windows may already have sent hints, so both lists start empty and hold only
    // what the update below sends.
    first->hints.clear();
    second->hints.clear();
    // The sender is left out, as it is the view that made the change; the other view gets the
    // number unchanged.
    document->UpdateAllViews(first, 210);
    EXPECT_TRUE(first->hints.isEmpty());
    EXPECT_EQ(second->hints, QList<long>({210}));
}

TEST_F(ChildFrameTest, ClosingTheLastWindowOfAModifiedDocumentAsksToSave) {
    TRecordingMessageReporter reporter;
    auto* document = dynamic_cast<TestDocument*>(vhdl->OpenDocumentFile("/work/top.vhd"));
    document->SetModifiedFlag(true);
    TMdiChildFrame* frame = document->GetFrames().first();

    // Cancel stops the close as a whole: close() returns false and the document stays with its
    // template.
    reporter.QueueAnswer(QMessageBox::Cancel);
    EXPECT_FALSE(frame->close());
    ASSERT_EQ(reporter.Texts(), QStringList({"Save changes to /work/top.vhd?"}));
    EXPECT_EQ(vhdl->GetDocuments().size(), 1);

    // Yes saves under the document's own path before the window goes, and with its last window the
    // document leaves the template too.
    reporter.QueueAnswer(QMessageBox::Yes);
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(document->savedTo, QStringList({"/work/top.vhd"}));
    EXPECT_TRUE(vhdl->GetDocuments().isEmpty());
    TestHost::FlushDeletes();
    EXPECT_TRUE(host.client->subWindowList().isEmpty());
}

TEST_F(ChildFrameTest, SaveAllModifiedStopsAtTheFirstCancelAndUntitledSavesNeedAName) {
    TRecordingMessageReporter reporter;
    auto* untitled = dynamic_cast<TestDocument*>(vhdl->OpenDocumentFile(QString()));
    untitled->SetModifiedFlag(true);
    reporter.QueueAnswer(QMessageBox::Yes);
    // The answer was Yes, but an untitled document has no path and nothing can supply one, so the
    // whole call reports failure.
    EXPECT_FALSE(host.documents.SaveAllModified()) << "no prompt installed: no name, nothing saved";

    // The function receives the current title as the proposed name and changes it in place:
    // Untitled1 becomes /work/Untitled1.vhd. Returning true accepts the name.
    host.documents.SetPromptFileName([](QString& name, const QString&, bool open, THVRMultiDocTemplate*) {
        EXPECT_FALSE(open);
        name = "/work/" + name + ".vhd";
        return true;
    });
    // The first answer is used up and the document is still modified, so the question comes again.
    reporter.QueueAnswer(QMessageBox::Yes);
    EXPECT_TRUE(host.documents.SaveAllModified());
    EXPECT_EQ(untitled->savedTo, QStringList({"/work/Untitled1.vhd"}));
    EXPECT_EQ(untitled->GetTitle(), "Untitled1.vhd");
}

// A frame of two panes whose captions name the pane: the rule of the base
// class, not the transcript's texts (the History window's tests hold those).
class TwoPaneFrame : public TSplitChildFrame {
protected:
    // Row 0 is the upper pane and row 1 the lower.
    QString GetPaneCaption(int row) const override { return row == 1 ? "lower pane" : "upper pane"; }
};

// Opens untitled documents in frames of two panes. The frame is given 600 by 500 pixels when it is
// made, so the heights the tests expect start from a known size.
class SplitFrameTest : public ::testing::Test {
protected:
    TDocument* Open() {
        TDocument* document = split->OpenDocumentFile(QString());
        // Posted layout and resize events must run before a test reads any size.
        QCoreApplication::processEvents();
        return document;
    }
    TwoPaneFrame* FrameOf(TDocument* document) {
        return dynamic_cast<TwoPaneFrame*>(document->GetFrames().first());
    }

    TestHost host;
    THVRMultiDocTemplate* split = host.documents.AddDocTemplate(std::make_unique<THVRMultiDocTemplate>(
        kSplitTemplateId, "\n\nSplit\n\n\n\n", [] { return new TestDocument; },
        [] {
            auto* frame = new TwoPaneFrame;
            frame->resize(600, 500);
            return frame;
        },
        [] { return new TestView; }));
};

TEST_F(SplitFrameTest, AFrame500PixelsHighAsks400ForTheUpperRowAnd50ForTheLower) {
    TwoPaneFrame* frame = FrameOf(Open());
    // Of the 500 pixels, 400 is 80 percent and 50 is 10 percent; these are requests and need not
    // add up to the whole height.
    EXPECT_EQ(frame->GetRequestedRowHeight(0), 400);
    EXPECT_EQ(frame->GetRequestedRowHeight(1), 50);
    EXPECT_EQ(frame->GetViews().size(), 2);
}

TEST_F(SplitFrameTest, ThePercentageIsClampedAndTheLowerRowKeeps100Pixels) {
    TwoPaneFrame* frame = FrameOf(Open());
    frame->resize(600, 700);
    QCoreApplication::processEvents();
    auto* splitter = frame->findChild<QSplitter*>();
    ASSERT_NE(splitter, nullptr);
    // The height is measured on the splitter, since the title bar and borders of the window take
    // part of the 700 pixels.
    const int total = splitter->height();
    ASSERT_GT(total, 300);

    frame->SetSplitPercentage(50);
    // The upper row gets its share of the full splitter height plus 5 pixels, cut to a whole
    // number: a height of 600 at 50 percent gives 305.
    EXPECT_EQ(splitter->sizes().value(0), static_cast<int>(total * 0.5 + 5.0));
    frame->SetSplitPercentage(5);
    // The percentage read back comes from the real row height, not from the value asked for: at a
    // height of 600 the upper row has 125 pixels, and 12500 / 600 gives 20.
    EXPECT_EQ(frame->GetSplitPercentage(), splitter->sizes().value(0) * 100 / total);
    EXPECT_EQ(splitter->sizes().value(0), static_cast<int>(total * 0.2 + 5.0)) << "5 % reads 20 %";

    frame->SetSplitPercentage(90);
    const int upper80 = static_cast<int>(total * 0.8 + 5.0);
    // At 80 percent the lower row must still exceed its minimum, or that minimum and not the upper
    // limit would decide the size. With a height of 600 and a handle of 5, 110 pixels remain.
    ASSERT_GE(total - splitter->handleWidth() - upper80, TSplitChildFrame::MinimumLowerRowHeight);
    EXPECT_EQ(splitter->sizes().value(0), upper80) << "90 % reads 80 %";
}

TEST_F(SplitFrameTest, TheShareStaysWhenTheFrameIsResized) {
    TwoPaneFrame* frame = FrameOf(Open());
    frame->resize(600, 700);
    QCoreApplication::processEvents();
    frame->SetSplitPercentage(60);
    const double before = frame->GetSplitPercentage();
    frame->resize(600, 900);
    QCoreApplication::processEvents();
    // Rows have whole pixels, so the share after a resize can only come close to the one before;
    // one percentage point is allowed.
    EXPECT_NEAR(frame->GetSplitPercentage(), before, 1.0);
}

// Here the minimum of the lower row overrides the share. With a splitter height of 270 and a
// handle of 5, 80 percent would give the upper row 221 pixels and leave 44, so the lower row takes
// 100 and the upper gets 165.
TEST_F(SplitFrameTest, AShortFrameGivesTheLowerRow100PixelsAndTheUpperTheRest) {
    TwoPaneFrame* frame = FrameOf(Open());
    frame->resize(600, 300);
    QCoreApplication::processEvents();
    auto* splitter = frame->findChild<QSplitter*>();
    const int total = splitter->height();
    ASSERT_GT(total, 100);
    frame->SetSplitPercentage(80);
    EXPECT_EQ(splitter->sizes().value(1), 100);
    EXPECT_EQ(splitter->sizes().value(0), total - splitter->handleWidth() - 100);
}

TEST_F(SplitFrameTest, TheCaptionFollowsTheActivePaneAndTheSecondWindowAddsItsNumber) {
    TDocument* document = Open();
    TwoPaneFrame* frame = FrameOf(document);
    EXPECT_EQ(frame->windowTitle(), "upper pane");
    frame->SetActivePane(1);
    EXPECT_EQ(frame->GetActivePane(), 1);
    EXPECT_EQ(frame->windowTitle(), "lower pane");

    auto* second = dynamic_cast<TwoPaneFrame*>(split->CreateNewWindow(document));
    ASSERT_NE(second, nullptr);
    // Each frame keeps its own active pane: the new one starts on the upper pane while the first
    // stays on the lower.
    EXPECT_EQ(second->windowTitle(), "upper pane:2");
    EXPECT_EQ(frame->windowTitle(), "lower pane:1");
}

// A split frame whose lower pane cannot be made.
class FailingPaneFrame : public TSplitChildFrame {
public:
    // The failed open returns no document to reach the frame through, so these are static. A
    // QPointer turns null when its object is deleted, which shows what was cleaned up.
    inline static QPointer<QWidget> firstView;
    inline static QPointer<QSplitter> splitter;
    inline static bool lowerPaneAsked = false;

protected:
    TView* CreatePaneView(int row, const TCreateContext& context) override {
        if (row == 1) {
            // The splitter exists by the time the lower pane is asked for, so this is where it can
            // be noted; the null return is the failure under test.
            splitter = GetSplitter();
            lowerPaneAsked = true;
            return nullptr;
        }
        TView* view = TSplitChildFrame::CreatePaneView(row, context);
        firstView = view->GetWidget();
        return view;
    }
};

TEST(SplitFrameFailure, AFailingPaneLeavesNoSplitterOrViewBehind) {
    TestHost host;
    THVRMultiDocTemplate* failing = host.documents.AddDocTemplate(std::make_unique<THVRMultiDocTemplate>(
        kFailingTemplateId, "\n\n\n\n\n\n", [] { return new TestDocument; },
        [] { return new FailingPaneFrame; }, [] { return new TestView; }));
    EXPECT_EQ(failing->OpenDocumentFile(QString()), nullptr);
    // Both pointers are null from the start, so without this check the test would also pass if the
    // panes had never been made.
    ASSERT_TRUE(FailingPaneFrame::lowerPaneAsked);
    TestHost::FlushDeletes();
    EXPECT_TRUE(FailingPaneFrame::firstView.isNull());
    EXPECT_TRUE(FailingPaneFrame::splitter.isNull());
    EXPECT_TRUE(failing->GetDocuments().isEmpty());
    EXPECT_TRUE(host.client->subWindowList().isEmpty());
}

} // namespace
