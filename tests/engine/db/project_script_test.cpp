// A project's companion script: the engine variables and the whole design
// saved beside it, brought back in a fresh interpreter without a tool run;
// nothing but those lines ever runs from it.

#include "db_fixture.h"
#include "engine/flow/flow_state.h"
#include "engine/flow/tcl_words.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/fs.h>
#include <set>
#include <sstream>
#include <sys/ioctl.h>
#include <unistd.h>

namespace engine_test {

namespace {

namespace fs = std::filesystem;
using zorovure::flow::TclList;

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder nobody may add to or rename in while the object lives: without
// write permission, and for root (whom permissions do not stop) immutable.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
        if (geteuid() == 0)
            SetImmutable(true);
        const fs::path probe = folder_ / "probe";
        const int fd = open(probe.c_str(), O_CREAT | O_WRONLY, 0600);
        effective_ = fd < 0;
        if (fd >= 0) {
            close(fd);
            fs::remove(probe);
        }
    }
    ~ReadOnlyFolder() {
        if (geteuid() == 0)
            SetImmutable(false);
        fs::permissions(folder_, fs::perms::owner_all);
    }
    bool Effective() const { return effective_; }

private:
    void SetImmutable(bool on) {
        const int fd = open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0)
            close(fd);
    }

    fs::path folder_;
    bool effective_ = false;
};

} // namespace

class ProjectScriptTest : public DbFixture {
protected:
    static std::string Demo(const std::string& name) {
        return std::string(HALVARO_INSTALL_ROOT) + "/demo/" + name;
    }

    void ReadDemo() {
        ASSERT_EQ(
            Eval("read -format VHDL -dont_elaborate {" + Demo("traffic.vhd") + " " + Demo("blink.vhd") + "}"),
            TCL_OK)
            << Result();
        ASSERT_EQ(
            Eval("read -format Verilog -design demo_top {" + Demo("fifo.v") + " " + Demo("demo_top.v") + "}"),
            TCL_OK)
            << Result();
    }

    void ReadCounter() {
        ASSERT_EQ(Eval("read -design counter {" + FixturePath("counter.v") + "}"), TCL_OK) << Result();
    }

