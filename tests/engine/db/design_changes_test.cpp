// Handles across design changes, the notifications around every change, and
// the present-design commands.

#include "db_fixture.h"
#include "engine/db/attributes.h"

#include <filesystem>
#include <set>
#include <utility>

namespace engine_test {

namespace {

// Runs reads, clears, renames and present-design commands through the Tcl interpreter, then looks
// at the same objects through the C handle functions. The usual path is to read top.v, keep raw
// handles, change the design and ask what the handles still answer. Notifications pile up in the
// fixture until they are cleared, so a step whose events are compared needs a clear before it. The
// helpers reduce the records to event numbers and gather whole object trees.
std::vector<int> Events(const std::vector<NotifyRecord>& records) {
    std::vector<int> events;
    for (const auto& record : records)
        events.push_back(record.event);
    return events;
}

} // namespace

class DesignChangeTest : public DbFixture {
protected:
    // Calling this a second time replaces the loaded design, which is how the tests below make
    // their old handles stale.
    int ReadTop() { return Eval("read -design top {" + FixturePath("top.v") + "}"); }
    // The object and everything below it of the child types the front end walks.
    static void CollectObjects(void* object, int type, std::vector<void*>& out) {
        // Pairs of parent type and child type: {3, 4} leads from a view to its instances. Each
        // child number is greater than its parent's, so the recursion ends. An instance's defining
        // view is not followed, so shared modules are not entered again through their instances.
        static const std::vector<std::pair<int, int>> children = {{0, 1}, {1, 2}, {2, 3},  {3, 4},
                                                                  {3, 5}, {3, 6}, {3, 12}, {4, 7}};
        // The object goes in before its children, so the list also holds the object the walk
        // started from.
        out.push_back(object);
        for (const auto& [parent, child] : children)
            if (parent == type)
                for (void* element : Children(object, type, child))
                    CollectObjects(element, child, out);
    }
};

TEST_F(DesignChangeTest, OldHandlesAnswerSafelyAfterARead) {
    ASSERT_EQ(ReadTop(), TCL_OK) << Result();
    void* libset = hier_get_global_libset();
    void* work = hier_libset_find_library_by_name(libset, "work");
    void* view = View("work", "top", "rtl");
    void* inst = hier_view_find_inst_by_name(view, "u_add");
    void* net = hier_view_find_net_by_name(view, "x[1]");
    void* port = hier_view_find_port_by_name(view, "x[1]");
    void* pin = hier_inst_find_portinst_by_name(inst, "a[0]");
    // front() needs a list that is not empty, so the fixture must give the view a child of type 12
    // and that child one of type 11.
    void* relation = Children(view, 3, 12).front();
    void* desc = Children(relation, 12, 11).front();
    void* att = hier_object_find_att_by_name(view, "src");
    // Opened before the second read on purpose, and walked only after the view it belongs to is
    // gone.
    hier_gen_struct* openGen = hier_gen_create_and_init(view, 3, 4);

    ASSERT_EQ(ReadTop(), TCL_OK) << Result();

    // A stale handle is answered with a neutral value instead of being followed: an unknown type,
    // then empty strings, zero counts and null links in the checks below.
    for (void* old : {work, view, inst, net, port, pin, relation, desc, att})
        EXPECT_EQ(hier_object_type(old), HIER_UNKNOWN);
    EXPECT_STREQ(hier_library_get_name(work), "");
    EXPECT_STREQ(hier_view_get_name(view), "");
    EXPECT_STREQ(hier_inst_get_name(inst), "");
    EXPECT_STREQ(hier_net_get_name(net), "");
    EXPECT_STREQ(hier_att_get_value(att), "");
    EXPECT_EQ(hier_view_num_of_insts(view), 0);
    EXPECT_EQ(hier_net_num_of_portinsts(net), 0);
    EXPECT_EQ(hier_inst_get_defining_view(inst), nullptr);
    EXPECT_EQ(hier_portinst_get_net(pin), nullptr);
    EXPECT_EQ(hier_port_get_net(port), nullptr);
    EXPECT_EQ(hier_objdesc_get_object(desc), nullptr);
    EXPECT_EQ(hier_view_find_inst_by_name(view, "u_add"), nullptr);
    // Here a stale handle gives 20, not 0, so a caller can't recognise one by testing the function
    // code for zero.
    EXPECT_EQ(hier_view_get_fcn(view), 20);
    EXPECT_TRUE(Children(view, 3, 4).empty());
    EXPECT_TRUE(Children(inst, 4, 10).empty());
    // A generator opened before the change still walks its own copy.
    int walked = 0;
    // The first advance comes before the first element is fetched. The 8 elements counted are the
    // instances the old view had when the generator was created.
    for (hier_gen_advance(openGen); !hier_gen_is_done(openGen); hier_gen_advance(openGen))
        walked += hier_gen_get_current_element(openGen) != nullptr;
    hier_gen_destroy(openGen);
    EXPECT_EQ(walked, 8);
    // The same paths resolve to the new objects; the libset handle stays.
    EXPECT_EQ(hier_get_global_libset(), libset);
    void* fresh = View("work", "top", "rtl");
    ASSERT_NE(fresh, nullptr);
    // If the new view took over the old address, a stale handle would silently name the new
    // object.
    EXPECT_NE(fresh, view);
    EXPECT_EQ(app_get_present_design(0), fresh);
    // Values that are no handles at all are refused as well.
    int local = 0;
    // The address of a local is a valid pointer to memory that holds no design object, so a mere
    // null check would not refuse it.
    EXPECT_EQ(hier_object_type(&local), HIER_UNKNOWN);
    EXPECT_EQ(hier_object_type(nullptr), HIER_UNKNOWN);
    EXPECT_STREQ(hier_inst_get_name(&local), "");
}

TEST_F(DesignChangeTest, ObjectNumbersAreApartAndBelowTheirTablesCount) {
    ASSERT_EQ(ReadTop(), TCL_OK) << Result();
    std::vector<void*> objects;
    CollectObjects(hier_get_global_libset(), HIER_LIBSET, objects);
    // Without a minimum size, an empty walk would let the loop below pass with nothing checked.
    ASSERT_GT(objects.size(), 30u);
    std::set<std::pair<unsigned, unsigned>> numbers;
    std::set<unsigned> tables;
    void* pin = nullptr;
    for (void* object : objects) {
        unsigned table = 0, index = 0;
        ASSERT_EQ(hier_object_number(object, &table, &index), 1);
        // insert reports false in second when the pair is there already. The index alone may
        // repeat, since only table and index together have to be unique.
        EXPECT_TRUE(numbers.insert({table, index}).second) << "two objects share a number";
        // The index is strictly below the table size, so an array of that many entries can be
        // indexed by it.
        EXPECT_LT(index, hier_object_table_size(object));
        tables.insert(table);
        if (hier_object_type(object) == HIER_PORTINST)
            pin = object;
    }
    ASSERT_NE(pin, nullptr);
    unsigned pinTable = 0, pinIndex = 0;
    hier_object_number(pin, &pinTable, &pinIndex);
    // Not a handle: no number, and the out values are left alone.
    int local = 0;
    unsigned table = 77, index = 78;
    EXPECT_EQ(hier_object_number(&local, &table, &index), 0);
    EXPECT_EQ(table, 77u);
    EXPECT_EQ(index, 78u);
    EXPECT_EQ(hier_object_table_size(&local), 0u);
    EXPECT_EQ(hier_object_table_size(nullptr), 0u);
    // After a new read the old pin keeps its number, its table has none
    // left, and the new design's objects are numbered in other tables.
    ASSERT_EQ(ReadTop(), TCL_OK) << Result();
    // The stale pin still gives its number, but its table size is now 0, so the index is no longer
    // below the count. That is how a number of the old design can be told from a current one.
    EXPECT_EQ(hier_object_number(pin, &table, &index), 1);
    EXPECT_EQ(std::make_pair(table, index), std::make_pair(pinTable, pinIndex));
    EXPECT_EQ(hier_object_table_size(pin), 0u);
    std::vector<void*> fresh;
    // The walk starts at the view because the libset handle survives a read, so its number may
    // rightly be in the old set.
    CollectObjects(View("work", "top", "rtl"), HIER_VIEW, fresh);
    for (void* object : fresh) {
        ASSERT_EQ(hier_object_number(object, &table, &index), 1);
        EXPECT_FALSE(numbers.count({table, index})) << "a number given again";
    }
}

TEST_F(DesignChangeTest, NotificationsAroundChanges) {
    ASSERT_EQ(ReadTop(), TCL_OK) << Result();
    // Events 0 and 1 enclose the change, and the lock events 3 and 4 fall between them. The
    // subcode names the kind of change: 0 for a read here, 1 for a new present design and 3 for a
    // library load further down.
    EXPECT_EQ(Events(Notifications()), (std::vector<int>{0, 3, 4, 1}));
    EXPECT_EQ(Notifications().front().subcode, 0);
    EXPECT_EQ(Notifications().back().subcode, 0);

    // Held: the lock events go at once, the others when the hold ends.
    ClearNotifications();
    vorta_hold_notify_int(__FILE__, __LINE__);
    ASSERT_EQ(ReadTop(), TCL_OK) << Result();
    EXPECT_EQ(Events(Notifications()), (std::vector<int>{3, 4}));
    // The held events keep their order and the lock events are not sent again, so the usual 0, 3,
    // 4, 1 becomes 3, 4, 0, 1.
    vorta_send_held_notify_int(__FILE__, __LINE__);
    EXPECT_EQ(Events(Notifications()), (std::vector<int>{3, 4, 0, 1}));

    // A failing read changes nothing and says nothing.
    ClearNotifications();
    EXPECT_EQ(Eval("read {" + FixturePath("broken.v") + "}"), TCL_ERROR);
    EXPECT_TRUE(Notifications().empty());

    ClearNotifications();
    ASSERT_EQ(Eval("present_design .work.adder_W_4.rtl"), TCL_OK) << Result();
    // Moving the present design replaces no objects, so there are no lock events. This has to be
    // an ASSERT, because the next lines index the second record.
    ASSERT_EQ(Events(Notifications()), (std::vector<int>{0, 1}));
    EXPECT_EQ(Notifications()[1].subcode, 1);
    EXPECT_EQ(Notifications()[1].type, 3);

    ClearNotifications();
    ASSERT_EQ(Eval("load_library generic"), TCL_OK) << Result();
    EXPECT_EQ(Events(Notifications()), (std::vector<int>{0, 3, 4, 1}));
    EXPECT_EQ(Notifications().back().subcode, 3);
    void* generic = hier_libset_find_library_by_name(hier_get_global_libset(), "generic");
    ASSERT_NE(generic, nullptr);
    EXPECT_EQ(hier_library_is_technology_library(generic), 1);
    void* dff = hier_cell_get_first_view(hier_library_find_cell_by_name(generic, "DFF"));
    EXPECT_EQ(hier_view_is_tech_cell(dff), 1);
    // A technology cell is its own gate, so the getter hands back the view it was given.
    EXPECT_EQ(hier_view_get_gate(dff), dff);
    EXPECT_EQ(hier_view_get_fcn(dff), 11);
    EXPECT_EQ(Eval("load_library no_such_library"), TCL_ERROR);

    ClearNotifications();
    ASSERT_EQ(Eval("clean_all"), TCL_OK) << Result();
    // Clearing sends the same four events as a read and then a 5 after the closing 1. The generic
    // library loaded above goes too, which leaves the libset without libraries.
    EXPECT_EQ(Events(Notifications()), (std::vector<int>{0, 3, 4, 1, 5}));
    EXPECT_TRUE(Children(hier_get_global_libset(), 0, 1).empty());
    EXPECT_EQ(app_get_present_design(0), nullptr);
    EXPECT_EQ(app_get_present_design_type(), HIER_UNKNOWN);
}

TEST_F(DesignChangeTest, PresentPushAndPop) {
    ASSERT_EQ(ReadTop(), TCL_OK) << Result();
    void* top = View("work", "top", "rtl");
    void* adder = View("work", "adder_W_4", "rtl");
    struct Case {
        std::string command;
        void* present;
    };
    const Case cases[] = {
        {"push_design .work.top.rtl.u_add", adder},
        {"pop_design", top},
        {"present_design .work.adder_W_4", adder},
        {"present_design .work.top.rtl", top},
        {"present_design .work", hier_libset_find_library_by_name(hier_get_global_libset(), "work")},
        {"present_design /sx0/work/top/rtl", top},
    };
    // The cases depend on their order: the push enters the view that defines u_add, and the pop
    // returns to top. After that the present design is set by path. A cell path without a view,
    // .work.adder_W_4, resolves to the cell's view, while .work gives the library itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(Eval(c.command), TCL_OK) << Result();
        EXPECT_EQ(app_get_present_design(0), c.present);
    }
    // The only push was popped in the second case, so nothing is left to pop. Neither failing
    // command moves the present design away from top.
    EXPECT_EQ(Eval("pop_design"), TCL_ERROR);
    EXPECT_EQ(Eval("present_design .work.nothing"), TCL_ERROR);
    EXPECT_EQ(app_get_present_design(0), top);
}

