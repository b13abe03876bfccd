// The constraint tables and commands as the constraint editor drives them:
// records written into the tables, transcribed, run, rebuilt; the file that
// save_constraints writes and `source` replays; bad input.

#include "../db/db_fixture.h"
#include "engine/api/constraint_types.h"
#include "engine/db/constraint_store.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace engine_test {

namespace fs = std::filesystem;

// Plays the part of the constraint editor against the engine: it fills constraint tables, turns
// their changes into Tcl commands, runs those, and rebuilds the tables from the store to compare.
// Tables is a snapshot taken when it is constructed, so the tests build a new one after running
// commands. Dump gives a table as sorted text, and the event counters read the recorded
// notifications, which a test clears just before the step it measures. SetUp reads the top design,
// and teardown empties the store shared by the process.
class ConstraintTablesTest : public DbFixture {
protected:
    // The store lives for the process: the next test starts without it.
    void TearDown() override {
        zorovure::db::ConstraintStore::Get().Clear();
        DbFixture::TearDown();
    }

    void SetUp() override {
        DbFixture::SetUp();
        ReadTop();
    }

    // The braces keep the fixture path one Tcl word and stop Tcl from substituting inside it.
    void ReadTop() { ASSERT_EQ(Eval("read -design top {" + FixturePath("top.v") + "}"), TCL_OK) << Result(); }

    static void* Top() { return View("work", "top", "rtl"); }

    // The three tables of the constraint editor for the top view.
    struct Tables {
        std::unique_ptr<cstr_table> ports, modules, nets;
        // The module table is filled in two passes, type 4 in its constructor and type 3 through
        // rebuild. The tests expect records of both the top view and the adder view in this one
        // table.
        explicit Tables(void* view)
            : ports(std::make_unique<cstr_table>(view, static_cast<hier_object_type_t>(6))),
              modules(std::make_unique<cstr_table>(view, static_cast<hier_object_type_t>(4))),
              nets(std::make_unique<cstr_table>(view, static_cast<hier_object_type_t>(5))) {
            modules->rebuild(view, static_cast<hier_object_type_t>(3));
        }
        // Collects the pending changes as commands, ports first, then modules, then nets.
        // Transcribing clears the modified flags, so a second call without new edits returns
        // nothing.
        std::vector<std::string> Transcribe() {
            std::vector<std::string> lines;
            for (cstr_table* table : {ports.get(), modules.get(), nets.get()}) {
                // The caller owns the array that transcribe returns, and the unique_ptr frees it
                // after its strings are copied.
                std::unique_ptr<xCArray<xString, const xString&>> array(table->transcribe());
                for (int i = 0; i < array->GetSize(); ++i)
                    lines.push_back(array->GetAt(i).c_str());
            }
            return lines;
        }
    };

    // Adds a record as the pages do (new records are modified).
    static void Write(cstr_table& table, const std::string& key, const std::string& attribute,
                      const std::string& value) {
        cstr_list* list = nullptr;
        if (!table.Lookup(key.c_str(), list)) {
            list = new cstr_list;
            // The map holds the bare pointer to the new list from here on; nothing in this helper
            // frees it.
            table.m_map.SetAt(key.c_str(), list);
        }
        if (cstr* record = cstr_table::FindRecord(list, attribute.c_str())) {
            // A record marked deleted reads back as an empty value, so the mark is lifted along
            // with setting the new value instead of adding a second record of the same name.
            record->SetDeleted(false);
            record->SetValue(value.c_str());
            return;
        }
        list->AddTail(new cstr(key.c_str(), attribute.c_str(), value.c_str()));
    }

