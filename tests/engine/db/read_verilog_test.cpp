// Reading and elaborating a Verilog design with Yosys, then checking the
// database the front end reads.

#include "db_fixture.h"
#include "engine/core/globals.h"

namespace engine_test {

namespace {

// The first child whose name starts with `prefix`.
void* Starting(const std::vector<void*>& objects, const std::string& prefix) {
    // Returns the first match in list order, so a caller that needs one certain object must pass a
    // prefix that no earlier object shares; null means nothing matched.
    for (void* object : objects) {
        std::string name;
        switch (hier_object_type(object)) {
        case HIER_INSTANCE:
            name = hier_inst_get_name(object);
            break;
        case HIER_NET:
            name = hier_net_get_name(object);
            break;
        // Whatever is neither an instance nor a net is read as a port, so the list may hold no
        // other kind of object.
        default:
            name = hier_port_get_name(object);
        }
        // With position 0, rfind can match only at the start of the name, which makes this a
        // starts-with test. An empty prefix would match the first object.
        if (name.rfind(prefix, 0) == 0)
            return object;
    }
    return nullptr;
}

} // namespace

// Gives each test a fresh read of top.v and the resulting view work.top.rtl in top_.
class ReadVerilogTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        // A failed ASSERT here makes GoogleTest skip the test body, so the tests use top_ without
        // checking it again. The braces keep the path one Tcl word even if it holds spaces.
        ASSERT_EQ(Eval("read -design top {" + FixturePath("top.v") + "}"), TCL_OK) << Result();
        top_ = View("work", "top", "rtl");
        ASSERT_NE(top_, nullptr);
    }
    void* top_ = nullptr;
};

// The Verilog adder appears as the cell adder_W_4: the parameter and its value are part of the
// database name, so lookups by the plain module name do not reach it.
TEST_F(ReadVerilogTest, LibrariesCellsAndCounts) {
    EXPECT_EQ(ChildNames(hier_get_global_libset(), 0, 1), (std::vector<std::string>{"work", "PRIMITIVES"}));
    void* work = hier_libset_find_library_by_name(hier_get_global_libset(), "work");
    EXPECT_EQ(ChildNames(work, 1, 2), (std::vector<std::string>{"adder_W_4", "top"}));
    EXPECT_STREQ(hier_libset_get_name(hier_get_global_libset()), "sx0");
    void* adder = View("work", "adder_W_4", "rtl");
    // Each bit counts as its own port: 1 + 1 + 4 + 4 + 4 + 1 = 15 for top and 3 * 4 = 12 for the
    // adder. A vector port gives two relations, one bus of ports and one of nets, so the adder has
    // 3 * 2 = 6, and top has 6 for x, y and z plus 1 for the net bus state.
    struct Count {
        void* view;
        int ports, insts, nets, relations;
    };
    // top: clk, rst, x[4], y[4], z[4], flag; adder: a, b, sum of 4 bits.
    for (const Count& c : {Count{top_, 15, 8, 23, 7}, Count{adder, 12, 1, 12, 6}}) {
        EXPECT_EQ(hier_view_num_of_ports(c.view), c.ports);
        EXPECT_EQ(hier_view_num_of_insts(c.view), c.insts);
        EXPECT_EQ(hier_view_num_of_nets(c.view), c.nets);
        EXPECT_EQ(hier_object_num_of_relations(c.view), c.relations);
        // Walking from the view (3) to its ports (6) must give as many objects as the stored count
        // says.
        EXPECT_EQ(static_cast<int>(Children(c.view, 3, 6).size()), c.ports);
        EXPECT_EQ(hier_view_is_user_view(c.view), 1);
        EXPECT_EQ(hier_view_is_unmapped(c.view), 1);
        EXPECT_EQ(hier_view_is_prim(c.view), 0);
        // The view read from source is its own RTL version, and the search for a version other
        // than RTL finds none.
        EXPECT_EQ(hier_view_find_RTL_version(c.view), c.view);
        EXPECT_EQ(hier_view_find_non_RTL_version_only(c.view), 0);
    }
    EXPECT_EQ(hier_cell_num_of_views(hier_view_get_owner(top_)), 1);
    EXPECT_EQ(hier_cell_get_first_view(hier_view_get_owner(top_)), top_);
}

