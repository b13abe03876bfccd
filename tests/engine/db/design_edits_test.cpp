// The design edits as steps on the design: group, ungroup, unfold, unmap,
// connect_to_port and the NOOPT/DONT_TOUCH marks, their notifications, and
// a failing edit that leaves the design as it was.

#include "db_fixture.h"
#include "engine/flow/design_step.h"

#include <algorithm>

namespace engine_test {

namespace {

// Runs the edit commands on the design from edits.v and compares the hierarchy, the notification
// subcodes and the error texts with what each edit should give. SetUp reads the design and clears
// the records, so a test sees only the events of its own edits. An edit may replace database
// objects, so the helpers look up views and instances by name at each call. Marks and renames are
// the exception: they change an object in place, and later steps have to carry them along.
std::vector<int> Subcodes(const std::vector<NotifyRecord>& records) {
    // Only events 0 and 1 are kept, and a successful edit sends both with its subcode, so one
    // ungroup shows as {5, 5}.
    std::vector<int> subcodes;
    for (const auto& record : records)
        if (record.event == 0 || record.event == 1)
            subcodes.push_back(record.subcode);
    return subcodes;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

class DesignEditTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running without a design.
        ASSERT_EQ(Eval("read -design edits {" + FixturePath("edits.v") + "}"), TCL_OK) << Result();
        ClearNotifications();
    }
    static void* Top() { return View("work", "edits", "rtl"); }
    static std::vector<std::string> TopInstances() { return ChildNames(Top(), 3, 4); }
    static std::string CellOf(const std::string& inst) {
        void* object = hier_view_find_inst_by_name(Top(), inst.c_str());
        // An instance that is not in the top view gives an empty string, which the tests use to
        // show that an ungrouped instance is gone.
        return object ? Name(hier_view_get_owner(hier_inst_get_defining_view(object))) : "";
    }
};

TEST_F(DesignEditTest, GroupAndUngroupOneLevelOrAll) {
    // The escaped instance's tool name reaches Yosys as one object.
    ASSERT_EQ(Eval("group u1 u_3__x_"), TCL_OK) << Result();
    // The command returns the path of the new instance. The generated name grp_1 serves for the
    // instance and for its cell.
    EXPECT_EQ(Result(), ".work.edits.rtl.grp_1");
    EXPECT_TRUE(Has(TopInstances(), "grp_1"));
    EXPECT_TRUE(Has(TopInstances(), "u2"));
    EXPECT_FALSE(Has(TopInstances(), "u1"));
    void* group = View("work", "grp_1", "rtl");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(Has(ChildNames(group, 3, 4), "u1"));
    EXPECT_EQ(Subcodes(Notifications()), (std::vector<int>{4, 4}));

    ClearNotifications();
    ASSERT_EQ(Eval("ungroup grp_1"), TCL_OK) << Result();
    EXPECT_EQ(Subcodes(Notifications()), (std::vector<int>{5, 5}));
    // One level: the group's pair stays a pair.
    EXPECT_EQ(CellOf("grp_1_u1"), "pair");
    // Instances freed from a group take its name as a prefix, so u1 inside grp_1 becomes grp_1_u1.
    EXPECT_EQ(CellOf("grp_1_u_3__x_"), "leaf");

    // With -hier the ungrouping goes on below the pair, so its leaves are dissolved as well.
    ASSERT_EQ(Eval("ungroup -hier [list_design .work.edits.rtl.grp_1_u1 ]"), TCL_OK) << Result();
    EXPECT_EQ(CellOf("grp_1_u1"), "");
    // All levels: the gates of both leaves sit in the top view.
    const std::vector<std::string> names = TopInstances();
    // rfind with position 0 matches only at the start of the name, which makes it a prefix test.
    EXPECT_EQ(
        std::count_if(names.begin(), names.end(),
                      [](const std::string& name) { return name.rfind("_flatten_grp_1_u1_l", 0) == 0; }),
        2);
}

TEST_F(DesignEditTest, MarksFollowRenamesAndSurviveLaterSteps) {
    void* u1 = hier_view_find_inst_by_name(Top(), "u1");
    // The new name is full of characters special to Tcl. After the next step it comes back as
    // w_1___x, with each of the two brackets, the dollar sign and the semicolon turned into an
    // underscore.
    ASSERT_EQ(hier_inst_set_name(u1, "w[1]$;x"), 1);
    ASSERT_EQ(Eval("NOOPT [list_design {.work.edits.rtl.w[1]$;x} ]"), TCL_OK) << Result();
    ASSERT_EQ(Eval("DONT_TOUCH .work.pair.rtl"), TCL_OK) << Result();
    EXPECT_EQ(hier_inst_is_noopt(u1), 1);
    // Two marks give two pairs of 7. The rename before them adds no event 0 or 1.
    EXPECT_EQ(Subcodes(Notifications()), (std::vector<int>{7, 7, 7, 7}));
    EXPECT_EQ(Notifications().front().object, u1);
    EXPECT_EQ(Notifications().front().type, HIER_INSTANCE);

    // A later step replays rename and marks before it runs.
    ASSERT_EQ(Eval("group u2"), TCL_OK) << Result();
    void* renamed = hier_view_find_inst_by_name(Top(), "w_1___x");
    ASSERT_NE(renamed, nullptr) << testing::PrintToString(TopInstances());
    EXPECT_EQ(hier_inst_is_noopt(renamed), 1);
    EXPECT_EQ(hier_view_is_dont_touch(View("work", "pair", "rtl")), 1);

    ASSERT_EQ(Eval("UNNOOPT .work.edits.rtl.w_1___x"), TCL_OK) << Result();
    ASSERT_EQ(Eval("UNDONT_TOUCH .work.pair.rtl"), TCL_OK) << Result();
    ASSERT_EQ(Eval("unfold .work.edits.rtl.grp_1.u2"), TCL_ERROR);
    // A step that succeeds after the marks were removed must not bring them back by replaying
    // them.
    ASSERT_EQ(Eval("connect_to_port .work.edits.rtl.m"), TCL_OK) << Result();
    EXPECT_EQ(hier_inst_is_noopt(hier_view_find_inst_by_name(Top(), "w_1___x")), 0);
    EXPECT_EQ(hier_view_is_dont_touch(View("work", "pair", "rtl")), 0);

    // A NOOPT instance is not ungrouped.
    ASSERT_EQ(Eval("NOOPT .work.edits.rtl.grp_1"), TCL_OK) << Result();
    EXPECT_EQ(Eval("ungroup grp_1"), TCL_ERROR);
    EXPECT_EQ(Result(), "Error: ungroup: grp_1 is marked NOOPT");
}

TEST_F(DesignEditTest, UnfoldGivesInstancesModulesOfTheirOwn) {
    // Both instances share pair at first. The named one, u2, gets the copy pair_1, while u1 keeps
    // the original.
    ASSERT_EQ(Eval("unfold .work.edits.rtl.u2"), TCL_OK) << Result();
    EXPECT_EQ(CellOf("u1"), "pair");
    EXPECT_EQ(CellOf("u2"), "pair_1");
    EXPECT_EQ(Subcodes(Notifications()), (std::vector<int>{6, 6}));
    ClearTranscript();
    // pair has only u1 left, so there is nothing to separate. The command still succeeds and just
    // says so in the transcript.
    ASSERT_EQ(Eval("unfold .work.pair.rtl"), TCL_OK) << Result();
    EXPECT_TRUE(TranscriptHas("Info: unfold: .work.pair.rtl has no second instance"));
    // leaf is used twice in pair, twice in pair_1 and once as u_3__x_. These five instances need
    // five modules: leaf itself and the copies leaf_1 to leaf_4.
    ASSERT_EQ(Eval("unfold .work.leaf.rtl"), TCL_OK) << Result();
    EXPECT_EQ(ChildNames(View("work", "pair", "rtl"), 3, 4).size(), 2u);
    std::vector<std::string> leaves;
    for (void* pair : {View("work", "pair", "rtl"), View("work", "pair_1", "rtl")})
        for (void* inst : Children(pair, 3, 4))
            leaves.push_back(Name(hier_view_get_owner(hier_inst_get_defining_view(inst))));
    leaves.push_back(CellOf("u_3__x_"));
    // Sorting makes the check independent of which instance keeps the original leaf.
    std::sort(leaves.begin(), leaves.end());
    EXPECT_EQ(leaves, (std::vector<std::string>{"leaf", "leaf_1", "leaf_2", "leaf_3", "leaf_4"}));
}

TEST_F(DesignEditTest, ConnectToPort) {
    ASSERT_EQ(Eval("connect_to_port .work.edits.rtl.m"), TCL_OK) << Result();
    EXPECT_NE(hier_view_find_port_by_name(Top(), "m"), nullptr);
    ClearTranscript();
    // The braces stop Tcl from running [0] as a command. Only bit 0 is named, yet bit 1 becomes a
    // port too, because the whole bus is taken.
    ASSERT_EQ(Eval("connect_to_port {.work.edits.rtl.inner[0]}"), TCL_OK) << Result();
    EXPECT_TRUE(TranscriptHas("Info: connect_to_port: the port takes the whole bus inner"));
    EXPECT_NE(hier_view_find_port_by_name(Top(), "inner[1]"), nullptr);
    EXPECT_EQ(Eval("connect_to_port .work.edits.rtl.a"), TCL_ERROR);
    EXPECT_EQ(Result(), "Error: connect_to_port: .work.edits.rtl.a is a port already");
}

// The mark a user sets on an RTL module is the mark its mapped view carries,
// and the one the constraint file keeps: DONT_TOUCH stays DONT_TOUCH, NOOPT
// stays NOOPT.
TEST_F(DesignEditTest, AMarkReachesTheMappedViewAsTheUserSetIt) {
    ASSERT_EQ(Eval("DONT_TOUCH .work.pair.rtl"), TCL_OK) << Result();
    ASSERT_EQ(Eval("NOOPT .work.leaf.rtl"), TCL_OK) << Result();
    // The marks were set on the rtl views only, so finding them on the netlist views shows that
    // mapping carried them over.
    ASSERT_EQ(Eval("optimize -target generic"), TCL_OK) << Result();
    void* pair = View("work", "pair", "netlist");
    void* leaf = View("work", "leaf", "netlist");
    ASSERT_NE(pair, nullptr);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(hier_view_is_dont_touch(pair), 1);
    EXPECT_EQ(hier_view_is_noopt(pair), 0);
    EXPECT_EQ(hier_view_is_noopt(leaf), 1);
    EXPECT_EQ(hier_view_is_dont_touch(leaf), 0);
}

TEST_F(DesignEditTest, UnmapTakesTheRtlViewAgain) {
    EXPECT_EQ(Eval("unmap .work.edits.rtl"), TCL_ERROR);
    EXPECT_EQ(Result(), "Error: unmap: .work.edits.rtl is not mapped");
    std::string error;
    ASSERT_TRUE(zorovure::flow::MapDesign({{"synth", "-top", "edits"}}, error)) << error;
    // Comparing the lists of cell names tells RTL contents from mapped contents without writing
    // either of them into the test.
    auto cellsIn = [](void* view) {
        std::vector<std::string> cells;
        for (void* inst : Children(view, 3, 4))
            cells.push_back(Name(hier_view_get_owner(hier_inst_get_defining_view(inst))));
        return cells;
    };
    const std::vector<std::string> rtlLeaf = cellsIn(View("work", "leaf", "rtl"));
    // If mapping had left the cells of leaf unchanged, the comparison after unmap would prove
    // nothing.
    ASSERT_NE(cellsIn(View("work", "leaf", "netlist")), rtlLeaf);
    // A view below the mapped top: its RTL module in the mapped stage.
    ASSERT_EQ(Eval("unmap .work.leaf.netlist"), TCL_OK) << Result();
    // The view is still called netlist but now holds the RTL cells, and the mapped top around it
    // stays.
    EXPECT_EQ(cellsIn(View("work", "leaf", "netlist")), rtlLeaf);
    EXPECT_NE(View("work", "edits", "netlist"), nullptr);
    // The mapped top: the mapped stage goes, the present design is RTL again.
    ASSERT_EQ(Eval("present_design .work.edits.netlist"), TCL_OK) << Result();
    ClearNotifications();
    ASSERT_EQ(Eval("unmap .work.edits.netlist"), TCL_OK) << Result();
    EXPECT_EQ(View("work", "edits", "netlist"), nullptr);
    EXPECT_EQ(View("work", "leaf", "netlist"), nullptr);
    EXPECT_EQ(app_get_present_design(0), Top());
    EXPECT_EQ(Subcodes(Notifications()), (std::vector<int>{6, 6}));
}

TEST_F(DesignEditTest, AFailingEditLeavesTheDesignWhole) {
    void* top = Top();
    void* u1 = hier_view_find_inst_by_name(top, "u1");
    // The name is taken from the database, so the case doesn't depend on what the gate happens to
    // be called.
    const std::string gate = Name(Children(View("work", "leaf", "rtl"), 3, 4).front());
    struct Case {
        std::string command;
        std::string error;
    };
    const Case cases[] = {
        {"group", "Error: group: a design object is needed"},
        {"group u1 nothing", "Error: group: no fitting design object nothing"},
        {"group u1 .work.pair.rtl.l1", "Error, 'group' can not work across multiple views"},
        {"ungroup .work.leaf.rtl." + gate, "Error: ungroup: " + gate + " is no hierarchical instance"},
        {"unfold .work", "Error: unfold: no fitting design object .work"},
        {"NOOPT .work.leaf.rtl.a", "Error: NOOPT: no fitting design object .work.leaf.rtl.a"},
        // The database name of the wire differs from the tool's: Yosys refuses.
        {"connect_to_port .work.edits.rtl.odd_name", "Error: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ClearNotifications();
        EXPECT_EQ(Eval(c.command), TCL_ERROR);
        // Only the start of the message is compared, since in the last case the text after "Error:
        // " comes from Yosys.
        EXPECT_EQ(Result().rfind(c.error, 0), 0u) << Result();
        // Not even the opening event 0 may go out, as listeners would then be told of a change
        // that never takes place.
        EXPECT_TRUE(Notifications().empty());
    }
    // The handles of before stay live: nothing was replaced.
    EXPECT_EQ(Top(), top);
    EXPECT_EQ(hier_view_find_inst_by_name(top, "u1"), u1);
    // A valid edit still works after seven refused ones, so a failure leaves nothing behind that
    // blocks the next step.
    ASSERT_EQ(Eval("group u1 u2"), TCL_OK) << Result();
}

} // namespace engine_test