    // Every record of a table as "key ATTR=value" (paths as "path ..."),
    // sorted, with the modified ones marked.
    static std::vector<std::string> Dump(cstr_table& table) {
        std::vector<std::string> out;
        for (auto* entry = table.m_map.First(); entry; entry = table.m_map.Next(entry))
            for (auto* node = entry->value->GetHeadNode(); node; node = node->next) {
                std::string text = node->value->IsModified() ? "*" : "";
                // Type 1 is a path record, which has no attribute name and value, so it is written
                // out as text. The cast to cstr below holds only for the other records.
                if (node->value->get_type() == 1) {
                    xString line;
                    node->value->write_to_buffer(line);
                    text += line.c_str();
                } else {
                    auto* record = static_cast<cstr*>(node->value);
                    text += std::string(entry->key.c_str()) + " " + record->GetAttributeName().c_str() + "=" +
                            record->GetValue().c_str();
                }
                out.push_back(text);
            }
        // Sorting makes dumps comparable as whole vectors, whatever order the walk through the map
        // gives.
        std::sort(out.begin(), out.end());
        return out;
    }

    int AfterChangeEvents(int subcode) const {
        int count = 0;
        for (const NotifyRecord& record : Notifications())
            count += record.event == 1 && record.subcode == subcode;
        return count;
    }

    // Counts events 0 and 3, and event 1 with a subcode other than 9. The tests expect zero, so
    // running constraint commands may raise none of these.
    int ChangeEventsOtherThanNine() const {
        int count = 0;
        for (const NotifyRecord& record : Notifications())
            count += record.event == 0 || (record.event == 1 && record.subcode != 9) || record.event == 3;
        return count;
    }

    static std::string Text(const std::string& path) {
        // Binary mode keeps line endings as they are, so two saved files are compared byte for
        // byte.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(ConstraintTablesTest, TranscribedChangesRunAndRebuildUnmodified) {
    Tables tables(Top());
    EXPECT_TRUE(tables.Transcribe().empty());
    Write(*tables.ports, ".work.top.rtl.x[3]", "ARRIVAL_TIME", "2");
    Write(*tables.ports, ".work.top.rtl.clk", "CLOCK_CYCLE", "10.000000");
    // This value has a space and the PIN_NUMBER below has brackets, so both need braces in the
    // transcribed command. Without them Tcl would split the first into two words and run the
    // second as a command, leaving a file m in the work folder; the test looks for that file after
    // the run.
    Write(*tables.ports, ".work.adder_W_4.rtl.a[1]", "INPUT_DRIVE", "a b");
    Write(*tables.ports, ".work.top.rtl.y[0]", "PIN_NUMBER", "[exec touch m]");
    Write(*tables.modules, ".work.adder_W_4.rtl", "DONT_TOUCH", "1");
    Write(*tables.modules, ".work.top.rtl", "_OPT_AREA_DELAY", "delay");
    Write(*tables.nets, ".work.top.rtl.state[1]", "PRESERVE_SIGNAL", "1");
    xStringList from, to;
    from.AddTail(".work.top.rtl.x[0]");
    to.AddTail(".work.top.rtl.state_reg");
    // Paths belong to a design rather than to a port, so they sit in the port table under the key
    // of the view.
    tables.ports->m_map[".work.top.rtl"] = new cstr_list;
    tables.ports->m_map[".work.top.rtl"]->AddTail(
        new c_multicycle(&from, &to, 2, multicycle_constraint::kFromTo));
    // With kToOnly just the end points count, so there is no list of start points to pass.
    tables.ports->m_map[".work.top.rtl"]->AddTail(
        new c_multicycle(nullptr, &to, 10000, multicycle_constraint::kToOnly));
    tables.ports->m_dClockFreq = 100;

    const std::vector<std::string> lines = tables.Transcribe();
    EXPECT_EQ(lines.size(), 11u);
    // The port table is transcribed first and puts its clock line ahead of its records, so
    // m_dClockFreq = 100 shows up at the front.
    EXPECT_EQ(lines.front(), "set_clock_frequency -design .work.top.rtl 100 -custom_delays 0");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "set_attribute -port {.work.top.rtl.y[0]} PIN_NUMBER {[exec touch m]}"),
              lines.end());
    EXPECT_TRUE(tables.Transcribe().empty()) << "flags are cleared";
    ClearNotifications();
    for (const std::string& line : lines)
        ASSERT_EQ(Eval(line), TCL_OK) << line << ": " << Result();
    // Commands run one by one raise one event each, here 11 lines and 11 events. A sourced file,
    // tested further down, raises a single one.
    EXPECT_EQ(AfterChangeEvents(9), static_cast<int>(lines.size()));
    EXPECT_EQ(ChangeEventsOtherThanNine(), 0);
    EXPECT_FALSE(fs::exists(fs::path(work_dir_) / "m"));

    const std::vector<std::string> before = Dump(*tables.ports);
    Tables rebuilt(Top());
    EXPECT_TRUE(rebuilt.Transcribe().empty());
    const std::vector<std::string> ports = Dump(*rebuilt.ports);
    // Four port attributes and two paths make six. The clock frequency is a field of the table and
    // not a record, so it is checked on its own below.
    EXPECT_EQ(ports.size(), 6u);
    for (const std::string& record : ports)
        EXPECT_NE(record.front(), '*') << record;
    EXPECT_NE(std::find(ports.begin(), ports.end(), ".work.adder_W_4.rtl.a[1] INPUT_DRIVE=a b"), ports.end());
    EXPECT_NE(std::find(ports.begin(), ports.end(), ".work.top.rtl.y[0] PIN_NUMBER=[exec touch m]"),
              ports.end());
    EXPECT_EQ(rebuilt.ports->m_dClockFreq, 100);
    // HIERARCHY=TRUE was not written by the test: it comes along with DONT_TOUCH on the adder
    // view.
    EXPECT_EQ(Dump(*rebuilt.modules), (std::vector<std::string>{".work.adder_W_4.rtl DONT_TOUCH=1",
                                                                ".work.adder_W_4.rtl HIERARCHY=TRUE",
                                                                ".work.top.rtl _OPT_AREA_DELAY=delay"}));
    EXPECT_EQ(hier_view_is_dont_touch(View("work", "adder_W_4", "rtl")), 1) << "the browser's mark follows";
    EXPECT_EQ(Dump(*rebuilt.nets), (std::vector<std::string>{".work.top.rtl.state[1] PRESERVE_SIGNAL=1"}));

    // A deleted record becomes a removal; the mark goes with it.
    cstr_list* list = nullptr;
    ASSERT_TRUE(rebuilt.modules->Lookup(".work.adder_W_4.rtl", list));
    // The record stays in its list with the deleted mark until Transcribe turns it into a command.
    cstr_table::FindRecord(list, "DONT_TOUCH")->SetDeleted(true);
    const std::vector<std::string> removal = rebuilt.Transcribe();
    // One line is enough: the HIERARCHY record that came with DONT_TOUCH gets no removal of its
    // own.
    ASSERT_EQ(removal, (std::vector<std::string>{"remove_attribute -view .work.adder_W_4.rtl DONT_TOUCH"}));
    ASSERT_EQ(Eval(removal.front()), TCL_OK) << Result();
    EXPECT_EQ(hier_view_is_dont_touch(View("work", "adder_W_4", "rtl")), 0);
}

