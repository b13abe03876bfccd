// A mapped stage beside the RTL stage: views "netlist" in the same cells,
// RTL/technology version look-ups and RTL-to-gate cross-mapping.

#include "db_fixture.h"
#include "engine/flow/design_step.h"

namespace engine_test {

class MappedDesignTest : public DbFixture {
protected:
    static void* OwnerView(void* object) {
        switch (hier_object_type(object)) {
        case HIER_INSTANCE:
            return hier_inst_get_owner(object);
        case HIER_NET:
            return hier_net_get_owner(object);
        default:
            return hier_port_get_owner(object);
        }
    }
};

TEST_F(MappedDesignTest, NetlistViewsBesideTheRtlViews) {
    std::string error;
    EXPECT_FALSE(zorovure::flow::MapDesign({{"synth", "-top", "top"}}, error));
    EXPECT_EQ(error, "Error: No design has been read");
    ASSERT_EQ(Eval("read -design top {" + FixturePath("top.v") + "}"), TCL_OK) << Result();
    ClearNotifications();
    ASSERT_TRUE(zorovure::flow::MapDesign({{"synth", "-top", "top"}}, error)) << error;
    EXPECT_EQ(Notifications().size(), 4u);
    for (int twice = 0; twice < 2; ++twice) {
        SCOPED_TRACE(twice);
        void* cell = hier_view_get_owner(View("work", "top", "rtl"));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(ChildNames(cell, 2, 3), (std::vector<std::string>{"rtl", "netlist"}));
        void* rtl = View("work", "top", "rtl");
        void* netlist = View("work", "top", "netlist");
        EXPECT_EQ(hier_view_find_RTL_version(netlist), rtl);
        EXPECT_EQ(hier_view_find_non_RTL_version_only(rtl), 1);
        EXPECT_EQ(hier_view_find_RTL_version_only(netlist), 1);
        EXPECT_EQ(hier_view_is_unmapped(netlist), 0);
        EXPECT_EQ(hier_view_is_unmapped(rtl), 1);
        // The state register of the RTL view is flip-flops in the netlist
        // view (gates that ABC made carry no source lines).
        void* compare = nullptr;
        for (void* inst : Children(rtl, 3, 4))
            if (hutil_view_is_flip_flop(hier_inst_get_defining_view(inst)))
                compare = inst;
        ASSERT_NE(compare, nullptr);
        st_table* related = st_init_table(st_ptrcmp, st_ptrhash);
        ASSERT_EQ(hier_PoR_object_get_objects(4, compare, netlist, related), 0);
        EXPECT_GT(st_count(related), 0);
        st_generator* gen = st_init_gen(related);
        char* object = nullptr;
        while (st_gen(gen, &object, nullptr))
            EXPECT_EQ(OwnerView(object), netlist);
        st_free_gen(gen);
        st_free_table(related);
        // A second step on the mapped design keeps both stages.
        ASSERT_TRUE(zorovure::flow::ChangeDesign({{"opt_clean"}}, error)) << error;
    }
}

} // namespace engine_test
