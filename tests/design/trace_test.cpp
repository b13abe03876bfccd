// The connectivity trace over a real design: one level, to the end through
// a loop, across hierarchy boundaries, and its stop rules.

#include "ContentLists.h"
#include "DesignFixture.h"
#include "design/browser/ContentMenus.h"
#include "design/content/TDalContentNet.h"
#include "design/content/TDalContentPin.h"
#include "design/content/TDalContentPort.h"
#include "design/content/Trace.h"

#include <QMenu>

namespace {

// Each top-level entry "title" or "title>item:id" of a menu with submenus.
QStringList Entries(const QMenu& menu) {
    QStringList entries;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            entries << "-";
        } else if (action->menu() != nullptr) {
            // An item contributes its submenu's title, its own text and the number stored in its
            // data, for example "Trace Forward>1 Level:31401". A submenu without items would add
            // no entry.
            for (const QAction* item : action->menu()->actions())
                entries << action->text() + ">" + item->text() + ":" + QString::number(item->data().toInt());
        } else {
            entries << action->text();
        }
    }
    return entries;
}

using TraceTest = HierarchyTest;

TEST_F(TraceTest, OneLevelFromAnInstanceGivesItsOutputNetsAndTheirLoads) {
    TDalContentArray<> result;
    // The arguments are the start, the direction (1 forward, 0 backward), the result and the
    // number of levels. The start itself counts: the xor, its output net and the register on that
    // net make 3.
    ASSERT_EQ(TraceConnectivity(Named("_xor"), 1, result, 1), 3);
    EXPECT_EQ(Labels(result), (QStringList{"Instance: " + Named("_xor")->GetName(), "Net: _0_r_0_0_",
                                           "Instance: " + Named("_procdff")->GetName()}));
    // The assignment empties the array before the call, so the 5 contents found backward do not
    // mix with the forward ones.
    ASSERT_EQ(TraceConnectivity(Named("_xor"), 0, result = TDalContentArray<>(), 1), 5);
    EXPECT_TRUE(Labels(result).contains("Net: go"));
    EXPECT_TRUE(Labels(result).contains("Port: go"));
    EXPECT_TRUE(Labels(result).contains("Instance: " + Named("_not")->GetName()));
}

TEST_F(TraceTest, ToTheEndStopsOnALoop) {
    TDalContentArray<> result;
    const TDalContentPort* go = top->FindPort("go", false);
    // A level count of -1 means no limit. From go the trace runs through the xor, the register,
    // loop_out and the inverter, whose output net leads back to the xor. The xor is already in the
    // result, so the trace ends there with 9 contents.
    ASSERT_EQ(TraceConnectivity(go, 1, result, -1), 9);
    EXPECT_EQ(
        Labels(result),
        (QStringList{"Port: go", "Instance: " + Named("_xor")->GetName(), "Net: go", "Net: _0_r_0_0_",
                     "Instance: " + Named("_procdff")->GetName(), "Net: loop_out", "Port: loop_out",
                     "Instance: " + Named("_not")->GetName(), "Net: " + Named("_not")->GetName() + "_Y"}));
    // Backward from an input port, forward from an output port: nothing.
    EXPECT_EQ(TraceConnectivity(go, 0, result = TDalContentArray<>(), -1), 0);
    // A start that faces the wrong way is not entered in the result either, unlike the start of a
    // trace that runs.
    EXPECT_TRUE(result.IsEmpty());
    EXPECT_EQ(TraceConnectivity(top->FindPort("loop_out", false), 1, result, -1), 0);
}

TEST_F(TraceTest, NetsOfConstantsAreNeverEntered) {
    TDalContentArray<> result;
    EXPECT_EQ(TraceConnectivity(top->FindNet("VCC", nullptr), 1, result, -1), 0);
    // The port on a constant is reached, its net is not followed.
    EXPECT_EQ(TraceConnectivity(top->FindPort("one", false), 0, result, -1), 0);
    // The return value is 0 although the array holds the start port, so here a return of 0 does
    // not mean an empty result. The single label also shows that the trace from the net VCC above
    // added nothing.
    EXPECT_EQ(Labels(result), QStringList{"Port: one"});
    // Tracing back from the constants' instance stops at its pins.
    TDalContentArray<> fromConsts;
    TraceConnectivity(top->FindInstance("uk", nullptr, false), 0, fromConsts, -1);
    // The check is only that no net was entered; which pins or instances are in the result is left
    // open.
    for (const QString& label : Labels(fromConsts))
        EXPECT_FALSE(label.startsWith("Net: ")) << label.toStdString();
}

