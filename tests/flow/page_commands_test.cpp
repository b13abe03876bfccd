// The command lines the flow pages build from their options.

#include "app/gui_util/TclValueText.h"
#include "flow/commands/ElaborateCommand.h"
#include "flow/commands/OptimizeCommands.h"
#include "flow/commands/PnrCommands.h"
#include "flow/commands/ReportCommands.h"
#include "flow/commands/WriteCommand.h"
#include "options/TAltPnrOptions.h"
#include "options/TFileLists.h"
#include "options/TLatticePnrOptions.h"
#include "options/TPreOptOptions.h"
#include "options/TQuartusPnrOptions.h"
#include "options/TReportAreaOptions.h"
#include "options/TReportOptions.h"
#include "options/TRuntimeOptions.h"
#include "options/TXiPnrOptions.h"
#include "options/option_fixture.h"

#include <functional>

namespace {

using PageCommandsTest = OptionTest;

// Folds the builder's answer and its line into one string, so that a refusal can stand in the same
// table as the expected lines and is not mistaken for an empty command.
QString Elaborate(const TElaborateRequest& request) {
    QString line;
    return BuildElaborateCommand(request, line) ? line : QStringLiteral("<refused>");
}

// Fixed job data in which just the manufacturer and the place-and-route group vary. The argument
// strings bring their own blanks: the part arguments begin and end with one, which explains the
// double blanks in the expected lines.
TPnrContext Context(const char* manufacturer, int group) {
    TPnrContext context;
    context.netlist = QStringLiteral("/designs/out.edf");
    context.manufacturer = QString::fromLatin1(manufacturer);
    context.family = QStringLiteral("FAM");
    context.pnrGroup = group;
    context.targetArgs = QStringLiteral(" -target lib");
    context.strictPartArgs = QStringLiteral(" -part P1 -speed_grade 5 ");
    context.partArgs = QStringLiteral(" -part P1 -speed_grade 5 ");
    return context;
}

} // namespace

TEST_F(PageCommandsTest, ElaborateLines) {
    TElaborateRequest configuration;
    configuration.mode = TElaborateRequest::kConfiguration;
    // The name is split at the dot: "lib1.cfg_a" becomes "elaborate cfg_a -work lib1". The work
    // library "other" is set to show that it does not win over the prefix.
    configuration.configuration = QStringLiteral("lib1.cfg_a");
    configuration.workLib = QStringLiteral("other");
    // The copy keeps the work library "other", so its refusal shows that this library does not
    // step in for a missing prefix.
    TElaborateRequest noLibrary = configuration;
    noLibrary.configuration = QStringLiteral("cfg_a");
    TElaborateRequest vhdl;
    vhdl.top = QStringLiteral("top");
    vhdl.vhdl = true;
    vhdl.generics = QStringLiteral("{n 4}");
    TElaborateRequest verilog;
    verilog.top = QStringLiteral("cnt");
    verilog.workLib = QStringLiteral("lib2");
    verilog.topOnly = true;
    verilog.params = QStringLiteral("W=8");
    // Set although the request is Verilog, to show that the builder leaves generics out and passes
    // the parameters instead.
    verilog.generics = QStringLiteral("ignored");
    // Copies the VHDL request and drops its generics, so the architecture is the one switch left
    // in the line.
    TElaborateRequest architecture = vhdl;
    architecture.architecture = QStringLiteral("rtl");
    architecture.generics.clear();

    struct Case {
        const char* name;
        TElaborateRequest request;
        const char* line;
    };
    for (const Case& c :
         {Case{"configuration: its own library, whatever the work library", configuration,
               "elaborate cfg_a -work lib1 "},
          Case{"configuration without a library", noLibrary, "<refused>"},
          Case{"VHDL without architecture: no empty -architecture", vhdl, "elaborate top -generics {n 4} "},
          Case{"VHDL with architecture", architecture, "elaborate top -architecture rtl "},
          Case{"Verilog takes parameters, not generics", verilog,
               "elaborate cnt -work lib2 -single_level -parameters W=8 "}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Elaborate(c.request), QString::fromLatin1(c.line));
    }
}

