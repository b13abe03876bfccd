/*
 * Checks the option groups working together under TOptions: copying, the modified flag, reading
 * back from the engine, defaults, and the command text built for it. A typical test sets values
 * directly in the groups, makes one call on the whole object and compares the strings or flags
 * that result. Engine variables set through Eval last for the rest of a test, so the order of
 * those lines matters. Where the modified flag is the subject, it is cleared after the setup, so
 * that only the step under test can set it. Command strings are compared exactly, spaces included.
 */
#include "fake_catalogue.h"
#include "option_fixture.h"
#include "options/TAltPnrOptions.h"
#include "options/TElabOptions.h"
#include "options/TFSMOptions.h"
#include "options/TFileOptions.h"
#include "options/TGlobalConOptions.h"
#include "options/TLookUpOption.h"
#include "options/TMapOption.h"
#include "options/TOptions.h"
#include "options/TQuartusPnrOptions.h"
#include "options/TRuntimeOptions.h"
#include "options/TSchViewOpts.h"
#include "options/TStringOption.h"
#include "options/TXiPnrOptions.h"

namespace {

class AggregateTest : public OptionTest {};

// Goes through the copy constructor and then assignment, with values from several groups, as each
// group has to be carried over by both.
TEST_F(AggregateTest, CopyAndAssignBackKeepsEveryValue) {
    TOptions options;
    options.GetFileOptions().m_searchPath = "/src /lib";
    options.GetFileOptions().m_vhdlOut->Text(TVHDLOutOptions::kWriteBitType) = "bit";
    options.GetFileOptions().GetFileLists().m_outputFile = "/o/top.edf";
    options.GetRuntimeOptions().m_optimization->SetIndex(TRuntimeOptions::kGoalAuto);
    options.GetGlobalConOptions().m_input2Output = "4";
    // The setup above changes values, so the flag is cleared here; otherwise the two checks for an
    // unmodified object would say nothing about copying.
    options.SetModified(false);

    TOptions copy(options);
    EXPECT_FALSE(copy.IsModified());
    // The file lists point back to the options that own them. Going through that pointer must lead
    // to the copy's own device group; a pointer copied as it was would lead to the group of the
    // first object.
    EXPECT_EQ(&copy.GetFileOptions().GetFileLists().GetOwner()->GetDeviceOptions(), &copy.GetDeviceOptions());
    options = copy;
    EXPECT_FALSE(options.IsModified());
    EXPECT_EQ(options.GetFileOptions().m_searchPath.GetValue(), QStringLiteral("/src /lib"));
    EXPECT_EQ(options.GetFileOptions().m_vhdlOut->Text(TVHDLOutOptions::kWriteBitType).GetValue(),
              QStringLiteral("bit"));
    EXPECT_EQ(options.GetOutputFile(), QStringLiteral("/o/top.edf"));
    EXPECT_EQ(options.GetGlobalConOptions().m_input2Output.GetValue(), QStringLiteral("4"));
    // Assignment must leave this pointer alone as well: after taking values from the copy, the
    // lists still belong to options.
    EXPECT_EQ(options.GetFileOptions().GetFileLists().GetOwner(), &options);

    // A change in the copy must not show in options until it is assigned, which proves that the
    // groups are not shared. The second assignment then carries over exactly this change, from
    // kGoalAuto to kGoalDelay.
    copy.GetRuntimeOptions().m_optimization->SetIndex(TRuntimeOptions::kGoalDelay);
    EXPECT_EQ(options.GetRuntimeOptions().m_optimization->GetIndex(), TRuntimeOptions::kGoalAuto)
        << "a copy owns its groups";
    options = copy;
    EXPECT_EQ(options.GetRuntimeOptions().m_optimization->GetIndex(), TRuntimeOptions::kGoalDelay);
}

TEST_F(AggregateTest, SchematicViewerChangesDoNotModifyTheProject) {
    TOptions options;
    options.GetSchViewOpts().SetMaxZoom(2.0f);
    EXPECT_FALSE(options.IsModified());
    // The counterpart shows that the flag does react to an ordinary option, so the check above
    // does not pass just because nothing sets it.
    options.GetElabOptions().m_topOnly = true;
    EXPECT_TRUE(options.IsModified());
}

// Every console command reads the engine's values back: a read that finds
// them as they were must not make closing ask to save the project.
TEST_F(AggregateTest, AReadBackThatChangesNothingLeavesTheProjectUnmodified) {
    // The rounds build on each other, since the variables stay set: the last one overwrites three
    // of them and adds input2output. The second has three equal values and the third has four
    // different ones.
    const char* const engineStates[] = {
        "",
        "set input2register 10; set register2register 10; set register2output 10",
        "set input2register 4; set register2register 5; set register2output 6; set input2output 7",
    };
    for (const char* state : engineStates) {
        SCOPED_TRACE(state);
        Eval(state);
        TOptions options;
        // The first read may change the fresh object, and that is no error. Only the second read,
        // after the flag is cleared, has to find the same values.
        options.ReadFromEngine();
        options.SetModified(false);
        options.ReadFromEngine();
        EXPECT_FALSE(options.IsModified());
        EXPECT_FALSE(options.GetGlobalConOptions().IsModified());
    }
    // The other direction: 3 is read and the flag cleared, then the engine's value becomes 8, so
    // the next read has to report a change. The other variables keep their values from the last
    // round.
    Eval("set register2register 3");
    TOptions options;
    options.ReadFromEngine();
    options.SetModified(false);
    Eval("set register2register 8");
    options.ReadFromEngine();
    EXPECT_TRUE(options.IsModified()) << "a value the command changed is a change";
}

TEST_F(AggregateTest, DoIpCommandAndReadArguments) {
    TOptions options;
    QStringList list;
    EXPECT_TRUE(options.BuildDoIpCommand(list));
    // No output file yet: "-output" still has its word, so the next argument
    // is never taken for the file.
    EXPECT_EQ(list, QStringList{QStringLiteral(
                        "do_ip  -target  -area -effort quick -hierarchy auto  -output \"\"  ")});

    // With a catalogue present, the manufacturer name turns into the engine's target word: Xilinx
    // gives "-target xcv" below, where the command above had nothing after -target.
    FakeCatalogue catalogue;
    options.GetDeviceOptions().Text(TDeviceOptions::kCurrentManufacturer) = "Xilinx";
    TFileOptions& files = options.GetFileOptions();
    files.m_vhdl->Text(TVHDLOptions::kTopModule) = "top";
    files.m_vhdl->Text(TVHDLOptions::kArch) = "rtl";
    files.m_vhdl->Text(TVHDLOptions::kGeneric) = "N=4";
    // The backslashes of the path come out as forward slashes, C:\work\top.vhd as C:/work/top.vhd.
    // The library named work adds no -work word, and no -format appears as none was set for the
    // file.
    files.GetFileLists().m_inputFiles.GetArray() = {
        TInputFile(QStringLiteral("C:\\work\\top.vhd"), -1, QStringLiteral("work"))};
    files.GetFileLists().m_outputFile = "/out dir/top.edf";
    EXPECT_EQ(files.BuildReadArgs(files.GetFileLists().GetInputFiles()),
              QStringLiteral(" -design top -architecture rtl -generics { N=4 } { C:/work/top.vhd }"));
    // Emptied so that first() cannot be the command built earlier.
    list.clear();
    options.BuildDoIpCommand(list);
    EXPECT_EQ(list.first(), QStringLiteral("do_ip  -target xcv -area -effort quick -hierarchy auto  -output "
                                           "\"/out dir/top.edf\" -design top -architecture rtl -generics "
                                           "{ N=4 } { C:/work/top.vhd } "));
}

TEST_F(AggregateTest, ReadArgumentCases) {
    TOptions options;
    TFileOptions& files = options.GetFileOptions();
    // Outer blanks are dropped and braces already there are not doubled: this gives { W=8 }, while
    // the bare N=4 of the test above was given its braces.
    files.m_verilog->Text(TVerilogOptions::kParameters) = "  { W=8 }  ";
    TInputFile verilog(QStringLiteral("/d/a.v"), -1, QStringLiteral("Lib1"));
    verilog.SetFormat(kFormatVerilog);
    EXPECT_EQ(files.BuildReadArgs({verilog}),
              QStringLiteral(" -format Verilog -work Lib1 -parameters { W=8 } { /d/a.v }"));
    TInputFile sdf(QStringLiteral("/d/a.sdf"), -1, QStringLiteral("WORK"));
    TInputFile dly(QStringLiteral("/d/b.dly"), -1, QStringLiteral("work"));
    // The Verilog file in the middle is left out together with its format, library and parameters.
    // The two timing files stay in their order and share one pair of braces.
    EXPECT_EQ(files.BuildReadArgs({sdf, verilog, dly}), QStringLiteral(" { /d/a.sdf /d/b.dly }"));
    TInputFile ctr(QStringLiteral("/d/x y.ctr"), -1, QStringLiteral("work"));
    // A .ctr file is written without the surrounding list braces. The quotes are there because of
    // the blank in its path.
    EXPECT_EQ(files.BuildReadArgs({ctr}), QStringLiteral(" \"/d/x y.ctr\""));
    files.m_edif->Text(TEDIFOptions::kDesign) = "chip";
    EXPECT_EQ(files.BuildReadArgs({TInputFile(QStringLiteral("/d/n.edf"), -1, QStringLiteral("work"))}),
              QStringLiteral(" -design chip { /d/n.edf }"));
}

// Names, paths and generics come from the user and the project file: the
// engine must get each as one word, with nothing in it run or substituted.
TEST_F(AggregateTest, DoIpWordsKeepOutsideValuesUnchanged) {
    Eval(QStringLiteral("proc do_ip args { set ::words $args }; set ::hit 0"));
    // Closes a brace, holds a command and opens a brace again, so that simple wrapping in braces
    // would let the command run.
    const QString injected = QStringLiteral("} [set ::hit 1] {");
    // The paths cover different special characters: braces with brackets, a dollar sign, a blank,
    // braces inside a name, and a backslash with a semicolon.
    const QStringList paths{QStringLiteral("/d/a") + injected + QStringLiteral("b.vhd"),
                            QStringLiteral("/d/c$x[set ::hit 1].vhd"), QStringLiteral("/d/e f.vhd"),
                            QStringLiteral("/d/{g h}.vhd"), QStringLiteral("/d/back\\slash;x.vhd")};
    TOptions options;
    TFileOptions& files = options.GetFileOptions();
    files.m_vhdl->Text(TVHDLOptions::kTopModule) = "top;set ::hit 1";
    files.m_vhdl->Text(TVHDLOptions::kArch) = "a$rch";
    files.m_vhdl->Text(TVHDLOptions::kGeneric) = injected;
    QList<TInputFile> inputs;
    for (const QString& path : paths)
        inputs.append(TInputFile(path, -1, QStringLiteral("lib[set ::hit 1]")));
    for (TInputFile& input : inputs)
        input.SetFormat(kFormatVhdl);
    files.GetFileLists().m_inputFiles.GetArray() = inputs;
    files.GetFileLists().m_outputFile = "/out $dir/[set ::hit 1]}.edf";
    QStringList list;
    options.BuildDoIpCommand(list);
    // An assertion, because all later checks read the words this command stores; if it failed they
    // would only repeat the failure.
    ASSERT_EQ(Tcl_EvalEx(m_interp, list.first().toUtf8().constData(), -1, TCL_EVAL_GLOBAL), TCL_OK)
        << Tcl_GetStringResult(m_interp);
    EXPECT_EQ(TclVar("hit"), QStringLiteral("0"));
    // Returns the word that follows an option. For an option that is not there, lsearch gives -1,
    // so index 0 is read; that word is -target, which matches none of the expected values.
    const auto after = [this](const char* option) {
        return Eval(QStringLiteral("lindex $::words [expr {[lsearch -exact $::words %1] + 1}]").arg(option));
    };
    EXPECT_EQ(after("-output"), QStringLiteral("/out $dir/[set ::hit 1]}.edf"));
    EXPECT_EQ(after("-work"), QStringLiteral("lib[set ::hit 1]"));
    EXPECT_EQ(after("-design"), QStringLiteral("top;set ::hit 1"));
    EXPECT_EQ(after("-architecture"), QStringLiteral("a$rch"));
    // The added braces and blanks are part of the value here: the whole text, inner braces
    // included, arrives as a single word.
    EXPECT_EQ(after("-generics"), QStringLiteral("{ ") + injected + QStringLiteral(" }"));
    // The last word is the list of files. Its length equals the number of paths only if no path
    // was split or joined to its neighbour.
    EXPECT_EQ(Eval(QStringLiteral("llength [lindex $::words end]")), QString::number(paths.size()));
    // Only the last path holds a backslash, and it is expected back as /d/back/slash;x.vhd; for
    // the others the replacement changes nothing.
    for (int i = 0; i < paths.size(); ++i)
        EXPECT_EQ(Eval(QStringLiteral("lindex $::words end %1").arg(i)),
                  QString(paths[i]).replace(u'\\', u'/'));

    TInputFile ctr(QStringLiteral("/d/$x [set ::hit 1].ctr"), -1, QStringLiteral("work"));
    // As .ctr files come without list braces, the list command gathers the words. The same file is
    // given twice to show that the words stay apart, and the braces in the expected text are how
    // Tcl prints such elements.
    Eval(QStringLiteral("set ::words [list") + files.BuildReadArgs({ctr, ctr}) + QLatin1Char(']'));
    EXPECT_EQ(TclVar("hit"), QStringLiteral("0"));
    EXPECT_EQ(TclVar("words"), QStringLiteral("{/d/$x [set ::hit 1].ctr} {/d/$x [set ::hit 1].ctr}"));
}

TEST_F(AggregateTest, FileOptionsPushInputAndOutputGroups) {
    TOptions options;
    TFileOptions& files = options.GetFileOptions();
    files.GetFileLists().m_inputFiles.GetArray() = {
        TInputFile(QStringLiteral("/d/top.vhd"), -1, QStringLiteral("work"))};
    files.GetFileLists().m_outputFormat = TFileLists::kOutputVerilog;
    // The engine starts with values opposite to the ones the two expected commands set. full_case
    // is set too, and the exact comparison shows that no command is sent for it.
    Eval(QStringLiteral("set vhdl_87 TRUE; set verilog_write_arrays FALSE; set full_case TRUE"));
    EXPECT_TRUE(files.ApplyToEngine(false));
    EXPECT_EQ(m_environment->Texts(), (QStringList{QStringLiteral("set vhdl_87 FALSE"),
                                                   QStringLiteral("set verilog_write_arrays TRUE")}));
    QStringList commands;
    // The result tells whether the format can be written: it is refused for kFormatXnf and
    // accepted for kFormatDly.
    EXPECT_FALSE(files.GetWriteCommands(commands, kFormatXnf));
    EXPECT_TRUE(files.GetWriteCommands(commands, kFormatDly));
}

TEST_F(AggregateTest, TechnologyReachesTheGroups) {
    FakeCatalogue catalogue;
    TOptions options;
    // One-hot is chosen first so that the return to Auto below is seen to come from the
    // technology.
    options.GetFSMOptions().m_encoding->SetIndex(TFSMOptions::kOneHot);
    options.GetDeviceOptions().Text(TDeviceOptions::kCurrentManufacturer) = "asicco";
    // The manufacturer was written straight into its text option, so the groups are brought in
    // line by this separate call. SetTechnology below needs no such call after it.
    options.ReapplyTechnology();
    EXPECT_FALSE(options.GetDeviceOptions().Switch(TDeviceOptions::kAddiopads).GetBool());
    EXPECT_EQ(options.GetFSMOptions().m_encoding->GetText(), QStringLiteral("Auto"));
    EXPECT_TRUE(options.GetFileOptions().m_sdfOut->Switch(TSDFOutOptions::kWriteFlatNetlist).GetBool());
    EXPECT_TRUE(options.GetDeviceOptions().IsAsic());
    // Leaving the ASIC technology turns both switches round: kAddiopads goes from false to true
    // and kWriteFlatNetlist from true to false.
    options.SetTechnology(QStringLiteral("Xilinx"), QString());
    EXPECT_TRUE(options.GetDeviceOptions().Switch(TDeviceOptions::kAddiopads).GetBool());
    EXPECT_FALSE(options.GetFileOptions().m_sdfOut->Switch(TSDFOutOptions::kWriteFlatNetlist).GetBool());
    options.SetTechnology(QStringLiteral("ACTEL"), QString());
    EXPECT_EQ(options.GetDeviceOptions().Text(TDeviceOptions::kMaxFanout).GetValue(), QStringLiteral("16"));
}

// A change of technology first lets the place-and-route groups follow the
// design file's language: VHDL simulation output for a VHDL design, Verilog
// otherwise; the Lattice group has no such setting.
TEST_F(AggregateTest, TechnologyChangeFollowsTheDesignLanguage) {
    TOptions options;
    for (const auto& [path, format] :
         {std::pair{"/d/top.vhd", kSimulationVhdl}, std::pair{"/d/top.v", kSimulationVerilog},
          std::pair{"/d/top.edf", kSimulationVerilog}}) {
        SCOPED_TRACE(path);
        // Each round starts from kSimulationEdif, which is never an expected result, so a match
        // proves that ReapplyTechnology wrote the value and that it was not left from the round
        // before.
        options.GetXiPnrOptions().m_simulationOutputFormat->SetIndex(kSimulationEdif);
        options.GetAltPnrOptions().m_simulationOutputFormat->SetIndex(kSimulationEdif);
        options.GetQuartusPnrOptions().m_simulationOutputFormat->SetIndex(kSimulationEdif);
        options.GetFileOptions().GetFileLists().m_inputFiles.SetValue(
            {TInputFile(QString::fromLatin1(path), -1, QStringLiteral("work"))});
        options.ReapplyTechnology();
        EXPECT_EQ(options.GetXiPnrOptions().m_simulationOutputFormat->GetIndex(), format);
        EXPECT_EQ(options.GetAltPnrOptions().m_simulationOutputFormat->GetIndex(), format);
        EXPECT_EQ(options.GetQuartusPnrOptions().m_simulationOutputFormat->GetIndex(), format);
    }
}

TEST_F(AggregateTest, ReadyToRunAndModes) {
    TOptions options;
    options.GetDeviceOptions().Text(TDeviceOptions::kCurrentManufacturer) = "Xilinx";
    options.GetFileOptions().GetFileLists().m_outputFile = "/o/top.edf";
    // Manufacturer and output file are set, so the missing input file is what holds the run back;
    // adding one is enough to make it ready.
    EXPECT_FALSE(options.IsReadyToRun());
    options.GetFileOptions().GetFileLists().m_inputFiles.GetArray() = {
        TInputFile(QStringLiteral("/d/top.v"), -1, QStringLiteral("work"))};
    EXPECT_TRUE(options.IsReadyToRun());
    EXPECT_EQ(options.GetOptimizeModeCount(), 4);
    options.SetOptimizeMode(3);
    EXPECT_EQ(options.GetOptimizeMode(), 3);
}

TEST_F(AggregateTest, DefaultsWithFlagKeepGlobalConstraints) {
    TOptions options;
    options.GetGlobalConOptions().m_register2Register = "5";
    options.GetRuntimeOptions().m_optimization->SetIndex(TRuntimeOptions::kGoalAuto);
    // With the flag set, the constraint keeps its 5 while the optimization goal, set to kGoalAuto
    // above, goes back to kGoalArea.
    options.SetDefaults(true);
    EXPECT_EQ(options.GetGlobalConOptions().m_register2Register.GetValue(), QStringLiteral("5"));
    EXPECT_EQ(options.GetRuntimeOptions().m_optimization->GetIndex(), TRuntimeOptions::kGoalArea);
}

TEST_F(AggregateTest, DeviceNumbersAndParts) {
    TDeviceOptions device;
    device.GetOption(TDeviceOptions::kMaxPt).SetText(QStringLiteral("many"));
    device.GetOption(TDeviceOptions::kVoltage).SetText(QStringLiteral("high"));
    // Clears what setting the texts may have reported. Two fields hold words in place of numbers,
    // yet the validation gives a single message.
    m_reporter->Clear();
    EXPECT_FALSE(device.ValidateNumbers());
    EXPECT_EQ(m_reporter->Texts(), QStringList{QStringLiteral("Please enter a valid number")});

    const QStringList parts = {QStringLiteral("XC1"), QStringLiteral("None")};
    const QStringList speeds = {QStringLiteral("-4"), QStringLiteral("STD"), QStringLiteral("None")};
    // After SetList the first entry is the current one, as the next result shows: XC1 with speed
    // -4. The leading minus is dropped, giving 4, while STD is passed on unchanged.
    device.LookUp(TDeviceOptions::kPart).SetList(&parts);
    device.LookUp(TDeviceOptions::kSpeed).SetList(&speeds);
    EXPECT_EQ(device.BuildPartArgs(true), QStringLiteral(" -part XC1 -speed_grade 4 "));
    device.LookUp(TDeviceOptions::kSpeed).SetIndex(1);
    EXPECT_EQ(device.BuildPartArgs(false), QStringLiteral(" -part XC1 -speed_grade STD "));
    // Index 1 is None, so there is no part. With true the speed is then left out too and the
    // result is empty; with false the speed is still written alone.
    device.LookUp(TDeviceOptions::kPart).SetIndex(1);
    EXPECT_EQ(device.BuildPartArgs(true), QString());
    EXPECT_EQ(device.BuildPartArgs(false), QStringLiteral(" -speed_grade STD "));
    EXPECT_EQ(device.BuildTargetArgs(), QStringLiteral(" -target "));
    EXPECT_EQ(device.GetPnrOptionGroup(), -1);

    // The name is compared without regard to case but as a whole: aLtErA matches, Altera Corp does
    // not.
    device.Text(TDeviceOptions::kCurrentManufacturer) = "aLtErA";
    EXPECT_TRUE(device.IsAltera());
    device.Text(TDeviceOptions::kCurrentManufacturer) = "Altera Corp";
    EXPECT_FALSE(device.IsAltera());
    TDeviceOptions copy(device);
    EXPECT_FALSE(copy.IsModified());
    device.SaveGlobal(true, QString());
    EXPECT_TRUE(device.GetManufacturer().isEmpty());
}

TEST_F(AggregateTest, InvertedAndTextSwitchesOfTheDevice) {
    TDeviceOptions device;
    // Both engine variables mean the opposite of their switches. Turning kDologicrepl off asks for
    // nologic_rep TRUE, which the engine already has, so no command is needed; nowrite_eqn differs
    // and is sent as FALSE.
    Eval(QStringLiteral("set nowrite_eqn TRUE; set nologic_rep TRUE"));
    device.Switch(TDeviceOptions::kDologicrepl) = false;
    QStringList commands;
    device.GetCommands(commands, false);
    EXPECT_TRUE(commands.contains(QStringLiteral("set nowrite_eqn FALSE")));
    EXPECT_FALSE(commands.join(QLatin1Char('\n')).contains(QStringLiteral("nologic_rep")))
        << "FALSE is sent as TRUE";
    EXPECT_FALSE(commands.join(QLatin1Char('\n')).contains(QStringLiteral("chip")));
}

} // namespace
