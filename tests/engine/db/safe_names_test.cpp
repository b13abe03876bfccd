// Database names made from escaped tool names never take the name of a plain
// object of the same view, and every port, net and instance name of a view
// is its own, as Yosys reads the design.

#include "db_fixture.h"

#include <set>

namespace engine_test {

namespace {

// Reads a design in which escaped names, once made plain, collide with plain ones.
class SafeNamesTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        ASSERT_EQ(Eval("read -design escaped {" + FixturePath("escaped_names.v") + "}"), TCL_OK) << Result();
        view_ = View("work", "escaped", "rtl");
        ASSERT_NE(view_, nullptr);
    }

    // Tells which module an instance comes from; the instance must not be null.
    static std::string DefiningCell(void* inst) {
        return hier_cell_get_name(hier_view_get_owner(hier_inst_get_defining_view(inst)));
    }

    void* view_ = nullptr;
};

TEST_F(SafeNamesTest, NamesOfAViewAreUnique) {
    // Instances, nets and ports are checked one kind at a time: a name has to be unique within its
    // kind, so a net may share the name of a port.
    for (const int child : {4, 5, 6}) {
        SCOPED_TRACE(child);
        const std::vector<std::string> names = ChildNames(view_, 3, child);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    }
    // The escaped port in_1_1 is listed before the plain in_1, yet the plain one keeps its name:
    // the order of declaration does not decide who gives way.
    EXPECT_EQ(ChildNames(view_, 3, 6), (std::vector<std::string>{"in_1_1", "in_1", "bus_x_1[0]", "bus_x_1[1]",
                                                                 "bus_x[0]", "bus_x[1]", "y"}));
}

TEST_F(SafeNamesTest, PlainNamesKeepThemselves) {
    for (const char* port : {"in_1", "bus_x[0]", "bus_x[1]"}) {
        SCOPED_TRACE(port);
        void* found = hier_view_find_port_by_name(view_, port);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(hier_port_get_direction(found), 1) << "the plain port is the output";
    }
    // The escaped ports are the inputs. For a bus the suffix goes before the index, bus_x_1[0], so
    // its bits stay members of one bus.
    for (const char* port : {"in_1_1", "bus_x_1[0]"}) {
        void* found = hier_view_find_port_by_name(view_, port);
        ASSERT_NE(found, nullptr) << port;
        EXPECT_EQ(hier_port_get_direction(found), 0) << port;
    }
    // The names alone cannot show that the two were not swapped, so the module behind each
    // instance tells them apart.
    void* plain = hier_view_find_inst_by_name(view_, "u_1");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(DefiningCell(plain), "other");
    void* escaped = hier_view_find_inst_by_name(view_, "u_1_1");
    ASSERT_NE(escaped, nullptr);
    EXPECT_EQ(DefiningCell(escaped), "sub");
    void* net = hier_view_find_net_by_name(view_, "n_1");
    ASSERT_NE(net, nullptr);
    // A net has no module of its own; the instance that drives it shows which net it is.
    ASSERT_NE(hier_net_get_driving_inst(net), nullptr);
    EXPECT_EQ(DefiningCell(hier_net_get_driving_inst(net)), "other");
    void* escapedNet = hier_view_find_net_by_name(view_, "n_1_1");
    ASSERT_NE(escapedNet, nullptr);
    ASSERT_NE(hier_net_get_driving_inst(escapedNet), nullptr);
    EXPECT_EQ(DefiningCell(hier_net_get_driving_inst(escapedNet)), "sub");
    ASSERT_EQ(Eval("list_design {.work.escaped.rtl.u_1}"), TCL_OK) << Result();
    EXPECT_EQ(Result(), ".work.escaped.rtl.u_1");
}

} // namespace

} // namespace engine_test
