// Commands around the reads: technology netlists, front-end notices, the
// working directory.

#include "db_fixture.h"

#include <filesystem>

namespace engine_test {

class CommandsTest : public DbFixture {};

TEST_F(CommandsTest, NetlistOfTechnologyCells) {
    // The same read is tried twice: it fails while the technology library is not loaded and
    // succeeds after load_library.
    EXPECT_EQ(Eval("read -technology generic -design gates {" + FixturePath("gates.v") + "}"), TCL_ERROR);
    EXPECT_NE(Result().find("not loaded"), std::string::npos) << Result();
    ASSERT_EQ(Eval("load_library generic"), TCL_OK) << Result();
    ASSERT_EQ(Eval("read -technology generic -design gates {" + FixturePath("gates.v") + "}"), TCL_OK)
        << Result();
    void* view = View("work", "gates", "rtl");
    ASSERT_NE(view, nullptr);
    // `gates` alone in the list shows that the technology cells it uses were not added to the work
    // library.
    EXPECT_EQ(ChildNames(hier_libset_find_library_by_name(hier_get_global_libset(), "work"), 1, 2),
              std::vector<std::string>{"gates"});
    void* g1 = hier_view_find_inst_by_name(view, "g1");
    // Follows the instance to the view that defines it, which belongs to the technology cell AND2.
    void* and2 = hier_inst_get_defining_view(g1);
    ASSERT_NE(and2, nullptr);
    EXPECT_EQ(hier_view_is_tech_cell(and2), 1);
    EXPECT_STREQ(hier_cell_get_name(hier_view_get_owner(and2)), "AND2");
    // Goes the other way, from the defining view back to its instances; g1 is the one use of AND2.
    EXPECT_EQ(Children(and2, 3, 14), std::vector<void*>{g1});
    void* r1 = hier_view_find_inst_by_name(view, "r1");
    // Net n1 is checked from both ends: g1 drives it, and pin D of r1 hangs on it.
    EXPECT_EQ(hier_net_get_driving_inst(hier_view_find_net_by_name(view, "n1")), g1);
    EXPECT_EQ(hier_portinst_get_net(hier_inst_find_portinst_by_name(r1, "D")),
              hier_view_find_net_by_name(view, "n1"));
    // The port and pin Q must lead to the very same net object, not just to nets of equal name.
    EXPECT_EQ(hier_port_get_net(hier_view_find_port_by_name(view, "q")),
              hier_portinst_get_net(hier_inst_find_portinst_by_name(r1, "Q")));
}

TEST_F(CommandsTest, FrontEndNoticesAroundReads) {
    // Stands in for the front end's procedure and appends the words of a notice as one list
    // element. The `::` is needed because the body runs in the procedure's own scope.
    ASSERT_EQ(Eval("set ::notices {}; proc notify_gui {args} { lappend ::notices $args }"), TCL_OK);
    ASSERT_EQ(Eval("read -format VHDL -dont_elaborate {" + FixturePath("counter.vhd") + "}"), TCL_OK)
        << Result();
    ASSERT_EQ(Eval("read {" + FixturePath("top.v") + "}"), TCL_OK) << Result();
    ASSERT_EQ(Eval("load_library generic"), TCL_OK) << Result();
    // The order counts: a read announces the file before it names the format to the browser. The
    // second read gives no format and still reports VERILOG. The texts match as long as the
    // fixture path needs no quoting in a Tcl list.
    EXPECT_EQ(TclVar("notices"), "{pre_analyze " + FixturePath("counter.vhd") +
                                     "} {browser format_VHDL} {pre_analyze " + FixturePath("top.v") +
                                     "} {browser format_VERILOG} {load_target_library generic}");
}

TEST_F(CommandsTest, ReadOfAChannelIsTclsOwn) {
    // The engine's `read` shares its name with Tcl's channel command, so both channel forms have
    // to keep working: a count of 9 returns `// A gate`, and `-nonewline` returns the rest of the
    // file.
    const std::string script =
        "set f [open {" + FixturePath("gates.v") +
        "}]; set a [read $f 9]; "
        "set b [string length [read -nonewline $f]]; close $f; list $a [expr {$b > 0}]";
    ASSERT_EQ(Eval(script), TCL_OK) << Result();
    EXPECT_EQ(Result(), "{// A gate} 1");
    // Tcl's library reads its index files through `read` when a command is unknown.
    EXPECT_EQ(Eval("no_such_command_here"), TCL_ERROR);
    EXPECT_EQ(Result(), "invalid command name \"no_such_command_here\"");
}

TEST_F(CommandsTest, SetWorkingDirectory) {
    // The space in the name checks that the path is handled as one word.
    const std::string dir = work_dir_ + "/sub dir";
    std::filesystem::create_directory(dir);
    ASSERT_EQ(Eval("set_working_dir {" + dir + "}"), TCL_OK) << Result();
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir));
    ASSERT_FALSE(Notifications().empty());
    // Event 6 is the value that VORTA_NOTIFY_CWD_CHANGED has in the notification tests.
    EXPECT_EQ(Notifications().back().event, 6);
    EXPECT_EQ(Eval("set_working_dir /nonexistent/folder"), TCL_ERROR);
    EXPECT_NE(Result().find("Error: Cannot change to directory"), std::string::npos);
    // The failed change must leave the process in the folder set before.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir));
}

} // namespace engine_test
