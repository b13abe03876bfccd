/*
 * Checks what individual option groups add to the common behaviour: which commands they send,
 * which values a reset keeps, and what copying and assigning do with the modified flags. Most
 * tests first give the engine's variables differing values with Eval, because ApplyToEngine(false)
 * leaves out equal ones, and then read the recorded commands or the variables. The groups share
 * the user settings and the process's current directory, which the fixture provides empty and
 * restores afterwards.
 */
#include "app/registry/AppProfile.h"
#include "common/test_environment.h"
#include "fake_catalogue.h"
#include "option_fixture.h"
#include "options/TAltPnrOptions.h"
#include "options/TFSMOptions.h"
#include "options/TInputFile.h"
#include "options/TLatticePnrOptions.h"
#include "options/TModGenOptions.h"
#include "options/TPreOptOptions.h"
#include "options/TQuartusPnrOptions.h"
#include "options/TReportAreaOptions.h"
#include "options/TReportOptions.h"
#include "options/TSchViewOpts.h"
#include "options/TSessionOptions.h"
#include "options/TXiPnrOptions.h"

#include <QDir>

namespace {

class OptionGroupsTest : public OptionTest {};

TEST_F(OptionGroupsTest, ModgenPushesAllOrOnlyTheStyleNone) {
    // All six variables are moved off the group's defaults; otherwise equal ones would be left out
    // and the list below would be shorter.
    Eval(QStringLiteral("set modgen_select Fast; set use_dffenable FALSE; set extract_counter FALSE; "
                        "set extract_decoder FALSE; set extract_ram FALSE; set extract_rom FALSE"));
    TModGenOptions modgen;
    modgen.ApplyToEngine(false);
    EXPECT_EQ(m_environment->Texts(),
              (QStringList{"set modgen_select auto", "set use_dffenable TRUE", "set extract_counter TRUE",
                           "set extract_decoder TRUE", "set extract_ram TRUE", "set extract_rom TRUE"}));

    m_environment->Clear();
    modgen.m_operators->SetIndex(TModGenOptions::kFast);
    // With Modgen switched off only the operator style is sent, as "none", and the other five
    // variables are left alone. The user's choice of Fast survives in the option.
    modgen.m_modgenOn = false;
    modgen.SetModified(false);
    modgen.ApplyToEngine(false);
    EXPECT_EQ(m_environment->Texts(), QStringList{QStringLiteral("set modgen_select none")});
    EXPECT_EQ(modgen.m_operators->GetText(), QStringLiteral("Fast"));
    // Sending "none" in place of Fast leaves the group marked as modified, although the flags were
    // cleared just before the call.
    EXPECT_TRUE(modgen.IsModified());

    TModGenOptions none;
    // Here the style is "none" already, so nothing has to be replaced and the flag stays down.
    none.m_operators->SetIndex(TModGenOptions::kOperatorsNone);
    none.m_modgenOn = false;
    none.SetModified(false);
    none.ApplyToEngine(false);
    EXPECT_FALSE(none.m_operators->IsModified());
}

TEST_F(OptionGroupsTest, PreOptSendsNothingAndCopiesFlags) {
    TPreOptOptions preOpt;
    preOpt.m_singleLevel = true;
    QStringList commands;
    preOpt.GetCommands(commands, true);
    EXPECT_TRUE(commands.isEmpty());
    // Assignment and copy construction differ on purpose of the flags: the assigned group takes
    // over the raised one, the copied group has the same value but starts unmodified.
    TPreOptOptions assigned;
    assigned = preOpt;
    EXPECT_TRUE(assigned.m_singleLevel.IsModified());
    TPreOptOptions copied(preOpt);
    EXPECT_FALSE(copied.IsModified());
    EXPECT_TRUE(copied.m_singleLevel.GetBool());
}

TEST_F(OptionGroupsTest, FsmFollowsClassifiedTechnologies) {
    FakeCatalogue catalogue;
    TFSMOptions fsm;
    EXPECT_EQ(fsm.m_encoding->GetText(), QStringLiteral("Auto"));
    EXPECT_FALSE(fsm.IsModified());
    fsm.m_encoding->SetIndex(TFSMOptions::kOneHot);
    // A manufacturer that the catalogue does not know leaves the encoding as chosen. A known
    // technology sets it back to Auto.
    fsm.SetTechnology(QStringLiteral("nobody"), QString());
    EXPECT_EQ(fsm.m_encoding->GetText(), QStringLiteral("OneHot"));
    // Cleared so that the flag checked at the end can only come from the second SetTechnology.
    fsm.SetModified(false);
    fsm.SetTechnology(QStringLiteral("Xilinx"), QStringLiteral("Virtex"));
    EXPECT_EQ(fsm.m_encoding->GetText(), QStringLiteral("Auto"));
    EXPECT_TRUE(fsm.IsModified());
}

TEST_F(OptionGroupsTest, ReportGroupsDefaultsValidationAndPush) {
    TReportOptions report;
    EXPECT_EQ(report.m_pathNumbers.GetValue(), QStringLiteral("1"));
    EXPECT_EQ(report.m_maxSlack.GetValue(), QStringLiteral("0"));
    EXPECT_EQ(report.m_pathDetail->GetText(), QStringLiteral("full"));
    EXPECT_EQ(report.m_wireTree->GetText(), QStringLiteral("minimum"));
    EXPECT_TRUE(report.m_showClock.GetBool());
    EXPECT_FALSE(report.IsModified());

    // Two fields are wrong but just one message is expected, so a single call does not report each
    // bad field separately.
    report.m_maxSlack.SetText(QStringLiteral("abc"));
    report.m_maxArrival.SetText(QStringLiteral("xyz"));
    m_reporter->Clear();
    EXPECT_FALSE(report.ValidateNumbers());
    EXPECT_EQ(m_reporter->Texts(), QStringList{QStringLiteral("Please enter a valid number")});
    // A blank field counts as valid, so a limit may be left empty.
    report.m_maxSlack = "";
    report.m_maxArrival = "2.5";
    EXPECT_TRUE(report.ValidateNumbers());

    report.m_showSchematic = true;
    QStringList commands;
    // The display switches have no engine variable and must not turn up in the commands, even when
    // one has just been changed.
    report.GetCommands(commands, true);
    for (const QString& command : commands)
        EXPECT_FALSE(command.contains(QStringLiteral("Show"))) << command.toStdString();
    EXPECT_FALSE(commands.join(QLatin1Char('\n')).contains(QStringLiteral("wire_table")))
        << "an empty table is not sent";
    // A differing value in the engine makes the filled table name worth sending.
    Eval(QStringLiteral("set wire_table big"));
    report.m_wireTable = "small";
    commands.clear();
    report.GetCommands(commands, false);
    EXPECT_TRUE(commands.contains(QStringLiteral("set wire_table small")));

    TReportAreaOptions area;
    Eval(QStringLiteral("set cell_usage FALSE; set all_leafs FALSE"));
    area.ApplyToEngine(false);
    EXPECT_EQ(TclVar("cell_usage"), QStringLiteral("TRUE"));
    EXPECT_EQ(TclVar("all_leafs"), QStringLiteral("TRUE"));
}

TEST_F(OptionGroupsTest, ReportKeyWithTrailingBlankIsItsOwnKey) {
    const QString file = Scratch(QStringLiteral("report.hvp"));
    // The value is stored under the key without a blank at its end. The group must not pick it up,
    // so a store that trimmed its keys would fail here.
    WriteProfileText(QStringLiteral("Report Opts"), QStringLiteral("To Paths"), QStringLiteral("wrong"),
                     file);
    TReportOptions report;
    report.Load(file);
    EXPECT_TRUE(report.m_toPaths.IsEmpty());
}

TEST_F(OptionGroupsTest, PlaceAndRoutePathsAndCopies) {
    // The environment is read while a group is constructed, so it has to be prepared first. The
    // path is then expanded to "/opt/xilinx/bin/nt", whereas the second option keeps the
    // unexpanded "$XILINX/bin/nt"; without the variable the path stays empty but the unexpanded
    // text is still there.
    qputenv("XILINX", "/opt/xilinx");
    qunsetenv("QUARTUS_ROOTDIR");
    TXiPnrOptions xilinx;
    EXPECT_EQ(xilinx.m_execPath.GetValue(), QStringLiteral("/opt/xilinx/bin/nt"));
    EXPECT_EQ(xilinx.m_envVariable.GetValue(), QStringLiteral("$XILINX/bin/nt"));
    TQuartusPnrOptions quartus;
    EXPECT_TRUE(quartus.m_execPath.IsEmpty());
    EXPECT_EQ(quartus.m_envVariable.GetValue(), QStringLiteral("$QUARTUS_ROOTDIR/bin"));

    TXiPnrOptions copy(xilinx);
    EXPECT_FALSE(copy.IsModified());
    // The copy must own its choice options: changing the effort there leaves the original at index
    // 1. Only the assignment that follows carries the change back.
    copy.m_effort->SetIndex(0);
    copy.m_simulationOutputFormat->SetIndex(kSimulationEdif);
    EXPECT_EQ(xilinx.m_effort->GetIndex(), 1);
    xilinx = copy;
    EXPECT_EQ(xilinx.m_effort->GetText(), QStringLiteral("-m1_pr_standard"));
    EXPECT_EQ(xilinx.m_simulationOutputFormat->GetText(), QStringLiteral("EDIF"));

    xilinx.m_execPath = "/mine";
    xilinx.m_runGui = true;
    // This reset keeps the path the user entered but returns the run switch to its default.
    xilinx.SetDefaults(true);
    EXPECT_EQ(xilinx.m_execPath.GetValue(), QStringLiteral("/mine"));
    EXPECT_FALSE(xilinx.m_runGui.GetBool());

    TAltPnrOptions altera;
    // EDIF and undetermined designs have no simulation format of their own here and end up with
    // Verilog; a VHDL design selects VHDL.
    for (int format : {kFormatVerilog, kFormatEdif, kFormatUndetermined}) {
        altera.SetSimulationFormatFromDesign(format);
        EXPECT_EQ(altera.m_simulationOutputFormat->GetText(), QStringLiteral("Verilog"));
    }
    altera.SetSimulationFormatFromDesign(kFormatVhdl);
    EXPECT_EQ(altera.m_simulationOutputFormat->GetText(), QStringLiteral("VHDL"));
    EXPECT_EQ(altera.m_runSetupHold.GetValue(), 2);

    TLatticePnrOptions lattice;
    // Only the path differs from the engine, so one command is expected. Its value is quoted
    // because of the blank.
    Eval(QStringLiteral("set lattice_exec_path /old"));
    lattice.m_execPath = "/new path/bin";
    lattice.ApplyToEngine(false);
    EXPECT_EQ(m_environment->Texts(), QStringList{QStringLiteral("set lattice_exec_path \"/new path/bin\"")});
}

TEST_F(OptionGroupsTest, PlaceAndRouteScopes) {
    const QString file = Scratch(QStringLiteral("pnr.hvp"));
    TQuartusPnrOptions quartus;
    quartus.m_execPath = "/q";
    quartus.m_runQuartusGui = true;
    // The same group is saved to both stores. The path is user-wide and lands in the settings, the
    // switch belongs to the project and appears only in the file, as the hexadecimal number
    // 0x00000001.
    quartus.Save(false, QString());
    quartus.Save(false, file);
    EXPECT_EQ(GetProfileString(QStringLiteral("Quartus Pnr"), QStringLiteral("Exec Path")),
              QStringLiteral("/q"));
    EXPECT_TRUE(GetProfileString(QStringLiteral("Quartus Pnr"), QStringLiteral("Run Quartus GUI")).isNull());
    EXPECT_EQ(
        ReadProfileText(QStringLiteral("Quartus Pnr"), QStringLiteral("Run Quartus GUI"), QString(), file),
        QStringLiteral("0x00000001"));
}

TEST_F(OptionGroupsTest, SchematicViewerDefaultsSchemesAndCopies) {
    TSchViewOpts viewer;
    EXPECT_EQ(viewer.GetOverlapColor(), RGB(140, 140, 140));
    EXPECT_EQ(viewer.GetBackgroundColor(), RGB(255, 255, 255));
    EXPECT_EQ(viewer.GetObjectHighlight7(), RGB(255, 0, 0));
    EXPECT_FLOAT_EQ(viewer.GetSheetWidth(), 8.5f);
    EXPECT_FLOAT_EQ(viewer.GetSheetHeight(), 11.0f);
    EXPECT_FLOAT_EQ(viewer.GetMaxZoom(), 6.0f);
    EXPECT_EQ(viewer.GetCloseEnough(), 7);
    EXPECT_TRUE(viewer.GetLogFile().isEmpty());
    EXPECT_FALSE(viewer.IsModified());

    // The dark scheme changes background and net colours but keeps the overlap grey at 140 in each
    // channel.
    viewer.SetDarkColorScheme();
    EXPECT_EQ(viewer.GetBackgroundColor(), RGB(0, 0, 0));
    EXPECT_EQ(viewer.GetOverlapColor(), RGB(140, 140, 140));
    EXPECT_TRUE(viewer.IsModified());
    // The copy has the dark colours without the flag, while the assignment below takes the flag
    // along.
    TSchViewOpts copy(viewer);
    EXPECT_FALSE(copy.IsModified());
    EXPECT_EQ(copy.GetNetColor(), RGB(255, 255, 0));
    TSchViewOpts assigned;
    assigned = viewer;
    EXPECT_TRUE(assigned.IsModified()) << "assignment copies the flags";
    viewer.SetLightColorScheme();
    EXPECT_EQ(viewer.GetNetColor(), RGB(0, 0, 0));

    QFont font(QStringLiteral("Courier"), 14);
    // A null font is accepted and leaves the family at Arial.
    viewer.SetFont(nullptr);
    EXPECT_EQ(viewer.GetFont()->family(), QStringLiteral("Arial"));
    viewer.SetFont(&font);
    EXPECT_EQ(viewer.GetFont()->family(), QStringLiteral("Courier"));

    QStringList commands;
    viewer.GetCommands(commands, true);
    // The variable now disagrees with the viewer's value, so exactly this one command has to
    // appear. The list is emptied first because the earlier call may have added to it.
    Eval(QStringLiteral("set sch_showcommands TRUE"));
    commands.clear();
    viewer.GetCommands(commands, true);
    EXPECT_EQ(commands, QStringList{QStringLiteral("set sch_showcommands FALSE")});
}

TEST_F(OptionGroupsTest, SchematicViewerResetSaveWritesDefaults) {
    TSchViewOpts viewer;
    viewer.SetBackgroundColor(RGB(1, 2, 3));
    // The reset comes before the writing, so the changed background never reaches the settings.
    // White is stored as 0x00FFFFFF and the sheet width with six decimals.
    viewer.SaveGlobal(true, QString());
    EXPECT_EQ(viewer.GetBackgroundColor(), RGB(255, 255, 255));
    EXPECT_EQ(GetProfileString(QStringLiteral("Schematic Viewer"), QStringLiteral("Backgroundcolor")),
              QStringLiteral("0x00FFFFFF"));
    EXPECT_EQ(GetProfileString(QStringLiteral("Schematic Viewer"), QStringLiteral("Sheetwidth")),
              QStringLiteral("8.500000"));
}

TEST_F(OptionGroupsTest, SessionWorkingDirectory) {
    // The blank in the folder name makes the engine command need quotes.
    const QString blank =
        QString::fromStdString(halvaro_test::MakeScratchDir("with blank")) + QStringLiteral("/my dir");
    ASSERT_TRUE(QDir().mkpath(blank));
    const QString file = Scratch(QStringLiteral("session.hvp"));
    TSessionOptions session;
    QDir::setCurrent(blank);
    session.StoreWorkingDirectory(file, false);
    // Going back to the scratch folder first means that the restore has to change the directory,
    // so the checks cannot pass by accident.
    QDir::setCurrent(m_dir);
    EXPECT_TRUE(session.RestoreWorkingDirectory(file));
    EXPECT_EQ(QDir::currentPath(), blank);
    ASSERT_EQ(m_environment->Commands().size(), 1);
    EXPECT_EQ(m_environment->Commands().first().text,
              QStringLiteral("set_working_dir \"") + blank + QLatin1Char('"'));
    EXPECT_TRUE(m_environment->Commands().first().quiet);

    m_environment->Clear();
    WriteProfileString(QStringLiteral("System"), QStringLiteral("CWD"), blank);
    // With saving switched off, storing overwrites the folder remembered before. A later session
    // then finds nothing to restore: the current directory stays and no command is sent.
    session.m_saveCwd = false;
    session.StoreWorkingDirectory(QString(), false);
    EXPECT_EQ(GetProfileString(QStringLiteral("System"), QStringLiteral("CWD")), QString(QLatin1String("")));
    QDir::setCurrent(m_dir);
    TSessionOptions next;
    next.LoadGlobal(QString());
    EXPECT_EQ(QDir::currentPath(), m_dir);
    EXPECT_TRUE(m_environment->Commands().isEmpty());
}

TEST_F(OptionGroupsTest, SessionAccessorsAndDefaults) {
    TSessionOptions session;
    EXPECT_TRUE(session.m_libraryBrowser.GetBool());
    // The return value is the new state, false and then true. After both calls the option has its
    // first value again but stays marked as modified.
    EXPECT_FALSE(session.ToggleLibraryBrowser());
    EXPECT_TRUE(session.ToggleLibraryBrowser());
    EXPECT_TRUE(session.m_libraryBrowser.IsModified());
    session.m_sounds = false;
    // The sound setting is a user preference that this reset leaves alone.
    session.SetDefaults(true);
    EXPECT_FALSE(session.m_sounds.GetBool());

    session.SetCurrentTipOfDay(4);
    // Written behind the session's back: the getter has to report the stored value, not the one
    // the object was built with. The tip number likewise passes to a new session through the
    // settings.
    WriteProfileString(QStringLiteral("System"), QStringLiteral("ShowTipODay"), QStringLiteral("0x00000000"));
    EXPECT_FALSE(session.GetShowTipOfDay());
    TSessionOptions other;
    EXPECT_EQ(other.GetCurrentTipOfDay(), 4);
    other.SetAdvancedFlow(true);
    EXPECT_TRUE(session.GetAdvancedFlow(true));

    m_environment->Clear();
    // The text is given a blank so that the command also shows the quoting.
    session.m_commSocketName = "probe tool";
    session.ApplyToEngine(false);
    EXPECT_EQ(m_environment->Texts(), QStringList{QStringLiteral("set cross_probe_tool_name \"probe tool\"")})
        << "only the two texts have engine variables";
}

} // namespace
