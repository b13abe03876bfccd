// The read half of the flow procedures over the engine variables.

#include "common/test_environment.h"
#include "db_fixture.h"

#include <filesystem>
#include <fstream>

namespace engine_test {

// Sets the Tcl variables of a project, runs _gc_read_init and then _gc_read, and checks the
// present design or the error that comes back. SetUp prepares the interpreter with SetupSemiAuto
// before any variable is set. Variables keep their values between the rounds of a loop, so each
// round has to set or empty those that an earlier one used.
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
        int ports;
    };
    const Case cases[] = {
        {"set input_file_list {{ " + FixturePath("top.v") + " }}; set module top", "top", "rtl", 15},
        {"set input_file_list { " + FixturePath("counter.vhd") +
             " }; set module {}; set entity counter; "
             "set generic {{ N=3 }}",
         "counter", "behave", 5},
    };
    const std::string demo = std::string(HALVARO_INSTALL_ROOT) + "/demo/";
    // The top comes before the files it needs, and Verilog is mixed with VHDL, so the procedure
    // can't rely on the order of the list.
    const Case demoCase{"set input_file_list { " + demo + "demo_top.v " + demo + "fifo.v " + demo +
                            "traffic.vhd " + demo +
                            "blink.vhd }; set module demo_top; set entity {}; set generic {}",
                        "demo_top", "rtl", 24};
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back(demoCase);
    // All cases share one interpreter. That is why the VHDL case empties module, and the demo case
    // empties entity and generic.
    for (const Case& c : all) {
        SCOPED_TRACE(c.setup);
        ASSERT_EQ(Eval(c.setup), TCL_OK) << Result();
        ASSERT_EQ(Eval("_gc_read_init"), TCL_OK) << Result();
        // The target names the library that has to be loaded along with the design, which the last
        // check of the loop looks for.
        ASSERT_EQ(Eval("set target generic"), TCL_OK) << Result();
        ASSERT_EQ(Eval("_gc_read"), TCL_OK) << Result();
        void* view = View("work", c.cell, c.view);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(app_get_present_design(0), view);
        EXPECT_EQ(hier_view_num_of_ports(view), c.ports);
        EXPECT_NE(hier_libset_find_library_by_name(hier_get_global_libset(), "generic"), nullptr);
    }
}

TEST_F(FlowProcsTest, EmptyInputListFails) {
    ASSERT_EQ(Eval("set input_file_list {}"), TCL_OK) << Result();
    // The init accepts the empty list, and only the read itself fails.
    ASSERT_EQ(Eval("_gc_read_init"), TCL_OK) << Result();
    EXPECT_EQ(Eval("_gc_read"), TCL_ERROR);
    EXPECT_NE(Result().find("No HDL files"), std::string::npos) << Result();
}

// `read` takes each word as a list of files: a single file goes as a list,
// else "/d/a.v x.edf" would read the Verilog file /d/a.v.
TEST_F(FlowProcsTest, FileNameWithBlankStaysOneFile) {
    const std::string verilog = FixturePath("top.v");
    ASSERT_EQ(Eval("set input_file_list {{ \"" + verilog + " x.edf\" }}"), TCL_OK) << Result();
    ASSERT_EQ(Eval("_gc_read_init"), TCL_OK) << Result();
    EXPECT_EQ(Eval("_gc_read"), TCL_ERROR);
    // The message holds the whole name, which shows that it was not split at the blank. A split
    // would have read top.v and set a present design.
    EXPECT_EQ(Result(), "Error: read: the format of " + verilog +
                            " x.edf is not known: give -format Verilog or -format VHDL");
    EXPECT_EQ(app_get_present_design(0), nullptr);
}

// A path with blanks stays one file in each form the variable may take.
TEST_F(FlowProcsTest, PathWithBlanksIsReadAsOneFile) {
    const std::string folder = halvaro_test::MakeScratchDir("with blank") + "/a b";
    std::filesystem::create_directories(folder);
    const std::string verilog = folder + "/t op.v";
    // copy_file throws if the target exists, so the scratch folder must not hold this file
    // already.
    std::filesystem::copy_file(FixturePath("top.v"), verilog);
    // The forms are a list of one file, a quoted name in nested braces and a list of two files.
    for (const std::string& value : {"[list {" + verilog + "}]", "{{ \"" + verilog + "\" }}",
                                     "[list {" + verilog + "} {" + FixturePath("gates.v") + "}]"}) {
        SCOPED_TRACE(value);
        ASSERT_EQ(Eval("set input_file_list " + value + "; set module top; set target {}"), TCL_OK)
            << Result();
        ASSERT_EQ(Eval("_gc_read_init"), TCL_OK) << Result();
        ASSERT_EQ(Eval("_gc_read"), TCL_OK) << Result();
        void* view = View("work", "top", "rtl");
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(hier_view_num_of_ports(view), 15);
    }
}

// A project names constraint files in its input list and in control; Read
// applies them but runs nothing else they hold.
TEST_F(FlowProcsTest, ConstraintFilesOfTheProjectRunNoProgram) {
    const std::string pwned = work_dir_ + "/PWNED";
    const std::string good = work_dir_ + "/good.ctr", evil = work_dir_ + "/evil.ctr";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the read opens it.
    std::ofstream(good) << "set_attribute -view .work.top.rtl NOOPT 1\n";
    std::ofstream(evil) << "# looks harmless\nexec touch " << pwned << "\n";
    const std::string top = FixturePath("top.v");
    for (const std::string& setup :
         {"set input_file_list [list " + top + " " + good + " " + evil + "]",
          "set input_file_list [list " + top + " " + good + "]; set control " + evil}) {
        SCOPED_TRACE(setup);
        // control is emptied before setup runs, because only the second setup gives it a value. In
        // the opposite order that value would be lost.
        ASSERT_EQ(Eval("set control {}; set module top; set target {}; " + setup), TCL_OK) << Result();
        ASSERT_EQ(Eval("_gc_read_init"), TCL_OK) << Result();
        EXPECT_EQ(Eval("_gc_read"), TCL_ERROR);
        EXPECT_EQ(Result().rfind("Error: " + evil + " line 2: exec is not a constraint command", 0), 0u)
            << Result();
        EXPECT_FALSE(std::filesystem::exists(pwned));
        void* view = View("work", "top", "rtl");
        ASSERT_NE(view, nullptr);
        // The read fails as a whole, but the design and the marks from good.ctr stay, since
        // constraint files take effect one after another.
        EXPECT_TRUE(hier_view_is_noopt(view)) << "the good file before it was applied";
    }
}

} // namespace engine_test