// The table has eight rows for the eight instances counted in top, so each of them is checked for
// its function, its operator and the library of its cell.
TEST_F(ReadVerilogTest, InstancesAndTheirPrimitives) {
    const auto insts = Children(top_, 3, 4);
    struct Case {
        const char* prefix;
        const char* library;
        int fcn;
        int op;
    };
    // The fourth number tells operators apart and matters where the function is 20: 7 for the
    // comparison, 0 for the addition. The rows with another function expect 34, the user's adder
    // included.
    const Case cases[] = {
        {"u_add", "work", 21, 34},          {"blk_u_2", "work", 21, 34},
        {"GND", "PRIMITIVES", 0, 34},       {"VCC", "PRIMITIVES", 1, 34},
        {"_procdff", "PRIMITIVES", 11, 34}, {"_procmux", "PRIMITIVES", 10, 34},
        {"_eq_top_v", "PRIMITIVES", 20, 7}, {"_add_top_v", "PRIMITIVES", 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        void* inst = Starting(insts, c.prefix);
        ASSERT_NE(inst, nullptr);
        // From here the path goes up by owners: defining view, then its cell, then the library
        // that holds the cell.
        void* def = hier_inst_get_defining_view(inst);
        EXPECT_EQ(hier_view_get_fcn(def), c.fcn);
        EXPECT_EQ(type_of_operator(operator_function(def)), c.op);
        EXPECT_STREQ(hier_library_get_name(hier_cell_get_owner(hier_view_get_owner(def))), c.library);
        EXPECT_EQ(hier_inst_get_owner(inst), top_);
    }
    // The loop above has already asserted that an instance with this prefix exists, so the lookup
    // cannot give null here.
    void* dff = hier_inst_get_defining_view(Starting(insts, "_procdff"));
    EXPECT_EQ(hutil_view_is_flip_flop(dff), 1);
    EXPECT_EQ(hutil_view_is_latch(dff), 0);
    EXPECT_NE(hier_view_find_port_by_name(dff, "clk"), nullptr);
    // Vector pins of a primitive are split into one port per bit, as in the user's own views, so
    // they are looked up with their index.
    EXPECT_NE(hier_view_find_port_by_name(dff, "in[1]"), nullptr);
    EXPECT_NE(hier_view_find_port_by_name(dff, "out[0]"), nullptr);
    // GetPortType reports through its first argument whether the function has a port of that name;
    // the returned type counts only when that is 1.
    int valid = 0;
    EXPECT_EQ(GetPortType(valid, 11, "clk"), 7);
    EXPECT_EQ(valid, 1);
    EXPECT_EQ(GetPortType(valid, 10, "S"), 3);
    // valid is still 1 from the calls before, so the 0 expected next proves that the call itself
    // clears it. The returned type is ignored.
    GetPortType(valid, 4, "A");
    EXPECT_EQ(valid, 0);
}

TEST_F(ReadVerilogTest, NamesAreSafeAndFoundBothWays) {
    // "\blk.u$2" in the source: no ".", "$" or "\" in the database name.
    void* odd = hier_view_find_inst_by_name(top_, "blk_u_2");
    // Traced: the backslash goes, and "." and "$" each become "_", so blk.u$2 is found as blk_u_2.
    ASSERT_NE(odd, nullptr);
    // The plain lookup heeds case and must miss; the case-insensitive one must return the very
    // same object as the exact name does.
    EXPECT_EQ(hier_view_find_inst_by_name(top_, "U_ADD"), nullptr);
    EXPECT_EQ(hier_view_find_inst_by_name_case_insensitive(top_, "U_ADD"),
              hier_view_find_inst_by_name(top_, "u_add"));
    EXPECT_EQ(hier_view_find_port_by_name_case_insensitive(top_, "FLAG"),
              hier_view_find_port_by_name(top_, "flag"));
    // Takes each instance name out of the database and back in through a Tcl path, which must come
    // back unchanged.
    for (void* inst : Children(top_, 3, 4)) {
        const std::string name = hier_inst_get_name(inst);
        // A "." within a name would read as one more level of the path .work.top.rtl.name, so the
        // names must be free of it before they are put into one.
        EXPECT_EQ(name.find_first_of("$\\. "), std::string::npos) << name;
        ASSERT_EQ(Eval("list_design {.work.top.rtl." + name + "}"), TCL_OK) << Result();
        EXPECT_EQ(Result(), ".work.top.rtl." + name);
    }
    // The wire "\odd.name$x" is bit x[0]: the port's name wins, the other
    // name stays as an alias.
    void* alias = hier_object_find_att_by_name(hier_view_find_net_by_name(top_, "x[0]"), "alias");
    ASSERT_NE(alias, nullptr);
    EXPECT_STREQ(hier_att_get_value(alias), "odd_name_x");
    // An instance path selects the view that defines the instance, so the answer names the adder's
    // view and not the path that was given.
    ASSERT_EQ(Eval("present_design .work.top.rtl.blk_u_2"), TCL_OK) << Result();
    EXPECT_EQ(Result(), ".work.adder_W_4.rtl");
}

TEST_F(ReadVerilogTest, BusesAndTheirMembers) {
    struct Case {
        const char* bus;
        // 6 asks for a bus of ports, 5 for a bus of nets. The name alone does not decide, as x
        // exists as both.
        int elementType;
        int left, right;
        std::vector<std::string> members;
    };
    const Case cases[] = {
        {"x", 6, 3, 0, {"x[3]", "x[2]", "x[1]", "x[0]"}},
        {"x", 5, 3, 0, {"x[3]", "x[2]", "x[1]", "x[0]"}},
        {"state", 5, 1, 0, {"state[1]", "state[0]"}},
    };
    const auto relations = Children(top_, 3, 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bus);
        void* found = nullptr;
        // Name and element type must both agree; with the name alone, the two buses called x would
        // be mixed up.
        for (void* rel : relations)
            if (std::string(hier_bus_get_name(rel)) == c.bus &&
                hier_bus_get_element_type(rel) == c.elementType)
                found = rel;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(hier_relation_is_a_bus(found), 1);
        EXPECT_EQ(hier_bus_get_left_index(found), c.left);
        EXPECT_EQ(hier_bus_get_right_index(found), c.right);
        // A range such as [3:0] counts down, so the increment is -1 and the members are listed
        // from the left index: x[3] first, x[0] last.
        EXPECT_EQ(hier_bus_get_increment(found), -1);
        EXPECT_EQ(hier_relation_num_of_objects(found), static_cast<int>(c.members.size()));
        std::vector<std::string> members;
        // A bus (12) does not list its members directly: it holds descriptors (11), each of which
        // leads to one port or net.
        for (void* desc : Children(found, 12, 11)) {
            void* member = hier_objdesc_get_object(desc);
            EXPECT_EQ(hier_object_type(member), c.elementType);
            members.push_back(Name(member));
        }
        EXPECT_EQ(members, c.members);
    }
    // The way back, from bit to bus. The count is 1 although two buses are called x, because the
    // other one holds nets and not this port.
    void* x0 = hier_view_find_port_by_name(top_, "x[0]");
    EXPECT_EQ(hier_object_num_of_containing_relations(x0), 1);
    const auto containing = Children(x0, 6, 13);
    ASSERT_EQ(containing.size(), 1u);
    EXPECT_STREQ(hier_bus_get_name(containing[0]), "x");
}

