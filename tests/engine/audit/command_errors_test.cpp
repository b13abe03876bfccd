// Design commands with malformed arguments fail with an "Error: ..." text and
// leave the database, the present design and the notifications alone; every
// change they do make is announced in balanced pairs.

#include "../db/db_fixture.h"

#include <filesystem>

namespace engine_test {

namespace {

// Runs engine commands through the fixture's Eval and checks the text they answer and the events
// they send. Eval leaves its text in Result(), and the events gather in Notifications() until
// ClearNotifications(), so each event check clears first, runs the command, then reads. The
// failure test compares a Snapshot taken before the commands with one taken after each.
// CheckBracketing replays recorded events through a small state machine, and the last tests pin
// the exact events of clean_all and the names list_design returns.
struct BadCommand {
    const char* command;
    // Looked for anywhere in the result, so a fragment such as "nosuch" is enough; the "Error: "
    // prefix is checked separately.
    const char* message;
};

// The state a failed command must not touch.
struct Snapshot {
    std::string designs;
    // Compared by address, so a present design rebuilt elsewhere under the same name also counts
    // as a change.
    void* present;
    bool operator==(const Snapshot&) const = default;
};

// Walks the events as the front end does: 0 opens a pending change that only
// a 1 of the same subcode closes; 3 locks and 4 unlocks the tool bus.
std::string CheckBracketing(const std::vector<NotifyRecord>& records) {
    // -1 stands for no open change, which works only while subcodes are not negative.
    int pending = -1;
    bool locked = false;
    // Events other than 0, 1, 3 and 4, such as the 5 that ends clean_all, pass without effect.
    for (const NotifyRecord& r : records) {
        // A change may surround a lock but not start or end within one: 0, 3, 4, 1 passes, while
        // 3, 0 is reported.
        if ((r.event == 0 || r.event == 1) && locked)
            return "event " + std::to_string(r.event) + " inside a lock";
        if (r.event == 0) {
            if (pending >= 0)
                return "event 0 while subcode " + std::to_string(pending) + " is pending";
            pending = r.subcode;
        } else if (r.event == 1) {
            // Also catches a 1 with nothing open, since pending is then -1 and differs from the
            // subcode.
            if (pending != r.subcode)
                return "event 1 of subcode " + std::to_string(r.subcode) + " for pending " +
                       std::to_string(pending);
            pending = -1;
        } else if (r.event == 3) {
            if (locked)
                return "lock inside a lock";
            locked = true;
        } else if (r.event == 4) {
            if (!locked)
                return "unlock without a lock";
            locked = false;
        }
    }
    if (pending >= 0)
        return "subcode " + std::to_string(pending) + " left pending";
    return locked ? "left locked" : "";
}

} // namespace

class CommandErrorsTest : public DbFixture {
protected:
    // Evaluates a command itself and so replaces Result(); read the answer of the command under
    // test before calling this.
    Snapshot Take() {
        Eval("list_design .*.*.*");
        return {Result(), app_get_present_design(0)};
    }
    // The braces keep Tcl from splitting or substituting within the path.
    std::string Top() { return "{" + FixturePath("top.v") + "}"; }
};

TEST_F(CommandErrorsTest, MalformedCommandsFailClearlyAndChangeNothing) {
    // Gives the failing commands something to lose; with an empty database the comparison would
    // prove little.
    ASSERT_EQ(Eval("load_library generic"), TCL_OK) << Result();
    ASSERT_EQ(Eval("read -design top " + Top()), TCL_OK) << Result();
    ASSERT_EQ(Eval("present_design .work.top.rtl"), TCL_OK) << Result();
    // The rows share one engine state, so "pop_design" finds nothing pushed only because both
    // push_design rows before it fail.
    const std::vector<BadCommand> cases = {
        {"read", "read: no files given"},
        {"read {}", "read: no files given"},
        {"read -format CTR", "read: no files given"},
        {"read -format Verilog", "read: no files given"},
        {"read -format", "option -format needs a value"},
        {"read -work", "option -work needs a value"},
        {"read -format FOO {a.v}", "Reading FOO files is not available"},
        {"read -bogus {a.v}", "unknown option -bogus"},
        {"read -format Verilog {/no/such/file.v}", "not found"},
        {"read -format CTR {/no/such/file.ctr}", "/no/such/file.ctr"},
        {"read {/no/such/file.ctr}", "/no/such/file.ctr"},
        {"elaborate nosuch", "nosuch"},
        {"elaborate a b", "one top-level design at most"},
        {"elaborate -architecture", "option -architecture needs a value"},
        {"present_design .nolib.x.y", "No design object .nolib.x.y"},
        {"present_design {}", "No design object"},
        {"present_design .work.top.rtl.clk", "is not a library, cell, view or instance"},
        {"pd a b", "one design object at most"},
        {"push_design", "a design object is needed"},
        {"push_design .work.nothing.rtl", "No design object"},
        {"pop_design", "no design was pushed"},
        {"pop_design .work.top.rtl", "takes no arguments"},
        {"list_design {[}", "No design object matches"},
        {"list_design a b", "one pattern at most"},
        {"list_design .work.top.rtl.u_add.a.b", "No design object matches"},
        {"set_working_dir", "one directory is needed"},
        {"set_working_dir /no/such/folder", "Cannot change to directory /no/such/folder"},
        {"load_library", "one library name is needed"},
        {"load_library no_such_library", "Technology library no_such_library not found"},
        {"load_library a b", "one library name is needed"},
        {"clean_all now", "takes no arguments"},
    };
    // Taken once, not per row, so damage done by one row keeps showing in the rows after it.
    const Snapshot before = Take();
    const std::string dir = std::filesystem::current_path().string();
    for (const BadCommand& c : cases) {
        ClearNotifications();
        EXPECT_EQ(Eval(c.command), TCL_ERROR) << c.command;
        // rfind limited to position 0 is a prefix test: it gives 0 only when the text starts with
        // "Error: ".
        EXPECT_EQ(Result().rfind("Error: ", 0), 0u) << c.command << ": " << Result();
        EXPECT_NE(Result().find(c.message), std::string::npos) << c.command << ": " << Result();
        EXPECT_TRUE(Notifications().empty()) << c.command;
        EXPECT_TRUE(Take() == before) << c.command;
        EXPECT_EQ(std::filesystem::current_path().string(), dir) << c.command;
    }
}

TEST_F(CommandErrorsTest, EveryChangeIsBracketed) {
    // Each command starts from what the one before left. "elaborate nosuch" and the second
    // pop_design are there to fail, so the loop checks events and not results.
    const std::vector<std::string> commands = {
        "load_library generic",
        "read -design top " + Top(),
        "elaborate top",
        "elaborate nosuch",
        "present_design .work.top.rtl",
        "push_design .work.top.rtl.u_add",
        "pop_design",
        "pop_design",
        "clean_all",
        "read -design top " + Top(),
        "present_design .work.top",
        "clean_all",
    };
    // The second pass puts a hold and a send around each command; the brackets must balance there
    // too.
    for (bool held : {false, true}) {
        for (const std::string& command : commands) {
            ClearNotifications();
            if (held)
                vorta_hold_notify_int(__FILE__, __LINE__);
            Eval(command);
            if (held)
                vorta_send_held_notify_int(__FILE__, __LINE__);
            // Checked per command, so a change opened by one command and closed by the next is a
            // fault.
            EXPECT_EQ(CheckBracketing(Notifications()), "") << command << (held ? " (held)" : "");
        }
    }
}

TEST_F(CommandErrorsTest, CleanAllClosesItsChangeBeforeTheRefresh) {
    ASSERT_EQ(Eval("read -design top " + Top()), TCL_OK) << Result();
    ClearNotifications();
    ASSERT_EQ(Eval("clean_all"), TCL_OK) << Result();
    std::vector<std::pair<int, int>> events;
    for (const NotifyRecord& r : Notifications())
        events.push_back({r.event, r.subcode});
    // The exact list is needed because CheckBracketing ignores event 5 and would accept it before
    // the closing {1, 2}.
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{0, 2}, {3, 0}, {4, 0}, {1, 2}, {5, 0}}));
}

TEST_F(CommandErrorsTest, ListDesignByPartCount) {
    ASSERT_EQ(Eval("read -design top " + Top()), TCL_OK) << Result();
    ASSERT_EQ(Eval("list_design .work.top.rtl.u_add.sum*"), TCL_OK) << Result();
    // Tcl list quoting puts braces round names with square brackets; the plain instance name
    // further down comes back bare.
    EXPECT_EQ(Result(),
              "{.work.top.rtl.u_add.sum[0]} {.work.top.rtl.u_add.sum[1]} {.work.top.rtl.u_add.sum[2]} "
              "{.work.top.rtl.u_add.sum[3]}");
    ASSERT_EQ(Eval("list_design .work.top.rtl.u_*"), TCL_OK) << Result();
    EXPECT_EQ(Result(), ".work.top.rtl.u_add");
    // A sixth name part below the sum bits matches nothing, which is an error and not an empty
    // list.
    EXPECT_EQ(Eval("list_design .work.top.rtl.u_add.sum*.x"), TCL_ERROR);
}

} // namespace engine_test
