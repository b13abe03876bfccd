// VHDL: analysis by GHDL into a library, elaboration of an entity with a
// generic, and source lines that lead back to the VHDL.

#include "db_fixture.h"

#include <fstream>

namespace engine_test {

// Adds a helper that turns a database object into its one source file and line.
class ReadVhdlTest : public DbFixture {
protected:
    // Takes the type from the object, so nets, ports and instances all work. Returns -1 and leaves
    // file as it was when the query fails or the object does not have exactly one file.
    int SourceLine(void* object, std::string& file) {
        st_table* table = st_init_table(st_ptrcmp, st_ptrhash);
        int line = -1;
        if (hier_PoR_object_get_files(hier_object_type(object), object, table) == 0 && st_count(table) == 1) {
            st_generator* gen = st_init_gen(table);
            char* key = nullptr;
            char* value = nullptr;
            st_gen(gen, &key, &value);
            st_free_gen(gen);
            // The key is copied into the caller's string before the table is freed; the value is
            // the line number itself, held in a pointer.
            file = key;
            line = static_cast<int>(reinterpret_cast<intptr_t>(value));
        }
        st_free_table(table);
        return line;
    }
};

TEST_F(ReadVhdlTest, AnalyseListAndElaborate) {
    // Before anything is analysed the listing fails with a message of its own, which differs from
    // a listing that finds nothing.
    ASSERT_EQ(Eval("list_design -hdl .*."), TCL_ERROR);
    EXPECT_EQ(Result(), "Root vhdl library does not exist");
    ASSERT_EQ(Eval("read -format VHDL -dont_elaborate {" + FixturePath("counter.vhd") + "}"), TCL_OK)
        << Result();
    // With -dont_elaborate the file is analysed into the HDL library, but the database gets no
    // library work until elaborate runs.
    EXPECT_EQ(hier_libset_find_library_by_name(hier_get_global_libset(), "work"), nullptr);
    ASSERT_EQ(Eval("list_design -hdl .*."), TCL_OK) << Result();
    EXPECT_EQ(Result(), "{entity work.counter}");
    // One more level in the pattern goes from entities down to their architectures.
    ASSERT_EQ(Eval("list_design -hdl .*.*."), TCL_OK) << Result();
    EXPECT_EQ(Result(), "{Architecture work.counter.behave}");

    // N=6 overrides the generic: the ports become clk, rst and six bits of q, and the bus count_r
    // runs from 5 down to 0.
    ASSERT_EQ(Eval("elaborate counter -architecture behave -generics { N=6 }"), TCL_OK) << Result();
    void* view = View("work", "counter", "behave");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(app_get_present_design(0), view);
    EXPECT_EQ(ChildNames(view, 3, 6),
              (std::vector<std::string>{"clk", "rst", "q[0]", "q[1]", "q[2]", "q[3]", "q[4]", "q[5]"}));
    // Stays false when there is no net bus called count_r, so a missing bus fails the test just as
    // a wrong range does.
    bool counterBus = false;
    for (void* rel : Children(view, 3, 12))
        if (std::string(hier_bus_get_name(rel)) == "count_r" && hier_bus_get_element_type(rel) == 5)
            counterBus = hier_bus_get_left_index(rel) == 5 && hier_bus_get_right_index(rel) == 0;
    EXPECT_TRUE(counterBus);
}

TEST_F(ReadVhdlTest, SourceLinesLeadToTheVhdl) {
    ASSERT_EQ(Eval("read -format VHDL -design counter {" + FixturePath("counter.vhd") + "}"), TCL_OK)
        << Result();
    void* view = View("work", "counter", "behave");
    ASSERT_NE(view, nullptr);
    struct Case {
        void* object;
        const char* text;
    };
    // The adder is found by what it does, function 20 with operator 0, because its name is made by
    // the tool. It stays null if there is none, which the loop below catches.
    void* adder = nullptr;
    for (void* inst : Children(view, 3, 4))
        if (hier_view_get_fcn(hier_inst_get_defining_view(inst)) == 20 &&
            type_of_operator(operator_function(hier_inst_get_defining_view(inst))) == 0)
            adder = inst;
    // Each object is paired with a piece of text from its source line; LineOf finds the line by
    // that text, so no line number is written into the test.
    const Case cases[] = {
        {hier_view_find_net_by_name(view, "count_r[2]"), "signal count_r"},
        {hier_view_find_port_by_name(view, "clk"), "clk   : in"},
        {adder, "count_r + 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_NE(c.object, nullptr);
        std::string file;
        EXPECT_EQ(SourceLine(c.object, file), LineOf("counter.vhd", c.text));
        EXPECT_EQ(file, FixturePath("counter.vhd"));
    }
    st_table* objects = st_init_table(st_ptrcmp, st_ptrhash);
    ASSERT_EQ(hier_PoR_file_get_objects(FixturePath("counter.vhd").c_str(),
                                        LineOf("counter.vhd", "signal count_r"), nullptr, objects),
              0);
    // Any bit of count_r leads to the line of its declaration, and that line leads back to the
    // bits. With a null value pointer, st_lookup merely tells whether the key is there.
    EXPECT_TRUE(
        st_lookup(objects, static_cast<char*>(hier_view_find_net_by_name(view, "count_r[0]")), nullptr));
    st_free_table(objects);
}

TEST_F(ReadVhdlTest, LibrariesOtherThanWork) {
    ASSERT_EQ(Eval("read -format VHDL -work mylib -dont_elaborate {" + FixturePath("counter.vhd") + "}"),
              TCL_OK)
        << Result();
    ASSERT_EQ(Eval("list_design -hdl .mylib.*"), TCL_OK) << Result();
    EXPECT_EQ(Result(), "{entity mylib.counter}");
    // No architecture is given, and the unit is named with its library; the result is still the
    // view behave in mylib, and no library work appears.
    ASSERT_EQ(Eval("elaborate mylib.counter"), TCL_OK) << Result();
    EXPECT_NE(View("mylib", "counter", "behave"), nullptr);
    EXPECT_EQ(hier_libset_find_library_by_name(hier_get_global_libset(), "work"), nullptr);
    ASSERT_EQ(Eval("read -design top {" + FixturePath("top.v") + "}"), TCL_OK) << Result();
    // The Verilog read leaves just work and PRIMITIVES in the database: mylib is no longer among
    // its libraries.
    EXPECT_EQ(ChildNames(hier_get_global_libset(), 0, 1), (std::vector<std::string>{"work", "PRIMITIVES"}));
}

TEST_F(ReadVhdlTest, ElaborateAConfiguration) {
    const std::string file = work_dir_ + "/cfg.vhd";
    {
        // The inner block closes the stream, so the text is on disk before the engine reads the
        // file.
        std::ofstream out(file);
        out << "configuration counter_cfg of counter is\n  for behave\n  end for;\nend configuration;\n";
    }
    // counter.vhd stands first, as VHDL wants an entity analysed before a configuration that names
    // it.
    ASSERT_EQ(Eval("read -format VHDL -dont_elaborate {" + FixturePath("counter.vhd") + " " + file + "}"),
              TCL_OK)
        << Result();
    ASSERT_EQ(Eval("list_design -hdl .*."), TCL_OK) << Result();
    EXPECT_NE(Result().find("{Configuration work.counter_cfg"), std::string::npos) << Result();
    ASSERT_EQ(Eval("elaborate counter_cfg -work work"), TCL_OK) << Result();
    // Elaborating a configuration gives the view of the entity and architecture it binds; the cell
    // is called counter, not counter_cfg.
    EXPECT_EQ(app_get_present_design(0), View("work", "counter", "behave"));
}

TEST_F(ReadVhdlTest, Vhdl87WhenAsked) {
    const std::string file = work_dir_ + "/inv87.vhd";
    {
        std::ofstream out(file);
        out << "entity inv87 is\n  port (a : in bit; y : out bit);\nend inv87;\n"
               "architecture rtl of inv87 is\nbegin\n  y <= not a;\nend rtl;\n";
    }
    // The variable is set before the read so that it is in force when the file is analysed, and it
    // is set back to FALSE at the end.
    ASSERT_EQ(Eval("set vhdl_87 TRUE"), TCL_OK) << Result();
    ASSERT_EQ(Eval("read -format VHDL -design inv87 {" + file + "}"), TCL_OK) << Result();
    EXPECT_NE(View("work", "inv87", "rtl"), nullptr);
    ASSERT_EQ(Eval("list_design -hdl .*."), TCL_OK) << Result();
    EXPECT_EQ(Result(), "{entity work.inv87}");
    ASSERT_EQ(Eval("set vhdl_87 FALSE"), TCL_OK) << Result();
}

} // namespace engine_test
