/*
 * Checks the list model without a window: selection, dragging, keys, removal and reordering, plus
 * what the model reports to its listener. Where a Recorder is used it is attached after filling,
 * so only later operations are heard. Recorded moves are replayed on a plain string list with
 * ApplyMove and must give the model's order. A drag goes through BeginDrag, SetDragging(true) and
 * Drop, in that order, and a grace flag set by the tests decides whether a press inside the
 * selection keeps it.
 */
#include "common/qt_printers.h"
#include "widgets/TDragListModel.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// What the list told its host, in order.
struct Recorder : TDragListListener {
    QList<QPair<int, int>> moves;
    QList<int> removed;
    int changes = 0;

    void OnChanged() override { ++changes; }
    void OnItemRemoved(int index, bool moreToCome) override {
        EXPECT_TRUE(moreToCome);
        removed.append(index);
    }
    void OnItemMoved(int from, int requested) override { moves.append({from, requested}); }
};

QStringList Names(int count) {
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("e%1").arg(i);
    return names;
}

void Fill(TDragListModel& model, const QStringList& names) {
    for (const QString& name : names)
        model.AddString(name);
}

QStringList Texts(const TDragListModel& model) {
    QStringList texts;
    for (int i = 0; i < model.GetCount(); ++i)
        texts << model.GetText(i);
    return texts;
}

QList<int> Selected(const TDragListModel& model) {
    QList<int> selected;
    for (int i = 0; i < model.GetCount(); ++i)
        if (model.IsSelected(i))
            selected << i;
    return selected;
}

// A move as the host applies it to its own list: the entry goes before the
// one that stood at the requested index.
void ApplyMove(QStringList& list, int from, int requested) {
    // Taking the entry out first moves the later ones down by one, which the reduced index makes
    // up for: from 0 to 4 inserts at 3. A request for the same or the next index puts the entry
    // back where it was.
    const QString entry = list.takeAt(from);
    list.insert(from < requested ? requested - 1 : requested, entry);
}

// The destination is an index in the list before the drop, where count means past the end;
// selected holds the indexes after it.
struct DropCase {
    const char* name;
    int count;
    QList<int> selection;
    int destination;
    QStringList order;
    QList<int> selected;
};

// googletest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class DropTable : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropTable, OrderSelectionAndTheHostsReplay) {
    const DropCase& c = GetParam();
    TDragListModel model;
    Recorder recorder;
    Fill(model, Names(c.count));
    model.SetListener(&recorder);
    for (int index : c.selection)
        model.SelectItem(index);

    model.MoveSelectionTo(c.destination);

    EXPECT_EQ(Texts(model), c.order);
    EXPECT_EQ(Selected(model), c.selected);
    QStringList replay = Names(c.count);
    for (const auto& [from, requested] : recorder.moves)
        ApplyMove(replay, from, requested);
    EXPECT_EQ(replay, c.order) << "the moves the host hears keep its list in step";
}

const QStringList kTen = Names(10);

