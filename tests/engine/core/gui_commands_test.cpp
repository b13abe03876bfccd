/*
 * Exercises the Tcl commands that forward to front-end callbacks. The fake callbacks append one
 * text per call to the shared `calls` list, so a test can compare both the words handed over and
 * the order of the calls. The commands have no callbacks until RegisterAll runs, which lets one
 * test see them fail for that reason first and for bad arguments afterwards. The update handler is
 * tested apart, through a counter.
 */
#include "engine/core/update_pump.h"
#include "engine_fixture.h"

#include <string>
#include <vector>

namespace engine_test {
namespace {

std::vector<std::string> calls;

int Interpreter(ClientData, Tcl_Interp*, int argc, const char** argv) {
    std::string line = "interp";
    for (int i = 0; i < argc; ++i)
        line += std::string(" ") + argv[i];
    calls.push_back(line);
    return TCL_OK;
}

// The three flags become adjacent digits in the order read, run, activate, so `-read -run` is
// recorded as 110. The page named "bad" returns 1, which the command has to turn into a Tcl error.
int ExecPage(const char* page, int read, int run, int activate) {
    calls.push_back(std::string("page ") + page + " " + std::to_string(read) + std::to_string(run) +
                    std::to_string(activate));
    return std::string(page) == "bad" ? 1 : 0;
}

// Returning the word count shows that a callback's return value becomes the Tcl result:
// `schematic_command zoom {1 2}` passes three words, its own name included, and yields "3".
int Words(const char* what, int argc, char** argv) {
    std::string line = what;
    for (int i = 0; i < argc; ++i)
        line += std::string(" ") + argv[i];
    calls.push_back(line);
    return argc;
}

int SchematicCommand(int argc, char** argv) {
    return Words("schematic", argc, argv);
}
int MaxZoom(int argc, char** argv) {
    return Words("zoom", argc, argv);
}
void Clear() {
    calls.push_back("clear");
}

// The line number comes first in the text; a command given no `-line` is expected to pass -1.
int EditFiles(array_t* names, int line) {
    std::string text = "edit " + std::to_string(line);
    for (int i = 0; i < names->num; ++i)
        text += std::string(" ") + static_cast<char*>(array_fetch_ptr(names, i));
    calls.push_back(text);
    return names->num;
}

int guiCommandUpdates = 0;
int CountUpdate() {
    // The comma operator counts the call and then returns 0, whatever the count is.
    return ++guiCommandUpdates, 0;
}

class GuiCommands : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The list is global and outlives the fixture object, so calls from an earlier test have
        // to be dropped here.
        calls.clear();
    }
    void RegisterAll() {
        vorta_register_interpreter(Interpreter);
        vorta_register_exec_page_cmd(ExecPage);
        vorta_register_schematic_viewer(nullptr, nullptr, SchematicCommand, MaxZoom);
        vorta_register_select_cmd(nullptr, Clear);
        vorta_register_edit_cmd(EditFiles);
    }
};

TEST_F(GuiCommands, CommandsHandTheirWordsToTheRegisteredCallbacks) {
    RegisterAll();
    EXPECT_EQ(Eval("gui_eval read {a b.v}"), TCL_OK) << Result();
    EXPECT_EQ(Eval("run_flow_page {Input - Pre-Optimize} -activate"), TCL_OK) << Result();
    EXPECT_EQ(Eval("run_flow_page Read -read -run"), TCL_OK) << Result();
    EXPECT_EQ(Eval("schematic_command zoom {1 2}"), TCL_OK) << Result();
    EXPECT_EQ(Result(), "3");
    EXPECT_EQ(Eval("schematic_max_zoom 4.5"), TCL_OK) << Result();
    EXPECT_EQ(Eval("gui_clear_selection"), TCL_OK) << Result();
    EXPECT_EQ(Eval("gui_edit_files -line 12 {a b.v} c.vhd"), TCL_OK) << Result();
    EXPECT_EQ(Result(), "2");
    EXPECT_EQ(Eval("gui_edit_files top.v"), TCL_OK) << Result();
    const std::vector<std::string> expected = {
        "interp gui_eval read a b.v",
        "page Input - Pre-Optimize 001",
        "page Read 110",
        "schematic schematic_command zoom 1 2",
        "zoom schematic_max_zoom 4.5",
        "clear",
        "edit 12 a b.v c.vhd",
        "edit -1 top.v",
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(GuiCommands, FailuresAndMissingCallbacksAreTclErrors) {
    // This loop has to run before RegisterAll, while the callbacks are still absent.
    for (const char* command : {"gui_eval x", "run_flow_page p", "schematic_command x", "schematic_max_zoom",
                                "gui_clear_selection", "gui_edit_files a.v"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(Eval(command), TCL_ERROR);
        // A search limited to position 0 can match only at the start, so this checks the prefix.
        EXPECT_EQ(Result().rfind("Error: ", 0), 0u) << Result();
    }
    RegisterAll();
    EXPECT_EQ(Eval("run_flow_page bad"), TCL_ERROR);
    EXPECT_EQ(Eval("run_flow_page p -frob"), TCL_ERROR);
    EXPECT_EQ(Eval("run_flow_page"), TCL_ERROR);
    EXPECT_EQ(Eval("schematic_max_zoom 1 2"), TCL_ERROR);
    EXPECT_EQ(Eval("gui_edit_files -line x a.v"), TCL_ERROR);
    EXPECT_EQ(Eval("gui_edit_files"), TCL_ERROR);
    EXPECT_EQ(Eval("gui_clear_selection now"), TCL_ERROR);
}

TEST_F(GuiCommands, UpdateHandlerIsCalledOnlyWhenRegistered) {
    guiCommandUpdates = 0;
    // No handler is registered yet, so this call must leave the counter at 0; the two calls after
    // the registration then make the 2 expected below.
    zorovure::CallUpdateHandler();
    vorta_util_register_update_handler(CountUpdate);
    zorovure::CallUpdateHandler();
    zorovure::CallUpdateHandler();
    EXPECT_EQ(guiCommandUpdates, 2);
    // The handler has just run, so this variant is expected to skip it and the count stays at 2.
    zorovure::CallUpdateHandlerIfDue();
    EXPECT_EQ(guiCommandUpdates, 2);
}

} // namespace
} // namespace engine_test
