// Every database entry point called with NULL, with handles of the wrong
// type, with dead handles (taken before a re-read or clean_all) and with
// values that are no handles at all: each answers NULL, 0 or "" (the
// documented "nothing" of that call) and reads no freed memory.

#include "../db/db_fixture.h"

#include <climits>
#include <cstdlib>
#include <map>
#include <set>

namespace engine_test {

namespace {

// The quotes keep an empty string apart from NULL: "" becomes two quote characters, NULL becomes
// the word null. A probe that promises an empty string therefore fails on NULL.
std::string Text(const char* text) {
    return text ? std::string("\"") + text + "\"" : "null";
}
// The address is left out because it differs from run to run; the probes only need to know whether
// an object came back.
std::string Ptr(const void* pointer) {
    return pointer ? "object" : "null";
}
std::string Int(int value) {
    return std::to_string(value);
}

// One call on one handle: its answer as text, the object types it serves and
// its answer for anything else.
struct Probe {
    // Used only in the failure message, to tell which entry point gave the wrong answer.
    const char* name;
    // Type codes of the handles on which the call may give a real answer. They are the same
    // numbers that LiveSample uses as keys.
    std::set<int> accepts;
    // Written in the form that Text, Ptr or Int produces, since it is compared as text with the
    // result of the call.
    std::string nothing;
    // A plain function pointer, so the lambdas in the table must not capture anything. Other
    // arguments, such as the name "x", are fixed inside the lambda.
    std::string (*call)(void* handle);
};

const std::vector<Probe>& Probes() {
    // The table is built on the first call and kept for later ones. "Nothing" differs from call to
    // call and has to be looked up for each new entry: bus indices answer -1, while view_get_fcn
    // and object_type answer 20, not 0.
    static const std::vector<Probe> probes = {
        {"libset_get_name", {0}, "\"\"", [](void* h) { return Text(hier_libset_get_name(h)); }},
        {"library_get_name", {1}, "\"\"", [](void* h) { return Text(hier_library_get_name(h)); }},
        {"cell_get_name", {2}, "\"\"", [](void* h) { return Text(hier_cell_get_name(h)); }},
        {"view_get_name", {3}, "\"\"", [](void* h) { return Text(hier_view_get_name(h)); }},
        {"inst_get_name", {4}, "\"\"", [](void* h) { return Text(hier_inst_get_name(h)); }},
        {"net_get_name", {5}, "\"\"", [](void* h) { return Text(hier_net_get_name(h)); }},
        {"port_get_name", {6}, "\"\"", [](void* h) { return Text(hier_port_get_name(h)); }},
        {"bus_get_name", {12}, "\"\"", [](void* h) { return Text(hier_bus_get_name(h)); }},
        {"att_get_name", {10}, "\"\"", [](void* h) { return Text(hier_att_get_name(h)); }},
        {"att_get_value", {10}, "\"\"", [](void* h) { return Text(hier_att_get_value(h)); }},
        {"library_get_owner", {1}, "null", [](void* h) { return Ptr(hier_library_get_owner(h)); }},
        {"cell_get_owner", {2}, "null", [](void* h) { return Ptr(hier_cell_get_owner(h)); }},
        {"view_get_owner", {3}, "null", [](void* h) { return Ptr(hier_view_get_owner(h)); }},
        {"inst_get_owner", {4}, "null", [](void* h) { return Ptr(hier_inst_get_owner(h)); }},
        {"net_get_owner", {5}, "null", [](void* h) { return Ptr(hier_net_get_owner(h)); }},
        {"port_get_owner", {6}, "null", [](void* h) { return Ptr(hier_port_get_owner(h)); }},
        {"portinst_get_port", {7}, "null", [](void* h) { return Ptr(hier_portinst_get_port(h)); }},
        {"portinst_get_owner", {7}, "null", [](void* h) { return Ptr(hier_portinst_get_owner(h)); }},
        {"portinst_get_net", {7}, "null", [](void* h) { return Ptr(hier_portinst_get_net(h)); }},
        {"inst_get_defining_view", {4}, "null", [](void* h) { return Ptr(hier_inst_get_defining_view(h)); }},
        {"port_get_net", {6}, "null", [](void* h) { return Ptr(hier_port_get_net(h)); }},
        {"port_get_direction", {6}, "0", [](void* h) { return Int(hier_port_get_direction(h)); }},
        {"net_get_driving_inst", {5}, "null", [](void* h) { return Ptr(hier_net_get_driving_inst(h)); }},
        {"bus_get_left_index", {12}, "-1", [](void* h) { return Int(hier_bus_get_left_index(h)); }},
        {"bus_get_right_index", {12}, "-1", [](void* h) { return Int(hier_bus_get_right_index(h)); }},
        {"bus_get_increment", {12}, "0", [](void* h) { return Int(hier_bus_get_increment(h)); }},
        {"bus_get_element_type", {12}, "0", [](void* h) { return Int(hier_bus_get_element_type(h)); }},
        {"relation_is_a_bus", {12}, "0", [](void* h) { return Int(hier_relation_is_a_bus(h)); }},
        {"objdesc_get_object", {11}, "null", [](void* h) { return Ptr(hier_objdesc_get_object(h)); }},
        {"libset_find_library",
         {0},
         "null",
         [](void* h) { return Ptr(hier_libset_find_library_by_name(h, "x")); }},
        {"library_find_cell",
         {1},
         "null",
         [](void* h) { return Ptr(hier_library_find_cell_by_name(h, "x")); }},
        {"cell_find_view", {2}, "null", [](void* h) { return Ptr(hier_cell_find_view_by_name(h, "x")); }},
        {"view_find_inst", {3}, "null", [](void* h) { return Ptr(hier_view_find_inst_by_name(h, "x")); }},
        {"view_find_net", {3}, "null", [](void* h) { return Ptr(hier_view_find_net_by_name(h, "x")); }},
        {"view_find_port", {3}, "null", [](void* h) { return Ptr(hier_view_find_port_by_name(h, "x")); }},
        {"view_find_inst_nocase",
         {3},
         "null",
         [](void* h) { return Ptr(hier_view_find_inst_by_name_case_insensitive(h, "x")); }},
        {"view_find_port_nocase",
         {3},
         "null",
         [](void* h) { return Ptr(hier_view_find_port_by_name_case_insensitive(h, "x")); }},
        {"inst_find_portinst",
         {4},
         "null",
         [](void* h) { return Ptr(hier_inst_find_portinst_by_name(h, "x")); }},
        {"cell_get_first_view", {2}, "null", [](void* h) { return Ptr(hier_cell_get_first_view(h)); }},
        {"cell_num_of_views", {2}, "0", [](void* h) { return Int(hier_cell_num_of_views(h)); }},
        {"view_num_of_insts", {3}, "0", [](void* h) { return Int(hier_view_num_of_insts(h)); }},
        {"view_num_of_nets", {3}, "0", [](void* h) { return Int(hier_view_num_of_nets(h)); }},
        {"view_num_of_ports", {3}, "0", [](void* h) { return Int(hier_view_num_of_ports(h)); }},
        {"inst_num_of_portinsts", {4}, "0", [](void* h) { return Int(hier_inst_num_of_portinsts(h)); }},
        {"net_num_of_ports", {5}, "0", [](void* h) { return Int(hier_net_num_of_ports(h)); }},
        {"net_num_of_portinsts", {5}, "0", [](void* h) { return Int(hier_net_num_of_portinsts(h)); }},
        {"object_num_of_atts",
         {1, 2, 3, 4, 5, 6, 12},
         "0",
         [](void* h) { return Int(hier_object_num_of_atts(h)); }},
        {"object_num_of_relations", {3}, "0", [](void* h) { return Int(hier_object_num_of_relations(h)); }},
        {"object_num_of_containing_relations",
         {5, 6},
         "0",
         [](void* h) { return Int(hier_object_num_of_containing_relations(h)); }},
        {"relation_num_of_objects", {12}, "0", [](void* h) { return Int(hier_relation_num_of_objects(h)); }},
        {"object_find_att",
         {1, 2, 3, 4, 5, 6, 12},
         "null",
         [](void* h) { return Ptr(hier_object_find_att_by_name(h, "x")); }},
        {"library_is_technology",
         {1},
         "0",
         [](void* h) { return Int(hier_library_is_technology_library(h)); }},
        {"view_is_prim", {3}, "0", [](void* h) { return Int(hier_view_is_prim(h)); }},
        {"view_is_tech_cell", {3}, "0", [](void* h) { return Int(hier_view_is_tech_cell(h)); }},
        {"view_is_black_box", {3}, "0", [](void* h) { return Int(hier_view_is_black_box(h)); }},
        {"view_is_unmapped", {3}, "0", [](void* h) { return Int(hier_view_is_unmapped(h)); }},
        {"view_is_user_view", {3}, "0", [](void* h) { return Int(hier_view_is_user_view(h)); }},
        {"view_is_noopt", {3}, "0", [](void* h) { return Int(hier_view_is_noopt(h)); }},
        {"view_is_dont_touch", {3}, "0", [](void* h) { return Int(hier_view_is_dont_touch(h)); }},
        {"view_is_io_buffer", {3}, "0", [](void* h) { return Int(hier_view_is_io_buffer(h, 1)); }},
        {"inst_is_noopt", {4}, "0", [](void* h) { return Int(hier_inst_is_noopt(h)); }},
        {"inst_is_dont_touch", {4}, "0", [](void* h) { return Int(hier_inst_is_dont_touch(h)); }},
        {"view_is_flip_flop", {3}, "0", [](void* h) { return Int(hutil_view_is_flip_flop(h)); }},
        {"view_is_latch", {3}, "0", [](void* h) { return Int(hutil_view_is_latch(h)); }},
        {"view_get_fcn", {3}, "20", [](void* h) { return Int(hier_view_get_fcn(h)); }},
        {"operator_function", {3}, "\"\"", [](void* h) { return Text(operator_function(h)); }},
        {"view_get_gate", {3}, "null", [](void* h) { return Ptr(hier_view_get_gate(h)); }},
        {"gate_has_a_bdbuf", {3}, "0", [](void* h) { return Int(gate_has_a_bdbuf(h)); }},
        {"view_find_RTL_version", {3}, "null", [](void* h) { return Ptr(hier_view_find_RTL_version(h)); }},
        {"view_find_RTL_version_only",
         {3},
         "0",
         [](void* h) { return Int(hier_view_find_RTL_version_only(h)); }},
        {"view_find_non_RTL_version_only",
         {3},
         "0",
         [](void* h) { return Int(hier_view_find_non_RTL_version_only(h)); }},
        {"inst_get_sfamily", {4}, "null", [](void* h) { return Ptr(hier_inst_get_sfamily(h)); }},
        {"library_set_name", {1}, "0", [](void* h) { return Int(hier_library_set_name(h, "renamed")); }},
        {"cell_set_name", {2}, "0", [](void* h) { return Int(hier_cell_set_name(h, "renamed")); }},
        {"inst_set_name", {4}, "0", [](void* h) { return Int(hier_inst_set_name(h, "renamed")); }},
        {"object_type",
         {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12},
         "20",
         [](void* h) { return Int(hier_object_type(h)); }},
    };
    return probes;
}

// Child-type codes a generator may be asked for, valid or not.
const std::vector<int> kChildTypes = {INT_MIN, -1, 0,  1,  2,  3,  4,  5,  6,   7,   8,
                                      9,       10, 11, 12, 13, 14, 15, 20, 255, 256, INT_MAX};

// Counts the children that a generator delivers, following its required order: create, advance to
// the first element, then test, read and advance. With two children the loop body runs twice and
// the third advance reaches the end. The generator is not tested for NULL, because the generator
// calls have to accept NULL and report such a walk as done, which gives 0.
int WalkCount(void* object, int type, int child) {
    hier_gen_struct* gen = hier_gen_create_and_init(object, type, child);
    int count = 0;
    for (hier_gen_advance(gen); !hier_gen_is_done(gen); hier_gen_advance(gen)) {
        // The element is not used. It is fetched so that a walk which does deliver something also
        // goes through the read call.
        hier_gen_get_current_element(gen);
        ++count;
    }
    hier_gen_destroy(gen);
    return count;
}

} // namespace

// Collects handles of each type and runs the probe table and the generator walks over them. A test
// brings the handles into the wanted state, foreign, live but of the wrong type, or dead, and then
// passes them to the two Expect methods, which know the expected answers.
class ApiRobustnessTest : public DbFixture {
protected:
    // One live object of every type: the design's and the technology library's.
    std::map<int, std::vector<void*>> LiveSample() {
        // The key is the type code of the handles in the list, so the checks can compare it with
        // the types a probe accepts and pass it on to a generator.
        std::map<int, std::vector<void*>> out;
        void* libset = hier_get_global_libset();
        out[0].push_back(libset);
        for (void* library : Children(libset, 0, 1)) {
            out[1].push_back(library);
            for (void* att : Children(library, 1, 10))
                out[10].push_back(att);
            std::vector<void*> cells = Children(library, 1, 2);
            // A library without cells still contributes itself and its attributes. Leaving here
            // also keeps front() and back() below from being called on an empty list.
            if (cells.empty())
                continue;
            // One cell per library is sampled, the first, while the views come from the last. In a
            // library with several cells the sampled views therefore do not belong to the sampled
            // cell.
            out[2].push_back(cells.front());
            for (void* view : Children(cells.back(), 2, 3)) {
                out[3].push_back(view);
                // The child code asked of the view is also the type code of the objects returned,
                // so it serves directly as the key: 4 for instances, 5 for nets, 6 for ports, 12
                // for buses and 10 for attributes.
                for (int child : {4, 5, 6, 12, 10})
                    for (void* object : Children(view, 3, child))
                        out[child].push_back(object);
            }
        }
        // Pins hang on instances and not on the view, so they need a second pass once the
        // instances of all libraries are collected. The loop runs over a copy of the list while
        // the map grows.
        for (void* inst : std::vector<void*>(out[4]))
            for (void* pin : Children(inst, 4, 7))
                out[7].push_back(pin);
        for (void* rel : std::vector<void*>(out[12]))
            for (void* desc : Children(rel, 12, 11))
                out[11].push_back(desc);
        // An attribute that was created on its own and never attached to an object, so the probes
        // also meet one without an owner.
        out[10].push_back(hier_att_create("free"));
        return out;
    }