TEST_F(TraceTest, TheTraceCrossesHierarchyBoundariesBothWays) {
    TDalContentArray<> result;
    // The total is not pinned down, because the list below names only some of the contents on the
    // way.
    ASSERT_GT(TraceConnectivity(top->FindPort("data[0]", false), 1, result, -1), 0);
    const QStringList labels = Labels(result);
    // Down through u1, u2 and u3 to the register inside, up again to the top port.
    for (const char* label :
         {"Port: data[0]", "Net: D[0].u1", "Net: d[0].u2.u1", "Net: d[0].u3.u2.u1", "Net: q[0].u3.u2.u1",
          "Net: q[0].u2.u1", "Net: q[0].u1", "Net: q[0]", "Port: q[0]", "Instance: u1", "Instance: u2.u1",
          "Instance: u3.u2.u1", "Instance: u5"}) {
        EXPECT_TRUE(labels.contains(label)) << label << " in " << labels.join(", ").toStdString();
    }
    // removeDuplicates changes the list it works on and returns how many entries it removed, so it
    // runs on a copy. A result of 0 proves that each label occurs once.
    QStringList unique = labels;
    EXPECT_EQ(unique.removeDuplicates(), 0);

    // From a pin inside the hierarchy, backward to the top's input.
    const TDalContentPin* pin = TDalContentPin::FindByPath("/sx0/work/hierarchy/rtl/u3.u2.u1/d[1]");
    ASSERT_NE(pin, nullptr);
    ASSERT_GT(TraceConnectivity(pin, 0, result = TDalContentArray<>(), -1), 0);
    EXPECT_TRUE(Labels(result).contains("Port: data[1]")) << Labels(result).join(", ").toStdString();
    // On the way up the trace also records pins: d[1] of the instance u2.u1 lies between the
    // starting pin inside u3 and the port data[1].
    EXPECT_TRUE(Labels(result).contains("Pin: d[1].u2.u1"));
}

TEST_F(TraceTest, AContentIsReachedOnceByItsLabel) {
    TDalContentArray<> result;
    TDalTraceState trace;
    // The trace state only points to the array, so the array has to outlive it.
    trace.result = &result;
    TDalContentNet* go = top->FindNet("go", nullptr);
    // The clone is a second object with the same label. It is refused below, which shows that
    // contents are told apart by label and not by address.
    const std::unique_ptr<TDalContentBase> copy = go->Clone();
    EXPECT_TRUE(AddIfNew(trace, go));
    EXPECT_FALSE(AddIfNew(trace, copy.get()));
    EXPECT_FALSE(AddIfNew(trace, nullptr));
    TDalContentArray<> more;
    more.Add(copy.get());
    more.Add(top->FindNet("clk", nullptr));
    // Of the two contents in the list go is already known and clk is new. One new content is
    // enough for true, and the list is emptied, including the content that was refused.
    EXPECT_TRUE(AddAllIfNew(trace, more));
    EXPECT_TRUE(more.IsEmpty());
    EXPECT_EQ(Labels(result), (QStringList{"Net: go", "Net: clk"}));
}

TEST(TraceMenu, ModesChooseTheSubmenus) {
    const QStringList forward{"Trace Forward>1 Level:31401",  "Trace Forward>2 Levels:31402",
                              "Trace Forward>3 Levels:31403", "Trace Forward>4 Levels:31404",
                              "Trace Forward>5 Levels:31405", "Trace Forward>to Outputs:31406"};
    const QStringList backward{"Trace Backward>1 Level:31407",  "Trace Backward>2 Levels:31408",
                               "Trace Backward>3 Levels:31409", "Trace Backward>4 Levels:31410",
                               "Trace Backward>5 Levels:31411", "Trace Backward>to Inputs:31412"};
    struct Case {
        int mode;
        QStringList entries;
    };
    for (const Case& c : {Case{1, forward}, Case{0, backward}, Case{2, forward + backward}}) {
        // Each case gets a fresh menu, since the builder adds to what the menu already holds.
        QMenu menu;
        EXPECT_TRUE(content_menu::BuildTraceMenu(menu, c.mode));
        EXPECT_EQ(Entries(menu), c.entries) << c.mode;
    }
    QMenu filled;
    filled.addAction("first");
    content_menu::BuildTraceMenu(filled, 1);
    // A separator comes before the submenus only if the menu already had entries; the exact
    // comparisons above show none for an empty menu.
    EXPECT_EQ(Entries(filled).mid(0, 2), (QStringList{"first", "-"}));
}

} // namespace