    // The names in a folder, sorted.
    static std::vector<std::string> Entries(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    int Command(const std::string& command, const std::string& path, bool noDesign = false) {
        return Eval(command + (noDesign ? " -no_design " : " ") + TclList({path}));
    }

    // A new program: nothing of the old design, variables at their defaults,
    // a new interpreter.
    void FreshProgram() {
        ASSERT_EQ(Eval("clean_all"), TCL_OK) << Result();
        Tcl_DeleteInterp(interp_);
        Global_Var_Reset();
        interp_ = Tcl_CreateInterp();
        ASSERT_EQ(Tcl_AppInit(interp_), TCL_OK) << Result();
        ClearTranscript();
        ClearNotifications();
    }

    // Every library, cell and view with its ports, instances (and their
    // definitions) and its number of nets.
    static std::string DesignText() {
        std::string text;
        for (void* library : Children(hier_get_global_libset(), 0, 1))
            for (void* cell : Children(library, 1, 2))
                for (void* view : Children(cell, 2, 3)) {
                    text += Name(library) + "." + Name(cell) + "." + Name(view) + ":";
                    for (const std::string& port : ChildNames(view, 3, 6))
                        text += " " + port;
                    for (void* inst : Children(view, 3, 4))
                        text += " " + Name(inst) + "=" +
                                Name(hier_view_get_owner(hier_inst_get_defining_view(inst)));
                    text += " nets " + std::to_string(Children(view, 3, 5).size()) + "\n";
                }
        return text;
    }

    // The source files of a view's instances and nets.
    static std::set<std::string> SourceFiles(void* view) {
        std::set<std::string> files;
        for (int kind : {4, 5})
            for (void* object : Children(view, 3, kind)) {
                st_table* table = st_init_table(st_ptrcmp, st_ptrhash);
                hier_PoR_object_get_files(hier_object_type(object), object, table);
                char* key = nullptr;
                st_generator* gen = st_init_gen(table);
                while (st_gen(gen, &key, nullptr))
                    files.insert(key);
                st_free_gen(gen);
                st_free_table(table);
            }
        return files;
    }

    static std::string PresentName() {
        void* present = app_get_present_design(0);
        return present ? Name(hier_view_get_owner(present)) + "." + Name(present) : "";
    }

    std::vector<int> Events() const {
        std::vector<int> events;
        for (const NotifyRecord& record : Notifications())
            events.push_back(record.event);
        return events;
    }

    int CountTranscript(const std::string& text) const {
        int count = 0;
        for (const std::string& line : Transcript())
            count += line.find(text) != std::string::npos;
        return count;
    }

    fs::path Folder(const std::string& name) const {
        const fs::path folder = fs::path(work_dir_) / name;
        fs::create_directories(folder);
        return folder;
    }
};

// Values that a script would substitute or split were they not one word.
const std::vector<std::pair<const char*, const char*>> kAwkwardValues = {
    {"output_file", "out dir/top net.edf"},
    {"module", "[exec touch trapped]"},
    {"entity", "$env(HOME)"},
    {"architecture", "{ unbalanced"},
    {"generic", "} also"},
    {"parameters", "{ W=8 } {*}x"},
    {"design", "back\\slash \"quoted\""},
    {"part", "line\nbreak; set module hijacked"},
    {"package", "#not a comment"},
    {"hdl_input_location", "{/src/a b} /src/c"},
    {"cross_probe_tool_name", ""},
};

TEST_F(ProjectScriptTest, RoundTripRestoresVariablesAndTheWholeDesign) {
    ReadDemo();
    ASSERT_EQ(Eval("present_design .work.fifo_DEPTH_LOG2_4_WIDTH_8.rtl"), TCL_OK) << Result();
    void* top = View("work", "demo_top", "rtl");
    ASSERT_EQ(hier_inst_set_name(hier_view_find_inst_by_name(top, "u_blink"), "blink[1]$"), 1);
    for (const auto& [name, value] : kAwkwardValues)
        ASSERT_EQ(Tcl_SetVar(interp_, name, value, TCL_GLOBAL_ONLY) != nullptr, true) << name;
    ASSERT_EQ(Eval("set vhdl_write_87 TRUE"), TCL_OK);
    // Marked modified at its default value: saved all the same.
    set_global_modified("sdf_type", 1);
    // The running program's own are never a project's.
    ASSERT_EQ(Eval("set comm_socket 4321; set interactive_gui TRUE; set gui_mode 1; set qsmr_socket sock7; "
                   "set registry_version 9.9"),
              TCL_OK);

    const fs::path folder = Folder("proj");
    ASSERT_EQ(Command("save_project_script", (folder / "p.scr").string()), TCL_OK) << Result();
    const std::string script = FileText(folder / "p.scr");
    for (const char* own : {"comm_socket", "interactive_gui", "gui_mode", "qsmr_socket", "registry_"})
        EXPECT_EQ(script.find(own), std::string::npos) << script;
    EXPECT_NE(script.find("\nload_design_snapshot p.design\n"), std::string::npos) << script;
    EXPECT_TRUE(fs::is_directory(folder / "p.design"));
    const std::string design = DesignText();
    const std::string present = PresentName();
    ASSERT_EQ(present, "fifo_DEPTH_LOG2_4_WIDTH_8.rtl");
    const std::set<std::string> vhdlSources = SourceFiles(View("work", "traffic", "fsm"));
    ASSERT_EQ(vhdlSources, (std::set<std::string>{Demo("traffic.vhd")}));

    FreshProgram();
    EXPECT_EQ(View("work", "demo_top", "rtl"), nullptr);
    {
        // Restoring runs neither Yosys nor GHDL.
        const ScopedEnv noYosys("HALVARO_YOSYS", "/nonexistent/yosys");
        const ScopedEnv noGhdl("HALVARO_GHDL", "/nonexistent/ghdl");
        // A project file stands for its script.
        ASSERT_EQ(Command("restore_project_script", (folder / "p.hvp").string()), TCL_OK) << Result();
    }
    for (const auto& [name, value] : kAwkwardValues)
        EXPECT_EQ(TclVar(name), *value ? value : "not set") << name;
    EXPECT_EQ(TclVar("vhdl_write_87"), "TRUE");
    EXPECT_EQ(get_global_modified("sdf_type"), 1);
    EXPECT_EQ(TclVar("comm_socket"), "not set");
    EXPECT_FALSE(fs::exists(fs::path(work_dir_) / "trapped"));
    EXPECT_EQ(DesignText(), design);
    EXPECT_EQ(PresentName(), present);
    EXPECT_EQ(Events(), (std::vector<int>{0, 3, 4, 1}));
    EXPECT_EQ(Notifications().back().subcode, 0);

    // The restored flow state carries on: VHDL source lines, the pending
    // rename in the next Yosys step, elaboration from the sources again.
    EXPECT_EQ(SourceFiles(View("work", "traffic", "fsm")), vhdlSources);
    ASSERT_EQ(Eval("pre_optimize -common_logic"), TCL_OK) << Result();
    const std::vector<std::string> instances = ChildNames(View("work", "demo_top", "rtl"), 3, 4);
    EXPECT_EQ(std::count(instances.begin(), instances.end(), "u_blink"), 0);
    EXPECT_EQ(std::count_if(instances.begin(), instances.end(),
                            [](const std::string& name) { return name.starts_with("blink"); }),
              1)
        << testing::PrintToString(instances);
    ASSERT_EQ(Eval("elaborate demo_top"), TCL_OK) << Result();
    EXPECT_NE(View("work", "traffic", "fsm"), nullptr);
}

TEST_F(ProjectScriptTest, MappedStageTechnologyAndConstraintsComeBack) {
    ReadCounter();
    ASSERT_EQ(Eval("optimize .work.counter.rtl -target generic -macro -area"), TCL_OK) << Result();
    ASSERT_EQ(Eval("present_design .work.counter.netlist"), TCL_OK) << Result();
    ASSERT_EQ(Eval("set_attribute -port {.work.counter.rtl.en} ARRIVAL_TIME {2.5 [x]}; "
                   "set_false_path -design .work.counter.rtl -from {.work.counter.rtl.rst} "
                   "-to {.work.counter.rtl.wrap}; "
                   "set_clock_frequency -design .work.counter.rtl 123.456789 -custom_delays 1"),
              TCL_OK)
        << Result();
    ASSERT_EQ(Eval("save_constraints before.ctr"), TCL_OK) << Result();
    const std::string design = DesignText();
    const fs::path script = Folder("mapped") / "m.scr";
    ASSERT_EQ(Command("save_project_script", script.string()), TCL_OK) << Result();

    FreshProgram();
    ASSERT_EQ(Command("restore_project_script", script.string()), TCL_OK) << Result();
    EXPECT_EQ(DesignText(), design);
    EXPECT_EQ(PresentName(), "counter.netlist");
    EXPECT_EQ(Eval("report_area"), TCL_OK) << Result();
    // The constraints come back with the design.
    ASSERT_EQ(Eval("save_constraints after.ctr"), TCL_OK) << Result();
    EXPECT_EQ(FileText(fs::path(work_dir_) / "after.ctr"), FileText(fs::path(work_dir_) / "before.ctr"));
    EXPECT_NE(FileText(fs::path(work_dir_) / "after.ctr").find("123.4568"), std::string::npos);
    // Restored again, the files of the first restore go.
    ASSERT_EQ(Command("restore_project_script", script.string()), TCL_OK) << Result();
    int restoredFolders = 0;
    for (const auto& entry : fs::directory_iterator(zorovure::flow::FlowState::Get().Scratch()))
        restoredFolders += entry.path().filename().string().starts_with("restored-");
    EXPECT_EQ(restoredFolders, 1);
}

TEST_F(ProjectScriptTest, FolderWithBlanksBracketsAndDollar) {
    ReadCounter();
    ASSERT_EQ(Eval("set output_file {out [1].v}"), TCL_OK);
    const fs::path folder = Folder("a [b] $c");
    const fs::path script = folder / "p [x] $y.scr";
    ASSERT_EQ(Command("save_project_script", script.string()), TCL_OK) << Result();
    EXPECT_TRUE(fs::is_directory(folder / "p [x] $y.design"));
    const std::string design = DesignText();

    FreshProgram();
    ASSERT_EQ(Command("restore_project_script", script.string()), TCL_OK) << Result();
    EXPECT_EQ(TclVar("output_file"), "out [1].v");
    EXPECT_EQ(DesignText(), design);
    // The script is also a plain Tcl script: sourced from another folder, it
    // finds its design beside it.
    FreshProgram();
    ASSERT_EQ(Eval("source " + TclList({script.string()})), TCL_OK) << Result();
    EXPECT_EQ(DesignText(), design);
}

TEST_F(ProjectScriptTest, ReadOnlyFolderKeepsTheOldFilesWhole) {
    ReadCounter();
    ASSERT_EQ(Eval("set output_file first.v"), TCL_OK);
    const fs::path folder = Folder("readonly");
    const fs::path script = folder / "p.scr";
    ASSERT_EQ(Command("save_project_script", script.string()), TCL_OK) << Result();
    const std::string oldScript = FileText(script);
    const std::string oldList = FileText(folder / "p.design" / "snapshot");
    ASSERT_EQ(Eval("set output_file second.v"), TCL_OK);
    {
        const ReadOnlyFolder readOnly(folder);
        if (!readOnly.Effective())
            GTEST_SKIP() << "this file system lets the folder be written";
        EXPECT_EQ(Command("save_project_script", script.string()), TCL_ERROR);
        EXPECT_EQ(Result().rfind("Error: Cannot write " + script.string() + ": ", 0), 0u) << Result();
        EXPECT_EQ(Command("save_project_script", script.string(), true), TCL_ERROR);
    }
    EXPECT_EQ(FileText(script), oldScript);
    EXPECT_EQ(FileText(folder / "p.design" / "snapshot"), oldList);
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"p.design", "p.scr"}));
}

