// What goes wrong with the tools: HDL errors, missing programs, the user's
// interrupt. The database must stay as it was in every case.

#include "db_fixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine_test {

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

// Makes commands fail while a good design is loaded, then checks both the error text and that the
// design is untouched. SetUp reads the design, keeps raw handles to its view and one instance, and
// clears notifications and transcript so that only the failing command can add to them. The tests
// provoke failures through broken sources, environment variables, scripts standing in for the
// tools, odd paths and an interrupt sent from the update callback. Each ends its failures with
// ExpectDesignKept, which compares against the saved handles.
class ToolFailureTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        ASSERT_EQ(Eval("read -design top {" + FixturePath("top.v") + "}"), TCL_OK) << Result();
        top_ = View("work", "top", "rtl");
        add_ = hier_view_find_inst_by_name(top_, "u_add");
        ASSERT_NE(add_, nullptr);
        ClearNotifications();
        ClearTranscript();
    }
    // The design read in SetUp is still there and unchanged.
    void ExpectDesignKept() {
        EXPECT_EQ(View("work", "top", "rtl"), top_);
        EXPECT_STREQ(hier_inst_get_name(add_), "u_add");
        // The count belongs to the top.v fixture; an instance added or removed there changes it
        // here and in the interrupt test.
        EXPECT_EQ(hier_view_num_of_insts(top_), 8);
        EXPECT_EQ(app_get_present_design(0), top_);
        // Holds only while no command since SetUp has sent a notice, so call this before a test
        // runs a command that is meant to succeed.
        EXPECT_TRUE(Notifications().empty());
    }
    void* top_ = nullptr;
    void* add_ = nullptr;
};