TEST_F(ConstraintTablesTest, BrowserMarksAndClearFlags) {
    // The bare NOOPT command must end up in the same store as set_attribute, so the table shows it
    // with the HIERARCHY record that goes with it.
    ASSERT_EQ(Eval("NOOPT .work.adder_W_4.rtl"), TCL_OK) << Result();
    {
        Tables tables(Top());
        EXPECT_EQ(Dump(*tables.modules), (std::vector<std::string>{".work.adder_W_4.rtl HIERARCHY=TRUE",
                                                                   ".work.adder_W_4.rtl NOOPT=1"}));
    }
    ASSERT_EQ(Eval("UNNOOPT .work.adder_W_4.rtl"), TCL_OK) << Result();
    {
        Tables tables(Top());
        EXPECT_TRUE(Dump(*tables.modules).empty()) << "the browser clears the constraint too";
    }
    // These three spellings mean off: setting one takes the record out of the table, HIERARCHY
    // included, and resets the mark on the view, rather than storing the text as a value.
    for (const char* clear : {"0", "FALSE", "false"}) {
        SCOPED_TRACE(clear);
        ASSERT_EQ(Eval("set_attribute -view .work.adder_W_4.rtl NOOPT 1"), TCL_OK) << Result();
        EXPECT_EQ(hier_view_is_noopt(View("work", "adder_W_4", "rtl")), 1);
        ASSERT_EQ(Eval(std::string("set_attribute -view .work.adder_W_4.rtl NOOPT ") + clear), TCL_OK);
        EXPECT_EQ(hier_view_is_noopt(View("work", "adder_W_4", "rtl")), 0);
        Tables tables(Top());
        EXPECT_TRUE(Dump(*tables.modules).empty());
    }
}

