/*
 * Runs the cross-probe Tcl procedures against a real loopback socket, with the test's own
 * interpreter playing both the engine side and the tool it talks to. A script opens a server, puts
 * its port into comm_socket, calls qsmr_socket_init and then enters the event loop with vwait so
 * that the accept callback can hand over the peer channel. Outgoing tests read the peer and
 * compare the lines; incoming tests write to the peer and look at which front-end commands and
 * messages result. Both ends share one thread, so nothing is accepted or received until the event
 * loop runs.
 */
#include "engine_fixture.h"

#include <filesystem>

namespace engine_test {
namespace {

class CrossProbeScript : public EngineFixture {
protected:
    // The base class creates the interpreter, so it has to run before core.tcl can be sourced into
    // it.
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_EQ(Eval("source {" HALVARO_INSTALL_ROOT "/data/engine/core.tcl}"), TCL_OK) << Result();
    }
};

TEST_F(CrossProbeScript, MessagesReachTheToolNamedByCommSocket) {
    // Port 0 lets the system pick a free port; element 2 of -sockname is the port it chose.
    ASSERT_EQ(Eval("proc accept {chan args} { set ::peer $chan }\n"
                   "set server [socket -server accept -myaddr 127.0.0.1 0]\n"
                   "set comm_socket 127.0.0.1:[lindex [fconfigure $server -sockname] 2]"),
              TCL_OK)
        << Result();
    // The procedure returns the channel name and also leaves it in the global qsmr_socket.
    ASSERT_EQ(Eval("qsmr_socket_init"), TCL_OK) << Result();
    EXPECT_EQ(TclVar("qsmr_socket"), Result());
    ASSERT_EQ(Eval("qsmr_send_msg $qsmr_socket \"Connected to Halvaro\""), TCL_OK) << Result();
    ASSERT_EQ(Eval("quillet_from_halvaro_file {/w/a [b].v} 12 { \"Error: x\" \"Warning: y\" }"), TCL_OK)
        << Result();
    ASSERT_EQ(Eval("quillet_from_halvaro_object /sx0/work/top/rtl"), TCL_OK) << Result();
    // The three messages were sent before the server accepted anything. They wait in the socket
    // until vwait lets accept run, and are then read in the order they were sent.
    ASSERT_EQ(Eval("vwait peer\n"
                   "set got {}\n"
                   "for {set i 0} {$i < 3} {incr i} { lappend got [gets $peer] }\n"
                   "close $peer; close $server; close $qsmr_socket\n"
                   "set got"),
              TCL_OK)
        << Result();
    // Since got is a list, each line is one element. The file name with a space and brackets
    // arrives still braced, so the receiver can split the line as a list.
    EXPECT_EQ(Result(), "{Connected to Halvaro} {file {/w/a [b].v} 12 { \"Error: x\" \"Warning: y\" }} "
                        "{object /sx0/work/top/rtl}");
}

TEST_F(CrossProbeScript, WithoutSocketTheProceduresFailClearly) {
    EXPECT_EQ(Eval("qsmr_socket_init"), TCL_ERROR);
    EXPECT_EQ(Result(), "Error: comm_socket is not set");
    EXPECT_EQ(Eval("set comm_socket host:notaport; qsmr_socket_init"), TCL_ERROR);
    // rfind with position 0 can match only at the start, which makes this a starts-with test.
    EXPECT_EQ(Result().rfind("Error: ", 0), 0u) << Result();
    EXPECT_EQ(Eval("quillet_from_halvaro_object /sx0/work"), TCL_ERROR);
    EXPECT_EQ(Result().rfind("Error: no cross-probe connection", 0), 0u) << Result();
}

// The link reaches only this machine: another host is refused before any
// connection is tried, a loopback one in any of its spellings is tried.
TEST_F(CrossProbeScript, OnlyLoopbackHostsAreConnected) {
    struct Case {
        const char* address;
        bool loopback;
    };
    const Case cases[] = {
        {"example.org:4000", false},
        {"10.0.0.7:4000", false},
        {"127.0.0.1.evil.org:4000", false},
        {"::ffff:10.0.0.1:4000", false},
        {"localhost:1", true},
        {"127.4.5.6:1", true},
        {"[::1]:1", true},
        {"1", true},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Eval(std::string("set comm_socket {") + c.address + "}"), TCL_OK);
        EXPECT_EQ(Eval("qsmr_socket_init"), TCL_ERROR) << c.address << " (nothing listens on port 1 or 4000)";
        // Every case ends in an error, so the return code cannot tell a refused host from a failed
        // connection. Only the wording does.
        const bool refused = Result().find("connects only to this machine") != std::string::npos;
        EXPECT_EQ(refused, !c.loopback) << c.address << ": " << Result();
        EXPECT_EQ(Result().rfind("Error: ", 0), 0u) << Result();
    }
}