    // Calls every probe on every handle of `sample`; a handle of a type the
    // probe does not serve must get the probe's "nothing".
    void ExpectNothingOutside(const std::map<int, std::vector<void*>>& sample, bool dead) {
        for (const Probe& probe : Probes())
            for (const auto& [type, handles] : sample)
                for (void* handle : handles) {
                    // The call is made before the accepted types are looked at, so each probe also
                    // runs on live handles that it serves. The set_name probes then really change
                    // names in the database, and later probes see the new ones.
                    const std::string answer = probe.call(handle);
                    // With dead set, the accepted types no longer matter and each handle must get
                    // "nothing". Otherwise a view, type 3, is skipped for view_get_name but
                    // checked for cell_get_name, which accepts only type 2.
                    if (dead || !probe.accepts.count(type)) {
                        EXPECT_EQ(answer, probe.nothing)
                            << probe.name << " on a " << (dead ? "dead " : "") << "handle of type " << type;
                    }
                }
    }

    // Walks each handle with all 22 child codes, passing the map key as the handle's type. No
    // combination may deliver a child, so this fits foreign and dead handles only; a live library,
    // for one, would deliver its cells.
    void ExpectEmptyWalks(const std::map<int, std::vector<void*>>& sample) {
        for (const auto& [type, handles] : sample)
            for (void* handle : handles)
                for (int child : kChildTypes)
                    EXPECT_EQ(WalkCount(handle, type, child), 0) << "type " << type << " child " << child;
    }

