/*
 * Exercises the small GUI helpers: text measuring, the list control, the tooltip and the function
 * timer. Expected sizes are worked out from the font metrics of the running machine, so the tests
 * hold for whatever GUI font is in use. Mouse and drop input is built by hand and handed straight
 * to the widgets, with a parent widget recording what the list passes on. Timed behaviour is
 * observed by running the event loop for a bounded time, and the timer's output is gathered in a
 * global string by a replacement print function.
 */
#include "app/gui_util/TFunctionTimer.h"
#include "app/gui_util/TListCtrl.h"
#include "app/gui_util/TToolTip.h"
#include "app/gui_util/TextMeasure.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <cstdarg>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the event loop until done answers true or the time is up.
bool WaitFor(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asking once more after the loop counts a condition that came true during the last pass, even
    // if the time ran out in it.
    return done();
}

// Sends both events synchronously, so the widget and whatever it forwards to have handled them
// when this returns. The release carries no held buttons, since the state in a mouse event is the
// one after the change.
void Click(QWidget* widget, Qt::MouseButton button, QPoint at) {
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

TEST(TextMeasure, WidthsAndWrappedHeights) {
    EXPECT_EQ(GetTextWidthInFont(""), 0);
    EXPECT_GT(GetTextWidthInFont("abc"), GetTextWidthInFont("a"));
    QFont big = GetGuiFont();
    big.setPointSize(big.pointSize() * 3);
    EXPECT_GT(GetTextWidthInFont("abc", &big), GetTextWidthInFont("abc"));

    const QFont font = GetGuiFont();
    const QFontMetrics metrics(font);
    const int h = GetLineHeightInFont(&font);
    const int tenChars = metrics.averageCharWidth() * 10;
    EXPECT_EQ(CalcWrappedTextHeight("", &font, tenChars), 0);
    // Twenty-five characters at ten to a line need three lines (10, 10 and 5); the height is three
    // line heights plus 2 for the whole block.
    EXPECT_EQ(CalcWrappedTextHeight(QString(25, u'x'), &font, tenChars), 3 * h + 2);
    // One trailing tab costs a whole further line, although the third line holds only five
    // characters.
    EXPECT_EQ(CalcWrappedTextHeight(QString(25, u'x') + "\t", &font, tenChars), 4 * h + 2);
    EXPECT_EQ(CalcWrappedTextHeight("ab\ncd", &font, tenChars), 2 * h + 2);
    EXPECT_EQ(CalcWrappedTextHeight("abc", &font, 0), 3 * h + 2); // narrower than a character
}

TEST(TextMeasure, TipRectangle) {
    const QStringList lines{"short", "a much longer line"};
    QRect rect;
    EXPECT_TRUE(CalcTipRect(lines, QPoint(100, 50), rect));
    // The rectangle begins 15 to the right of the point and level with it: 100 gives 115, while 50
    // stays 50. Its width follows the longest line, not the first.
    EXPECT_EQ(rect.left(), 115);
    EXPECT_EQ(rect.top(), 50);
    EXPECT_EQ(rect.width(), GetTextWidthInFont(lines[1]) + 30);
    EXPECT_EQ(rect.height(), 2 * GetLineHeightInFont() + 2);
}

// A parent that records the mouse events its list passes on.
class RecordingParent : public QWidget {
public:
    QList<QPair<QEvent::Type, QPoint>> events;

    QList<QUrl> dropped;

protected:
    void dropEvent(QDropEvent* e) override {
        dropped = e->mimeData()->urls();
        e->acceptProposedAction();
    }
    void mousePressEvent(QMouseEvent* e) override { events.append({e->type(), e->position().toPoint()}); }
    void mouseReleaseEvent(QMouseEvent* e) override { events.append({e->type(), e->position().toPoint()}); }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        events.append({e->type(), e->position().toPoint()});
    }
};

TEST(TListCtrl, SelectionQueriesAndForwardedClicks) {
    RecordingParent parent;
    parent.resize(300, 300);
    // The parent owns the list and deletes it at the end of the test, so there is no delete here.
    auto* list = new TListCtrl(&parent);
    list->setGeometry(20, 30, 200, 200);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    parent.show();
    EXPECT_EQ(list->GetFirstSelectedItem(), -1);
    for (const char* text : {"a", "b", "c"})
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{text}));
    list->topLevelItem(1)->setSelected(true);
    list->topLevelItem(2)->setSelected(true);
    EXPECT_EQ(list->GetFirstSelectedItem(), 1);
    // The 99 put in beforehand shows that the indexes are appended, not substituted, and that the
    // returned number is the length of the whole list: 3, not 2.
    QList<quint16> selected{99};
    EXPECT_EQ(list->GetSelectedItems(selected), 3);
    EXPECT_EQ(selected, (QList<quint16>{99, 1, 2}));

    // The list sits at (20, 30) inside its parent, so a point in the viewport has different
    // coordinates in the parent. The screen position is the common ground for comparing the two.
    const QRect second = list->visualItemRect(list->topLevelItem(1));
    const QPoint screen = list->viewport()->mapToGlobal(second.center());
    EXPECT_EQ(list->ItemFromScreenPoint(screen.x(), screen.y()), 1);
    EXPECT_EQ(list->ItemFromScreenPoint(-5000, -5000), -1);

    Click(list->viewport(), Qt::RightButton, second.center());
    ASSERT_EQ(parent.events.size(), 2);
    EXPECT_EQ(parent.events[0].first, QEvent::MouseButtonPress);
    EXPECT_EQ(parent.events[1].first, QEvent::MouseButtonRelease);
    // The forwarded event must be translated to the parent's coordinates; passing the viewport
    // position on unchanged would fail here.
    EXPECT_EQ(parent.events[0].second, parent.mapFromGlobal(screen));
}