TEST_F(CrossProbeScript, AReconnectClosesTheOldLink) {
    ASSERT_EQ(Eval("proc accept {chan args} { lappend ::peers $chan }\n"
                   "set server [socket -server accept -myaddr 127.0.0.1 0]\n"
                   "set comm_socket [lindex [fconfigure $server -sockname] 2]"),
              TCL_OK)
        << Result();
    ASSERT_EQ(Eval("set first [qsmr_socket_init]"), TCL_OK) << Result();
    ASSERT_EQ(Eval("set comm_socket 127.0.0.1:$comm_socket; qsmr_socket_init"), TCL_OK) << Result();
    // A closed channel disappears from chan names, so 0 shows that the second init closed the
    // first link.
    EXPECT_EQ(Eval("expr {$first in [chan names]}"), TCL_OK);
    EXPECT_EQ(Result(), "0");
    EXPECT_EQ(Eval("expr {$qsmr_socket in [chan names]}"), TCL_OK);
    EXPECT_EQ(Result(), "1");
    Eval("close $qsmr_socket; close $server");
}

// What the tool sends back is data: an object or a file line reaches the
// front end's commands with its words intact, anything else is warned about
// and nothing in it runs; a closed link says so and forgets the channel.
TEST_F(CrossProbeScript, PeerLinesAreReadAsDataNeverRun) {
    // The two gui commands are replaced by recorders that note which one was called, and puts by
    // one that keeps its last argument, which is the text whatever options precede it. The real
    // puts stays reachable as qsmr_test_puts and is restored at the end. The closing loop runs the
    // event loop until qsmr_socket is empty, so all lines have been handled before anything is
    // checked.
    ASSERT_EQ(Eval("rename gui_select {}; rename gui_edit_files {}\n"
                   "proc gui_select {args} { lappend ::asked [linsert $args 0 select] }\n"
                   "proc gui_edit_files {args} { lappend ::asked [linsert $args 0 edit] }\n"
                   "rename puts qsmr_test_puts\n"
                   "proc puts {args} { lappend ::said [lindex $args end] }\n"
                   "proc accept {chan args} { set ::peer $chan }\n"
                   "set server [socket -server accept -myaddr 127.0.0.1 0]\n"
                   "set comm_socket [lindex [fconfigure $server -sockname] 2]\n"
                   "qsmr_socket_init\n"
                   "vwait peer\n"
                   "fconfigure $peer -buffering line\n"
                   "qsmr_test_puts $peer {object /sx0/work/demo_top/rtl/u_fifo}\n"
                   "qsmr_test_puts $peer {file {/w/a [b] $c.v} 12}\n"
                   "qsmr_test_puts $peer {[exec touch marker]}\n"
                   "qsmr_test_puts $peer {file /w/a.v twelve}\n"
                   "qsmr_test_puts $peer \"object \\{unbalanced\"\n"
                   "close $peer\n"
                   "while {$qsmr_socket ne {}} { vwait qsmr_socket }\n"
                   "close $server\n"
                   "rename puts {}; rename qsmr_test_puts puts"),
              TCL_OK)
        << Result();
    EXPECT_EQ(TclVar("asked"), "{select /sx0/work/demo_top/rtl/u_fifo} {edit -line 12 {/w/a [b] $c.v}}");
    // Three lines are refused: an unknown command, a line number that is not a number, and text
    // that is not a valid list. The fourth message reports the closed link.
    ASSERT_EQ(Eval("llength $said"), TCL_OK);
    EXPECT_EQ(Result(), "4");
    ASSERT_EQ(Eval("lrange $said 0 2"), TCL_OK);
    for (const char* line : {"[exec touch marker]", "twelve", "{unbalanced"})
        EXPECT_NE(Result().find(line), std::string::npos) << line << " in " << Result();
    // Eight characters hold exactly "Warning:". The last entry is cut to "Info: Th", which Tcl
    // braces because of the space.
    ASSERT_EQ(Eval("lmap said $said {string range $said 0 7}"), TCL_OK);
    EXPECT_EQ(Result(), "Warning: Warning: Warning: {Info: Th}");
    // The engine works in work_dir_, so an executed touch would have left its file there.
    EXPECT_FALSE(std::filesystem::exists(work_dir_ + "/marker"));
}