    int ReadTop() { return Eval("read -design top {" + FixturePath("top.v") + "}"); }
};

TEST_F(ApiRobustnessTest, NullAndForeignValuesAnswerNothing) {
    // A design is read first, so the values below are looked up in a filled database.
    ASSERT_EQ(ReadTop(), TCL_OK) << Result();
    // Its address is readable memory that the database never handed out.
    int local = 0;
    // The key -1 is a type that no probe accepts. Besides NULL and a real address, the values have
    // bit 62 set: alone, with all lower bits, with the low 32 bits, and with bits 40 to 61 plus
    // the number 3 from bit 32 up. The shifts need a uintptr_t of 64 bits.
    const std::map<int, std::vector<void*>> foreign = {
        {-1,
         {nullptr, &local, reinterpret_cast<void*>(uintptr_t{1} << 62),
          reinterpret_cast<void*>(~uintptr_t{0} >> 1),
          reinterpret_cast<void*>((uintptr_t{1} << 62) | 0xFFFFFFFFu),
          reinterpret_cast<void*>((uintptr_t{1} << 62) | (uintptr_t{0x3FFFFF} << 40) |
                                  (uintptr_t{3} << 32))}}};
    ExpectNothingOutside(foreign, true);
    ExpectEmptyWalks(foreign);
}

TEST_F(ApiRobustnessTest, WrongTypesAnswerNothingAndBadChildTypesWalkNothing) {
    // With the technology library loaded as well, the sample holds objects of a library and of a
    // design.
    ASSERT_EQ(Eval("load_library generic"), TCL_OK) << Result();
    ASSERT_EQ(ReadTop(), TCL_OK) << Result();
    const auto sample = LiveSample();
    // The checks are loops over the sample and would pass without testing anything for a type that
    // has no handles, so each type must be present first.
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12})
        ASSERT_FALSE(sample.at(type).empty()) << type;
    ExpectNothingOutside(sample, false);
    // Pairs of parent type and child type that may deliver something, such as {3, 4} for the
    // instances of a view. They are skipped below, as is child code 10, the attributes, for every
    // parent. For an instance, type 4, that leaves 7 and 10 out and demands an empty walk for 6.
    const std::set<std::pair<int, int>> pairs = {{0, 1},  {1, 2}, {2, 3}, {3, 4}, {3, 5},  {3, 6},  {3, 12},
                                                 {3, 14}, {4, 7}, {5, 6}, {5, 7}, {5, 13}, {6, 13}, {12, 11}};
    for (const auto& [type, handles] : sample)
        for (void* handle : handles)
            for (int child : kChildTypes)
                if (!pairs.count({type, child}) && child != 10) {
                    EXPECT_EQ(WalkCount(handle, type, child), 0) << "type " << type << " child " << child;
                }
}

