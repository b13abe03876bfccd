// A tool step that fails changes nothing: the design stays, no notification
// fires, and the renames made since the last step are still replayed by the
// next step that succeeds.

#include "../db/db_fixture.h"
#include "engine/flow/design_step.h"

namespace engine_test {

class FailedStepTest : public DbFixture {};

TEST_F(FailedStepTest, RenamesSurviveAFailedStep) {
    ASSERT_EQ(Eval("read -design top {" + FixturePath("top.v") + "}"), TCL_OK) << Result();
    void* top = View("work", "top", "rtl");
    ASSERT_EQ(hier_inst_set_name(hier_view_find_inst_by_name(top, "u_add"), "adder_one"), 1);
    ASSERT_EQ(hier_cell_set_name(hier_view_get_owner(top), "chip"), 1);
    std::string error;
    using StepFn = bool (*)(const zorovure::flow::Commands&, std::string&);
    const StepFn map = [](const zorovure::flow::Commands& commands, std::string& why) {
        return zorovure::flow::MapDesign(commands, why);
    };
    const StepFn change = [](const zorovure::flow::Commands& commands, std::string& why) {
        return zorovure::flow::ChangeDesign(commands, why);
    };
    for (StepFn step : {change, map}) {
        ClearNotifications();
        EXPECT_FALSE(step({{"no_such_yosys_command"}}, error));
        EXPECT_TRUE(Notifications().empty());
        EXPECT_EQ(View("work", "chip", "rtl"), top);
    }
    ASSERT_TRUE(zorovure::flow::ChangeDesign({{"opt_clean"}}, error)) << error;
    void* chip = View("work", "chip", "rtl");
    ASSERT_NE(chip, nullptr);
    EXPECT_NE(hier_view_find_inst_by_name(chip, "adder_one"), nullptr);
    EXPECT_EQ(hier_view_find_inst_by_name(chip, "u_add"), nullptr);
}

} // namespace engine_test

namespace engine_test {

// The user may rename an object more than once, and a cell as well as the
// instances inside it, before the next tool step.
TEST_F(FailedStepTest, RepeatedRenamesReachTheNextStep) {
    ASSERT_EQ(Eval("read -design top {" + FixturePath("top.v") + "}"), TCL_OK) << Result();
    void* top = View("work", "top", "rtl");
    void* add = hier_view_find_inst_by_name(top, "u_add");
    ASSERT_EQ(hier_inst_set_name(add, "first"), 1);
    ASSERT_EQ(hier_cell_set_name(hier_view_get_owner(top), "chip"), 1);
    ASSERT_EQ(hier_inst_set_name(add, "second"), 1);
    ASSERT_EQ(hier_cell_set_name(hier_view_get_owner(top), "board"), 1);
    std::string error;
    ASSERT_TRUE(zorovure::flow::ChangeDesign({{"opt_clean"}}, error)) << error;
    void* board = View("work", "board", "rtl");
    ASSERT_NE(board, nullptr);
    EXPECT_NE(hier_view_find_inst_by_name(board, "second"), nullptr);
    ASSERT_EQ(hier_inst_set_name(hier_view_find_inst_by_name(board, "second"), "third"), 1);
    ASSERT_TRUE(zorovure::flow::ChangeDesign({{"opt_clean"}}, error)) << error;
    EXPECT_NE(hier_view_find_inst_by_name(View("work", "board", "rtl"), "third"), nullptr);
}

} // namespace engine_test

namespace engine_test {

// The tool keeps instances and signals in one name space: an instance may not
// take the name of a signal of its view, or every later step would fail.
TEST_F(FailedStepTest, InstanceNamesStayClearOfSignalNames) {
    ASSERT_EQ(Eval("read -design top {" + FixturePath("top.v") + "}"), TCL_OK) << Result();
    void* top = View("work", "top", "rtl");
    void* add = hier_view_find_inst_by_name(top, "u_add");
    for (const char* taken : {"clk", "state", "x", "flag"})
        EXPECT_EQ(hier_inst_set_name(add, taken), 0) << taken;
    ASSERT_EQ(hier_inst_set_name(add, "adder_one"), 1);
    std::string error;
    EXPECT_TRUE(zorovure::flow::ChangeDesign({{"opt_clean"}}, error)) << error;
}

} // namespace engine_test
