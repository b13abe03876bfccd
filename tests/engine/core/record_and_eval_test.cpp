/*
 * Tests running Tcl text through the engine, which evaluates it at global level, leaves the Tcl
 * code and result to the caller and appends the text to quasmir.his in the working directory.
 * NestedEval starts such an evaluation from inside a running command, which is how the tests look
 * at scope and at the interrupt flag.
 */
#include "engine/core/update_pump.h"
#include "engine_fixture.h"

#include <fstream>
#include <sstream>

namespace engine_test {
namespace {

class RecordAndEval : public EngineFixture {
protected:
    std::string History() {
        std::ifstream in(work_dir_ + "/quasmir.his");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// Replaces the result of the nested script with the interrupt flag as it stands afterwards, so a
// test can see whether the nested evaluation cleared it.
int NestedEval(ClientData, Tcl_Interp* interp, int, Tcl_Obj* const[]) {
    int code = qsmrRecordAndEval(interp, "set nested 1");
    Tcl_SetObjResult(interp, Tcl_NewBooleanObj(zorovure::InterruptRequested()));
    return code;
}

TEST_F(RecordAndEval, ReturnsTheTclCodeAndLeavesTheResult) {
    EXPECT_EQ(Eval("expr {6 * 7}"), TCL_OK);
    EXPECT_EQ(Result(), "42");
    EXPECT_EQ(Eval("error {Error: broken}"), TCL_ERROR);
    EXPECT_EQ(Result(), "Error: broken");
    EXPECT_EQ(Eval("no_such_command"), TCL_ERROR);
    EXPECT_EQ(qsmrRecordAndEval(nullptr, "set a 1"), TCL_ERROR);
}

TEST_F(RecordAndEval, MultiLineTextIsEvaluatedOnceAtGlobalLevel) {
    EXPECT_EQ(Eval("set count 0\n\nincr count\nincr count\n"), TCL_OK);
    EXPECT_EQ(TclVar("count"), "2");
    // Called from inside a procedure, the text still runs at global level.
    Tcl_CreateObjCommand(interp_, "nested_eval", NestedEval, nullptr, nullptr);
    // `info exists` looks in the frame of p, so 0 means that the nested script did not create its
    // variable there; the global one holds 1.
    ASSERT_EQ(Eval("proc p {} { nested_eval; info exists nested }; p"), TCL_OK) << Result();
    EXPECT_EQ(Result(), "0");
    EXPECT_EQ(TclVar("nested"), "1");
}

TEST_F(RecordAndEval, EveryCommandIsRecordedInTheHistoryFile) {
    Eval("set a 1");
    Eval("set b 2\nset c 3\n");
    Eval("error failing");
    // Text without a final newline gets one, text that has one gets no second, and a failing
    // command is recorded too.
    EXPECT_EQ(History(), "set a 1\nset b 2\nset c 3\nerror failing\n");
}

TEST_F(RecordAndEval, HistoryFollowsTheWorkingDirectory) {
    Eval("set a 1");
    std::string sub = work_dir_ + "/sub";
    ASSERT_EQ(Eval("file mkdir {" + sub + "}; cd {" + sub + "}"), TCL_OK) << Result();
    notify_cwd_change_int(__FILE__, __LINE__);
    Eval("set b 2");
    std::ifstream in(sub + "/quasmir.his");
    std::stringstream text;
    text << in.rdbuf();
    // The text holding the `cd` is not in the new folder's file, which starts with the first
    // command after the change.
    EXPECT_EQ(text.str(), "set b 2\n");
}

TEST_F(RecordAndEval, InterruptIsKeptForTheRunningCommandAndClearedByTheNextOne) {
    Tcl_CreateObjCommand(interp_, "nested_eval", NestedEval, nullptr, nullptr);
    // The outer text is still running during the nested evaluation, so the interrupt has to
    // survive it and the result is 1. The next outer text clears the flag before it runs and
    // yields 0.
    ASSERT_EQ(Eval("_gui_interrupt_opt; nested_eval"), TCL_OK);
    EXPECT_EQ(Result(), "1");
    EXPECT_TRUE(zorovure::InterruptRequested());
    ASSERT_EQ(Eval("nested_eval"), TCL_OK);
    EXPECT_EQ(Result(), "0");
    ASSERT_EQ(Tcl_GlobalEval(interp_, "_gui_interrupt_opt"), TCL_OK);
    EXPECT_TRUE(zorovure::InterruptRequested());
    zorovure::ClearInterrupt();
    EXPECT_FALSE(zorovure::InterruptRequested());
}

} // namespace
} // namespace engine_test