TEST_F(PageCommandsTest, PreOptimizeGivesBothLines) {
    TPreOptOptions options;
    // Sets the switches to a known state, so the defaults have no part in the result. With them
    // off, both lines come down to the command and the path.
    for (TBOOLOption* option : {&options.m_shareCommon, &options.m_removeUnused, &options.m_extract,
                                &options.m_wideOpt, &options.m_singleLevel, &options.m_boundary})
        *option = false;
    const QString path = QStringLiteral(".work.top.rtl");
    EXPECT_EQ(BuildPreOptimizeCommand(options, path, false, true),
              QStringLiteral("pre_optimize .work.top.rtl "));
    EXPECT_EQ(BuildPreOptimizeCommand(options, path, false, false),
              QStringLiteral("pre_optimize .work.top.rtl "));

    // The last argument chooses between the two lines. With the same switches on, the first
    // carries the logic clean-up and the second -extract, while -single_level appears in both. A
    // true third argument leaves out the path.
    for (TBOOLOption* option : {&options.m_shareCommon, &options.m_removeUnused, &options.m_extract,
                                &options.m_wideOpt, &options.m_singleLevel, &options.m_boundary})
        *option = true;
    EXPECT_EQ(BuildPreOptimizeCommand(options, path, false, true),
              QStringLiteral("pre_optimize .work.top.rtl -common_logic -unused_logic -boundary "
                             "-xor_comparator_optimize -single_level "));
    EXPECT_EQ(BuildPreOptimizeCommand(options, path, true, false),
              QStringLiteral("pre_optimize -extract -single_level "))
        << "the whole design takes no path";
}

TEST_F(PageCommandsTest, OptimizeAndTimingLines) {
    TRuntimeOptions runtime;
    *runtime.m_extended = true;
    // Passes are stored from 0 but named from 1 in the command, so setting 0 and 2 gives "-pass {
    // 1 3 }".
    for (int pass = 0; pass < 4; ++pass)
        *runtime.m_pass[pass] = pass == 0 || pass == 2;
    // The flag after the target selects -chip when true and -macro when false. An empty target, as
    // in the next call, drops -target instead of leaving it without a value.
    EXPECT_EQ(
        BuildOptimizeCommand(QStringLiteral(".work.top.rtl"), QStringLiteral("ice40"), true, runtime),
        QStringLiteral("optimize .work.top.rtl -target ice40 -chip -area -effort standard -pass { 1 3 } "
                       "-hierarchy auto "));
    // The pass flags set above stay on, so the missing -pass in the next line comes from the remap
    // run type.
    runtime.m_runType->SetIndex(TRuntimeOptions::kRunRemap);
    EXPECT_EQ(BuildOptimizeCommand(QStringLiteral(".work.top.rtl"), QString(), false, runtime),
              QStringLiteral("optimize .work.top.rtl -macro -area -effort remap -hierarchy auto "))
        << "remap ignores the passes";
    *runtime.m_otForce = true;
    *runtime.m_otSingleLevel = true;
    EXPECT_EQ(BuildOptimizeTimingCommand(QStringLiteral(".work.top.rtl"), runtime),
              QStringLiteral("optimize_timing .work.top.rtl -force -single_level "));
}

TEST_F(PageCommandsTest, ReportLines) {
    TReportOptions report;
    report.m_pathNumbers = "5";
    report.m_showClock = false;
    QStringList lines;
    BuildReportDelayCommands(report, lines);
    ASSERT_FALSE(lines.isEmpty());
    // The builder may add several lines; the delay report itself is the last. The text is compared
    // down to its blanks.
    EXPECT_EQ(lines.last(), QStringLiteral("report_delay  -num_paths 5 -critical_paths"));

    report.m_reportFile = "my dir/[d].rpt";
    report.m_fromPaths = "a b{";
    report.m_sortByDelay = true;
    lines.clear();
    BuildReportDelayCommands(report, lines);
    // Replaces the command with one that returns the number of its arguments. The file name has a
    // blank and brackets and the path list an open brace; if Tcl split or substituted one of them,
    // the count would not be 6 or the line would fail.
    Eval(QStringLiteral("proc report_delay {args} { return [llength $args] }"));
    EXPECT_EQ(Eval(lines.last()), QStringLiteral("6")) << lines.last().toStdString();
    // The inner lindex takes the list out of its wrapping and the outer one takes its last
    // element. The lone brace must come back as part of "b{" and not upset the list.
    EXPECT_EQ(Eval(QStringLiteral("lindex [lindex {%1} end] end").arg(TclBracedList({"a", "b{"}))),
              QStringLiteral("b{"));

    TReportAreaOptions area;
    area.m_filename = "area.rpt";
    area.m_hierarchy = false;
    EXPECT_EQ(BuildReportAreaCommand(area), QStringLiteral("report_area area.rpt -cell_usage -all_leafs "));
}