TEST_F(ReadVerilogTest, ConnectivityConstantsAndWhereUsed) {
    void* add = hier_view_find_inst_by_name(top_, "u_add");
    // Three vectors of 4 bits, a, b and sum, make 3 * 4 = 12 pins.
    EXPECT_EQ(hier_inst_num_of_portinsts(add), 12);
    // b = 4'd3: bits 0 and 1 from the VCC instance, 2 and 3 from GND.
    struct Case {
        const char* pin;
        const char* driver;
        int fcn;
    };
    for (const Case& c : {Case{"b[0]", "VCC", 1}, Case{"b[1]", "VCC", 1}, Case{"b[3]", "GND", 0}}) {
        SCOPED_TRACE(c.pin);
        // The constant is followed from pin to net, from the net to its driving instance, and from
        // there to the defining view, whose function is 1 for VCC and 0 for GND.
        void* pin = hier_inst_find_portinst_by_name(add, c.pin);
        ASSERT_NE(pin, nullptr);
        EXPECT_EQ(hier_portinst_get_owner(pin), add);
        void* driver = hier_net_get_driving_inst(hier_portinst_get_net(pin));
        ASSERT_NE(driver, nullptr);
        EXPECT_STREQ(hier_inst_get_name(driver), c.driver);
        EXPECT_EQ(hier_view_get_fcn(hier_inst_get_defining_view(driver)), c.fcn);
    }
    void* a0 = hier_inst_find_portinst_by_name(add, "a[0]");
    void* x0 = hier_view_find_port_by_name(top_, "x[0]");
    // 0 is an input and 1 an output.
    EXPECT_EQ(hier_port_get_direction(x0), 0);
    EXPECT_EQ(hier_port_get_direction(hier_view_find_port_by_name(top_, "flag")), 1);
    void* net = hier_port_get_net(x0);
    EXPECT_STREQ(hier_net_get_name(net), "x[0]");
    // The port of top and the pin of the instance must meet on one net object, so the pointers are
    // compared and not the names.
    EXPECT_EQ(hier_portinst_get_net(a0), net);
    EXPECT_EQ(hier_net_num_of_ports(net), 1);
    const auto pins = Children(net, 5, 7);
    EXPECT_EQ(static_cast<int>(pins.size()), hier_net_num_of_portinsts(net));
    EXPECT_NE(std::find(pins.begin(), pins.end(), a0), pins.end());
    EXPECT_EQ(Children(net, 5, 6), std::vector<void*>{x0});
    // A pin belongs to the instance, but the port it stands for belongs to the view that defines
    // the instance.
    EXPECT_EQ(hier_port_get_owner(hier_portinst_get_port(a0)), hier_inst_get_defining_view(add));
    // y is driven by the adder's sum output.
    EXPECT_EQ(hier_net_get_driving_inst(hier_view_find_net_by_name(top_, "y[2]")), add);
    // The walk with 14 goes from a view to the instances that use it. Sorting keeps the check free
    // of the order in which they are listed.
    std::vector<std::string> users = ChildNames(hier_inst_get_defining_view(add), 3, 14);
    std::sort(users.begin(), users.end());
    EXPECT_EQ(users, (std::vector<std::string>{"blk_u_2", "u_add"}));
}