TEST_F(ApiRobustnessTest, DeadHandlesAnswerNothing) {
    ASSERT_EQ(Eval("load_library generic"), TCL_OK) << Result();
    ASSERT_EQ(ReadTop(), TCL_OK) << Result();
    // The handles must be collected before the second read, since it is that read which makes the
    // design's handles dead.
    auto beforeRead = LiveSample();
    // The libset is taken out of the sample, so the checks for dead handles start with the
    // libraries.
    beforeRead.erase(0);
    ASSERT_EQ(ReadTop(), TCL_OK) << Result();
    // The technology library survives a re-read; only the design's objects die.
    for (auto& [type, handles] : beforeRead)
        std::erase_if(handles, [](void* h) { return hier_object_type(h) != HIER_UNKNOWN; });
    // Had the re-read left everything alive, the filter would have emptied the lists and the
    // checks below would pass without a single call. Finding at least one dead instance rules that
    // out.
    ASSERT_FALSE(beforeRead[4].empty());
    // These handles are now tried with the probes that served them before as well. object_type,
    // for instance, has to answer 20 for a handle that was a view a moment ago.
    ExpectNothingOutside(beforeRead, true);
    ExpectEmptyWalks(beforeRead);

    // A new sample is needed, because the design's handles in the first one are already dead. This
    // one holds the objects of the second read, which clean_all then removes.
    auto beforeClean = LiveSample();
    beforeClean.erase(0);
    ASSERT_EQ(Eval("clean_all"), TCL_OK) << Result();
    for (auto& [type, handles] : beforeClean)
        std::erase_if(handles, [](void* h) { return hier_object_type(h) != HIER_UNKNOWN; });
    // Here it is the views that prove that something died; handles still alive after clean_all
    // have been filtered out in the same way as above.
    ASSERT_FALSE(beforeClean[3].empty());
    ExpectNothingOutside(beforeClean, true);
    ExpectEmptyWalks(beforeClean);
}

