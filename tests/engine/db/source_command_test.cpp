// `source` as the read script sends it for constraint files: the format and
// library of the file's entry in the input list before the file, Tcl's own
// options kept. Constraint files come with projects from anywhere: they are
// evaluated safely, never run as scripts.

#include "db_fixture.h"

#include <filesystem>
#include <fstream>
#include <sys/resource.h>

namespace engine_test {

namespace fs = std::filesystem;

// Helpers that write files into the work directory and read back what the engine's constraint
// store holds.
class SourceCommandTest : public DbFixture {
protected:
    std::string WriteFile(const std::string& name, const std::string& text) {
        const std::string path = work_dir_ + "/" + name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned. A directory within name must exist already.
        std::ofstream(path) << text;
        return path;
    }
    // A script that records where it ran.
    std::string WriteScript(const std::string& name) {
        // Leaves two traces, the path Tcl was given and the call level, which the tests read back
        // as variables.
        return WriteFile(name, "set sourced [info script]\nset here [info level]\n");
    }
    // What the constraint store holds, as save_constraints writes it.
    std::string SavedConstraints() {
        const std::string path = work_dir_ + "/saved.ctr";
        // EXPECT and not ASSERT, because a fatal assertion can be used only in functions that
        // return void.
        EXPECT_EQ(Eval("save_constraints " + path), TCL_OK) << Result();
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(SourceCommandTest, ScriptsThatAreNoConstraintFilesGoToTcl) {
    const std::string plain = WriteScript("top.tcl");
    // A space and brackets in the path would split the word or start a command substitution in
    // Tcl, so this directory shows whether the name is passed on properly quoted.
    fs::create_directories(work_dir_ + "/odd dir[1]");
    const std::string odd = WriteScript("odd dir[1]/top.tcl");
    struct Case {
        std::string command;
        std::string file;
    };
    // The engine's own -work is taken out, while -encoding is one of Tcl's options and has to go
    // on to Tcl with the file.
    const Case cases[] = {
        {"source " + plain, plain},
        {"source -work lib1 " + plain, plain},
        {"source -work lib1 -encoding utf-8 " + plain, plain},
        {"source -work lib1 {" + odd + "}", odd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Clears the traces of the case before, which could otherwise pass for those of this one.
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
    // Among these are a forbidden command nested within an allowed one, a script sourced from the
    // file, and an allowed command renamed to another name.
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
        "rename set_attribute touch; touch " + pwned,
    };
    int round = 0;
    for (const std::string& escape : escapes) {
        const std::string text = "# made by hand\nset_attribute -port .work.top.rtl.a NOTE " +
                                 std::to_string(++round) + "\n" + escape + "\nset input2register 9\n";
        const std::string plain = WriteFile("c" + std::to_string(round) + ".ctr", text);
        const std::string named = WriteFile("odd dir[1]/c" + std::to_string(round) + ".txt", text);
        // The plain name is recognised by its ending .ctr; the other one ends in .txt and lies in
        // the odd directory, so it depends on -format CTR.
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
            // rfind at position 0 checks that the message starts with the file and the line; what
            // follows differs from one escape to the next.
            EXPECT_EQ(Result().rfind("Error: " + file + " line 3: ", 0), 0u) << Result();
            EXPECT_FALSE(fs::exists(pwned));
            // Shows that the cd in the list did not move the process out of the work directory.
            EXPECT_EQ(fs::current_path().string(), work_dir_);
            EXPECT_EQ(TclVar("input2register"), "5") << "nothing after the refused line runs";
            // The number differs for each escape, so a note left by an earlier one cannot pass for
            // this one.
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
    // Traced: 10.0 / 4 gives 2.5 for ARRIVAL_TIME, and as 10.0 is greater than 5 the frequency is
    // set to 1000 / 10.0, saved as 100. The return ends the file without an error, so the line
    // with NEVER does not run.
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
    // The file sets top at its outermost level, yet the caller's interpreter has no such variable
    // afterwards, while input2register does come through.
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

// The commands that make a large value in one step work as ever within their
// bound.
TEST_F(SourceCommandTest, ValueMakingCommandsWorkWithinTheirBounds) {
    // Traced: element 2 of the split is c, giving .work.top.rtl.c; 1000 times "ab" is 2000
    // characters; the map turns x into a; 1000 times the pair p q is 2000 elements; and each digit
    // of n1n2 becomes "_", giving n_n_.
    const std::string file = WriteFile("made.ctr", R"(set top [format %s.%s .work.top rtl]
set ports [split "a,b,c" ,]
set_attribute -port [join [list $top [lindex $ports 2]] .] WIDTH [string length [string repeat ab 1000]]
set_attribute -port $top.[string map {x a} x] SLOTS [llength [lrepeat 1000 p q]]
set_attribute -port $top.b NAME [regsub -all {[0-9]} n1n2 _]
)");
    ASSERT_EQ(Eval("source " + file), TCL_OK) << Result();
    const std::string saved = SavedConstraints();
    for (const char* line : {"set_attribute -port .work.top.rtl.c WIDTH 2000\n",
                             "set_attribute -port .work.top.rtl.a SLOTS 2000\n",
                             "set_attribute -port .work.top.rtl.b NAME n_n_\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << saved;
}

// A hostile file cannot make a huge value, in one command or by doubling
// one: it is stopped at its line before the memory is taken, and a catch in
// it does not go on. What ran before stays applied.
TEST_F(SourceCommandTest, ConstraintFilesCannotMakeHugeValues) {
    struct Case {
        std::string text;
        std::string reason;
    };
    // Several rows first make a string or list that is still allowed, such as 4000000 bytes for
    // split; the reason then names the outer command, which is the one refused. The doubling loops
    // are stopped when an argument has grown too large, hence "was given".
    const Case cases[] = {
        {"string repeat x 1000000000", "string repeat would make 1000000000 bytes"},
        {"lrepeat 1000000000 x", "lrepeat would make"},
        {"format %1000000000s x", "format would make"},
        {"format %*s 1000000000 x", "format would make"},
        {"string map {x yyyyyyyyyy} [string repeat x 1000000]", "string map would make"},
        {"regsub -all {} [string repeat x 100000] [string repeat & 100]", "regsub would make"},
        {"join [lrepeat 100000 a] [string repeat , 100]", "join would make"},
        {"split [string repeat x 4000000] {}", "split would make"},
        {"set x a; while 1 {append x $x}", "append was given"},
        {"set x a; while 1 {set x $x$x}", "set was given"},
        {"catch {string repeat x 1000000000}\nset_attribute -port .work.top.rtl.a NEVER 1",
         "string repeat would make"},
        {"binary format x1000000000", "binary is not a constraint command"},
        {"zlib inflate abc", "zlib is not a constraint command"},
    };
    // Taken before the files run, as ru_maxrss is the peak of the process and does not fall again:
    // even memory held for a moment would show in the difference.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(Eval("set input2register 1"), TCL_OK) << Result();
        ++round;
        const std::string file =
            WriteFile("huge" + std::to_string(round) + ".ctr",
                      "set_attribute -port .work.top.rtl.a NOTE " + std::to_string(round) +
                          "\nset input2register 5\n" + c.text + "\nset input2register 9\n");
        EXPECT_EQ(Eval("source " + file), TCL_ERROR);
        EXPECT_EQ(Result().rfind("Error: " + file + " line 3: " + c.reason, 0), 0u) << Result();
        EXPECT_EQ(TclVar("input2register"), "5");
        const std::string saved = SavedConstraints();
        EXPECT_NE(saved.find("NOTE " + std::to_string(round)), std::string::npos) << saved;
        // The row with catch would set NEVER on its second line if the refusal could be caught, so
        // its absence shows that the whole file was ended.
        EXPECT_EQ(saved.find("NEVER"), std::string::npos) << saved;
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // Linux gives ru_maxrss in KiB, so 256 << 10 is 262144 KiB, which is 256 MiB for all rows
    // together.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 256L << 10) << "KiB taken by the refused files";
}

// A loop that never ends, and one that gathers memory, end with their bound
// named. Slow by design: a file is given five seconds of its own time.
TEST_F(SourceCommandTest, EndlessLoopsEndAtTheirBoundSlowly) {
    const std::string endless =
        WriteFile("endless.ctr", "set input2register 5\nproc spin {} {\n    while 1 {}\n}\nspin\n");
    EXPECT_EQ(Eval("source " + endless), TCL_ERROR);
    EXPECT_EQ(Result(),
              "Error: " + endless +
                  " line 5: the constraint file ran longer than 5 seconds (a loop that never ends?)");
    EXPECT_EQ(TclVar("input2register"), "5");

    // Each turn keeps 4000000 bytes more, so 512 MiB, or 536870912 bytes, is passed after about
    // 134 turns.
    const std::string gathering =
        WriteFile("gathering.ctr", "# grows\nwhile 1 {\n    lappend kept [string repeat y 4000000]\n}\n");
    EXPECT_EQ(Eval("source " + gathering), TCL_ERROR);
    const std::string result = Result();
    EXPECT_EQ(result.rfind("Error: " + gathering + " line 2: the constraint file ", 0), 0u) << result;
    // Which bound is met first depends on the speed of the machine, so either reason is accepted.
    EXPECT_TRUE(result.find("took more than 512 MiB of memory") != std::string::npos ||
                result.find("ran longer than 5 seconds") != std::string::npos)
        << result;
    // Stopping a file must not leave the caller's interpreter stopped as well.
    EXPECT_EQ(Eval("expr {6 * 7}"), TCL_OK) << "the engine goes on working";
}

TEST_F(SourceCommandTest, OtherFormatsAndMissingValuesAreRefused) {
    // The file holds the script that leaves traces, so if it ran in spite of the refusal, sourced
    // would be set.
    const std::string plain = WriteScript("top.ctr");
    struct Case {
        std::string command;
        std::string message;
    };
    // In the rows without a value, the word after the option is the last one and is kept as the
    // file name, not taken as the value. For a missing file the ending decides who reports it: the
    // engine for .ctr, Tcl with its own message for .tcl.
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