TEST_F(ReadVerilogTest, PresentDesignAttributesAndSourceLines) {
    // Nothing has called present_design yet: reading with -design has already made top the present
    // design.
    EXPECT_EQ(app_get_present_design(0), top_);
    EXPECT_EQ(app_get_present_design_type(), 3);
    ASSERT_EQ(Eval("pd"), TCL_OK);
    EXPECT_EQ(Result(), ".work.top.rtl");
    EXPECT_NE(hier_object_find_att_by_name(top_, "top"), nullptr);
    void* src = hier_object_find_att_by_name(top_, "src");
    ASSERT_NE(src, nullptr);
    EXPECT_STREQ(hier_att_get_name(src), "src");
    EXPECT_NE(std::string(hier_att_get_value(src)).find("top.v:"), std::string::npos);
    EXPECT_EQ(hier_object_num_of_atts(top_), static_cast<int>(Children(top_, 3, 10).size()));

    void* add = hier_view_find_inst_by_name(top_, "u_add");
    // The table compares keys as pointers, so a file name cannot be looked up by its text; the
    // entry is fetched with a generator instead.
    st_table* files = st_init_table(st_ptrcmp, st_ptrhash);
    ASSERT_EQ(hier_PoR_object_get_files(4, add, files), 0);
    ASSERT_EQ(st_count(files), 1);
    st_generator* gen = st_init_gen(files);
    char* file = nullptr;
    char* line = nullptr;
    ASSERT_TRUE(st_gen(gen, &file, &line));
    st_free_gen(gen);
    EXPECT_EQ(std::string(file), FixturePath("top.v"));
    // The value slot holds the line number itself in place of a pointer, so it is cast and never
    // dereferenced.
    EXPECT_EQ(static_cast<int>(reinterpret_cast<intptr_t>(line)), LineOf("top.v", "u_add"));
    // file still points to the key of the table's entry, so the table is freed after the last use
    // of it.
    st_free_table(files);

    st_table* objects = st_init_table(st_ptrcmp, st_ptrhash);
    // The opposite direction: from file and line to objects. The bare file name is enough here,
    // while the query above returned the full path.
    ASSERT_EQ(hier_PoR_file_get_objects("top.v", LineOf("top.v", "u_add"), nullptr, objects), 0);
    char* type = nullptr;
    EXPECT_TRUE(st_lookup(objects, static_cast<char*>(add), &type));
    // In this table the object is the key and its type the value, 4 for an instance.
    EXPECT_EQ(reinterpret_cast<intptr_t>(type), 4);
    st_free_table(objects);
}

