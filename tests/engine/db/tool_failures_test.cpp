// What goes wrong with the tools: HDL errors, missing programs, the user's
// interrupt. The database must stay as it was in every case.

#include "db_fixture.h"

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace engine_test {

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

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
        EXPECT_EQ(hier_view_num_of_insts(top_), 8);
        EXPECT_EQ(app_get_present_design(0), top_);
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
        ClearTranscript();
        EXPECT_EQ(Eval(c.command), TCL_ERROR);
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
    const Case cases[] = {
        {"HALVARO_YOSYS", "/nonexistent/yosys", "read {" + FixturePath("top.v") + "}", "yosys not found"},
        {"HALVARO_GHDL", "/nonexistent/ghdl", "read -format VHDL {" + FixturePath("counter.vhd") + "}",
         "ghdl not found"},
        {"PATH", "", "read {" + FixturePath("top.v") + "}", "yosys not found"},
        {"PATH", "/nonexistent", "read -format VHDL {" + FixturePath("counter.vhd") + "}", "ghdl not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
        ScopedEnv env(c.variable, c.value);
        EXPECT_EQ(Eval(c.command), TCL_ERROR);
        EXPECT_NE(Result().find(c.message), std::string::npos) << Result();
        EXPECT_TRUE(TranscriptHas(c.message));
        ExpectDesignKept();
    }
}

TEST_F(ToolFailureTest, InterruptEndsALongRunAndKeepsTheDesign) {
    // A design Yosys needs many seconds for.
    const std::string big = work_dir_ + "/big.v";
    {
        std::ofstream out(big);
        out << "module big(input [31:0] x, output [31:0] y);\n";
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
    OnUpdate([&] {
        const auto now = Clock::now();
        if (last != Clock::time_point())
            widestGap = std::max(widestGap, now - last);
        last = now;
        // The old design stays readable while the tool works.
        readable = readable && hier_view_num_of_insts(top_) == 8;
        if (!sent && now - start > std::chrono::milliseconds(200) && !nestedTried) {
            // Design commands do not nest while the tool runs.
            nestedTried = true;
            nestedRefused = Tcl_GlobalEval(interp_, "clean_all") == TCL_ERROR;
        }
        if (!sent && now - start > std::chrono::milliseconds(400)) {
            sent = true;
            interrupted = now;
            Tcl_GlobalEval(interp_, "_gui_interrupt_opt");
        }
    });
    EXPECT_EQ(Eval("read -design big {" + big + "}"), TCL_ERROR);
    const auto took = Clock::now() - interrupted;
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
    OnUpdate(nullptr);
    ExpectDesignKept();
    // The next command runs normally.
    ASSERT_EQ(Eval("read -design top {" + FixturePath("top.v") + "}"), TCL_OK) << Result();
}

} // namespace engine_test