TEST_F(ToolFailureTest, HdlSyntaxErrorsNameFileAndLine) {
    struct Case {
        std::string command;
        std::string message;
    };
    const Case cases[] = {
        {"read {" + FixturePath("broken.v") + "}",
         "\"" + FixturePath("broken.v") + "\", line 2: Error: syntax error"},
        {"read -format VHDL {" + FixturePath("broken.vhd") + "}",
         "\"" + FixturePath("broken.vhd") + "\", line 6: Error: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Without this, a message left by the case before could satisfy the transcript check of
        // this one.
        ClearTranscript();
        EXPECT_EQ(Eval(c.command), TCL_ERROR);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the text begins with "Error: ". The file and line are looked for in the transcript
        // instead.
        EXPECT_EQ(Result().rfind("Error: ", 0), 0u) << Result();
        EXPECT_TRUE(TranscriptHas(c.message));
        ExpectDesignKept();
    }
    EXPECT_EQ(Eval("elaborate no_such_module"), TCL_ERROR);
    EXPECT_NE(Result().find("no_such_module"), std::string::npos) << Result();
    EXPECT_EQ(Eval("read {" + FixturePath("missing.v") + "}"), TCL_ERROR);
    EXPECT_NE(Result().find("File not found"), std::string::npos);
    EXPECT_EQ(Eval("read -format EDIF {" + FixturePath("top.v") + "}"), TCL_ERROR);
    ExpectDesignKept();
}

TEST_F(ToolFailureTest, MissingToolsGiveAClearError) {
    struct Case {
        const char* variable;
        const char* value;
        std::string command;
        const char* message;
    };
    // The first two cases name a program that does not exist through the tool's own variable; the
    // last two change PATH instead. Both ways must lead to the same message.
    const Case cases[] = {
        {"HALVARO_YOSYS", "/nonexistent/yosys", "read {" + FixturePath("top.v") + "}", "yosys not found"},
        {"HALVARO_GHDL", "/nonexistent/ghdl", "read -format VHDL {" + FixturePath("counter.vhd") + "}",
         "ghdl not found"},
        {"PATH", "", "read {" + FixturePath("top.v") + "}", "yosys not found"},
        {"PATH", "/nonexistent", "read -format VHDL {" + FixturePath("counter.vhd") + "}", "ghdl not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
        // The setting lives for one pass of the loop, so the cases do not add up.
        ScopedEnv env(c.variable, c.value);
        EXPECT_EQ(Eval(c.command), TCL_ERROR);
        EXPECT_NE(Result().find(c.message), std::string::npos) << Result();
        EXPECT_TRUE(TranscriptHas(c.message));
        ExpectDesignKept();
    }
}

// A tool that dies of a signal (the kernel's out-of-memory killer, a crash)
// is named with the signal, not with an exit status it never had.
TEST_F(ToolFailureTest, ToolKilledByASignalIsNamedWithIt) {
    struct Case {
        const char* variable;
        std::string command;
        const char* signal;
        const char* message;
    };
    const Case cases[] = {
        {"HALVARO_YOSYS", "read {" + FixturePath("top.v") + "}", "KILL",
         "Error: yosys was killed by signal 9 (SIGKILL)"},
        {"HALVARO_GHDL", "read -format VHDL {" + FixturePath("counter.vhd") + "}", "SEGV",
         "Error: ghdl was killed by signal 11 (SIGSEGV)"},
        {"HALVARO_YOSYS", "read {" + FixturePath("top.v") + "}", "TERM",
         "Error: yosys was killed by signal 15 (SIGTERM)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string tool = work_dir_ + "/dies-" + c.signal;
        // In the script, $$ is the shell's own process id, so the shell signals itself: for "KILL"
        // the line reads "kill -KILL $$". The stream is a temporary and closes at the end of the
        // statement, which leaves the script complete before it is run.
        std::ofstream(tool) << "#!/bin/sh\nkill -" << c.signal << " $$\n";
        // A file made by a stream has no execute permission, and without it the script could not
        // be started at all.
        std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
        ScopedEnv env(c.variable, tool.c_str());
        EXPECT_EQ(Eval(c.command), TCL_ERROR);
        // The whole result is compared, so an exit status added after the signal would fail here.
        EXPECT_EQ(Result(), c.message);
        ExpectDesignKept();
    }
}

// Names no tool can take are refused before any tool runs, with the
// character named; the design read before stays.
TEST_F(ToolFailureTest, PathsToolsCannotTakeAreRefusedUpFront) {
    struct Case {
        std::string folder, file, format, message;
    };
    const Case cases[] = {
        {"plain", "a\nb.v", "Verilog",
         "holds a line break, which Yosys cannot take: rename the file or its folder"},
        {"plain", "a\rb.v", "Verilog", "holds a carriage return, which Yosys cannot take"},
        {"tab\tfolder", "top.v", "Verilog", "holds a control character, which Yosys cannot take"},
        {"q\"uote", "counter.vhd", "VHDL",
         "holds a double quote (\"), which GHDL cannot take: rename the file"},
        {"new\nline", "counter.vhd", "VHDL", "holds a line break, which GHDL cannot take"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string folder = work_dir_ + "/" + c.folder;
        // Two cases share the folder "plain"; creating it a second time is no error.
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + c.file;
        // The copy has the content of a fixture in the right language, so the path is the only
        // thing left to refuse.
        std::filesystem::copy_file(FixturePath(c.format == "VHDL" ? "counter.vhd" : "top.v"), path,
                                   std::filesystem::copy_options::overwrite_existing);
        // As the read script names a file of the input list: one list element.
        Tcl_SetVar(interp_, "path", path.c_str(), TCL_GLOBAL_ONLY);
        // The path travels in a Tcl variable and is quoted by "list", because a quote or line
        // break pasted into the command text would be parsed as Tcl syntax.
        EXPECT_EQ(Eval("read -format " + c.format + " [list $path]"), TCL_ERROR);
        EXPECT_EQ(Result().rfind("Error: read: the path \"", 0), 0u) << Result();
        EXPECT_NE(Result().find(c.message), std::string::npos) << Result();
        // For the file "a\nb.v", a message that repeated the path as it is would break in two.
        EXPECT_EQ(Result().find('\n'), std::string::npos) << "the message keeps to one line";
        ExpectDesignKept();
    }
}

TEST_F(ToolFailureTest, InterruptEndsALongRunAndKeepsTheDesign) {
    // A design Yosys needs many seconds for.
    const std::string big = work_dir_ + "/big.v";
    {
        // The inner block closes the stream, so the file is fully written before the read starts.
        std::ofstream out(big);
        out << "module big(input [31:0] x, output [31:0] y);\n";
        // Each wire depends on the one before it: w0 is x, w1 is (w0 * 3) ^ x, and so on up to
        // w19999, which drives y. The output needs the whole chain, so none of it can be dropped
        // as unused.
        const int n = 20000;
        for (int i = 0; i < n; ++i)
            out << "  wire [31:0] w" << i << ";\n";
        out << "  assign w0 = x;\n";
        for (int i = 1; i < n; ++i)
            out << "  assign w" << i << " = (w" << i - 1 << " * 3) ^ x;\n";
        out << "  assign y = w" << n - 1 << ";\nendmodule\n";
    }
    const auto start = Clock::now();
    Clock::time_point interrupted;
    Clock::time_point last;
    Clock::duration widestGap{};
    bool sent = false;
    bool readable = true;
    bool nestedTried = false;
    bool nestedRefused = false;
    // The callback runs inside the Eval below, while the tool is at work. It tries a nested
    // command after 200 ms and interrupts after 400 ms, in that order because the nested attempt
    // needs a run still going.
    OnUpdate([&] {
        const auto now = Clock::now();
        // A default time point means no update has come yet; the first call has nothing to measure
        // a gap from.
        if (last != Clock::time_point())
            widestGap = std::max(widestGap, now - last);
        last = now;
        // The old design stays readable while the tool works.
        readable = readable && hier_view_num_of_insts(top_) == 8;
        if (!sent && now - start > std::chrono::milliseconds(200) && !nestedTried) {
            // Design commands do not nest while the tool runs.
            nestedTried = true;
            // The refused command leaves its own error in the interpreter, yet the outer read must
            // still end with the interrupt's message.
            nestedRefused = Tcl_GlobalEval(interp_, "clean_all") == TCL_ERROR;
        }
        if (!sent && now - start > std::chrono::milliseconds(400)) {
            sent = true;
            // Taken before the interrupt is sent, so the reported time includes its delivery.
            interrupted = now;
            Tcl_GlobalEval(interp_, "_gui_interrupt_opt");
        }
    });
    EXPECT_EQ(Eval("read -design big {" + big + "}"), TCL_ERROR);
    const auto took = Clock::now() - interrupted;
    // If the run ended within 400 ms, no interrupt was sent and the time computed above means
    // nothing; stop before printing it.
    ASSERT_TRUE(sent);
    EXPECT_EQ(Result(), "Error: Interrupted by user");
    EXPECT_TRUE(TranscriptHas("Error: Interrupted by user"));
    EXPECT_TRUE(readable);
    EXPECT_TRUE(nestedRefused);
    // Times are reported, not asserted: the run ending with the interrupt's
    // result is the behaviour; how fast is for the reader of this line.
    std::printf(
        "interrupt ended the run after %lld ms; widest update gap %lld ms\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()),
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(widestGap).count()));
    // The callback refers to local variables of this test and must not be called once they are
    // gone.
    OnUpdate(nullptr);
    ExpectDesignKept();
    // The next command runs normally.
    ASSERT_EQ(Eval("read -design top {" + FixturePath("top.v") + "}"), TCL_OK) << Result();
}

} // namespace engine_test