// A read for a technology gives Yosys the library's cells as black boxes;
// they are no units of the design read, so the Elaborate page never offers
// them as top designs.
TEST_F(ReadVerilogTest, HdlUnitsLeaveOutTheTechnologyCells) {
    ASSERT_EQ(Eval("load_library ice40"), TCL_OK) << Result();
    ASSERT_EQ(Eval("read -technology ice40 -dont_elaborate {" + FixturePath("top.v") + "}"), TCL_OK)
        << Result();
    ASSERT_EQ(Eval("list_design -hdl .*."), TCL_OK) << Result();
    // The units carry their source names: the module is adder here, while its elaborated cell in
    // the database is adder_W_4.
    EXPECT_EQ(Result(), "{module work.adder} {module work.top}");
}

TEST_F(ReadVerilogTest, ListDesignAndFindObjects) {
    // Without -hdl the command lists database cells, with it the units that were read, so the same
    // design gives two different lists.
    ASSERT_EQ(Eval("list_design .work.*"), TCL_OK) << Result();
    EXPECT_EQ(Result(), ".work.adder_W_4 .work.top");
    ASSERT_EQ(Eval("list_design -hdl .*."), TCL_OK) << Result();
    EXPECT_EQ(Result(), "{module work.adder} {module work.top}");
    // A pattern that matches nothing is an error, not an empty result.
    EXPECT_EQ(Eval("list_design .work.nothing"), TCL_ERROR);

    lsList pairs = nullptr;
    lsList scopes = nullptr;
    // The search ignores case, as SUM[0] finds sum[0]. The adder has two instances, so one net of
    // its view is found twice, once for each path.
    ASSERT_EQ(find_objects(&pairs, &scopes, "SUM[0]", top_, 3, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1), 0);
    ASSERT_EQ(lsLength(pairs), 2);
    lsGen pairGen = lsStart(pairs);
    lsGen scopeGen = lsStart(scopes);
    lsGeneric pair = nullptr;
    lsGeneric scope = nullptr;
    std::vector<std::string> names;
    // The two lists run in step: the scope at a position belongs to the pair at the same position,
    // and it alone tells the two hits apart.
    while (lsNext(pairGen, &pair, LS_NH) == LS_OK && lsNext(scopeGen, &scope, LS_NH) == LS_OK) {
        auto* p = static_cast<app_path_obj_type_pair*>(pair);
        EXPECT_EQ(p->type, 5);
        char* full = app_make_object_name_with_scope(p->object, p->type, static_cast<lsList>(scope), 1);
        names.push_back(full);
        // The full name is the caller's to free, after push_back has copied it into a std::string.
        vorta_free(full);
        // Each inner scope list is freed here once its name is made, so further down only the
        // outer list is left to destroy.
        lsDestroy(static_cast<lsList>(scope), nullptr);
    }
    lsFinish(pairGen);
    lsFinish(scopeGen);
    app_destroy_path_obj_type_pair_list(pairs);
    lsDestroy(scopes, nullptr);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{".work.top.rtl.blk_u_2.sum[0]", ".work.top.rtl.u_add.sum[0]"}));
}

} // namespace engine_test