// A peer that sends a line without end, or a very long one: it is dropped
// with one warning and never kept or shown whole; the link goes on.
TEST_F(CrossProbeScript, OverlongPeerLinesAreDroppedAndTheLinkGoesOn) {
    // The a line is the limit minus 7 and so is read as a normal, unknown line; the b line is one
    // character over. The c text is 8 << 20 = 8388608 characters without a newline, ended later by
    // the empty puts. The peer must be non-blocking: reader and writer share a thread, and a
    // blocking write of that size would wait for a reader that never gets to run.
    ASSERT_EQ(Eval("rename gui_select {}\n"
                   "proc gui_select {args} { lappend ::asked $args }\n"
                   "rename puts qsmr_test_puts\n"
                   "proc puts {args} { lappend ::said [lindex $args end] }\n"
                   "proc accept {chan args} { set ::peer $chan }\n"
                   "set server [socket -server accept -myaddr 127.0.0.1 0]\n"
                   "set comm_socket [lindex [fconfigure $server -sockname] 2]\n"
                   "qsmr_socket_init\n"
                   "vwait peer\n"
                   "fconfigure $peer -blocking 0 -buffering full -translation lf\n"
                   "set limit $qsmr_peer_line_limit\n"
                   "qsmr_test_puts $peer {object /sx0/before}\n"
                   "qsmr_test_puts $peer [string repeat a [expr {$limit - 7}]]\n"
                   "qsmr_test_puts $peer [string repeat b [expr {$limit + 1}]]\n"
                   "qsmr_test_puts -nonewline $peer [string repeat c [expr {8 << 20}]]\n"
                   "qsmr_test_puts $peer {}\n"
                   "qsmr_test_puts $peer {object /sx0/after}\n"
                   "close $peer\n"
                   "while {$qsmr_socket ne {}} { vwait qsmr_socket }\n"
                   "close $server\n"
                   "rename puts {}; rename qsmr_test_puts puts"),
              TCL_OK)
        << Result();
    // The object lines before and after the long ones both arrive, so dropping a line does not
    // lose the start of the next.
    EXPECT_EQ(TclVar("asked"), "/sx0/before /sx0/after");
    ASSERT_EQ(Eval("llength $said"), TCL_OK);
    // This has to be an ASSERT, because the loop below indexes exactly four messages.
    ASSERT_EQ(Result(), "4");
    const std::string warnings[] = {"Warning: The cross-probe tool sent a line that is not understood: aaa",
                                    "Warning: The cross-probe tool sent a line longer than 65536 characters; "
                                    "it is dropped: bbb",
                                    "Warning: The cross-probe tool sent a line longer than 65536 characters; "
                                    "it is dropped: ccc",
                                    "Info: The cross-probe tool closed the connection."};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(Eval("lindex $said " + std::to_string(i)), TCL_OK);
        EXPECT_EQ(Result().rfind(warnings[i], 0), 0u) << Result().substr(0, 200);
        EXPECT_LT(Result().size(), 400u) << "nothing of a long line reaches the transcript whole";
    }
    ASSERT_EQ(Eval("array size qsmr_peer_rest"), TCL_OK);
    EXPECT_EQ(Result(), "0") << "nothing of a closed link is kept";
}

TEST_F(CrossProbeScript, CorbelGraphicsTravelOverTheSameLink) {
    // Nothing has been connected yet in this test, so the call must fail with the same message as
    // the other senders.
    EXPECT_EQ(Eval("corbel_show_graphics /w/a.v 3 {}"), TCL_ERROR);
    EXPECT_EQ(Result().rfind("Error: no cross-probe connection", 0), 0u) << Result();
    ASSERT_EQ(Eval("proc accept {chan args} { set ::peer $chan }\n"
                   "set server [socket -server accept -myaddr 127.0.0.1 0]\n"
                   "set comm_socket [lindex [fconfigure $server -sockname] 2]\n"
                   "qsmr_socket_init\n"
                   "corbel_show_graphics {/w/a b.v} 3 { \"net a[3] has no driver ($x)\" }\n"
                   "vwait peer\n"
                   "set got [gets $peer]\n"
                   "close $peer; close $server; close $qsmr_socket\n"
                   "set got"),
              TCL_OK)
        << Result();
    // The message list arrives character for character, including the inner spaces, $x and [3],
    // because it is sent as text and not evaluated.
    EXPECT_EQ(Result(), "graphics {/w/a b.v} 3 { \"net a[3] has no driver ($x)\" }");
}

} // namespace
} // namespace engine_test
