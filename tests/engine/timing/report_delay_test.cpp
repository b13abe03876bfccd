// report_delay as the Report Delay page and the console use it: every switch,
// the thresholds, report files, the notifications around it, reuse of the
// analysis, and requests it must refuse without changing anything.

#include "engine/api/timing.h"
#include "timing_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine_test {

namespace fs = std::filesystem;
using namespace zorovure::timing;

// The fixture reads the cases netlist with a 5 ns clock and a recorder for notifications. Tests
// change Tcl variables or port attributes, run report_delay through Eval, and take the transcript
// text apart with LineWords and PathEnds, so they check the printed report and not the analysis
// behind it. Expected figures are the hand-worked delays in ns, rounded to two digits unless a
// test changes the format. Each SetUp step builds on the one before: attributes need the netlist
// to be the present design.
class ReportDelayTest : public TimingFixture {
protected:
    void SetUp() override {
        TimingFixture::SetUp();
        ReadIce40Netlist("cases.v", "cases");
        SetPortAttribute("clk", "CLOCK_CYCLE", "5");
        // z is due at 0.5 ns: the one violated path.
        SetPortAttribute("z", "REQUIRED_TIME", "0.5");
        // The 3 ns bound gives the path from a to y a required time. A slack threshold of 1000 ns
        // is far above each slack in this netlist, so no end point is left out until a test lowers
        // it.
        ASSERT_EQ(Eval("set input2output 3; set report_delay_slack_threshold 1000"), TCL_OK);
        ASSERT_EQ(Eval("set ::notices {}; proc notify_gui {args} { lappend ::notices $args }"), TCL_OK);
        ClearTranscript();
    }

    // The report a command prints.
    std::string Report(const std::string& command) {
        // Clearing first means the returned text belongs to this command alone. The check below is
        // an EXPECT because ASSERT macros cannot be used in a function that returns a value.
        ClearTranscript();
        EXPECT_EQ(Eval(command), TCL_OK) << Result();
        return TranscriptText();
    }

    // A file that cannot be opened gives an empty string, so a missing report shows up as a failed
    // search in the caller.
    static std::string Text(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The words of the first line that begins (after blanks) with `first`.
    static std::vector<std::string> LineWords(const std::string& report, const std::string& first) {
        std::istringstream lines(report);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::vector<std::string> out;
            for (std::string word; words >> word;)
                out.push_back(word);
            // The whole first word must match, so asking for clk passes over a line that begins
            // with clock. When no line matches, the empty result makes the caller's comparison
            // fail.
            if (!out.empty() && out.front() == first)
                return out;
        }
        return {};
    }

    // The end points of the "Path n:" headers, in order.
    static std::vector<std::string> PathEnds(const std::string& report) {
        std::vector<std::string> ends;
        // The leading newline ties the match to the start of a line. The marker is 9 characters
        // long: the newline, two blanks, To: and three blanks, hence the offset below.
        for (size_t at = report.find("\n  To:   "); at != std::string::npos;
             at = report.find("\n  To:   ", at + 1)) {
            const size_t start = at + 9;
            // The name ends at the next blank or newline. With neither, the length is huge and
            // substr cuts it to the rest of the report.
            ends.push_back(report.substr(start, report.find_first_of(" \n", start) - start));
        }
        return ends;
    }
};

TEST_F(ReportDelayTest, SwitchesChooseAndOrderThePaths) {
    struct Case {
        const char* command;
        std::vector<std::string> ends;
    };
    for (const Case& c : {
             // Slacks in ns are z -0.29, y 0.77, r2/D 3.62, r3/D 4.19 and r1/D 4.73, which is the
             // order of -critical_paths. By arrival, y at 2.23 and r2/D at 1.36 come before z and
             // r3/D at 0.79 and r1/D at 0.25. Of the terminal switches, -no_io_terminals keeps the
             // two register-to-register paths and -no_internal_terminals the one from port to
             // port.
             Case{"report_delay  -num_paths 9 -critical_paths", {"z", "y", "r2/D", "r3/D", "r1/D"}},
             Case{"report_delay  -num_paths 2 -critical_paths", {"z", "y"}},
             // z and r3/D both arrive at 0.79: the worse slack first.
             Case{"report_delay  -num_paths 9 -longest_path", {"y", "r2/D", "z", "r3/D", "r1/D"}},
             Case{"report_delay  -num_paths 9 -critical_paths -no_io_terminals", {"r2/D", "r3/D"}},
             Case{"report_delay  -num_paths 9 -critical_paths -no_internal_terminals", {"y"}},
             Case{"report_delay  -num_paths 9 -critical_paths -from {b}", {"r1/D"}},
             Case{"report_delay  -num_paths 9 -critical_paths -from {r1 r2}", {"r2/D", "r3/D"}},
             Case{"report_delay  -num_paths 9 -critical_paths -to {r3}", {"r3/D"}},
             // r3 drives the output port z on a net of that name: a port's
             // name means the port, a register's the register.
             Case{"report_delay  -num_paths 9 -critical_paths -to {z}", {"z"}},
             Case{"report_delay  -num_paths 9 -critical_paths -from {r3}", {"z"}},
             Case{"report_delay  -num_paths 9 -critical_paths -through {l4}", {"r2/D"}},
             Case{"report_delay  -num_paths 9 -critical_paths -through {n2}", {"y"}},
             Case{"report_delay  -num_paths 9 -critical_paths -not_through {l4 q2}", {"z", "y", "r1/D"}},
         }) {
        // The cases share one check, so the trace is what tells which command failed.
        SCOPED_TRACE(c.command);
        EXPECT_EQ(PathEnds(Report(c.command)), c.ends);
    }
}