TEST_F(PageCommandsTest, WriteLinePerFormat) {
    TFileLists lists(nullptr);
    lists.m_outputFile.SetValue(QStringLiteral("out dir/top.v"));
    struct Case {
        int format;
        const char* line;
    };
    // The path stays "top.v" throughout, so -format follows the setting and not the extension.
    // Automatic and XDB give no -format, and the NCF and preference formats have their own words.
    for (const Case& c : {Case{TFileLists::kOutputAutomatic, "write \"out dir/top.v\""},
                          Case{TFileLists::kOutputVhdl, "write -format VHDL \"out dir/top.v\""},
                          Case{TFileLists::kOutputVerilog, "write -format Verilog \"out dir/top.v\""},
                          Case{TFileLists::kOutputXnf, "write -format XNF \"out dir/top.v\""},
                          Case{TFileLists::kOutputEdif, "write -format EDIF \"out dir/top.v\""},
                          Case{TFileLists::kOutputSdf, "write -format SDF \"out dir/top.v\""},
                          Case{TFileLists::kOutputNcf, "write -format NCF \"out dir/top.v\""},
                          Case{TFileLists::kOutputPref, "write -format Preference \"out dir/top.v\""},
                          Case{TFileLists::kOutputXdb, "write \"out dir/top.v\""}}) {
        SCOPED_TRACE(c.format);
        lists.m_outputFormat = c.format;
        EXPECT_EQ(BuildWriteCommand(lists), QString::fromLatin1(c.line));
    }
    // Preprocessing turns write into auto_write, and the further settings add their switches in a
    // fixed order ahead of the path, which stays the last word.
    lists.m_preProcess = true;
    lists.m_downto = 1;
    lists.m_writeModules = true;
    lists.m_outputFormat = TFileLists::kOutputVhdl;
    lists.m_writeTopOnly = true;
    EXPECT_EQ(
        BuildWriteCommand(lists),
        QStringLiteral("auto_write -format VHDL -single_level -downto PRIMITIVES -module \"out dir/top.v\""));
    // A path with a blank and a bracket stays one word, nothing substituted.
    lists.m_outputFile.SetValue(QStringLiteral("C:\\out [1]\\top.v"));
    const QString line = BuildWriteCommand(lists);
    // "-module " is the last switch before the path and has 8 characters, so what follows is the
    // file word alone.
    const QString word = line.mid(line.lastIndexOf(QStringLiteral("-module ")) + 8);
    // Lets Tcl parse the word as it would in the real command. An open bracket would make it run
    // "1" as a command; the backslashes come back as forward slashes.
    EXPECT_EQ(Eval(QStringLiteral("set probe ") + word), QStringLiteral("C:/out [1]/top.v"))
        << line.toStdString();
}

