// Elaboration after reading without it: top-level choice and parameters.

#include "db_fixture.h"

namespace engine_test {

class ElaborateTest : public DbFixture {};

TEST_F(ElaborateTest, ParametersOfTheTopLevel) {
    ASSERT_EQ(Eval("read -dont_elaborate {" + FixturePath("top.v") + "}"), TCL_OK) << Result();
    // Not elaborated: both modules with their defaults, no derived module.
    EXPECT_EQ(ChildNames(hier_libset_find_library_by_name(hier_get_global_libset(), "work"), 1, 2),
              (std::vector<std::string>{"adder", "top"}));
    EXPECT_EQ(hier_view_num_of_ports(View("work", "adder", "rtl")), 24);
    struct Case {
        std::string command;
        const char* cell;
        int ports;
    };
    const Case cases[] = {
        {"elaborate adder -parameters { W=6 }", "adder", 18},
        {"elaborate adder", "adder", 24},
        {"elaborate top", "top", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(Eval(c.command), TCL_OK) << Result();
        void* present = app_get_present_design(0);
        ASSERT_NE(present, nullptr);
        EXPECT_STREQ(hier_cell_get_name(hier_view_get_owner(present)), c.cell);
        EXPECT_EQ(hier_view_num_of_ports(present), c.ports);
    }
    EXPECT_EQ(Eval("elaborate"), TCL_OK) << Result();
    EXPECT_EQ(Eval("clean_all"), TCL_OK);
    EXPECT_EQ(Eval("elaborate"), TCL_ERROR);
    EXPECT_NE(Result().find("Nothing to elaborate"), std::string::npos);
}

// Without a name the design is the module at the head of the deepest
// hierarchy, never a module read beside the parameterised copy its parent
// uses (the demo's "fifo" beside "demo_top" once was).
TEST_F(ElaborateTest, WithoutATopTheHeadOfTheHierarchyIsTheDesign) {
    for (const char* fixture : {"top.v", "leaf_after_head.v"}) {
        SCOPED_TRACE(fixture);
        ASSERT_EQ(Eval("clean_all"), TCL_OK);
        ASSERT_EQ(Eval("read -dont_elaborate {" + FixturePath(fixture) + "}"), TCL_OK) << Result();
        ASSERT_EQ(Eval("elaborate"), TCL_OK) << Result();
        void* present = app_get_present_design(0);
        ASSERT_NE(present, nullptr);
        EXPECT_STREQ(hier_cell_get_name(hier_view_get_owner(present)),
                     std::string(fixture) == "top.v" ? "top" : "head");
    }
}

} // namespace engine_test