TEST_F(ProjectScriptTest, ForeignLinesAreReportedAndNeverRun) {
    ASSERT_EQ(Eval("proc trap {args} { set ::trapped 1; return hijacked }"), TCL_OK);
    const fs::path script = Folder("foreign") / "f.scr";
    std::ofstream(script) << "# a comment\n"
                             "set output_file kept.v\n"
                             "trap\n"
                             "set module [trap]\n"
                             "set entity $trapped\n"
                             "set architecture \"x[trap]\"\n"
                             "trap; set part xc7\n"
                             "{*}[trap]\n"
                             "set not_an_engine_variable 1\n"
                             "set log /tmp/elsewhere.log\n"
                             "load_design_snapshot /etc\n"
                             "set package {two\nlines}\n"
                             "eval {trap}\n"
                             "set vhdl_87 banana\n"
                             "set generic {N=4} extra\n";
    ASSERT_EQ(Command("restore_project_script", script.string()), TCL_OK) << Result();
    EXPECT_EQ(TclVar("trapped"), "<missing>");
    EXPECT_EQ(TclVar("output_file"), "kept.v");
    EXPECT_EQ(TclVar("part"), "xc7");
    EXPECT_EQ(TclVar("package"), "two\nlines");
    for (const char* untouched : {"module", "entity", "architecture", "log", "generic"})
        EXPECT_EQ(TclVar(untouched), "not set") << untouched;
    EXPECT_EQ(TclVar("vhdl_87"), "FALSE");
    const std::string where = "\"" + script.string() + "\", line ";
    for (int line : {3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 16})
        EXPECT_EQ(CountTranscript(where + std::to_string(line) + ": Warning: not run: "), 1) << line;
    EXPECT_EQ(CountTranscript(where + "15: Warning: not restored: "), 1);
    EXPECT_EQ(CountTranscript("(opening a project runs no foreign Tcl)"), 11);

    // Tcl that does not parse: what comes before still counts.
    std::ofstream(script) << "set output_file before.v\nset module {open\n";
    ASSERT_EQ(Command("restore_project_script", script.string()), TCL_OK) << Result();
    EXPECT_EQ(TclVar("output_file"), "before.v");
    EXPECT_EQ(CountTranscript(where + "2: Warning: the rest of the script is not valid Tcl"), 1);
}

