// The demonstration design of the install root: mixed-language elaboration
// of a Verilog top over VHDL entities.

#include "db_fixture.h"

namespace engine_test {

// Reads two VHDL files without elaborating them, then a Verilog top that instantiates their
// entities. The VHDL read comes first so that the entities are there when the second read
// elaborates demo_top. The checks then follow the handles from the present design to each
// instance's defining view, and from there to the gates inside.
class DemoDesignTest : public DbFixture {
protected:
    static std::string Demo(const std::string& name) {
        return std::string(HALVARO_INSTALL_ROOT) + "/demo/" + name;
    }
};

TEST_F(DemoDesignTest, VerilogTopOverVhdlEntities) {
    ASSERT_EQ(
        Eval("read -format VHDL -dont_elaborate { " + Demo("traffic.vhd") + " " + Demo("blink.vhd") + " }"),
        TCL_OK)
        << Result();
    ASSERT_EQ(
        Eval("read -format Verilog -design demo_top { " + Demo("fifo.v") + " " + Demo("demo_top.v") + " }"),
        TCL_OK)
        << Result();
    void* top = View("work", "demo_top", "rtl");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(app_get_present_design(0), top);
    struct Case {
        const char* inst;
        const char* cell;
        const char* view;
    };
    // The cell name of a parameterised Verilog module spells out its parameters: DEPTH_LOG2 of 4
    // and WIDTH of 8 give fifo_DEPTH_LOG2_4_WIDTH_8.
    for (const Case& c : {Case{"u_fifo", "fifo_DEPTH_LOG2_4_WIDTH_8", "rtl"},
                          Case{"u_traffic", "traffic", "fsm"}, Case{"u_blink", "blink_counter", "rtl"}}) {
        SCOPED_TRACE(c.inst);
        void* def = hier_inst_get_defining_view(hier_view_find_inst_by_name(top, c.inst));
        ASSERT_NE(def, nullptr);
        EXPECT_STREQ(hier_cell_get_name(hier_view_get_owner(def)), c.cell);
        EXPECT_STREQ(hier_view_get_name(def), c.view);
        EXPECT_EQ(hier_view_is_user_view(def), 1);
    }
    // The FIFO's memory and registers, the sequencer's state register.
    void* fifo = View("work", "fifo_DEPTH_LOG2_4_WIDTH_8", "rtl");
    int registers = 0;
    int boxes = 0;
    for (void* inst : Children(fifo, 3, 4)) {
        const int fcn = hier_view_get_fcn(hier_inst_get_defining_view(inst));
        // Each comparison adds 0 or 1, so an instance raises at most one of the two counts.
        registers += fcn == 11 || fcn == 12;
        boxes += fcn == 21;
    }
    EXPECT_GT(registers, 0);
    EXPECT_GT(boxes, 0);
    bool stateRegister = false;
    // Once one flip-flop is found the flag stays true, and the || skips the query for the
    // remaining instances.
    for (void* inst : Children(View("work", "traffic", "fsm"), 3, 4))
        stateRegister = stateRegister || hutil_view_is_flip_flop(hier_inst_get_defining_view(inst));
    EXPECT_TRUE(stateRegister);
}

} // namespace engine_test
