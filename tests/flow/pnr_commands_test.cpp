// The place-and-route and floor-planning commands of the Physical tab's
// pages, from their options and the project's technology.

#include "app/gui_util/TclValueText.h"
#include "flow/commands/PnrCommands.h"
#include "options/TAltPnrOptions.h"
#include "options/TQuartusPnrOptions.h"
#include "options/TXiPnrOptions.h"
#include "options/option_fixture.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

using PnrCommandsTest = OptionTest;

// The argument strings bring their own blanks: one before -target, and one on each side of the
// part arguments. This is why the expected commands have two blanks after -speed_grade 5. The
// speed itself is kept as -5, with its hyphen, beside the finished text.
TPnrContext Context(const char* manufacturer, const char* family) {
    TPnrContext context;
    context.netlist = QStringLiteral("/designs/top.edf");
    context.manufacturer = QLatin1String(manufacturer);
    context.family = QLatin1String(family);
    context.targetArgs = QStringLiteral(" -target lib");
    context.strictPartArgs = QStringLiteral(" -part P1 -speed_grade 5 ");
    context.partArgs = context.strictPartArgs;
    context.library = QStringLiteral("lib");
    context.part = QStringLiteral("P1");
    context.speed = QStringLiteral("-5");
    return context;
}

// set changes options that the test owns and the lambdas hold by reference, so a case starts from
// whatever the cases before it have left.
struct Case {
    const char* name;
    std::function<void()> set;
    const char* arguments; // after "place_and_route /designs/top.edf -target lib"; nullptr: none
};

// Runs the cases strictly in order, because each one builds on the last; moving or removing one
// changes what the later ones expect. Where no command is expected, QString() is compared, which
// equals an empty result.
void Check(const QList<Case>& cases, const std::function<QString()>& build) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        const QString expected =
            c.arguments
                ? QStringLiteral("place_and_route /designs/top.edf -target lib") + QLatin1String(c.arguments)
                : QString();
        EXPECT_EQ(build(), expected);
    }
}

} // namespace

TEST_F(PnrCommandsTest, QuartusCompilesOrSetsUpTheProject) {
    TQuartusPnrOptions quartus;
    // An empty folder keeps -exe_path out of the expected texts.
    quartus.m_execPath = "";
    quartus.m_simulationOutputFormat->SetIndex(kSimulationVerilog);
    // The vendor is written in small letters here, and a command is still expected.
    TPnrContext context = Context("altera", "APEX20K");
    Check({{"compile", [&] { quartus.m_compileDesign = true; },
            " -part P1 -speed_grade 5  -quartus_compile -quartus_ba_sim -ba_format Verilog"},
           {"set up only", [&] { quartus.m_compileDesign = false; },
            " -part P1 -speed_grade 5  -quartus_setup -quartus_ba_sim -ba_format Verilog"},
           {"timing-closure pass, EDIF",
            [&] {
                // The pass adds -quartus_ba_synthesis, and the format changes to EDIF in the same
                // step. Compiling stays off from the case before, hence -quartus_setup.
                context.runSkedra = true;
                quartus.m_simulationOutputFormat->SetIndex(kSimulationEdif);
            },
            " -part P1 -speed_grade 5  -quartus_setup -quartus_ba_sim -quartus_ba_synthesis -ba_format EDIF"},
           {"GUI, no part",
            [&] {
                // Ends the pass, so -quartus_ba_synthesis goes again while EDIF stays. Without
                // part arguments, -gui follows the target directly.
                context.runSkedra = false;
                context.strictPartArgs.clear();
                quartus.m_runQuartusGui = true;
            },
            " -gui -quartus_setup -quartus_ba_sim -ba_format EDIF"},
           {"Quartus switched off", [&] { quartus.m_runQuartus = false; }, nullptr},
           {"another vendor",
            [&] {
                // Quartus is switched on again so that the vendor is the one reason left for an
                // empty command.
                quartus.m_runQuartus = true;
                context.manufacturer = QStringLiteral("Xilinx");
            },
            nullptr}},
          [&] { return BuildQuartusPnrCommand(context, quartus); });
}

TEST_F(PnrCommandsTest, MaxPlusSetUpRunAndTimingAnalysis) {
    TAltPnrOptions max;
    max.m_execPath = "";
    max.m_simulationOutputFormat->SetIndex(kSimulationVhdl);
    const TPnrContext context = Context("Altera", "MAX7000");
    const char* tail = " -max_no_timing -max_no_cliques -max_no_pins -ba_format VHDL";
    // Returns a QByteArray that the named variables below keep alive. A Case holds only a pointer,
    // so the text must last until Check has finished.
    auto with = [tail](const char* switches) { return QByteArray(switches) + tail; };
    const QByteArray setupOnly =
        with(" -part P1 -speed_grade 5  -max_acf_only -max_ta_delay -max_auto_fast_io "
             "-max_auto_implement_in_eab -max_auto_register_packing");
    // The spelling -max_ta_seutp is what the command must contain; correcting it here would make
    // the test fail.
    const QByteArray runOnly = with(" -part P1 -speed_grade 5  -max_no_acf -max_ta_seutp");
    const QByteArray noAnalysis = with(" -part P1 -speed_grade 5  -max_auto_fast_io");
    Check({{"set up only, every ACF switch",
            [&] {
                // With m_runSetupHold at 0 the analysis gives -max_ta_delay; the next case sets 1
                // and gets the setup/hold switch instead.
                max.m_setupMax = true;
                max.m_runMax = false;
                max.m_timingAnalysis = true;
                max.m_runSetupHold = 0;
                max.m_fastIo = true;
                max.m_implementEab = true;
                max.m_registerPacking = true;
            },
            setupOnly.constData()},
           {"run only: no ACF switches, the misspelt setup/hold switch as the tools take it",
            [&] {
                // The three ACF options stay on from the case before, yet none of their switches
                // may appear, since -max_no_acf stands in their place.
                max.m_setupMax = false;
                max.m_runMax = true;
                max.m_runSetupHold = 1;
            },
            runOnly.constData()},
           {"both, without analysis",
            [&] {
                // With set-up and run both on, neither -max_acf_only nor -max_no_acf is given.
                // Fast I/O is still on from the first case and is the one ACF switch left.
                max.m_setupMax = true;
                max.m_timingAnalysis = false;
                max.m_implementEab = false;
                max.m_registerPacking = false;
            },
            noAnalysis.constData()},
           {"neither",
            [&] {
                max.m_setupMax = false;
                max.m_runMax = false;
            },
            nullptr}},
          [&] { return BuildAlteraPnrCommand(context, max); });
}