// The block begins at the destination minus the number of selected entries above it. For {2, 3}
// onto 6 that is 6 - 2 = 4; for {0, 9} onto 5 it is 5 - 1 = 4, so e0 and e9 land at 4 and 5. The
// cases that change nothing follow the same sum: {2, 3} onto 3 gives 3 - 1 = 2.
INSTANTIATE_TEST_SUITE_P(
    DragList, DropTable,
    ::testing::Values(
        DropCase{"BlockDownOntoSix",
                 10,
                 {2, 3},
                 6,
                 {"e0", "e1", "e4", "e5", "e2", "e3", "e6", "e7", "e8", "e9"},
                 {4, 5}},
        DropCase{"BlockOntoItsOwnSecondEntry", 10, {2, 3}, 3, kTen, {2, 3}},
        DropCase{"BlockOntoItsFirstEntry", 10, {2, 3}, 2, kTen, {2, 3}},
        DropCase{"BlockJustBelowItself", 10, {2, 3}, 4, kTen, {2, 3}},
        DropCase{
            "BlockUp", 10, {5, 6}, 1, {"e0", "e5", "e6", "e1", "e2", "e3", "e4", "e7", "e8", "e9"}, {1, 2}},
        DropCase{"BlockToTheEnd",
                 10,
                 {2, 3},
                 10,
                 {"e0", "e1", "e4", "e5", "e6", "e7", "e8", "e9", "e2", "e3"},
                 {8, 9}},
        DropCase{"ScatteredOntoTheFirst",
                 10,
                 {1, 4},
                 0,
                 {"e1", "e4", "e0", "e2", "e3", "e5", "e6", "e7", "e8", "e9"},
                 {0, 1}},
        DropCase{"ScatteredIntoTheMiddle",
                 10,
                 {0, 9},
                 5,
                 {"e1", "e2", "e3", "e4", "e0", "e9", "e5", "e6", "e7", "e8"},
                 {4, 5}},
        DropCase{"ScatteredToTheEnd",
                 10,
                 {1, 4, 7},
                 10,
                 {"e0", "e2", "e3", "e5", "e6", "e8", "e9", "e1", "e4", "e7"},
                 {7, 8, 9}},
        DropCase{"OneEntryDown", 5, {0}, 3, {"e1", "e2", "e0", "e3", "e4"}, {2}},
        DropCase{"OneEntryUp", 5, {4}, 1, {"e0", "e4", "e1", "e2", "e3"}, {1}},
        DropCase{"OneEntryBelowItself", 5, {1}, 2, Names(5), {1}}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return info.param.name; });

TEST(DragListModel, MovingToTheSameOrNextIndexTellsNothing) {
    TDragListModel model;
    Recorder recorder;
    Fill(model, Names(4));
    model.SetListener(&recorder);
    for (int target : {2, 3}) {
        // MoveItem writes to its target argument, so it needs a variable. An entry sent before
        // itself or before its successor stays put: the result is still 1, the target is unchanged
        // and the listener hears nothing.
        int landed = target;
        EXPECT_EQ(model.MoveItem(2, landed), 1);
        EXPECT_EQ(landed, target);
    }
    int none = -1;
    EXPECT_EQ(model.MoveItem(1, none), -1);
    int first = 0;
    EXPECT_EQ(model.MoveItem(-1, first), -1);
    EXPECT_TRUE(recorder.moves.isEmpty());
    EXPECT_EQ(recorder.changes, 0);

    int target = 4;
    EXPECT_EQ(model.MoveItem(0, target), 1);
    EXPECT_EQ(target, 3) << "the target receives where the entry landed";
    // The host hears the requested 4, not the landing index 3, because ApplyMove makes its own
    // correction.
    EXPECT_EQ(recorder.moves, (QList<QPair<int, int>>{{0, 4}}));
    EXPECT_EQ(recorder.changes, 1);
}

TEST(DragListModel, ADropSelectsTheDroppedEntriesOnly) {
    // Moving takes an entry out and puts it back; the entry that takes its
    // place must not become selected on the way.
    TDragListModel model;
    Fill(model, Names(10));
    model.SelectItem(2);
    model.SelectItem(3);
    // Entry 3 is already selected and the grace flag is not set, so the press keeps the pair
    // together for the drag.
    model.BeginDrag(3, false, false);
    model.SetDragging(true);
    model.Drop(6);
    EXPECT_EQ(Selected(model), (QList<int>{4, 5}));
    // The anchor takes the drop index, not 4 or 5 where the entries landed.
    EXPECT_EQ(model.GetAnchor(), 6);
}

