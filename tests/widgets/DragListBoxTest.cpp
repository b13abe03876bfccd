/*
 * Drives a shown TDragListBox with synthetic mouse, key and timer events and checks its texts,
 * selection, insertion bar, signals and painted pixels. The fixture adds ten entries named after
 * their starting index, so e4 at row 2 tells where the entry came from. Points are computed from
 * the rectangles the view reports, which requires the ten rows to fit in the viewport. Press,
 * moves and release act in turn on one drag, and the grace timer is fired by hand rather than
 * waited for.
 */
#include "widgets/TDragListBox.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimerEvent>
#include <gtest/gtest.h>

namespace {

class DragListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        list.resize(200, 300);
        for (int i = 0; i < 10; ++i)
            list.AddString(QStringLiteral("e%1").arg(i));
        list.show();
        list.activateWindow();
        list.setFocus();
        // A failure here skips the test body, because a click at a point outside the viewport
        // would not reach its entry.
        ASSERT_GT(list.viewport()->height(), Centre(9).y()) << "every entry is visible";
    }

    QWidget* Viewport() { return list.viewport(); }
    QPoint Centre(int index) { return list.visualItemRect(list.item(index)).center(); }
    QPoint BelowLast() { return {50, list.visualItemRect(list.item(9)).bottom() + 10}; }

    void Click(int index, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QTest::mouseClick(Viewport(), Qt::LeftButton, keys, Centre(index));
    }
    // Press at one point, move in two steps to another, and release there.
    void Drag(const QPoint& from, const QPoint& to) {
        QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(Viewport(), (from + to) / 2);
        QTest::mouseMove(Viewport(), to);
        QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, to);
    }
    // What the one-second timer does when it runs out.
    void GraceRunsOut() {
        // A failed ASSERT leaves only this helper and the calling test goes on. Otherwise the
        // event is delivered at once, with the running timer's own id, so no test has to wait.
        ASSERT_NE(list.GraceTimerId(), 0) << "the grace timer runs after a click";
        QTimerEvent timeout(list.GraceTimerId());
        QCoreApplication::sendEvent(&list, &timeout);
    }
    QList<int> Selected() {
        QList<int> selected;
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.IsItemSelected(i))
                selected << i;
        return selected;
    }
    QStringList Texts() {
        QStringList texts;
        for (int i = 0; i < list.GetCount(); ++i)
            texts << list.GetText(i);
        return texts;
    }

    TDragListBox list;
};

TEST_F(DragListBoxTest, ShiftPressThenDragMovesTheRange) {
    QSignalSpy moved(&list, &TDragListBox::itemMoved);
    QSignalSpy changed(&list, &TDragListBox::changed);
    Click(2);
    Click(3, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (QList<int>{2, 3}));

    // The press falls on a selected entry within the grace period, so both entries stay selected
    // and move together.
    Drag(Centre(3), Centre(6));

    EXPECT_EQ(Texts(), (QStringList{"e0", "e1", "e4", "e5", "e2", "e3", "e6", "e7", "e8", "e9"}));
    EXPECT_EQ(Selected(), (QList<int>{4, 5}));
    ASSERT_EQ(moved.size(), 2);
    // Both moves go from 2 to 6: once e2 has been taken out and put before e6, e3 has slid up to
    // index 2 and makes the same move. The requested index is reported, not the row where the
    // entry lands.
    EXPECT_EQ(moved[0], (QList<QVariant>{2, 6}));
    EXPECT_EQ(moved[1], (QList<QVariant>{2, 6}));
    EXPECT_GE(changed.size(), 3);
    EXPECT_TRUE(list.InsertBarRect().isEmpty()) << "the drop removes the bar";
    for (int i = 0; i < list.count(); ++i)
        EXPECT_EQ(list.item(i)->isSelected(), list.IsItemSelected(i))
            << "the view shows the model, entry " << i;
}