TEST_F(ProjectScriptTest, MissingScriptWarnsAndChangesNothing) {
    ASSERT_EQ(Eval("set output_file mine.v"), TCL_OK);
    const fs::path script = fs::path(work_dir_) / "nowhere" / "p.scr";
    ASSERT_EQ(Command("restore_project_script", (fs::path(work_dir_) / "nowhere" / "p.hvp").string()), TCL_OK)
        << Result();
    EXPECT_TRUE(TranscriptHas("Warning: Project script " + script.string() + " not found"));
    EXPECT_EQ(TclVar("output_file"), "mine.v");
    EXPECT_EQ(Eval("restore_project_script"), TCL_ERROR);
    EXPECT_EQ(Result(), "Error: usage: restore_project_script ?-no_design? <file>");
    EXPECT_EQ(Eval("save_project_script -no_design"), TCL_ERROR);
}

TEST_F(ProjectScriptTest, NoDesignSavesAndRestoresTheVariablesOnly) {
    ReadCounter();
    ASSERT_EQ(Eval("set output_file nodesign.v"), TCL_OK);
    const fs::path folder = Folder("nodesign");
    ASSERT_EQ(Command("save_project_script", (folder / "n.scr").string(), true), TCL_OK) << Result();
    EXPECT_EQ(FileText(folder / "n.scr").find("load_design_snapshot"), std::string::npos);
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"n.scr"}));

    // A script with a design, restored without it.
    ASSERT_EQ(Command("save_project_script", (folder / "d.scr").string()), TCL_OK) << Result();
    FreshProgram();
    ASSERT_EQ(Command("restore_project_script", (folder / "d.scr").string(), true), TCL_OK) << Result();
    EXPECT_EQ(TclVar("output_file"), "nodesign.v");
    EXPECT_EQ(View("work", "counter", "rtl"), nullptr);
    EXPECT_TRUE(Notifications().empty());
    // Without a design nothing of one is written, whatever the switch.
    ASSERT_EQ(Command("save_project_script", (folder / "e.scr").string()), TCL_OK) << Result();
    EXPECT_FALSE(fs::exists(folder / "e.design"));
}

