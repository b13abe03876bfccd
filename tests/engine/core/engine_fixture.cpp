/*
 * Gives each test a fresh interpreter and scratch directory, and undoes both afterwards. Callbacks
 * and global variables live outside the interpreter, so they are reset on both sides of a test and
 * nothing leaks into the next one.
 */
#include "engine_fixture.h"

#include "common/test_environment.h"

#include <filesystem>

namespace engine_test {

void DetachCallbacks() {
    vorta_reset_IO_handler();
    vorta_reset_YAP_IO_handler();
    vorta_util_register_update_handler(nullptr);
    vorta_register_exec_page_cmd(nullptr);
    vorta_register_interpreter(nullptr);
    vorta_register_schematic_viewer(nullptr, nullptr, nullptr, nullptr);
    vorta_register_get_selection(nullptr);
    vorta_register_select_cmd(nullptr, nullptr);
    vorta_register_edit_cmd(nullptr);
}

void EngineFixture::SetUp() {
    old_dir_ = std::filesystem::current_path().string();
    work_dir_ = halvaro_test::MakeScratchDir("engine-core");
    std::filesystem::current_path(work_dir_);
    // The engine is told about every directory change right after it happens, here and in
    // TearDown.
    notify_cwd_change_int(__FILE__, __LINE__);
    DetachCallbacks();
    Global_Var_Reset();
    interp_ = Tcl_CreateInterp();
    ASSERT_EQ(Tcl_AppInit(interp_), TCL_OK) << Result();
}

void EngineFixture::TearDown() {
    // Cleanup is handed the interpreter, so it has to run before the interpreter is deleted.
    Cleanup(nullptr, interp_, 0, nullptr);
    Tcl_DeleteInterp(interp_);
    DetachCallbacks();
    Global_Var_Reset();
    std::filesystem::current_path(old_dir_);
    notify_cwd_change_int(__FILE__, __LINE__);
}

int EngineFixture::Eval(const std::string& script) {
    return qsmrRecordAndEval(interp_, script.c_str());
}

std::string EngineFixture::TclVar(const char* name) const {
    const char* value = Tcl_GetVar(interp_, name, TCL_GLOBAL_ONLY);
    // The marker separates a variable that does not exist from one that is empty.
    return value ? value : "<missing>";
}

} // namespace engine_test