TEST_F(DragListBoxTest, SecondClickKeepsTheSelectionUntilTheGraceTimerFires) {
    Click(2);
    Click(4, Qt::ShiftModifier);
    // Entry 3 already belongs to the range 2 to 4, so this press could start a drag of the range
    // and must not reduce the selection yet.
    Click(3);
    EXPECT_EQ(Selected(), (QList<int>{2, 3, 4})) << "within the grace period";

    GraceRunsOut();
    EXPECT_EQ(list.GraceTimerId(), 0);
    Click(3);
    EXPECT_EQ(Selected(), (QList<int>{3})) << "after it";
}

TEST_F(DragListBoxTest, ControlClickToggles) {
    Click(1);
    Click(5, Qt::ControlModifier);
    Click(7, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (QList<int>{1, 5, 7}));
    Click(5, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (QList<int>{1, 7}));
    EXPECT_EQ(Texts(), (QStringList{"e0", "e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9"}))
        << "clicks without a move drop nothing";
}

TEST_F(DragListBoxTest, InsertionBarAboveTheEntryOrBelowTheLast) {
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, Centre(1));
    const QRect first = list.visualItemRect(list.item(1));
    EXPECT_EQ(list.InsertBarRect(),
              QRect(0, first.top() - 2, Viewport()->width(), 4).intersected(Viewport()->rect()))
        << "the press already shows where the entry stands";

    QTest::mouseMove(Viewport(), Centre(4));
    const QRect fourth = list.visualItemRect(list.item(4));
    // The bar is 4 pixels high and straddles the entry's top edge: with the top at 80 it covers
    // rows 78 to 81.
    EXPECT_EQ(list.InsertBarRect(), QRect(0, fourth.top() - 2, Viewport()->width(), 4));
    EXPECT_EQ(list.GetInsertMark(), 4);

    QTest::mouseMove(Viewport(), BelowLast());
    const QRect last = list.visualItemRect(list.item(9));
    // top() + height() is one more than QRect::bottom(), so this bar straddles the lower edge just
    // as the others straddle an upper one.
    EXPECT_EQ(list.InsertBarRect(), QRect(0, last.top() + last.height() - 2, Viewport()->width(), 4));
    // Below the last entry there is no index to insert before, so the mark is -1 and IsMarkBelow
    // carries the position.
    EXPECT_EQ(list.GetInsertMark(), -1);
    EXPECT_TRUE(list.IsMarkBelow());

    QTest::mouseMove(Viewport(), QPoint(-30, Centre(4).y()));
    EXPECT_TRUE(list.InsertBarRect().isEmpty()) << "no bar where nothing can be dropped";
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::ForbiddenCursor);

    // The release point decides: the last move allowed no drop, yet letting go below the last
    // entry moves e1 there.
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, BelowLast());
    EXPECT_EQ(Texts().last(), "e1") << "dropped below the last entry";
}

TEST_F(DragListBoxTest, TheBarInvertsOnlyItsOwnPixels) {
    const QImage before = Viewport()->grab().toImage();
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, Centre(1));
    QTest::mouseMove(Viewport(), Centre(3));
    QTest::mouseMove(Viewport(), Centre(5));
    const QImage during = Viewport()->grab().toImage();
    const QRect bar = list.InsertBarRect();
    ASSERT_FALSE(bar.isEmpty());
    int changedInside = 0;
    int changedOutside = 0;
    // Remains of the bar at an earlier stop, such as entry 3, would be counted as outside.
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != during.pixel(x, y))
                ++(bar.contains(x, y) ? changedInside : changedOutside);
    // For a bar 100 pixels wide and 4 high the count must lie strictly between 100 and 400, so a
    // solid inversion fails as well as a missing bar.
    EXPECT_GT(changedInside, bar.width()) << "a half-tone bar";
    EXPECT_LT(changedInside, bar.width() * bar.height());
    // Only the pressed entry changed besides: it became selected.
    const QRect pressed = list.visualItemRect(list.item(1));
    EXPECT_LE(changedOutside, pressed.width() * pressed.height());
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, Centre(5));
}