TEST_F(ConstraintTablesTest, SavedFileReplaysAfterAFreshRead) {
    // Names with brackets are braced so that Tcl does not run the index as a command. The path
    // commands use two pairs: Tcl strips the outer one while parsing the word, and the inner one
    // still protects x[0] when the word is read as a list.
    const std::vector<std::string> commands = {
        "set input2register 4",
        "set register2output 6.5",
        "set_clock_frequency -design .work.top.rtl 50 -custom_delays 1",
        "set_attribute -port .work.top.rtl.clk CLOCK_CYCLE 20.000000",
        "set_attribute -port .work.top.rtl.clk PULSE_WIDTH 8.000000",
        "set_attribute -port .work.top.rtl.clk CLOCK_OFFSET 1.23",
        "set_attribute -port {.work.top.rtl.x[1]} ARRIVAL_TIME 2",
        "set_attribute -port {.work.top.rtl.y[2]} REQUIRED_TIME 7",
        "set_attribute -port {.work.top.rtl.x[2]} INPUT_DRIVE 3",
        "set_attribute -port {.work.top.rtl.x[2]} INPUT_MAX_LOAD 0.5",
        "set_attribute -port {.work.top.rtl.x[2]} INPUT_MAX_FANOUT 4",
        "set_attribute -port {.work.top.rtl.z[0]} OUTPUT_LOAD 1.5",
        "set_attribute -port {.work.top.rtl.z[0]} OUTPUT_FANOUT 8",
        "set_attribute -port {.work.top.rtl.z[0]} MAX_TRANS_RISE 0.3",
        "set_attribute -port {.work.top.rtl.z[0]} MAX_TRANS_FALL 0.4",
        "set_attribute -port {.work.top.rtl.z[1]} PIN_NUMBER 12",
        "set_attribute -port {.work.top.rtl.z[2]} PAD SB_IO",
        "set_attribute -port {.work.top.rtl.x[3]} BUFFER_SIG SB_GB",
        "set_attribute -port {.work.adder_W_4.rtl.b[0]} ARRIVAL_TIME {a b}",
        "set_attribute -view .work.adder_W_4.rtl NOOPT 1",
        "set_attribute -view .work.top.rtl _OPT_AREA_DELAY area",
        "set_attribute -view .work.top.rtl _EFFORT standard",
        "set_attribute -view .work.adder_W_4.rtl implement_in_pterm 1",
        "set_attribute -view .work.adder_W_4.rtl CLIQUE 1",
        "set_attribute -view .work.adder_W_4.rtl LOGICLOCK {region 1}",
        "set_attribute -net {.work.top.rtl.state[0]} PRESERVE_SIGNAL 1",
        "set_attribute -net {.work.top.rtl.state[0]} USELOWSKEWLINES 1",
        "set_attribute -net {.work.top.rtl.state[1]} LUT_MAX_FANOUT 6",
        "set_false_path -design .work.top.rtl -from {{.work.top.rtl.x[0]}}",
        "set_multicycle_path 3 -design .work.top.rtl -from .work.top.rtl.rst -to {{.work.top.rtl.y[1]}}",
    };
    for (const std::string& command : commands)
        ASSERT_EQ(Eval(command), TCL_OK) << command << ": " << Result();
    const std::string first = (fs::path(work_dir_) / "first.ctr").string();
    ASSERT_EQ(Eval("save_constraints " + first), TCL_OK) << Result();
    std::vector<std::string> before;
    {
        Tables tables(Top());
        for (cstr_table* table : {tables.ports.get(), tables.modules.get(), tables.nets.get()}) {
            const std::vector<std::string> dump = Dump(*table);
            before.insert(before.end(), dump.begin(), dump.end());
        }
    }
    EXPECT_EQ(before.size(), 28u); // 25 attributes, HIERARCHY of the NOOPT view, 2 paths

    // Tcl variables are not part of the design, so they are moved off their saved values by hand.
    // When input2register reads 4 again below, that can only come from the sourced file.
    ASSERT_EQ(Eval("clean_all; set input2register 2147483647; set register2output 2147483647"), TCL_OK);
    ReadTop();
    {
        Tables empty(Top());
        // The check that all tables are empty matters: constraints left over from before the reset
        // would make the comparison after the replay pass without the file.
        EXPECT_TRUE(Dump(*empty.ports).empty() && Dump(*empty.modules).empty() && Dump(*empty.nets).empty());
    }
    ClearNotifications();
    ASSERT_EQ(Eval("source " + first), TCL_OK) << Result();
    EXPECT_EQ(AfterChangeEvents(9), 1);
    std::vector<std::string> after;
    Tables tables(Top());
    for (cstr_table* table : {tables.ports.get(), tables.modules.get(), tables.nets.get()}) {
        const std::vector<std::string> dump = Dump(*table);
        after.insert(after.end(), dump.begin(), dump.end());
    }
    // Both vectors were gathered as ports, modules, nets, each part sorted, so equality covers
    // every record and its modified mark.
    EXPECT_EQ(after, before);
    EXPECT_EQ(TclVar("input2register"), "4");
    // The frequency and the custom delay flag are fields of the port table, so Dump does not show
    // them and they need their own checks.
    EXPECT_EQ(tables.ports->m_dClockFreq, 50);
    EXPECT_EQ(tables.ports->m_bCustomDelays, 1);
    const std::string second = (fs::path(work_dir_) / "second.ctr").string();
    // Saving again, this time through the C++ call with rebuilt tables, must give the same bytes
    // as the command did. Saving, sourcing and saving once more therefore changes nothing in the
    // file.
    ASSERT_TRUE(save_constraints(second.c_str(), tables.ports.get(), Top(), true));
    EXPECT_EQ(Text(second), Text(first));
    const std::string report = tables.ports->WriteReport(Top(), true, true).c_str();
    for (const char* group :
         {"Clocks:", "Clock ports:", "Ports:", "Paths:", "Modules:", "Signals:", " MHz", " ns"})
        EXPECT_NE(report.find(group), std::string::npos) << group << "\n" << report;
}