TEST_F(DesignChangeTest, FileNamesAreNeverParsedByTheTools) {
    // Blanks, ";", "$" and brackets in a path stay part of the one file name.
    const std::string odd = work_dir_ + "/my design; $x [1].v";
    std::filesystem::copy_file(FixturePath("top.v"), odd);
    // Building the command as a Tcl list leaves the quoting of the odd name to Tcl. The files form
    // a nested list, because read takes them as one list argument.
    Tcl_Obj* command = Tcl_NewListObj(0, nullptr);
    // A new Tcl object starts with a reference count of zero. Holding one reference keeps it alive
    // until the decrement below frees it.
    Tcl_IncrRefCount(command);
    for (const char* word : {"read", "-design", "top"})
        Tcl_ListObjAppendElement(interp_, command, Tcl_NewStringObj(word, -1));
    Tcl_Obj* files = Tcl_NewListObj(0, nullptr);
    Tcl_ListObjAppendElement(interp_, files, Tcl_NewStringObj(odd.c_str(), -1));
    Tcl_ListObjAppendElement(interp_, command, files);
    // The text is copied here because the buffer from Tcl_GetString belongs to the object and goes
    // away with it.
    const std::string text = Tcl_GetString(command);
    Tcl_DecrRefCount(command);
    ASSERT_EQ(Eval(text), TCL_OK) << Result();
    void* add = hier_view_find_inst_by_name(View("work", "top", "rtl"), "u_add");
    st_table* table = st_init_table(st_ptrcmp, st_ptrhash);
    ASSERT_EQ(hier_PoR_object_get_files(4, add, table), 0);
    st_generator* gen = st_init_gen(table);
    char* file = nullptr;
    ASSERT_TRUE(st_gen(gen, &file, nullptr));
    st_free_gen(gen);
    // Freeing the table releases its entries but not the strings its keys point to, so file can
    // still be compared afterwards.
    st_free_table(table);
    EXPECT_EQ(std::string(file), odd);
}

