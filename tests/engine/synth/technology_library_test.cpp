// A loaded technology library as the front end sees it: cells with function
// codes, views named for the templates, port roles, pads, buses, buffer
// lists, delay data; and the function cover of a mapped look-up table.

#include "engine/flow/synthesis_script.h"
#include "synth_fixture.h"

namespace engine_test {

// Shortens cell lookup and turns the C arrays filled by the library queries into names that can be
// compared in one expression.
class TechnologyLibraryTest : public SynthFixture {
protected:
    static void* Cell(void* library, const char* name) {
        return hier_library_find_cell_by_name(library, name);
    }
    static std::vector<std::string> CellNames(const std::function<void(array_t*)>& fill) {
        // The array belongs to this helper: the callback just fills it, and the names are copied
        // into strings before it is freed. Their order is the one the query gave.
        array_t* cells = array_do_alloc(ARRAY_PTR_ELEMENT_SIZE, 4);
        fill(cells);
        std::vector<std::string> names;
        for (int i = 0; i < array_n(cells); ++i)
            names.push_back(hier_cell_get_name(array_fetch_ptr(cells, i)));
        array_free(cells);
        return names;
    }
};

TEST_F(TechnologyLibraryTest, LoadLibraryMakesATechnologyLibrary) {
    // Replaces the interface's notification command with one that records its arguments, so the
    // test can see what the engine announces.
    ASSERT_EQ(Eval("set ::notices {}; proc notify_gui {args} { lappend ::notices $args }"), TCL_OK);
    ASSERT_EQ(Eval("load_library ice40"), TCL_OK) << Result();
    EXPECT_EQ(TclVar("notices"), "{load_target_library ice40}");
    std::vector<std::pair<int, int>> events;
    for (const NotifyRecord& record : Notifications())
        events.emplace_back(record.event, record.subcode);
    // Compared as a whole sequence, so a missing, additional or reordered notification fails as
    // well as a wrong code.
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{0, 3}, {3, 0}, {4, 0}, {1, 3}}));
    void* library = hier_libset_find_library_by_name(hier_get_global_libset(), "ice40");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(hier_library_is_technology_library(library), 1);
    // The buffer names are held as one string separated by spaces, not as several attributes.
    EXPECT_STREQ(hier_att_get_value(hier_object_find_att_by_name(library, "global_buffer_names")),
                 "SB_GB SB_GB_IO");
    struct Case {
        const char* cell;
        const char* view;
        int fcn;
    };
    // The look-up table and the memory share function code 21, so the view name is what tells them
    // apart.
    for (const Case& c :
         {Case{"SB_LUT4", "lut", 21}, Case{"SB_DFF", "dff", 11}, Case{"SB_DFFER", "dffe", 12},
          Case{"SB_IO", "tripad", 15}, Case{"SB_GB", "clock", 3}, Case{"SB_RAM40_4K", "ram", 21}}) {
        SCOPED_TRACE(c.cell);
        void* view = hier_cell_get_first_view(Cell(library, c.cell));
        ASSERT_NE(view, nullptr);
        EXPECT_STREQ(hier_view_get_name(view), c.view);
        EXPECT_EQ(hier_view_get_fcn(view), c.fcn);
        EXPECT_EQ(hier_view_is_tech_cell(view), 1);
        EXPECT_EQ(hier_view_is_prim(view), 1);
    }
    // Roles of flip-flop ports place the clock, set and reset in the symbol.
    int valid = 0;
    // The first argument is an output: it becomes 1 when the port has a special role. The same
    // codes are expected for the plain flip-flop (11) and the one with enable (12).
    EXPECT_EQ(GetPortType(valid, 12, "C"), 7);
    EXPECT_EQ(valid, 1);
    EXPECT_EQ(GetPortType(valid, 12, "R"), 5);
    EXPECT_EQ(GetPortType(valid, 11, "S"), 4);
    // Called for its effect on valid alone. A data port has no such role, so the 1 left by the
    // earlier calls must turn into 0.
    GetPortType(valid, 12, "D");
    EXPECT_EQ(valid, 0);
    // A device pin, and a bus of a wide port.
    void* io = hier_cell_get_first_view(Cell(library, "SB_IO"));
    EXPECT_NE(hier_object_find_att_by_name(hier_view_find_port_by_name(io, "PACKAGE_PIN"), "pad"), nullptr);
    EXPECT_EQ(hier_object_find_att_by_name(hier_view_find_port_by_name(io, "D_OUT_0"), "pad"), nullptr);
    void* ram = hier_cell_get_first_view(Cell(library, "SB_RAM40_4K"));
    // A wide port is found bit by bit under indexed names, while the bus groups those bits: 16
    // members with left index 15.
    EXPECT_NE(hier_view_find_port_by_name(ram, "RDATA[15]"), nullptr);
    std::vector<void*> buses = Children(ram, 3, 12);
    ASSERT_FALSE(buses.empty());
    EXPECT_EQ(hier_relation_num_of_objects(buses.front()), 16);
    EXPECT_EQ(hier_bus_get_left_index(buses.front()), 15);
    // Pad and buffer cells for the constraint pages.
    EXPECT_EQ(CellNames([&](array_t* a) { library_get_clk_buffers(library, a); }),
              (std::vector<std::string>{"SB_GB", "SB_GB_IO"}));
    EXPECT_EQ(CellNames([&](array_t* a) { library_get_bidir_buffers(library, a); }),
              (std::vector<std::string>{"SB_IO", "SB_IO_I3C", "SB_IO_OD"}));
    // SB_GB_IO is among the clock buffers above but is not a signal buffer, so the two queries
    // cannot stand in for each other.
    EXPECT_EQ(is_cell_buf_sig(Cell(library, "SB_GB")), 1);
    EXPECT_EQ(is_cell_buf_sig(Cell(library, "SB_GB_IO")), 0);
    // Delay data for the timing reports.
    void* delays = hier_library_get_elss_library(library);
    // The delay data hangs on the technology library itself; the same pointer is expected, not a
    // companion library.
    ASSERT_EQ(delays, library);
    st_table* tables = delay_get_wire_tables(delays);
    ASSERT_NE(tables, nullptr);
    char* entries = nullptr;
    ASSERT_EQ(st_lookup(tables, "estimate", &entries), 1);
    // The slot is typed as a pointer but carries the number 5 itself, so it is cast and must not
    // be dereferenced.
    EXPECT_EQ(reinterpret_cast<intptr_t>(entries), 5);
    // Loading it again changes nothing.
    ClearNotifications();
    // The notifications were cleared first, so anything found now would come from this second
    // load. The unchanged pointer below shows that the library was not replaced.
    ASSERT_EQ(Eval("load_library ice40"), TCL_OK) << Result();
    EXPECT_TRUE(Notifications().empty());
    EXPECT_EQ(hier_libset_find_library_by_name(hier_get_global_libset(), "ice40"), library);
}