TEST_F(ConstraintTablesTest, KeysSurviveDesignStepsAndFollowRenames) {
    ASSERT_EQ(Eval("set_attribute -port {.work.adder_W_4.rtl.a[0]} ARRIVAL_TIME 1; "
                   "set_attribute -view .work.adder_W_4.rtl LOGICLOCK r1"),
              TCL_OK)
        << Result();
    // This step works on the design between setting and reading, and the key must still name the
    // same port of the adder view afterwards.
    ASSERT_EQ(Eval("pre_optimize -common_logic"), TCL_OK) << Result();
    {
        Tables tables(Top());
        EXPECT_EQ(Dump(*tables.ports), (std::vector<std::string>{".work.adder_W_4.rtl.a[0] ARRIVAL_TIME=1"}));
    }
    // The cell is renamed directly through the database call and no constraint command runs.
    // Tables built afterwards must still give the new name, so .work.adder_W_4.rtl.a[0] becomes
    // .work.add4.rtl.a[0] with its value unchanged.
    ASSERT_EQ(hier_cell_set_name(hier_view_get_owner(View("work", "adder_W_4", "rtl")), "add4"), 1);
    Tables tables(Top());
    EXPECT_EQ(Dump(*tables.ports), (std::vector<std::string>{".work.add4.rtl.a[0] ARRIVAL_TIME=1"}));
    EXPECT_EQ(Dump(*tables.modules), (std::vector<std::string>{".work.add4.rtl LOGICLOCK=r1"}));
}