TEST_F(DesignChangeTest, AttributesSetByTheEngine) {
    ASSERT_EQ(ReadTop(), TCL_OK) << Result();
    void* port = hier_view_find_port_by_name(View("work", "top", "rtl"), "clk");
    const int before = hier_object_num_of_atts(port);
    EXPECT_TRUE(zorovure::db::SetAttribute(port, "CLOCK_CYCLE", "10.000000"));
    // Setting a name that exists replaces its value, so two calls raise the attribute count by
    // one.
    EXPECT_TRUE(zorovure::db::SetAttribute(port, "CLOCK_CYCLE", "20.000000"));
    EXPECT_EQ(hier_object_num_of_atts(port), before + 1);
    EXPECT_STREQ(hier_att_get_value(hier_object_find_att_by_name(port, "CLOCK_CYCLE")), "20.000000");
    EXPECT_TRUE(zorovure::db::RemoveAttribute(port, "CLOCK_CYCLE"));
    // The second removal finds nothing and reports false, so the result tells whether an attribute
    // was really there.
    EXPECT_FALSE(zorovure::db::RemoveAttribute(port, "CLOCK_CYCLE"));
    EXPECT_EQ(hier_object_find_att_by_name(port, "CLOCK_CYCLE"), nullptr);
    // Pins carry no attributes; free attributes live on their own.
    EXPECT_FALSE(zorovure::db::SetAttribute(
        hier_inst_find_portinst_by_name(hier_view_find_inst_by_name(View("work", "top", "rtl"), "u_add"),
                                        "a[0]"),
        "x", "1"));
    hier_att_struct* free = hier_att_create("PAD");
    hier_att_set_value(free, "IBUF");
    EXPECT_STREQ(hier_att_get_name(free), "PAD");
    EXPECT_STREQ(hier_att_get_value(free), "IBUF");
    ASSERT_EQ(Eval("clean_all"), TCL_OK);
    EXPECT_STREQ(hier_att_get_value(free), "IBUF");
}

