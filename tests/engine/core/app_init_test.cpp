/*
 * Tests how an interpreter is set up: the script library found through the install root, the
 * commands and globals that exist after initialization, and the guard around commands that throw.
 * The library tests build a scratch install root, write scripts into its data/engine folder and
 * then call SetupSemiAuto, which finds the folder through the QUASMIR variable. The guard tests
 * use two commands registered by a static installer, so they are present in interpreters created
 * later.
 */
#include "common/test_environment.h"
#include "engine/core/command_installer.h"
#include "engine/core/install_root.h"
#include "engine_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>

namespace engine_test {
namespace {

namespace fs = std::filesystem;

// Points QUASMIR at an empty scratch root for one test. The variable belongs to the whole process,
// so its earlier state is put back afterwards.
class ScriptLibrary : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        const char* old = std::getenv("QUASMIR");
        had_root_ = old != nullptr;
        // The text is copied because setenv may invalidate the pointer from getenv. The separate
        // flag tells a variable that was unset from one that was empty.
        old_root_ = old ? old : "";
        root_ = halvaro_test::MakeScratchDir("install-root");
        fs::create_directories(root_ + "/data/engine");
        setenv("QUASMIR", root_.c_str(), 1);
    }
    void TearDown() override {
        if (had_root_)
            setenv("QUASMIR", old_root_.c_str(), 1);
        else
            unsetenv("QUASMIR");
        EngineFixture::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the script is on disk before
        // anything sources it.
        std::ofstream(root_ + "/data/engine/" + name) << text;
    }

    std::string root_;
    std::string old_root_;
    bool had_root_ = false;
};

TEST_F(ScriptLibrary, ScriptsAreSourcedInNameOrderAtGlobalLevel) {
    // The files are written out of order, so the result a b c can only come from sorting by name.
    // b.tcl appends to ::order while a.tcl sets plain order, which meets only if scripts run at
    // global level. The open bracket in notes.txt would fail if it were sourced.
    Write("b.tcl", "lappend ::order b\n");
    Write("a.tcl", "set order a\nproc from_a {} { return fine }\n");
    Write("c.tcl", "lappend order c\n");
    Write("notes.txt", "this is not a script [\n");
    ASSERT_EQ(SetupSemiAuto(interp_), TCL_OK) << Result();
    EXPECT_EQ(TclVar("order"), "a b c");
    ASSERT_EQ(Eval("from_a"), TCL_OK);
    EXPECT_EQ(Result(), "fine");
}

TEST_F(ScriptLibrary, AFailingScriptIsReportedAndTheOthersStillLoad) {
    Write("a.tcl", "set loaded_a 1\n");
    Write("b_broken.tcl", "error \"bad thing happened\"\n");
    Write("c.tcl", "set loaded_c 1\n");
    // One bad script makes the whole call fail, yet c.tcl after it is still sourced. The result
    // carries both the script name and its message.
    EXPECT_EQ(SetupSemiAuto(interp_), TCL_ERROR);
    EXPECT_NE(Result().find("b_broken.tcl"), std::string::npos) << Result();
    EXPECT_NE(Result().find("bad thing happened"), std::string::npos) << Result();
    EXPECT_EQ(TclVar("loaded_a"), "1");
    EXPECT_EQ(TclVar("loaded_c"), "1");
}

TEST_F(ScriptLibrary, MissingScriptFolderIsAFailureWithTheReason) {
    fs::remove_all(root_ + "/data");
    EXPECT_EQ(SetupSemiAuto(interp_), TCL_ERROR);
    EXPECT_NE(Result().find("data/engine"), std::string::npos) << Result();
}

TEST_F(ScriptLibrary, InstallRootComesFromQuasmirWithSlashes) {
    // Backslashes become slashes and the trailing one is dropped. An empty variable counts as
    // none, and the built-in root is used.
    setenv("QUASMIR", "C:\\halvaro\\root\\", 1);
    EXPECT_EQ(zorovure::InstallRoot(), "C:/halvaro/root");
    setenv("QUASMIR", "", 1);
    EXPECT_EQ(zorovure::InstallRoot(), HALVARO_INSTALL_ROOT);
}

TEST_F(EngineFixture, ShippedScriptLibraryLoads) {
    unsetenv("QUASMIR");
    ASSERT_EQ(SetupSemiAuto(interp_), TCL_OK) << Result();
    Tcl_CmdInfo info;
    EXPECT_TRUE(Tcl_GetCommandInfo(interp_, "qsmr_socket_init", &info));
}

TEST(AppInit, EngineCommandsAndGlobalsExistAfterAppInit) {
    Tcl_Interp* interp = Tcl_CreateInterp();
    ASSERT_EQ(Tcl_AppInit(interp), TCL_OK);
    Tcl_CmdInfo info;
    for (const char* command : {"_gui_interrupt_opt", "gui_eval", "run_flow_page", "schematic_command",
                                "schematic_max_zoom", "gui_clear_selection", "gui_edit_files"})
        EXPECT_TRUE(Tcl_GetCommandInfo(interp, command, &info)) << command;
    EXPECT_STREQ(Tcl_GetVar(interp, "auto_dissolve_limit", TCL_GLOBAL_ONLY), "50");
    EXPECT_EQ(Tcl_AppInit(nullptr), TCL_ERROR);
    // Cleanup takes the interpreter while it still exists, so it has to come before
    // Tcl_DeleteInterp.
    EXPECT_EQ(Cleanup(nullptr, interp, 0, nullptr), TCL_OK);
    Tcl_DeleteInterp(interp);
}

// A command whose code throws, as an engine module might by mistake: the
// installer's commands are guarded, so Tcl and the front end never see the
// exception. Registered before any interpreter of this program is made.
int ThrowingCommand(ClientData data, Tcl_Interp*, int, Tcl_Obj* const[]) {
    // The client data only chooses the exception: null throws runtime_error, anything else
    // bad_alloc.
    if (data)
        throw std::bad_alloc();
    throw std::runtime_error("the scratch folder went away");
}

void InstallThrowingCommands(Tcl_Interp* interp) {
    Tcl_CreateObjCommand(interp, "test_throwing_command", ThrowingCommand, nullptr, nullptr);
    // The interpreter is passed merely as a pointer that is not null.
    Tcl_CreateObjCommand(interp, "test_out_of_memory", ThrowingCommand, interp, nullptr);
}

ZOROVURE_COMMAND_INSTALLER(InstallThrowingCommands);

TEST_F(EngineFixture, AnExceptionInACommandIsATclErrorNamingIt) {
    EXPECT_EQ(Eval("test_throwing_command a b"), TCL_ERROR);
    EXPECT_EQ(Result(), "Error: test_throwing_command: the scratch folder went away");
    // The exception arrives as an ordinary Tcl error, so a script can catch it. For bad_alloc the
    // guard gives its own text, out of memory.
    EXPECT_EQ(Eval("catch { test_out_of_memory } message; set message"), TCL_OK);
    EXPECT_EQ(Result(), "Error: test_out_of_memory: out of memory");
    EXPECT_EQ(Eval("set after 1"), TCL_OK) << "the interpreter goes on";
}

TEST_F(EngineFixture, IdReturnNamesTheCommand) {
    EXPECT_EQ(set_global_id_return("notify_gui"), TCL_OK);
    EXPECT_EQ(Result().rfind("notify_gui ", 0), 0u) << Result();
}

} // namespace
} // namespace engine_test
