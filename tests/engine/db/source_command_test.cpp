// `source` as the read script sends it for constraint files: the format and
// library of the file's entry in the input list before the file, Tcl's own
// options kept. Constraint files come with projects from anywhere: they are
// evaluated safely, never run as scripts.

#include "db_fixture.h"

#include <filesystem>
#include <fstream>

namespace engine_test {

namespace fs = std::filesystem;

class SourceCommandTest : public DbFixture {
protected:
    std::string WriteFile(const std::string& name, const std::string& text) {
        const std::string path = work_dir_ + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    // A script that records where it ran.
    std::string WriteScript(const std::string& name) {
        return WriteFile(name, "set sourced [info script]\nset here [info level]\n");
    }
    // What the constraint store holds, as save_constraints writes it.
    std::string SavedConstraints() {
        const std::string path = work_dir_ + "/saved.ctr";
        EXPECT_EQ(Eval("save_constraints " + path), TCL_OK) << Result();
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(SourceCommandTest, ScriptsThatAreNoConstraintFilesGoToTcl) {
    const std::string plain = WriteScript("top.tcl");
    fs::create_directories(work_dir_ + "/odd dir[1]");
    const std::string odd = WriteScript("odd dir[1]/top.tcl");
    struct Case {
        std::string command;
        std::string file;
    };
    const Case cases[] = {
        {"source " + plain, plain},
        {"source -work lib1 " + plain, plain},
        {"source -work lib1 -encoding utf-8 " + plain, plain},
        {"source -work lib1 {" + odd + "}", odd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(Eval("unset -nocomplain sourced here"), TCL_OK);
        ASSERT_EQ(Eval(c.command), TCL_OK) << Result();
        EXPECT_EQ(TclVar("sourced"), c.file);
        EXPECT_EQ(TclVar("here"), "0") << "the script runs at the caller's level";
    }
}

// Every road by which a constraint file is applied: whatever is not a
// constraint command is refused at its line, nothing of it runs, and what
// came before it stays applied.
TEST_F(SourceCommandTest, ConstraintFilesRunNothingButConstraints) {
    fs::create_directories(work_dir_ + "/odd dir[1]");
    const std::string pwned = work_dir_ + "/PWNED";
    const std::string escapes[] = {
        "exec touch " + pwned,
        "open " + pwned + " w",
        "file mkdir " + pwned,
        "set_attribute -port .work.top.rtl.a NOTE [exec touch " + pwned + "]",
        "source " + WriteFile("evil.tcl", "exec touch " + pwned + "\n"),
        "cd /",
        "load /lib/x86_64-linux-gnu/libc.so.6",
        "interp create other",
        "after 100000000",
        "socket localhost 1",
    };
    int round = 0;
    for (const std::string& escape : escapes) {
        const std::string text = "# made by hand\nset_attribute -port .work.top.rtl.a NOTE " +
                                 std::to_string(++round) + "\n" + escape + "\nset input2register 9\n";
        const std::string plain = WriteFile("c" + std::to_string(round) + ".ctr", text);
        const std::string named = WriteFile("odd dir[1]/c" + std::to_string(round) + ".txt", text);
        const std::pair<std::string, std::string> roads[] = {
            {"source " + plain, plain},
            {"source -format CTR -work lib1 {" + named + "}", named},
            {"read -format CTR " + plain, plain},
            {"read -format CTR [list {" + named + "}]", named},
        };
        for (const auto& [command, file] : roads) {
            SCOPED_TRACE(command + " with " + escape);
            ASSERT_EQ(Eval("set input2register 5"), TCL_OK) << Result();
            EXPECT_EQ(Eval(command), TCL_ERROR);
            EXPECT_EQ(Result().rfind("Error: " + file + " line 3: ", 0), 0u) << Result();
            EXPECT_FALSE(fs::exists(pwned));
            EXPECT_EQ(fs::current_path().string(), work_dir_);
            EXPECT_EQ(TclVar("input2register"), "5") << "nothing after the refused line runs";
            EXPECT_NE(SavedConstraints().find("NOTE " + std::to_string(round)), std::string::npos);
        }
    }
    ASSERT_EQ(Eval("set x 1; source " + WriteFile("unknown.ctr", "set_attribute -port .work.top.rtl.a A 1\n\n"
                                                                 "frobnicate 1 2\n")),
              TCL_ERROR);
    EXPECT_EQ(Result(), "Error: " + work_dir_ +
                            "/unknown.ctr line 3: frobnicate is not a constraint command: a constraint file "
                            "may use set_attribute, remove_attribute, set_false_path, set_multicycle_path, "
                            "clear_paths, set_clock_frequency and plain Tcl");
}

// What people write by hand: comments, variables, loops, procedures,
// arithmetic; the global delays reach the engine with its checks.
TEST_F(SourceCommandTest, HandWrittenConstraintFileLoads) {
    const std::string file = WriteFile("hand.ctr", R"(# ports of the top
set top .work.top.rtl
set period 10.0
proc port {name} { return "$::top.$name" }
foreach p {a b c} {
    set_attribute -port [port $p] ARRIVAL_TIME [expr {$period / 4}]
}
if {$period > 5} { set_clock_frequency -design $top [expr {1000 / $period}] -custom_delays 1 }
set_false_path -design $top -from [list [port a]] -to [list [port c]]
set input2register 7
unset input2register
set input2register 12.5
return
set_attribute -port [port z] NEVER 1
)");
    ASSERT_EQ(Eval("source -format CTR " + file), TCL_OK) << Result();
    EXPECT_EQ(TclVar("input2register"), "12.5") << "a delay set after an unset still reaches the engine";
    EXPECT_EQ(TclVar("top"), "<missing>") << "the file's own variables stay in it";
    const std::string saved = SavedConstraints();
    for (const char* line :
         {"set_attribute -port .work.top.rtl.a ARRIVAL_TIME 2.5\n",
          "set_attribute -port .work.top.rtl.c ARRIVAL_TIME 2.5\n",
          "set_clock_frequency -design .work.top.rtl 100 -custom_delays 1\n",
          "set_false_path -design .work.top.rtl -from .work.top.rtl.a -to .work.top.rtl.c\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << saved;
    EXPECT_EQ(saved.find("NEVER"), std::string::npos) << saved;

    const std::string bad = WriteFile("bad.ctr", "set input2register 1\nset input2register many\n");
    EXPECT_EQ(Eval("source " + bad), TCL_ERROR);
    EXPECT_EQ(Result().rfind("Error: " + bad + " line 2: ", 0), 0u) << Result();
    EXPECT_EQ(TclVar("input2register"), "1") << "the engine's check refuses the value";
}

TEST_F(SourceCommandTest, OtherFormatsAndMissingValuesAreRefused) {
    const std::string plain = WriteScript("top.ctr");
    struct Case {
        std::string command;
        std::string message;
    };
    const Case cases[] = {
        {"source -format VHDL " + plain,
         "Error: source: -format VHDL: only constraint files (CTR) are sourced"},
        {"source -work " + plain, "Error: source: -work needs a value before the file name"},
        {"source -format " + plain, "Error: source: -format needs a value before the file name"},
        {"source " + work_dir_ + "/missing.ctr", "Error: File not found: " + work_dir_ + "/missing.ctr"},
        {"source " + work_dir_ + "/missing.tcl", "couldn't read file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(Eval("unset -nocomplain sourced"), TCL_OK);
        EXPECT_EQ(Eval(c.command), TCL_ERROR);
        EXPECT_NE(Result().find(c.message), std::string::npos) << Result();
        EXPECT_EQ(TclVar("sourced"), "<missing>");
    }
}

} // namespace engine_test