TEST_F(ApiRobustnessTest, QueriesWithMissingArgumentsFail) {
    ASSERT_EQ(ReadTop(), TCL_OK) << Result();
    // A live view, used as the valid argument in the calls below, so that a failure comes from the
    // argument left out and not from the object.
    void* view = View("work", "top", "rtl");
    ASSERT_NE(view, nullptr);
    st_table* table = st_init_table(st_ptrcmp, st_ptrhash);
    EXPECT_NE(hier_PoR_object_get_files(0, view, nullptr), 0);
    EXPECT_NE(hier_PoR_object_get_files(0, nullptr, table), 0);
    EXPECT_NE(hier_PoR_object_get_objects(0, view, nullptr, table), 0);
    EXPECT_NE(hier_PoR_object_get_objects(0, view, view, nullptr), 0);
    EXPECT_NE(hier_PoR_object_get_objects(0, nullptr, view, table), 0);
    EXPECT_NE(hier_PoR_file_get_objects(nullptr, 1, nullptr, table), 0);
    EXPECT_NE(hier_PoR_file_get_objects("top.v", 1, nullptr, nullptr), 0);
    // The failed calls must not have entered anything, although several of them were given a
    // usable table.
    EXPECT_EQ(st_count(table), 0);
    st_free_table(table);

    lsList pairs = nullptr;
    lsList scopes = nullptr;
    void* libset = hier_get_global_libset();
    // The calls up to the fourth leave out one argument each: the first list, the second list, the
    // pattern and the object to search in. The remaining arguments stay the same, so each failure
    // points to the one left out.
    EXPECT_NE(find_objects(nullptr, &scopes, "x", libset, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0), 0);
    EXPECT_NE(find_objects(&pairs, nullptr, "x", libset, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0), 0);
    EXPECT_NE(find_objects(&pairs, &scopes, nullptr, libset, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0), 0);
    EXPECT_NE(find_objects(&pairs, &scopes, "x", nullptr, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0), 0);
    // Nothing is missing here. The pattern opens a group and a bracket and closes neither, so it
    // is no valid regular expression, and one flag that is 0 in the calls above is 1.
    EXPECT_NE(find_objects(&pairs, &scopes, "([", libset, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0), 0);
    // A failed search must not leave a list behind, which the caller would otherwise have to
    // release. The next line checks that releasing NULL does no harm.
    EXPECT_EQ(pairs, nullptr);
    app_destroy_path_obj_type_pair_list(nullptr);

    for (void* object : {static_cast<void*>(nullptr), reinterpret_cast<void*>(uintptr_t{1} << 62)}) {
        // Even for something that is no object the answer is an allocated empty string and not
        // NULL. The caller can therefore read it without a test, and has to release it with
        // vorta_free each time.
        char* name = app_make_object_name_with_scope(object, 3, nullptr, 1);
        ASSERT_NE(name, nullptr);
        EXPECT_STREQ(name, "");
        vorta_free(name);
    }
    // A scope list holding values that are no live instances.
    lsList scope = lsCreate();
    // LS_NH tells the list package that no handle to the new item is wanted.
    lsNewEnd(scope, nullptr, LS_NH);
    lsNewEnd(scope, reinterpret_cast<void*>(uintptr_t{1} << 62), LS_NH);
    for (void* object : {static_cast<void*>(nullptr), view}) {
        char* name = app_make_object_name_with_scope(object, 3, scope, 1);
        // The text itself is left open, because the loop also passes a real view, which may well
        // have a name. What matters is that the odd scope entries are survived and a string comes
        // back.
        ASSERT_NE(name, nullptr);
        vorta_free(name);
    }
    // No function for the items is passed: the list holds only NULL and a made-up value, neither
    // of which may be freed.
    lsDestroy(scope, nullptr);
    EXPECT_EQ(type_of_operator(nullptr), 34);
    // Starts at 1, so the 0 expected below can only come from the call.
    int valid = 1;
    GetPortType(valid, 10, nullptr);
    EXPECT_EQ(valid, 0);
    // These calls have no result to compare. The test passes if they return, first with no
    // attribute at all and then with an attribute created without a name and given no value.
    hier_att_set_value(nullptr, "x");
    hier_att_set_value(hier_att_create(nullptr), nullptr);
    hier_gen_advance(nullptr);
    // A missing generator has to count as finished. Loops like the one in WalkCount rely on it,
    // since they test only for the end and would otherwise never stop on NULL.
    EXPECT_NE(hier_gen_is_done(nullptr), 0);
    EXPECT_EQ(hier_gen_get_current_element(nullptr), nullptr);
    hier_gen_destroy(nullptr);
    // From here on the object is live and only the name is missing, the reverse of the probes,
    // which pass a proper name to a bad handle.
    EXPECT_EQ(hier_libset_find_library_by_name(libset, nullptr), nullptr);
    EXPECT_EQ(hier_view_find_net_by_name(view, nullptr), nullptr);
    EXPECT_EQ(hier_object_find_att_by_name(view, nullptr), nullptr);
    EXPECT_EQ(hier_cell_set_name(hier_view_get_owner(view), nullptr), 0);
    EXPECT_EQ(hier_inst_set_name(hier_view_find_inst_by_name(view, "u_add"), nullptr), 0);
    // An empty name is refused just like NULL, with 0 as the sign that nothing was renamed.
    EXPECT_EQ(hier_inst_set_name(hier_view_find_inst_by_name(view, "u_add"), ""), 0);
}

} // namespace engine_test