TEST_F(PageCommandsTest, PlaceAndRoutePerVendor) {
    TLatticePnrOptions lattice;
    lattice.m_runDesignDirect = true;
    lattice.m_runDesignDirectGui = false;
    TQuartusPnrOptions quartus;
    quartus.m_runQuartus = true;
    quartus.m_runQuartusGui = false;
    quartus.m_compileDesign = false;
    TAltPnrOptions max;
    max.m_runMax = true;
    max.m_runMaxGui = false;
    max.m_setupMax = true;
    max.m_timingAnalysis = true;
    max.m_runSetupHold = 1;
    TXiPnrOptions xilinx;
    xilinx.m_execPath = "";

    struct Case {
        const char* name;
        // The command is built when the loop calls the function, so a failure is reported under
        // the name of its case. The functions refer to the option objects above, which must
        // outlive the list.
        std::function<QString()> build;
        QString line;
    };
    // The part shared by the expected lines: the netlist followed by the target arguments from
    // Context.
    const QString start = QStringLiteral("place_and_route /designs/out.edf -target lib");
    // The group decides, not the manufacturer: "x" with group 3 gets the Lattice line, while
    // "Lattice" with group 0 gets none. For MAX+PLUS II the switches left at their defaults are
    // read from the options, so the expected line follows whatever those defaults are.
    const QList<Case> cases = {
        {"Lattice by its place-and-route group",
         [&] { return BuildLatticePnrCommand(Context("x", 3), lattice); },
         start + QStringLiteral(" -part P1 -speed_grade 5 ")},
        {"Lattice: another group runs nothing",
         [&] { return BuildLatticePnrCommand(Context("Lattice", 0), lattice); }, QString()},
        {"Quartus", [&] { return BuildQuartusPnrCommand(Context("Altera", 1), quartus); },
         start + QStringLiteral(" -part P1 -speed_grade 5  -quartus_setup -quartus_ba_sim -ba_format ") +
             quartus.m_simulationOutputFormat->GetText()},
        {"MAX+PLUS II keeps -max_ta_seutp", [&] { return BuildAlteraPnrCommand(Context("altera", 0), max); },
         start + QStringLiteral(" -part P1 -speed_grade 5  -max_ta_seutp") +
             (max.m_fastIo.GetBool() ? QStringLiteral(" -max_auto_fast_io") : QString()) +
             (max.m_implementEab.GetBool() ? QStringLiteral(" -max_auto_implement_in_eab") : QString()) +
             (max.m_registerPacking.GetBool() ? QStringLiteral(" -max_auto_register_packing") : QString()) +
             QStringLiteral(" -max_no_timing -max_no_cliques -max_no_pins -ba_format ") +
             max.m_simulationOutputFormat->GetText()},
        {"no netlist on disk, no command",
         [&] {
             TPnrContext context = Context("Lattice", 3);
             // Group 3 gives a command in the first case, so the empty netlist is what stops it
             // here.
             context.netlist.clear();
             return BuildLatticePnrCommand(context, lattice);
         },
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.build(), c.line);
    }

    // Asking for a guide file without naming one must stop the command, not send the switch with
    // no value. Once "g.ncd" is given, the line is built with it.
    xilinx.m_useGuideFile = true;
    xilinx.m_ncdFile = "";
    EXPECT_TRUE(BuildXilinxPnrCommand(Context("Xilinx", 2), xilinx).isEmpty()) << "a guide file is needed";
    xilinx.m_ncdFile = "g.ncd";
    const QString line = BuildXilinxPnrCommand(Context("Xilinx", 2), xilinx);
    // Only the beginning and the guide switch are compared, which leaves the other Xilinx switches
    // free to follow their defaults.
    EXPECT_TRUE(line.startsWith(start + QStringLiteral(" -part P1 -speed_grade 5  "))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral(" -m1_guide_file g.ncd "))) << line.toStdString();
}

TEST_F(PageCommandsTest, FloorplanTakesTheSpeedWithoutItsSign) {
    TXiPnrOptions xilinx;
    xilinx.m_runDesignPlanner = true;
    xilinx.m_execPath = "";
    TPnrContext context = Context("Xilinx", 2);
    context.library = QStringLiteral("xis2");
    context.part = QStringLiteral("2S15CS144");
    // A leading minus is dropped, so "-5" becomes "5", while "10" passes unchanged. Otherwise the
    // grade would look like another switch on the command line.
    for (const auto& [speed, grade] : {std::pair{"-5", "5"}, std::pair{"10", "10"}}) {
        context.speed = QString::fromLatin1(speed);
        EXPECT_EQ(
            BuildDesignPlanCommand(context, xilinx, true),
            QStringLiteral("floorplan /designs/out.edf  -target xis2 -part 2S15CS144 -speed_grade %1 -module")
                .arg(QLatin1String(grade)));
    }
    // With the speed "None" there is no grade to pass, and the expected result is an empty line,
    // though netlist, library and part are still set.
    context.speed = QStringLiteral("None");
    EXPECT_TRUE(BuildDesignPlanCommand(context, xilinx, false).isEmpty());
}