TEST_F(DesignChangeTest, RenamesKeepNamesUnique) {
    ASSERT_EQ(ReadTop(), TCL_OK) << Result();
    void* top = View("work", "top", "rtl");
    void* add = hier_view_find_inst_by_name(top, "u_add");
    // A refused name gives 0 and an accepted one 1. A rename works in place: the handle stays the
    // same, and the lookup finds the object under its new name only.
    EXPECT_EQ(hier_inst_set_name(add, "blk_u_2"), 0);
    EXPECT_EQ(hier_inst_set_name(add, "adder_one"), 1);
    EXPECT_EQ(hier_view_find_inst_by_name(top, "adder_one"), add);
    EXPECT_EQ(hier_view_find_inst_by_name(top, "u_add"), nullptr);
    void* cell = hier_view_get_owner(top);
    EXPECT_EQ(hier_cell_set_name(cell, "adder_W_4"), 0);
    EXPECT_EQ(hier_cell_set_name(cell, "chip"), 1);
    EXPECT_EQ(View("work", "chip", "rtl"), top);
    void* work = hier_cell_get_owner(cell);
    EXPECT_EQ(hier_library_set_name(work, "PRIMITIVES"), 0);
    EXPECT_EQ(hier_library_set_name(work, "mine"), 1);
    // The present design follows the object, not its path: cell and library both have new names by
    // now, yet it is still top.
    EXPECT_EQ(app_get_present_design(0), top);
}

} // namespace engine_test