TEST(DragListModel, DropWithoutDraggingOrOutsideMovesNothing) {
    TDragListModel model;
    Recorder recorder;
    Fill(model, Names(5));
    model.SetListener(&recorder);
    model.BeginDrag(1, false, false);
    // Without SetDragging(true) the press counts as a plain click, and the drop does nothing even
    // with a valid index.
    model.Drop(4);
    model.BeginDrag(1, false, false);
    model.SetDragging(true);
    model.Drop(-1);
    EXPECT_EQ(Texts(model), Names(5));
    EXPECT_TRUE(recorder.moves.isEmpty());
    EXPECT_FALSE(model.IsDragging());
}

TEST(DragListModel, GracePeriodKeepsASelectionForTheDrag) {
    TDragListModel model;
    Fill(model, Names(6));
    // The second argument stands for the Control key, the third for Shift. The plain press sets
    // the anchor at 1, and the Shift press selects from there to 3 without moving it.
    model.BeginDrag(1, false, false);
    model.BeginDrag(3, false, true);
    EXPECT_EQ(Selected(model), (QList<int>{1, 2, 3}));
    EXPECT_EQ(model.GetAnchor(), 1);

    model.BeginDrag(2, false, false);
    EXPECT_EQ(Selected(model), (QList<int>{1, 2, 3})) << "second click within the grace period";

    model.SetGraceExpired(true);
    model.BeginDrag(2, false, false);
    EXPECT_EQ(Selected(model), (QList<int>{2})) << "after the grace period";
    EXPECT_EQ(model.GetAnchor(), 2);

    model.BeginDrag(4, false, false);
    EXPECT_EQ(Selected(model), (QList<int>{4})) << "a press outside the selection selects that entry";
}

TEST(DragListModel, ControlTogglesAndAPressOnNoEntryClears) {
    TDragListModel model;
    Fill(model, Names(5));
    model.BeginDrag(1, true, false);
    model.BeginDrag(3, true, false);
    EXPECT_EQ(Selected(model), (QList<int>{1, 3}));
    // Adding entry 3 with Control makes it the anchor; taking out the last selected entry further
    // down leaves no anchor.
    EXPECT_EQ(model.GetAnchor(), 3);
    model.BeginDrag(3, true, false);
    EXPECT_EQ(Selected(model), (QList<int>{1}));
    model.BeginDrag(1, true, false);
    EXPECT_TRUE(Selected(model).isEmpty());
    EXPECT_EQ(model.GetAnchor(), -1) << "nothing selected";

    model.BeginDrag(2, false, false);
    model.SetGraceExpired(true);
    model.BeginDrag(-1, false, false);
    EXPECT_TRUE(Selected(model).isEmpty());
    EXPECT_EQ(model.GetAnchor(), -1);
}

TEST(DragListModel, SelectionRules) {
    TDragListModel model;
    Fill(model, Names(6));
    model.SetCaret(4);
    // The caret stands in only while nothing is selected, and after this query entry 4 reads as
    // selected as well.
    EXPECT_EQ(model.GetSelectedIndexes(), (QList<int>{4})) << "nothing selected: the caret entry";
    EXPECT_TRUE(model.IsSelected(4));

    model.SelectRangeTo(2);
    EXPECT_EQ(Selected(model), (QList<int>{0, 1, 2})) << "without an anchor the range starts at 0";
    model.SetAnchor(5);
    // The range may run upwards too: anchor 5 to index 3 selects 3, 4 and 5 and drops the earlier
    // 0 to 2.
    model.SelectRangeTo(3);
    EXPECT_EQ(Selected(model), (QList<int>{3, 4, 5}));

    model.ToggleItem(4);
    EXPECT_EQ(Selected(model), (QList<int>{3, 5}));
    EXPECT_EQ(model.GetAnchor(), -1);

    model.ToggleSelection();
    EXPECT_EQ(Selected(model), (QList<int>{0, 1, 2, 4}));
    model.SetAnchor(2);
    model.SelectAll();
    EXPECT_EQ(Selected(model).size(), 6);
    EXPECT_EQ(model.GetAnchor(), -1);
}

