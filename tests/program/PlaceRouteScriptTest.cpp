// Place and route as a designer runs it from a terminal: halvaro -script on
// real files, with Yosys, nextpnr-ice40 and icepack. Each test runs the
// whole tool chain, so each takes some seconds.

#include "common/test_environment.h"
#include "headless_environment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct ScriptRun {
    int exitCode = -1;
    QString log;
};

class PlaceRouteScriptTest : public ::testing::Test {
protected:
    QString home = QString::fromStdString(halvaro_test::MakeScratchDir("pnr_script"));
    QString work = home + "/work";

    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(work));
        for (const char* name : {"traffic.vhd", "blink.vhd", "fifo.v", "demo_top.v"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(HALVARO_SOURCE_DIR "/install/demo/") + name,
                                    work + "/" + QLatin1String(name)));
        Write("small.v", "module small(input clk, input d, output reg q);\n"
                         "  always @(posedge clk) q <= d;\n"
                         "endmodule\n");
    }

    // One run of the program on the script, in a session of its own. A
    // command that fails ends the run at once (an interactive program would
    // stay open for the user).
    ScriptRun Run(const QString& script) {
        Write("t.tcl", "if {[catch {\n" + script +
                           "} message]} {\n    puts \"SCRIPT FAILED: $message\"\n}\nexit -force\n");
        QFile::remove(work + "/run.log");
        QProcess program;
        program.setProcessEnvironment(HeadlessEnvironment(home));
        program.setWorkingDirectory(work);
        program.start(QStringLiteral(HALVARO_PROGRAM), {"-log=run.log", "-script", "t.tcl"});
        ScriptRun run;
        if (!program.waitForFinished(180000))
            program.kill();
        else if (program.exitStatus() == QProcess::NormalExit)
            run.exitCode = program.exitCode();
        run.log = Read("run.log") + QString::fromUtf8(program.readAllStandardError());
        return run;
    }
    // The run ended with status 0, and no command of its script failed.
    static testing::AssertionResult EndedWell(const ScriptRun& run) {
        if (run.exitCode == 0 && !run.log.contains("SCRIPT FAILED"))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "exit status " << run.exitCode << "\n" << run.log.toStdString();
    }
    void Write(const QString& name, const QString& text) {
        QFile file(work + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    QString Read(const QString& name) const {
        QFile file(work + "/" + name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    bool Exists(const QString& name) const { return QFile::exists(work + "/" + name); }
    // The count nextpnr's utilisation table gives for a kind of bel.
    static int Used(const QString& report, const QString& bel) {
        const QRegularExpressionMatch match =
            QRegularExpression(QRegularExpression::escape(bel) + ":\\s+(\\d+)/").match(report);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }
    // Runs Yosys directly, as another tool would have written a netlist.
    bool Yosys(const QString& commands) {
        QProcess yosys;
        yosys.setWorkingDirectory(work);
        yosys.start("yosys", {"-q", "-p", commands});
        return yosys.waitForFinished(120000) && yosys.exitStatus() == QProcess::NormalExit &&
               yosys.exitCode() == 0;
    }
};

const QString kReadDemo = QStringLiteral("read -format VHDL -dont_elaborate { traffic.vhd blink.vhd }\n"
                                         "read -format Verilog -design demo_top { fifo.v demo_top.v }\n");

// The netlist named is the one placed, even while another design is mapped
// in memory; the report and the message name that netlist.
TEST_F(PlaceRouteScriptTest, TheNamedNetlistIsPlacedNotTheDesignInMemory) {
    const ScriptRun run = Run("read -format Verilog small.v\n"
                              "optimize -target ice40\n"
                              "write -format Verilog small_ice40.v\n" +
                              kReadDemo +
                              "optimize -target ice40\n"
                              "set part iCE40HX1K\n"
                              "set package TQ144\n"
                              "place_and_route small_ice40.v -target ice40\n");
    ASSERT_TRUE(EndedWell(run));
    EXPECT_TRUE(run.log.contains("Placed and routed small_ice40.v")) << run.log.toStdString();
    const QString report = Read("small_ice40.par");
    EXPECT_EQ(Used(report, "SB_IO"), 3) << report.toStdString();
    EXPECT_LE(Used(report, "ICESTORM_LC"), 2) << report.toStdString();
    EXPECT_EQ(Used(report, "ICESTORM_RAM"), 0) << report.toStdString();
    EXPECT_TRUE(Exists("small_ice40.bin"));
}

// A netlist written in an earlier session places in a new one, where no
// design is mapped in memory; the demo's block RAM comes along.
TEST_F(PlaceRouteScriptTest, ANetlistWrittenEarlierPlacesInANewSession) {
    const ScriptRun written = Run(kReadDemo + "optimize -target ice40\n"
                                              "write -format Verilog demo_top.v.net.v\n");
    ASSERT_TRUE(EndedWell(written));
    ASSERT_TRUE(Exists("demo_top.v.net.v"));
    const ScriptRun placed = Run("set part iCE40HX8K\n"
                                 "set package CT256\n"
                                 "place_and_route demo_top.v.net.v -target ice40\n");
    ASSERT_TRUE(EndedWell(placed));
    const QString report = Read("demo_top.v.net.par");
    EXPECT_EQ(Used(report, "ICESTORM_RAM"), 1) << report.toStdString();
    EXPECT_EQ(Used(report, "SB_IO"), 24) << report.toStdString();
    EXPECT_TRUE(Exists("demo_top.v.net.bin"));
}

// A technology netlist Yosys' own synth_ice40 wrote (block RAM with all its
// parameters set) reads back, reports and places.
TEST_F(PlaceRouteScriptTest, YosysOwnIce40NetlistReadsReportsAndPlaces) {
    ASSERT_TRUE(Yosys("read_verilog fifo.v; synth_ice40 -top fifo; write_verilog -noattr fifo_net.v"));
    const ScriptRun run = Run("load_library ice40\n"
                              "read -format Verilog -technology \"ice40\" fifo_net.v\n"
                              "report_area -cell_usage -all_leafs\n"
                              "set part iCE40HX1K\n"
                              "set package TQ144\n"
                              "place_and_route fifo_net.v -target ice40\n");
    ASSERT_TRUE(EndedWell(run));
    EXPECT_FALSE(run.log.contains("does not have a parameter")) << run.log.toStdString();
    EXPECT_TRUE(run.log.contains("SB_RAM40_4K")) << run.log.toStdString();
    EXPECT_EQ(Used(Read("fifo_net.par"), "ICESTORM_RAM"), 1) << Read("fifo_net.par").toStdString();
    EXPECT_TRUE(Exists("fifo_net.bin"));
}

// The clock the user sets is the one nextpnr meets: the global frequency
// (the register-to-register delay Quick Setup sets) as its target, a clock
// port's period from the constraint tables as that clock's constraint. The
// Lattice page's -gui passes without a word.
TEST_F(PlaceRouteScriptTest, TheProjectsClocksReachPlaceAndRoute) {
    const QString flow = kReadDemo + "set input2register 20\n"
                                     "set register2register 20\n"
                                     "set register2output 20\n"
                                     "optimize -target ice40\n"
                                     "write -format EDIF demo_top.edf\n"
                                     "set part iCE40HX8K\n"
                                     "set package CT256\n";
    const ScriptRun global = Run(flow + "place_and_route demo_top.edf -target ice40 -gui\n");
    ASSERT_TRUE(EndedWell(global));
    const QString report = Read("demo_top.par");
    EXPECT_TRUE(report.contains("target frequency 50.00 MHz")) << report.toStdString();
    EXPECT_TRUE(report.contains("(PASS at 50.00 MHz)")) << report.toStdString();
    EXPECT_FALSE(report.contains("12.00 MHz")) << report.toStdString();
    EXPECT_FALSE(global.log.contains("-gui has no effect")) << global.log.toStdString();

    const ScriptRun port = Run(flow + "set_attribute -port .work.demo_top.rtl.clk CLOCK_CYCLE 25\n"
                                      "place_and_route demo_top.edf -target ice40\n");
    ASSERT_TRUE(EndedWell(port));
    const QString clocked = Read("demo_top.par");
    EXPECT_TRUE(clocked.contains("constraining clock net 'clk' to 40.00 MHz")) << clocked.toStdString();
    EXPECT_TRUE(clocked.contains("(PASS at 40.00 MHz)")) << clocked.toStdString();
}

// A script runs a page of the Physical tab by its tab and page title, as it
// runs the pages of the other tabs.
TEST_F(PlaceRouteScriptTest, AScriptRunsThePhysicalTabsPageByName) {
    const ScriptRun run = Run("load_library ice40\n"
                              "read -format Verilog -design small { small.v }\n"
                              "optimize -target ice40\n"
                              "write -format EDIF small.edf\n"
                              "set output_file [file join [pwd] small.edf]\n"
                              "set part iCE40HX8K\n"
                              "set package CT256\n"
                              "run_flow_page \"Physical - Lattice\"\n");
    ASSERT_TRUE(EndedWell(run));
    EXPECT_FALSE(run.log.contains("could not be found")) << run.log.toStdString();
    EXPECT_TRUE(Exists("small.asc")) << run.log.toStdString();
}

} // namespace