TEST_F(ConstraintTablesTest, ASourceOfThousandsOfLinesFiresOneEvent) {
    const std::string file = (fs::path(work_dir_) / "many.ctr").string();
    {
        std::ofstream out(file);
        // The 3000 lines go to just four ports, x[0] to x[3], 750 times each, so the same keys are
        // set over and over within one source.
        for (int i = 0; i < 3000; ++i)
            out << "set_attribute -port {.work.top.rtl.x[" << i % 4 << "]} ARRIVAL_TIME " << i << "\n";
    }
    ClearNotifications();
    ASSERT_EQ(Eval("source " + file), TCL_OK) << Result();
    EXPECT_EQ(AfterChangeEvents(9), 1);
    EXPECT_EQ(ChangeEventsOtherThanNine(), 0);
}

TEST_F(ConstraintTablesTest, ModuleOnlyConstraintGivesAReport) {
    Tables tables(Top());
    EXPECT_EQ(std::string(tables.ports->WriteReport(Top(), true, true).c_str()), "");
    ASSERT_EQ(Eval("set_attribute -view .work.adder_W_4.rtl LOGICLOCK r1"), TCL_OK);
    // The table was built before the attribute was set, and it is the port table that is asked
    // about a module. WriteReport therefore has to look beyond the records its own table held at
    // construction.
    EXPECT_NE(std::string(tables.ports->WriteReport(Top(), true, true).c_str()).find("LOGICLOCK = r1"),
              std::string::npos);
}

TEST_F(ConstraintTablesTest, BadInput) {
    // A folder nobody may create files in, root included.
    const std::string readOnly = "/proc";
    const std::string broken = (fs::path(work_dir_) / "broken.ctr").string();
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is sourced. Its first line is valid and its second lacks a closing brace, so sourcing fails
    // after one constraint is already stored.
    std::ofstream(broken) << "set_attribute -port .work.top.rtl.clk CLOCK_CYCLE 5\nset_attribute -port {\n";
    struct Case {
        std::string command;
        int code;
        std::string message; // in the result on error, in the transcript else
        bool stored;         // the table then holds the record
    };
    // A warning does not mean that the constraint is refused: an unknown port and the value abc
    // are both stored, while a multicycle count of 0 is not. Wrong usage or a malformed key is an
    // error and stores nothing.
    const Case cases[] = {
        {"set_attribute -port .work.top.rtl.nothing ARRIVAL_TIME 1", TCL_OK,
         "Warning: set_attribute: the design has no port", true},
        {"set_attribute -port .work.top.rtl.clk CLOCK_CYCLE abc", TCL_OK,
         "Warning: set_attribute: CLOCK_CYCLE \"abc\"", true},
        {"set_multicycle_path 0 -design .work.top.rtl -from .work.top.rtl.rst", TCL_OK,
         "Warning: set_multicycle_path: \"0\"", false},
        {"set_attribute -port .work.top.rtl.clk CLOCK_CYCLE", TCL_ERROR, "Error: usage: set_attribute",
         false},
        {"set_attribute -port top.clk CLOCK_CYCLE 1", TCL_ERROR, "is no key of an object", false},
        {"save_constraints " + readOnly + "/c.ctr", TCL_ERROR, "Error: Cannot write " + readOnly + "/c.ctr",
         false},
        {"source " + broken, TCL_ERROR, "missing close-brace", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Each case starts from an empty store and a freshly read design, so a record found at the
        // end was put there by this command. The transcript is cleared after the read for the same
        // reason.
        ASSERT_EQ(Eval("clean_all"), TCL_OK);
        ReadTop();
        ClearTranscript();
        EXPECT_EQ(Eval(c.command), c.code) << Result();
        if (c.code == TCL_OK)
            EXPECT_TRUE(TranscriptHas(c.message)) << Result();
        else
            EXPECT_NE(Result().find(c.message), std::string::npos) << Result();
        Tables tables(Top());
        // The port table is enough for all cases, since the port attributes and the paths both
        // live in it.
        EXPECT_EQ(Dump(*tables.ports).empty(), !c.stored);
    }
}

} // namespace engine_test