TEST_F(PnrCommandsTest, XilinxEffortGuideConstraintsAndBitstream) {
    TXiPnrOptions xilinx;
    xilinx.m_execPath = "";
    xilinx.m_simulationOutputFormat->SetIndex(kSimulationVhdl);
    // Off at the start, so the commands end in -m1_no_bits until a case turns it on.
    xilinx.m_useBitgen = false;
    TPnrContext context = Context("Xilinx", "Virtex");
    Check({{"standard effort", [&] { xilinx.m_effort->SetIndex(0); },
            " -part P1 -speed_grade 5  -m1_pr_standard -ba_format VHDL -m1_no_bits"},
           {"guided, leveraged",
            [&] {
                // Index 0 of the guide mode gives -m1_guide_mode_leverage, placed directly after
                // the guide file.
                xilinx.m_useGuideFile = true;
                xilinx.m_ncdFile = "/runs/last.ncd";
                xilinx.m_guideMode->SetIndex(0);
            },
            " -part P1 -speed_grade 5  -m1_pr_standard -m1_guide_file /runs/last.ncd -m1_guide_mode_leverage "
            "-ba_format VHDL -m1_no_bits"},
           {"constraints in a folder with a blank; bitstream and GUI",
            [&] {
                // The guide is switched off again, so its file, though still set, leaves the
                // command. The blank puts the constraint path in quotes, -gui moves to the front,
                // and the bitstream takes -m1_no_bits away.
                xilinx.m_useGuideFile = false;
                xilinx.m_useNcdFile = true;
                xilinx.m_ucfFile = "/my pins/top.ucf";
                xilinx.m_useBitgen = true;
                xilinx.m_runGui = true;
            },
            " -gui -part P1 -speed_grade 5  -m1_pr_standard -m1_user_constraint_file \"/my pins/top.ucf\" "
            "-ba_format VHDL"},
           {"constraints switched on without a file", [&] { xilinx.m_ucfFile = ""; }, nullptr},
           {"XC9500: fitted, not placed",
            [&] {
                // The constraint switch is still on and its file still empty, which gave no
                // command a case ago. For this family a command is expected all the same, without
                // effort, constraints or format. The name XC9572 shows that the rule covers more
                // than XC9500 itself.
                context.family = QStringLiteral("XC9572");
                xilinx.m_runGui = false;
                xilinx.m_useBitgen = false;
            },
            " -part P1 -speed_grade 5  -m1_no_bits"}},
          [&] { return BuildXilinxPnrCommand(context, xilinx); });
}

TEST_F(PnrCommandsTest, FloorPlanningTakesAPartAndASpeedGrade) {
    TXiPnrOptions xilinx;
    xilinx.m_execPath = "/opt/xilinx/bin";
    xilinx.m_runDesignPlanner = true;
    xilinx.m_runViewPlacement = true;
    // The blank and the brackets would split or substitute in Tcl if the path were not quoted. The
    // file is created empty: its presence is enough for the viewer's command.
    const QString placed = Scratch(QStringLiteral("placed [1].ncd"));
    QFile file(placed);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    xilinx.m_ncdFile.SetValue(placed);
    TPnrContext context = Context("Xilinx", "Virtex");
    // The second blank after the netlist is the one targetArgs begins with. Unlike in the
    // place_and_route commands, a single blank follows the speed grade.
    EXPECT_EQ(BuildDesignPlanCommand(context, xilinx, false),
              QStringLiteral("floorplan /designs/top.edf  -target lib -part P1 -speed_grade 5 -exe_path "
                             "/opt/xilinx/bin"));
    EXPECT_EQ(BuildViewPlacementCommand(context, xilinx),
              QStringLiteral("floorplan ") + TclPathText(placed) +
                  QStringLiteral(
                      "  -target lib -part P1 -speed_grade 5 -exe_path /opt/xilinx/bin -view_placement "));
    EXPECT_TRUE(SplitTclList(BuildViewPlacementCommand(context, xilinx)).contains(placed))
        << "the placed design is one word";

    xilinx.m_runViewPlacement = false;
    EXPECT_TRUE(BuildViewPlacementCommand(context, xilinx).isEmpty()) << "viewing switched off";
    xilinx.m_runDesignPlanner = false;
    EXPECT_TRUE(BuildDesignPlanCommand(context, xilinx, false).isEmpty()) << "planning switched off";
    // Switched on again, so that the part None is the one reason left for an empty command.
    xilinx.m_runDesignPlanner = true;
    context.part = QStringLiteral("None");
    EXPECT_TRUE(BuildDesignPlanCommand(context, xilinx, false).isEmpty()) << "no part selected";
}