TEST_F(ReportDelayTest, ThresholdsLeaveOutPathsAndSaySo) {
    // With the limit at 0, z at -0.29 stays and the other four, from 0.77 upwards, are counted in
    // the Not shown line.
    ASSERT_EQ(Eval("set report_delay_slack_threshold 0"), TCL_OK);
    std::string report = Report("report_delay  -num_paths 9 -critical_paths");
    EXPECT_EQ(PathEnds(report), std::vector<std::string>{"z"});
    EXPECT_NE(report.find("Not shown: 4 end points with slack above 0.00 ns (report_delay_slack_threshold)"),
              std::string::npos);
    // Nothing to show in the schematic leaves the highlight path as it was.
    const lsList path = dly_get_hilight_path();
    // The slack limit is still 0 here. Without the port paths only r2/D and r3/D are candidates,
    // and both have slack above 3 ns, so nothing is left to report or highlight.
    report = Report("report_delay  -num_paths 1 -show_schematic 1 -critical_paths -no_io_terminals");
    EXPECT_NE(report.find("No path to report."), std::string::npos);
    EXPECT_NE(report.find("Info: report_delay: no path to show in the schematic"), std::string::npos);
    EXPECT_EQ(dly_get_hilight_path(), path);
    // The slack limit goes back up first, or it would still hide y and r2/D. An arrival limit of 1
    // ns then keeps y at 2.23 and r2/D at 1.36, and drops z, r3/D and r1/D.
    ASSERT_EQ(Eval("set report_delay_slack_threshold 1000; set report_delay_arrival_threshold 1"), TCL_OK);
    report = Report("report_delay  -num_paths 9 -critical_paths");
    EXPECT_EQ(PathEnds(report), (std::vector<std::string>{"y", "r2/D"}));
    EXPECT_NE(report.find("Not shown: 3 end points arriving before 1.00 ns"), std::string::npos);
}

TEST_F(ReportDelayTest, FullShortAndTheOptionalSections) {
    std::string report = Report("report_delay  -num_paths 1 -critical_paths -clock_frequency");
    for (const char* text : {"Timing report of .work.cases.rtl", "Technology:  Lattice iCE40",
                             "Delays:      estimated, no routing", "Times:       ns", "Clock frequency",
                             "Path 1: register to output, slack -0.29 (VIOLATED)", "clock clk rising edge",
                             "required by REQUIRED_TIME of the port"})
        EXPECT_NE(report.find(text), std::string::npos) << text << "\n" << report;
    using Words = std::vector<std::string>;
    // The shortest period is the r2/D arrival plus setup, 1.356 + 0.021 = 1.377 ns, printed as
    // 1.38. The frequency comes from the unrounded value: 1000 / 1.377 = 726.22 MHz. The slack is
    // 5 - 1.377 = 3.62.
    EXPECT_EQ(LineWords(report, "clk"), (Words{"clk", "5.00", "1.38", "726.22", "MHz", "3.62"}));
    // The path starts with the 0.54 clock-to-Q delay, so the step and the running arrival are
    // equal on this line.
    EXPECT_EQ(LineWords(report, "r3/Q"), (Words{"r3/Q", "SB_DFF", "1", "0.54", "0.54", "r"}));
    // The wire to the port adds 0.25 to 0.54, which gives the arrival of 0.79. Against the
    // required 0.50 that leaves the slack of -0.29 checked next.
    EXPECT_EQ(LineWords(report, "z"), (Words{"z", "(output)", "0.25", "0.79", "r"}));
    EXPECT_EQ(LineWords(report, "slack"), (Words{"slack", "-0.29", "VIOLATED"}));
    EXPECT_EQ(report.find("(net)"), std::string::npos);

    report = Report("report_delay  -num_paths 2 -longest_path -show_nets -show_input_pins");
    for (const char* text : {"n1 (net)", "l2/I1", "l2/O", "a (input)", "y (output)"})
        EXPECT_NE(report.find(text), std::string::npos) << text << "\n" << report;
    // The clock section was asked for in the previous command and must not carry over to this one.
    EXPECT_EQ(report.find("Clock frequency"), std::string::npos);

    // Short detail puts a path on a single line, and the format style applies to its figures, so
    // slack, arrival and required time now have three digits.
    ASSERT_EQ(Eval("set report_delay_detail short; set report_delay_format_style %.3f"), TCL_OK);
    report = Report("report_delay  -num_paths 9 -critical_paths");
    EXPECT_EQ(LineWords(report, "1"),
              (Words{"1", "-0.290", "0.790", "0.500", "register", "to", "output", "r3/Q", "z"}));
    EXPECT_EQ(report.find("Path 1:"), std::string::npos);
}