TEST(DragListModel, KeysMoveTheCaretAndSelect) {
    TDragListModel model;
    Fill(model, Names(6));
    model.NavigateTo(2, false);
    model.NavigateTo(3, false);
    EXPECT_EQ(Selected(model), (QList<int>{3}));
    model.NavigateTo(4, true);
    EXPECT_EQ(Selected(model), (QList<int>{3, 4}));

    // The caret stands at 4 after the Shift move. Toggling takes it out of {3, 4} but makes it the
    // anchor, so the next Shift move to 1 selects 1 to 4.
    model.SpaceKey(false);
    EXPECT_EQ(Selected(model), (QList<int>{3})) << "space toggles the caret entry";
    EXPECT_EQ(model.GetAnchor(), 4);
    model.NavigateTo(1, true);
    model.SpaceKey(true);
    EXPECT_EQ(Selected(model), (QList<int>{1, 2, 3, 4})) << "shift-space selects from the anchor";
}

TEST(DragListModel, RemovingTheSelection) {
    TDragListModel model;
    Recorder recorder;
    Fill(model, Names(5));
    model.SetListener(&recorder);
    model.SelectItem(1);
    model.SelectItem(3);
    // Taking out the higher index first means that removing 3 does not shift 1. Index 1 then holds
    // e2, which becomes selected.
    model.RemoveSelected();
    EXPECT_EQ(Texts(model), (QStringList{"e0", "e2", "e4"}));
    EXPECT_EQ(recorder.removed, (QList<int>{3, 1})) << "from the last to the first";
    EXPECT_EQ(Selected(model), (QList<int>{1})) << "the entry in the first one's place";

    model.ClearSelection();
    // The caret entry is e4 at index 2, the last one. Once it is gone index 2 no longer exists, so
    // the selection goes to 1.
    model.SetCaret(2);
    model.RemoveSelected();
    EXPECT_EQ(Texts(model), (QStringList{"e0", "e2"})) << "nothing selected: the caret entry goes";
    EXPECT_EQ(Selected(model), (QList<int>{1})) << "past the end: the one before";

    recorder.removed.clear();
    model.RemoveAll();
    EXPECT_EQ(recorder.removed, (QList<int>{1, 0}));
    EXPECT_EQ(model.GetCount(), 0);
    model.RemoveSelected();
    EXPECT_EQ(recorder.removed, (QList<int>{1, 0})) << "an empty list removes nothing";
}

TEST(DragListModel, ReverseOrderAndTheHostsReplay) {
    TDragListModel model;
    Recorder recorder;
    Fill(model, {"a", "b", "c"});
    model.SetListener(&recorder);
    model.SelectItem(1);
    model.ReverseOrder();
    EXPECT_EQ(Texts(model), (QStringList{"c", "b", "a"}));
    EXPECT_TRUE(Selected(model).isEmpty());
    QStringList replay{"a", "b", "c"};
    for (const auto& [from, requested] : recorder.moves)
        ApplyMove(replay, from, requested);
    EXPECT_EQ(replay, Texts(model));
}

TEST(DragListModel, SingleSelectionKeepsOneCurrentItem) {
    TDragListModel model(false);
    Fill(model, Names(5));
    model.BeginDrag(1, true, false);
    // With false the model holds one selected entry at most: the Control and Shift arguments do
    // not extend it, and this press replaces entry 1 by 3.
    model.BeginDrag(3, false, true);
    EXPECT_EQ(Selected(model), (QList<int>{3}));
    model.SelectAll();
    EXPECT_EQ(Selected(model), (QList<int>{3}));

    // The press on 3 above started this drag; the selection and the caret follow e3 to index 0.
    model.SetDragging(true);
    model.Drop(0);
    EXPECT_EQ(Texts(model), (QStringList{"e3", "e0", "e1", "e2", "e4"}));
    EXPECT_EQ(Selected(model), (QList<int>{0}));
    EXPECT_EQ(model.GetCaret(), 0);
}

} // namespace
