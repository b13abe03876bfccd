#include "engine_fixture.h"

namespace engine_test {
namespace {

class CrossProbeScript : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_EQ(Eval("source {" HALVARO_INSTALL_ROOT "/data/engine/core.tcl}"), TCL_OK) << Result();
    }
};

TEST_F(CrossProbeScript, MessagesReachTheToolNamedByCommSocket) {
    ASSERT_EQ(Eval("proc accept {chan args} { set ::peer $chan }\n"
                   "set server [socket -server accept -myaddr 127.0.0.1 0]\n"
                   "set comm_socket 127.0.0.1:[lindex [fconfigure $server -sockname] 2]"),
              TCL_OK)
        << Result();
    ASSERT_EQ(Eval("qsmr_socket_init"), TCL_OK) << Result();
    EXPECT_EQ(TclVar("qsmr_socket"), Result());
    ASSERT_EQ(Eval("qsmr_send_msg $qsmr_socket \"Connected to Halvaro\""), TCL_OK) << Result();
    ASSERT_EQ(Eval("quillet_from_halvaro_file {/w/a [b].v} 12 { \"Error: x\" \"Warning: y\" }"), TCL_OK)
        << Result();
    ASSERT_EQ(Eval("quillet_from_halvaro_object /sx0/work/top/rtl"), TCL_OK) << Result();
    ASSERT_EQ(Eval("vwait peer\n"
                   "set got {}\n"
                   "for {set i 0} {$i < 3} {incr i} { lappend got [gets $peer] }\n"
                   "close $peer; close $server; close $qsmr_socket\n"
                   "set got"),
              TCL_OK)
        << Result();
    EXPECT_EQ(Result(), "{Connected to Halvaro} {file {/w/a [b].v} 12 { \"Error: x\" \"Warning: y\" }} "
                        "{object /sx0/work/top/rtl}");
}

TEST_F(CrossProbeScript, WithoutSocketTheProceduresFailClearly) {
    EXPECT_EQ(Eval("qsmr_socket_init"), TCL_ERROR);
    EXPECT_EQ(Result(), "Error: comm_socket is not set");
    EXPECT_EQ(Eval("set comm_socket host:notaport; qsmr_socket_init"), TCL_ERROR);
    EXPECT_EQ(Result().rfind("Error: ", 0), 0u) << Result();
    EXPECT_EQ(Eval("quillet_from_halvaro_object /sx0/work"), TCL_ERROR);
    EXPECT_EQ(Result().rfind("Error: no cross-probe connection", 0), 0u) << Result();
}

TEST_F(CrossProbeScript, OnlyThisMachineIsReachedAndAReconnectClosesTheOldLink) {
    for (const char* address : {"example.com:5000", "10.0.0.1:5000", "[2001:db8::1]:5000", "localhost.evil:1"}) {
        EXPECT_EQ(Eval(std::string("set comm_socket {") + address + "}; qsmr_socket_init"), TCL_ERROR) << address;
        EXPECT_NE(Result().find("is not on this machine"), std::string::npos) << Result();
    }
    ASSERT_EQ(Eval("proc accept {chan args} { lappend ::peers $chan }\n"
                   "set server [socket -server accept -myaddr 127.0.0.1 0]\n"
                   "set comm_socket [lindex [fconfigure $server -sockname] 2]"),
              TCL_OK)
        << Result();
    ASSERT_EQ(Eval("set first [qsmr_socket_init]"), TCL_OK) << Result();
    ASSERT_EQ(Eval("set comm_socket 127.0.0.1:$comm_socket; qsmr_socket_init"), TCL_OK) << Result();
    EXPECT_EQ(Eval("expr {$first in [chan names]}"), TCL_OK);
    EXPECT_EQ(Result(), "0");
    EXPECT_EQ(Eval("expr {$qsmr_socket in [chan names]}"), TCL_OK);
    EXPECT_EQ(Result(), "1");
    Eval("close $qsmr_socket; close $server");
}

} // namespace
} // namespace engine_test