TEST_F(ReportDelayTest, ReportFileAndNotifications) {
    const std::string file = work_dir_ + "/timing.rpt";
    // The check that Path 1 is absent from the transcript has a meaning only if earlier output is
    // gone.
    ClearTranscript();
    ASSERT_EQ(Eval("report_delay " + file + " -num_paths 1 -critical_paths"), TCL_OK) << Result();
    EXPECT_NE(Text(file).find("Path 1: register to output"), std::string::npos);
    EXPECT_TRUE(TranscriptHas("Info: report_delay: the report is in " + file));
    EXPECT_FALSE(TranscriptHas("Path 1:"));
    EXPECT_EQ(TclVar("notices"), "{report_delay start} {report_delay end}");
    EXPECT_EQ(Result(), "");
}

TEST_F(ReportDelayTest, BadRequestsFailAndChangeNothing) {
    // A good request first sets a highlight path, so that the comparison after the refused ones
    // has something to lose.
    ASSERT_EQ(Eval("report_delay -num_paths 1 -show_schematic 1 -critical_paths"), TCL_OK) << Result();
    const lsList path = dly_get_hilight_path();
    // The good request has already recorded its start and end, which would hide whether a refused
    // one sends any.
    ASSERT_EQ(Eval("set ::notices {}"), TCL_OK);
    const std::string file = work_dir_ + "/bad.rpt";
    struct Case {
        std::string command, error;
    };
    // The first case pairs a usable file name and -show_schematic with an unknown start, so it
    // could leave both a file and a new highlight path behind. In the -to case, a does exist but
    // is an input, which is no end point.
    for (const Case& c : {
             Case{"report_delay " + file + " -num_paths 1 -show_schematic 1 -from {nosuch}",
                  "Error: report_delay: -from: .work.cases.rtl has no input port or register named nosuch"},
             Case{"report_delay -to {a}", "Error: report_delay: -to: .work.cases.rtl has no output port or "
                                          "register named a"},
             Case{"report_delay -through {nosuch}",
                  "Error: report_delay: -through: .work.cases.rtl has no port, net or instance named nosuch"},
             Case{"report_delay -num_paths 0",
                  "Error: report_delay: the number of paths must be a whole number of at least 1, not 0"},
             Case{"report_delay -num_paths many",
                  "Error: report_delay: the number of paths must be a whole number of at least 1, not many"},
             Case{"report_delay -longest_path -critical_paths",
                  "Error: report_delay: give -longest_path or -critical_paths, not both"},
             Case{"report_delay -fastest", "Error: report_delay: unknown option -fastest"},
             Case{"report_delay a.rpt b.rpt", "Error: report_delay: one report file at most"},
         }) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(Eval(c.command), TCL_ERROR);
        EXPECT_EQ(Result(), c.error);
    }
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(dly_get_hilight_path(), path);
    // Refused requests stop before the start notice, so no listener is left waiting for an end.
    EXPECT_EQ(TclVar("notices"), "");
    // A report that cannot be written fails after the analysis ran.
    EXPECT_EQ(Eval("report_delay " + work_dir_ + " -num_paths 1"), TCL_ERROR);
    // The path given is a directory and cannot be opened for writing. Searching backwards from
    // position 0 is a test for the prefix, which leaves the rest of the message free.
    EXPECT_EQ(Result().rfind("Error: Cannot write " + work_dir_, 0), 0u) << Result();
    // Once the start notice is out, the end notice follows even when the command fails.
    EXPECT_EQ(TclVar("notices"), "{report_delay start} {report_delay end}");
}

