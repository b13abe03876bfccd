// The read half of the flow procedures over the engine variables.

#include "db_fixture.h"

namespace engine_test {

class FlowProcsTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        ASSERT_EQ(SetupSemiAuto(interp_), TCL_OK) << Result();
    }
};

TEST_F(FlowProcsTest, ReadsTheFilesOfTheInputList) {
    struct Case {
        std::string setup;
        const char* cell;
        const char* view;
    };
    const Case cases[] = {
        {"set input_file_list {{ " + FixturePath("top.v") + " }}; set module top", "top", "rtl"},
        {"set input_file_list { " + FixturePath("counter.vhd") +
             " }; set module {}; set entity counter; "
             "set generic {{ N=3 }}",
         "counter", "behave"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        ASSERT_EQ(Eval(c.setup), TCL_OK) << Result();
        ASSERT_EQ(Eval("_gc_read_init"), TCL_OK) << Result();
        ASSERT_EQ(Eval("set target generic"), TCL_OK) << Result();
        ASSERT_EQ(Eval("_gc_read"), TCL_OK) << Result();
        void* view = View("work", c.cell, c.view);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(app_get_present_design(0), view);
        EXPECT_NE(hier_libset_find_library_by_name(hier_get_global_libset(), "generic"), nullptr);
    }
    EXPECT_EQ(hier_view_num_of_ports(View("work", "counter", "behave")), 5);
}

TEST_F(FlowProcsTest, EmptyInputListFails) {
    ASSERT_EQ(Eval("set input_file_list {}"), TCL_OK) << Result();
    ASSERT_EQ(Eval("_gc_read_init"), TCL_OK) << Result();
    EXPECT_EQ(Eval("_gc_read"), TCL_ERROR);
    EXPECT_NE(Result().find("No HDL files"), std::string::npos) << Result();
}

} // namespace engine_test