TEST_F(ProjectScriptTest, DamagedSnapshotLeavesTheDesignAsItWas) {
    ReadCounter();
    const fs::path folder = Folder("damaged");
    ASSERT_EQ(Command("save_project_script", (folder / "p.scr").string()), TCL_OK) << Result();
    const std::string design = DesignText();
    const fs::path list = folder / "p.design" / "snapshot";
    const std::string good = FileText(list);
    struct Case {
        const char* what;
        std::string text;
    };
    const std::string escape = "{stage rtl ../../../etc/passwd rtl.json}\n";
    const std::string shell = "{read work {} {} {! touch trapped}}\n";
    for (const Case& c : {Case{"not a list", "{unbalanced"}, Case{"no format", "{stage rtl rtl.il rtl.json}"},
                          Case{"climbs out", good + escape}, Case{"tool command", good + shell},
                          Case{"missing stage", good + "{stage mapped gone.il gone.json}\n"}}) {
        SCOPED_TRACE(c.what);
        std::ofstream(list, std::ios::trunc) << c.text;
        ClearNotifications();
        EXPECT_EQ(Command("restore_project_script", (folder / "p.scr").string()), TCL_ERROR);
        EXPECT_EQ(
            Result().rfind("Error: Cannot restore the design from " + (folder / "p.design").string(), 0), 0u)
            << Result();
        EXPECT_TRUE(Notifications().empty());
        EXPECT_EQ(DesignText(), design);
    }
    EXPECT_FALSE(fs::exists(fs::path(work_dir_) / "trapped"));
}

} // namespace engine_test