TEST_F(ReportDelayTest, NoPresentViewOrNoClock) {
    // The first setup leaves no present design at all; the second makes the library .work present,
    // which is a design object but not a view.
    for (const char* setup : {"clean_all", "present_design .work"}) {
        SCOPED_TRACE(setup);
        ASSERT_EQ(Eval(setup), TCL_OK) << Result();
        for (const char* command : {"report_delay", "report_area"}) {
            EXPECT_EQ(Eval(command), TCL_ERROR);
            EXPECT_EQ(Result().rfind(std::string("Error: ") + command + ": ", 0), 0u) << Result();
        }
        // Result still holds the message of the last command in the inner loop, report_area. It
        // has to be compared before the netlist is read again, since that runs commands of its
        // own. The reading gives the second round a .work to choose.
        if (std::string(setup) == "clean_all") {
            EXPECT_EQ(Result(), "Error: report_area: there is no present design: read a design first");
            ReadIce40Netlist("cases.v", "cases");
        } else {
            EXPECT_EQ(Result(), "Error: report_area: the present design .work is not a view: make a view the "
                                "present design (present_design)");
        }
    }
    const std::string file = work_dir_ + "/comb.v";
    std::ofstream(file) << "module comb (input a, b, output y);\n  assign y = a ^ b;\nendmodule\n";
    ASSERT_EQ(Eval("read -design comb {" + file + "}"), TCL_OK) << Result();
    const std::string report = Report("report_delay -num_paths 1 -clock_frequency");
    EXPECT_NE(report.find("No clock in the design: no clock frequency to report."), std::string::npos);
    // Exclusive or, a nominal 150 ps; input2output 3 ns.
    EXPECT_NE(report.find("Path 1: input to output, slack 2.85 (met)"), std::string::npos) << report;
}

TEST_F(ReportDelayTest, AnUnchangedDesignReusesTheAnalysis) {
    TimingSession& session = TimingSession::Get();
    ASSERT_EQ(Eval("report_delay -num_paths 3"), TCL_OK);
    // The session is shared, so the counters may already be above zero. The test compares
    // differences from this point.
    const size_t builds = session.GraphBuilds(), analyses = session.Analyses();
    // Number of paths, order and the clock section only choose from finished results, so neither
    // counter may move.
    ASSERT_EQ(Eval("report_delay -num_paths 5 -longest_path -clock_frequency"), TCL_OK);
    EXPECT_EQ(session.GraphBuilds(), builds);
    EXPECT_EQ(session.Analyses(), analyses);
    // New constraints: the same graph, a new analysis.
    SetPortAttribute("clk", "CLOCK_CYCLE", "4");
    ASSERT_EQ(Eval("report_delay -num_paths 3"), TCL_OK);
    EXPECT_EQ(session.GraphBuilds(), builds);
    EXPECT_EQ(session.Analyses(), analyses + 1);
    // A renamed register is found by its new name on the same graph.
    ASSERT_EQ(hier_inst_set_name(hier_view_find_inst_by_name(app_get_present_design(0), "r1"), "first"), 1);
    EXPECT_EQ(PathEnds(Report("report_delay -num_paths 9 -from {first}")), std::vector<std::string>{"r2/D"});
    EXPECT_EQ(Eval("report_delay -from {r1}"), TCL_ERROR);
    EXPECT_EQ(session.GraphBuilds(), builds);
    // Other wire delays: a new graph.
    ASSERT_EQ(Eval("set nowire_table TRUE; report_delay -num_paths 3"), TCL_OK);
    EXPECT_EQ(session.GraphBuilds(), builds + 1);
    // A part with figures of its own: a new graph, and the report says whose.
    ASSERT_EQ(Eval("set part iCE40LP1K"), TCL_OK);
    const std::string report = Report("report_delay -num_paths 3");
    // Counted from the start of the test: one build for the wire delays and one for the part.
    EXPECT_EQ(session.GraphBuilds(), builds + 2);
    EXPECT_NE(report.find("cell delays from the iCE40 LP specify data of Yosys' cell library"),
              std::string::npos)
        << report;
}

} // namespace engine_test