TEST_F(TechnologyLibraryTest, EveryLibraryNamesItsSymbolLibrary) {
    // The libraries are loaded one after another into the same global set, so each is looked up by
    // its own name.
    for (const char* name : {"generic", "ice40", "ecp5", "machxo2", "xc7", "coolrunner2", "gowin",
                             "cycloneive", "cyclone10lp"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(Eval(std::string("load_library ") + name), TCL_OK) << Result();
        void* library = hier_libset_find_library_by_name(hier_get_global_libset(), name);
        ASSERT_NE(library, nullptr);
        void* attribute = hier_object_find_att_by_name(library, "symbol_lib_file");
        // Asserted because the value is read through this pointer next. For ice40 it must be
        // ice40.slib.
        ASSERT_NE(attribute, nullptr);
        EXPECT_EQ(std::string(hier_att_get_value(attribute)), std::string(name) + ".slib");
    }
}

TEST_F(TechnologyLibraryTest, LookUpTableHasTheFunctionOfItsInit) {
    ASSERT_EQ(Eval("read -design counter {" + FixturePath("counter.v") + "}"), TCL_OK) << Result();
    ASSERT_EQ(Eval("optimize -target ice40 -chip -hierarchy flatten"), TCL_OK) << Result();
    int luts = 0;
    for (void* inst : Children(View("work", "counter", "netlist"), 3, 4)) {
        // Other cells are passed over before the attribute is read, since the lookup of $LUT_INIT
        // below is used without a null check.
        if (std::string(hier_cell_get_name(hier_view_get_owner(hier_inst_get_defining_view(inst)))) !=
            "SB_LUT4")
            continue;
        ++luts;
        // The attribute is parsed as decimal text; a table that is 1 for all-ones inputs alone
        // would read 32768.
        const unsigned long init =
            std::stoul(hier_att_get_value(hier_object_find_att_by_name(inst, "$LUT_INIT")));
        const hier_sfamily* cover = hier_inst_get_sfamily(inst);
        ASSERT_NE(cover, nullptr);
        // One cube stands for each set bit of the table, so 32768 gives one cube and 0 gives none.
        EXPECT_EQ(cover->cubes, __builtin_popcountl(init));
        // Each cube is one minterm of the four inputs I0..I3.
        for (int c = 0; c < cover->cubes; ++c) {
            // A cube takes cover->words words, and its input literals are in the second of them,
            // hence the added 1.
            const unsigned word = cover->data[c * cover->words + 1];
            int minterm = 0;
            // Each input has two bits, I0 lowest, and the value 2 means the input is 1. The word
            // 0xAA holds 2 four times and gives minterm 15; 0x56 holds it for I0 alone and gives
            // minterm 1. That bit of the table must then be set.
            for (int i = 0; i < 4; ++i)
                minterm |= ((word >> (2 * i)) & 3) == 2 ? 1 << i : 0;
            EXPECT_TRUE((init >> minterm) & 1) << minterm;
        }
    }
    // Without this a mapping with no look-up tables would pass, having checked nothing.
    EXPECT_GT(luts, 0);
}

// The library's script with its placeholders filled in from the switches.
TEST_F(TechnologyLibraryTest, SynthesisScriptFromSwitches) {
    zorovure::tech::TechnologyFile file;
    std::string error;
    // The path is given just as a name for the text, and its directory is what {libdir} becomes:
    // /lib/fam.lib in the expected commands.
    ASSERT_TRUE(zorovure::tech::ParseTechnologyText(
        "halvaro_technology 1\nlibrary fam\nkind FPGA\n"
        "script synth_fam -top {top} {preserve} {delay} {standard} {part}\n"
        "script abc -liberty {libdir}/fam.lib\n"
        "script {chip}\n"
        "switch preserve -noflatten\n"
        "switch delay -D {period}\n"
        "switch standard -retime\n"
        "switch chip iopadmap -bits\n"
        "excludes delay standard\n"
        "part fam1* -device one\n",
        "/lib/fam.syn", file, error))
        << error;
    using Commands = zorovure::flow::Commands;
    // Each switch maps its name in the library file to the wording the user gave, and that wording
    // is what the notes repeat.
    struct Case {
        std::map<std::string, std::string> switches;
        std::string part;
        double period;
        Commands commands;
        std::vector<std::string> notes;
    };
    // With no switches the placeholders vanish, and the line holding just {chip} is dropped
    // instead of leaving an empty command. FAM1X matches the pattern fam1* despite its capitals
    // and adds -device one. With a period of 2500, delay yields -D 2500 and shuts out standard
    // through the excludes line, while noshare, which the file does not define, leaves just a
    // note. With a period of 0, delay adds no option and a note says why.
    const std::vector<Case> cases{
        {{}, "", 0, {{"synth_fam", "-top", "t"}, {"abc", "-liberty", "/lib/fam.lib"}}, {}},
        {{{"preserve", "-hierarchy preserve"}, {"chip", "-chip"}},
         "FAM1X",
         0,
         {{"synth_fam", "-top", "t", "-noflatten", "-device", "one"},
          {"abc", "-liberty", "/lib/fam.lib"},
          {"iopadmap", "-bits"}},
         {}},
        {{{"delay", "-delay"}, {"standard", "-effort standard"}, {"noshare", "resource_sharing FALSE"}},
         "",
         2500,
         {{"synth_fam", "-top", "t", "-D", "2500"}, {"abc", "-liberty", "/lib/fam.lib"}},
         {"Info: optimize: -effort standard has no effect with -delay for fam",
          "Info: optimize: resource_sharing FALSE has no effect for fam"}},
        {{{"delay", "-delay"}},
         "",
         0,
         {{"synth_fam", "-top", "t"}, {"abc", "-liberty", "/lib/fam.lib"}},
         {"Info: optimize: -delay needs a delay target for fam (set register2register); mapped without one"}},
    };
    for (const Case& c : cases) {
        // A new request for each case keeps switches and periods from carrying over, while the
        // parsed file is shared by them all.
        zorovure::flow::SynthesisRequest request;
        request.top = "t";
        request.part = c.part;
        request.switches = c.switches;
        request.periodPs = c.period;
        const zorovure::flow::SynthesisScript script = zorovure::flow::BuildSynthesisScript(file, request);
        EXPECT_EQ(script.commands, c.commands);
        EXPECT_EQ(script.notes, c.notes);
    }
}

} // namespace engine_test