// Drop events reach a widget only from a real drag; the test calls the
// handler the drag would.
struct DropTarget : TListCtrl {
    using TListCtrl::dropEvent;
    using TListCtrl::TListCtrl;
};

TEST(TListCtrl, DroppedFilesGoToTheParent) {
    RecordingParent parent;
    auto* list = new DropTarget(&parent);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/tmp/a.vhd")});
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    list->dropEvent(&drop);
    EXPECT_EQ(parent.dropped, QList<QUrl>{QUrl::fromLocalFile("/tmp/a.vhd")});
    EXPECT_TRUE(drop.isAccepted());
}

// The owner is declared before the tip, so the tip is destroyed first and never outlives the
// widget it was created for.
class ToolTipTest : public ::testing::Test {
protected:
    QWidget owner;
    TToolTip tip;
    void SetUp() override {
        owner.setGeometry(100, 100, 200, 100);
        owner.show();
        ASSERT_TRUE(tip.Create(&owner));
    }
};

TEST_F(ToolTipTest, SameContentIsNotRepaintedOnlyMoved) {
    tip.ShowLines(10, 10, 110, 40, {"one", "----", "two"}, false);
    EXPECT_TRUE(tip.isVisible());
    // The four numbers passed are edges, not a size: left 10, top 10, right 110 and bottom 40 make
    // a tip of 100 by 30.
    EXPECT_EQ(tip.geometry(), QRect(10, 10, 100, 30));
    // The later checks count from this value, so they do not depend on how many requests the first
    // showing made.
    const int repaints = tip.RepaintRequests();
    tip.ShowLines(20, 20, 120, 50, {"one", "----", "two"}, false);
    EXPECT_EQ(tip.RepaintRequests(), repaints);
    EXPECT_EQ(tip.geometry(), QRect(20, 20, 100, 30));
    // The last argument forces a repaint request even though neither lines nor position changed.
    tip.ShowLines(20, 20, 120, 50, {"one", "----", "two"}, true);
    EXPECT_EQ(tip.RepaintRequests(), repaints + 1);
    tip.ShowText(20, 20, 120, 50, "single", true);
    EXPECT_EQ(tip.RepaintRequests(), repaints + 2);
    tip.grab(); // paints both modes without trouble
    tip.Hide();
    EXPECT_FALSE(tip.isVisible());
}

TEST_F(ToolTipTest, DelayedTipShowsOnlyWhileTheCursorIsOverTheOwner) {
    tip.SetDelay(10);
    QCursor::setPos(owner.mapToGlobal(QPoint(50, 50)));
    // Some platforms ignore a request to move the cursor, and then the tip's condition could not
    // be met; the test is skipped there rather than failed.
    if (!QRect(owner.mapToGlobal(QPoint(0, 0)), owner.size()).contains(QCursor::pos()))
        GTEST_SKIP() << "this platform cannot place the cursor";
    tip.ShowText(0, 0, 50, 20, "shown", false);
    EXPECT_FALSE(tip.isVisible());
    EXPECT_TRUE(WaitFor([&] { return tip.isVisible(); }, 2000));

    tip.Hide();
    QCursor::setPos(QPoint(1000, 1000));
    tip.ShowText(0, 0, 50, 20, "hidden", false);
    // The condition never holds, so this merely runs the event loop for 60 ms, six times the
    // delay, giving the tip ample chance to appear wrongly.
    WaitFor([] { return false; }, 60);
    EXPECT_FALSE(tip.isVisible());
}

// Global because the printer is a plain variadic function, which cannot carry state of its own.
std::string g_printed;

int RecordPrint(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char buffer[512];
    // Output beyond 511 characters is cut in the buffer, while n still tells the full length, as
    // printf would.
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    g_printed += buffer;
    return n;
}

TEST(FunctionTimer, ReportsThroughThePrinter) {
    g_printed.clear();
    { TFunctionTimer timer("took %H:%M:%S (%%)\n", RecordPrint); }
    // The report is made when the timer is destroyed at the end of the inner block. Less than a
    // second passes, so the fields are all zero, and the doubled percent sign comes out as one.
    EXPECT_EQ(g_printed, "took 00:00:00 (%)\n");

    const QString plain(150, u'a');
    TFunctionTimer longMessage(plain, nullptr);
    // A text of 150 characters is cut to 99, and the line break is added after the cut so that it
    // is never lost.
    EXPECT_EQ(longMessage.ReportText(0), QString(99, u'a') + "\n");
    TFunctionTimer empty(QString(), nullptr);
    // Without a text the timer supplies its own wording; 3725 seconds are 1 hour, 2 minutes and 5
    // seconds.
    EXPECT_TRUE(empty.ReportText(3725).startsWith("Timer: "));
    EXPECT_TRUE(empty.ReportText(3725).endsWith(" took: 01:02:05\n"));
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. The day count is not padded, the other
    // fields have two digits.
    EXPECT_EQ(TFunctionTimer::FormatTimeSpan("%D days %H:%M:%S", 90061), "1 days 01:01:01");
}

} // namespace