TEST_F(DragListBoxTest, EscapeCancelsAndALaterClickDropsNothing) {
    QSignalSpy moved(&list, &TDragListBox::itemMoved);
    Click(2);
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, Centre(2));
    QTest::mouseMove(Viewport(), Centre(4));
    QTest::mouseMove(Viewport(), Centre(6));
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_TRUE(list.InsertBarRect().isEmpty());
    // The button is still down after Escape, so this release would perform the drop if the drag
    // were still alive.
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, Centre(6));

    Click(7, Qt::ControlModifier);
    EXPECT_TRUE(moved.isEmpty());
    EXPECT_EQ(Selected(), (QList<int>{2, 7}));
}

TEST_F(DragListBoxTest, KeysRemoveAndNavigate) {
    QSignalSpy removed(&list, &TDragListBox::itemRemoved);
    Click(1);
    Click(3, Qt::ShiftModifier);
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(Texts(), (QStringList{"e0", "e4", "e5", "e6", "e7", "e8", "e9"}));
    ASSERT_EQ(removed.size(), 3);
    // Removal runs from the highest index down, 3, 2, 1, so the indexes still to be reported stay
    // valid. Afterwards e4, which moved up to row 1, is selected.
    EXPECT_EQ(removed[0], (QList<QVariant>{3, true}));
    EXPECT_EQ(removed[2], (QList<QVariant>{1, true}));
    EXPECT_EQ(Selected(), (QList<int>{1}));

    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (QList<int>{2, 3}));
    QTest::keyClick(&list, Qt::Key_End);
    EXPECT_EQ(Selected(), (QList<int>{6}));
    EXPECT_EQ(list.currentRow(), 6);
    QTest::keyClick(&list, Qt::Key_Home);
    // Home has selected entry 0, so the space takes it out and leaves nothing selected.
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_TRUE(Selected().isEmpty()) << "space toggles the caret entry";

    removed.clear();
    QTest::keyClick(&list, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(removed.size(), 7);
    EXPECT_EQ(removed.first(), (QList<QVariant>{6, true}));
}

TEST_F(DragListBoxTest, ContextMenuItemsActOnTheList) {
    QMenu menu;
    list.AddContextMenuItems(&menu, 0, 0);
    QStringList texts;
    for (QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(texts, (QStringList{"&Reverse Order", "-", "&Toggle Selection", "&Select All"}));
    EXPECT_EQ(menu.actions()[0]->data().toInt(), TDragListBox::kReverseOrder);

    QMenu filled;
    filled.addAction(QStringLiteral("&Add Input File"));
    list.AddContextMenuItems(&filled, 0, 0);
    EXPECT_TRUE(filled.actions()[1]->isSeparator()) << "a separator after the caller's items";

    Click(0);
    menu.actions()[0]->trigger();
    EXPECT_EQ(Texts().first(), "e9");
    EXPECT_TRUE(Selected().isEmpty());
    // Select All runs before Toggle Selection, so that inverting ten selected entries leaves none.
    menu.actions()[3]->trigger();
    EXPECT_EQ(Selected().size(), 10);
    menu.actions()[2]->trigger();
    EXPECT_TRUE(Selected().isEmpty());

    TDragListBox single(nullptr, false);
    QMenu none;
    single.AddContextMenuItems(&none, 0, 0);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(DragListBoxTest, SelectedEntriesUseTheHighlightColours) {
    Click(2);
    const QImage image = Viewport()->grab().toImage();
    const QRect entry = list.visualItemRect(list.item(2));
    // Near the right edge and just under the top, away from the short text, so the pixel shows the
    // background.
    const QPoint corner(entry.right() - 2, entry.top() + 1);
    EXPECT_EQ(QColor(image.pixel(corner)), list.palette().color(QPalette::Active, QPalette::Highlight));
    const QRect other = list.visualItemRect(list.item(5));
    EXPECT_EQ(QColor(image.pixel(other.right() - 2, other.top() + 1)),
              list.palette().color(QPalette::Active, QPalette::Base));
}

} // namespace
