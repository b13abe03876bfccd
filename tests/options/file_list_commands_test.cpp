/*
 * Checks what the file lists of a project send to the Tcl engine and what else follows from them:
 * output and constraint file names, place-and-route options, file dialogs and the input of a
 * timing closure run. The fixture writes a small device catalogue, loads the flow procedures into
 * the interpreter and holds the options under test. Tests add real scratch files through
 * AddInputFile, which refuses a missing file and updates the derived names, or write the record
 * array directly. After a direct write the derived names are stale until UpdateOutputFileName is
 * called.
 */
#include "app/gui_util/TRecordingFileChooser.h"
#include "app/gui_util/TclValueText.h"
#include "catalogue_fixture.h"
#include "engine/api/zorovure.h"
#include "options/TBOOLOption.h"
#include "options/TDeviceOptions.h"
#include "options/TEnumOption.h"
#include "options/TFileOptions.h"
#include "options/TFormatOptions.h"
#include "options/TGlobalConOptions.h"
#include "options/TOptions.h"
#include "options/TQuartusPnrOptions.h"
#include "options/TXiPnrOptions.h"

#include <QDir>
#include <QFile>

namespace {

using Keys = CatalogueTest::Keys;

class FileListCommandsTest : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        WriteDevices(
            {{"G", Technology("Generic", "Gates", "generic", {{"TECHNOLOGY_TYPE", "ASIC"}})},
             {"L", Technology("Lattice", "ECP5", "ecp5")},
             {"A", Technology("Altera", "Apex", "apex", {{"FORM", "AlteraApex"}, {"PROPTIONS", "TRUE"}})},
             {"X", Technology("Xilinx", "Virtex", "xcv", {{"FORM", "XilinxXcv"}, {"PROPTIONS", "TRUE"}})}});
        // A fatal failure during set-up makes the test framework skip the test body, so no test
        // runs without the flow procedures.
        ASSERT_EQ(SetupSemiAuto(m_interp), TCL_OK) << "the engine's flow procedures";
    }

    // A file in the scratch folder (the working directory).
    QString File(const QString& name, const QByteArray& text = "module top(input a, output y);\n"
                                                               "  assign y = a;\nendmodule\n") {
        const QString path = Scratch(name);
        // The name may contain folders, as in "my dir/a$b[1].v", and opening a file for writing
        // does not create them. An existing file of the same name is overwritten.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(text);
        return path;
    }
    void Target(const QString& manufacturer, const QString& family) {
        // The same pair goes into the two device texts and into SetTechnology, so both name one
        // device.
        options.GetDeviceOptions().Text(TDeviceOptions::kCurrentManufacturer) = manufacturer;
        options.GetDeviceOptions().Text(TDeviceOptions::kCurrentFamily) = family;
        options.SetTechnology(manufacturer, family);
    }
    // Records made this way need no file on disk, which suits tests that look just at the command
    // text.
    static QList<TInputFile> Records(std::initializer_list<const char*> paths) {
        QList<TInputFile> records;
        for (const char* path : paths)
            records.append(TInputFile(path, -1, "work"));
        return records;
    }
    QStringList Commands() {
        // The result holds just what the engine does not have yet: once the commands have been
        // evaluated, asking again gives an empty list, unless gui_verbose is set.
        QStringList list;
        lists().GetInputFileListCommands(list);
        return list;
    }
    TFileLists& lists() { return options.GetFileOptions().GetFileLists(); }
    QString Output() const { return options.GetOutputFile(); }

    TOptions options;
};

TEST_F(FileListCommandsTest, ThePathsReachTheEngineAsATclListTheFlowReads) {
    // The blank, the dollar sign and the brackets all mean something to Tcl. A path passed on
    // without quoting would be split or substituted.
    const QString odd = File("my dir/a$b[1].v");
    const QString vhdl =
        File("count.vhd", "library ieee;\nuse ieee.std_logic_1164.all;\n"
                          "entity count is port (c : in std_logic; q : out std_logic);\nend;\n"
                          "architecture rtl of count is begin q <= c; end;\n");
    ASSERT_TRUE(lists().AddInputFile(odd, "work", true));
    ASSERT_TRUE(lists().AddInputFile(vhdl, "lib1", true));
    lists().SetInputFormat(1, kFormatVhdl);
    lists().ApplyInputFileList();
    lists().ApplyWorkLibrary();
    EXPECT_EQ(Eval("llength [_gc_list input_file_list]"), "2");
    // Taking the element out of the Tcl list must give back the plain path, so the quoting has
    // been undone exactly once.
    EXPECT_EQ(Eval("lindex [_gc_list input_file_list] 0"), odd);
    EXPECT_EQ(SplitTclList(TclVar("input_file_list")), (QStringList{odd, vhdl}));
    // The first file is in "work", which is left out of the list of libraries.
    EXPECT_EQ(SplitTclList(TclVar("work_library")), QStringList{"lib1"});

    Eval("set module top");
    EXPECT_EQ(Eval("_gc_read_init; _gc_read"), "") << "the flow reads every file of the list";
    EXPECT_EQ(Eval("list_design -hdl .*."), "{entity work.count} {module work.top}");

    const QList<TInputFile> before = lists().GetInputFiles();
    EXPECT_TRUE(lists().ReadFromEngine());
    // The second record has library lib1 and a format set by hand, and neither is in
    // input_file_list. They survive because the paths in the engine still match the records.
    EXPECT_EQ(lists().GetInputFiles(), before) << "the read-back changes no record";

    const QString added = File("b.v");
    // The second path is braced because of its blank, and the third file does not exist. Reading
    // back takes the order of the engine, drops the missing file and also drops the VHDL record,
    // which the new list no longer names.
    Eval(QString("set input_file_list { %1 {%2} /nowhere/c.v }").arg(added, odd));
    EXPECT_TRUE(lists().ReadFromEngine());
    QStringList read;
    for (const TInputFile& file : lists().GetInputFiles())
        read << file.GetPath() + ":" + file.GetLibrary() + ":" + file.GetStoredFormatName();
    EXPECT_EQ(read, (QStringList{added + ":work:Undetermined", odd + ":work:Undetermined"}));
}

TEST_F(FileListCommandsTest, ListCommandsOfTheFileLists) {
    struct Case {
        const char* name;
        QList<TInputFile> files;
        QStringList commands;
    };
    // Timing and constraint files leave input_file_list for commands of their own. The case with
    // odd names is quoted twice, since control is a single value that is later read as a list. Tcl
    // first turns the argument into "/p/c d.ctr" /p/\$e.ctr, with the quotes and one backslash
    // kept; reading that as a list then gives the two names /p/c d.ctr and /p/$e.ctr.
    const Case cases[] = {
        {"a blank in a path",
         Records({"/p/a b.vhd", "/p/top.v"}),
         {"set input_file_list { \"/p/a b.vhd\" /p/top.v }"}},
        {"timing files beside one language",
         Records({"/p/top.edf", "/p/top.sdf"}),
         {"set input_file_list { /p/top.edf }", "set timing_file { /p/top.sdf }"}},
        {"a constraint file",
         Records({"/p/top.v", "/p/top.ctr"}),
         {"set input_file_list { /p/top.v }", "set control /p/top.ctr"}},
        {"constraint files with odd names",
         Records({"/p/top.v", "/p/c d.ctr", "/p/$e.ctr"}),
         {"set input_file_list { /p/top.v }", "set control \\\"/p/c\\ d.ctr\\\"\\ /p/\\\\\\$e.ctr"}},
        {"no design file: an empty list the engine holds already",
         Records({"/p/x.ctr"}),
         {"set control /p/x.ctr"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Without this the lists of the previous case would still be in the engine and could keep
        // a command from being listed. The switch -nocomplain allows variables that were never
        // set.
        Eval("unset -nocomplain input_file_list timing_file control");
        lists().m_inputFiles.GetArray() = test.files;
        EXPECT_EQ(Commands(), test.commands);
        // Commands() is called once for the loop, so evaluating one command does not shorten the
        // list being walked.
        for (const QString& command : Commands())
            Eval(command);
        EXPECT_EQ(Commands(), QStringList()) << "the engine holds the lists";
        // True just for the case with two constraint files. The size is tested first, so index 1
        // exists when it is read.
        if (test.files.size() > 2 && test.files[1].IsConstraintFile()) {
            EXPECT_EQ(Eval("_gc_list control"), "{/p/c d.ctr} {/p/$e.ctr}");
        }
    }
    Eval("set gui_verbose 1");
    // The records of the last case are still loaded, and the engine holds their lists already.
    EXPECT_EQ(Commands().size(), 2) << "gui_verbose sends them anyway";
    Eval("set gui_verbose 0");

    // Other library names are compared by case and listed once, so lib1 and LIB1 both appear. The
    // default library is recognised in any case: WORK is left out like work.
    lists().m_inputFiles.GetArray() = {TInputFile("/p/a.v", -1, "lib1"), TInputFile("/p/b.v", -1, "LIB1"),
                                       TInputFile("/p/c.v", -1, "lib1"), TInputFile("/p/d.v", -1, "WORK")};
    EXPECT_EQ(lists().GetWorkLibraryListText(), "{  lib1 LIB1 }");
    lists().m_inputFiles.GetArray() = {TInputFile("/p/a.v", -1, "work"), TInputFile("/p/b.v", -1, "WORK")};
    EXPECT_EQ(lists().GetWorkLibraryListText(), "");

    // Four files with three different technology numbers yield two names, so the list has neither
    // repeats nor one entry per file.
    lists().m_inputFiles.GetArray() = {TInputFile("/p/a.v", 3004, "work"), TInputFile("/p/b.v", 3002, "work"),
                                       TInputFile("/p/c.v", 3004, "work"),
                                       TInputFile("/p/d.v", 3001, "work")};
    EXPECT_EQ(lists().GetSourceListText(), "{ apex ecp5 }");
    QStringList titles;
    TFileLists::GetSourceTechnologies(titles, lists().GetInputFiles(), true);
    EXPECT_EQ(titles, (QStringList{"Altera - Apex", "Lattice - ECP5"}));

    QStringList read;
    EXPECT_TRUE(options.GetFileOptions().GetReadCommands(read));
    // Compares the beginning alone: the source list must come straight after the input files, and
    // commands behind it are not checked.
    EXPECT_TRUE(read.join('|').startsWith("set input_file_list { /p/a.v /p/b.v /p/c.v /p/d.v }|"
                                          "set source { apex ecp5 }"))
        << read.join('|').toStdString();
}

TEST_F(FileListCommandsTest, RecordsGroupByLibraryAndFormat) {
    // The ending .x says nothing about the language, so the last file gets its format by hand
    // below; the others get theirs from the file name.
    lists().m_inputFiles.GetArray() = {TInputFile("/p/a.vhd", -1, "work"), TInputFile("/p/b.v", -1, "lib1"),
                                       TInputFile("/p/c.vhd", -1, "work"), TInputFile("/p/d.x", -1, "work")};
    lists().SetInputFormat(3, kFormatVerilog);
    // The stale key shows that the map is emptied before it is filled. The new keys are library
    // and format joined by an underscore, and files within a group keep their order in the
    // project.
    QMap<QString, QList<TInputFile>> groups{{"stale", {}}};
    EXPECT_TRUE(lists().GroupInputFilesByFormat(groups));
    EXPECT_EQ(groups.keys(), (QStringList{"lib1_Verilog", "work_VHDL", "work_Verilog"}));
    EXPECT_EQ(groups["work_VHDL"].size(), 2);
    EXPECT_EQ(groups["work_VHDL"][1].GetPath(), "/p/c.vhd");
}

TEST_F(FileListCommandsTest, AddingFilesComparesThemExactly) {
    // The two names are separate files just where the file system tells upper from lower case.
    const QString upper = File("Top.v");
    const QString lower = File("top.v");
    EXPECT_TRUE(lists().AddInputFile(upper, "work", true));
    EXPECT_TRUE(lists().AddInputFile(lower, "work", true)) << "Top.v and top.v are two files";
    // The relative path is recognised as the file already listed. No record is added and the call
    // returns false, but the library of the existing record still changes to lib2.
    EXPECT_FALSE(lists().AddInputFile(QDir(m_dir).relativeFilePath(lower), "lib2", true));
    EXPECT_EQ(m_reporter->Texts(), QStringList{"Warning: top.v is already in the input file list."});
    EXPECT_EQ(lists().GetInputLibrary(1), "lib2");
    EXPECT_FALSE(lists().AddInputFile(Scratch("missing.v"), "work", true));
    EXPECT_EQ(lists().GetInputFiles().size(), 2);

    const QString constraints = File("top.ctr", "");
    // Adding a constraint file also fills the constraint option and marks it as set by the user.
    lists().AddInputFile(constraints, "work", false);
    EXPECT_EQ(options.GetGlobalConOptions().m_constraintFile.GetValue(), constraints);
    EXPECT_TRUE(options.GetGlobalConOptions().m_constraintFileUserSet);
}

TEST_F(FileListCommandsTest, TheOutputNameFollowsTheInputFiles) {
    Target("Generic", "Gates");
    const QString a = File("a.v");
    const QString b = File("b.vhd");
    lists().AddInputFile(a, "work", false);
    EXPECT_EQ(Output(), m_dir + "/a_0.v") << "an ASIC of Verilog writes Verilog, named apart from its input";
    lists().AddInputFile(b, "work", false);
    EXPECT_EQ(Output(), m_dir + "/b.v") << "mixed languages: from the last file";
    Target("Lattice", "ECP5");
    EXPECT_EQ(Output(), m_dir + "/b.edf") << "a change of technology derives the name first";
    EXPECT_EQ(options.GetGlobalConOptions().m_constraintFile.GetValue(), m_dir + "/b.ctr");
    // The history file has a fixed name that does not follow the output file, while the other
    // extension replaces the one of the output name.
    EXPECT_EQ(options.GetOutputFileWithExtension("his"), "quasmir.his");
    EXPECT_EQ(options.GetOutputFileWithExtension("par"), m_dir + "/b.par");

    // The order becomes b.vhd, a.v, so a.v is now the last file and gives the output its name.
    lists().MoveInputFile(1, 0);
    EXPECT_EQ(Output(), m_dir + "/a.edf") << "moving derives it again: VHDL first, the last file names it";
    // This file appears after a.edf has become the output name, so it counts as the project's own.
    // The c.edf below exists before the name is derived from c.v, and so forces the variant
    // c_0.edf.
    File("a.edf", "written by a run");
    options.ReapplyTechnology();
    EXPECT_EQ(Output(), m_dir + "/a.edf") << "the output of an earlier run keeps its name";
    File("c.edf", "someone else's");
    lists().AddInputFile(File("c.v"), "work", false);
    EXPECT_EQ(Output(), m_dir + "/c_0.edf") << "another file of the derived name is never taken over";

    // With false the name is taken as the user's choice and refused with a message when it is an
    // input file. With true it is a derived name, and the same clash is settled by a numbered
    // variant.
    options.SetOutputFile(a, false);
    EXPECT_EQ(m_reporter->Texts(), QStringList{"Can not set output file to an input file: a.v"});
    EXPECT_EQ(Output(), m_dir + "/c_0.edf");
    options.SetOutputFile(a, true);
    EXPECT_EQ(Output(), m_dir + "/a_0.v") << "a derived name that is an input file gets a free variant";

    // A name without a folder is placed in the working directory.
    options.SetOutputFile("mine.edf", false);
    EXPECT_EQ(Output(), m_dir + "/mine.edf");
    lists().AddInputFile(File("d.v"), "work", false);
    EXPECT_EQ(Output(), m_dir + "/mine.edf") << "the user's choice stays";
    // Index 0 is removed each time because the later records move down; the loop ends when none is
    // left.
    while (!lists().GetInputFiles().isEmpty())
        lists().RemoveInputFile(0);
    EXPECT_EQ(Output(), "");
    lists().AddInputFile(File("e.v"), "work", false);
    EXPECT_EQ(Output(), m_dir + "/e.edf") << "removing the last file ends the user's choice";

    lists().m_inputFiles.GetArray() = Records({"/p/x.sdf", "/p/y.sdf"});
    lists().UpdateOutputFileName();
    EXPECT_EQ(Output(), "") << "timing files alone have no design file";
    EXPECT_EQ(options.GetGlobalConOptions().m_constraintFilePresent, true);
    // The two calls differ: the one on the lists leaves the constraint flag set, while the one on
    // the options also clears it.
    options.UpdateOutputFileName();
    EXPECT_FALSE(options.GetGlobalConOptions().m_constraintFilePresent);
    Target("Generic", "Gates");
    EXPECT_EQ(options.GetOutputFileWithExtension("par"), "") << "an ASIC has no place-and-route files";
}

TEST_F(FileListCommandsTest, ThePlaceAndRouteGroupsFollowTheDesignLanguage) {
    lists().AddInputFile(File("top.vhd"), "work", false);
    EXPECT_EQ(options.GetXiPnrOptions().m_simulationOutputFormat->GetIndex(), kSimulationVhdl);
    EXPECT_EQ(options.GetQuartusPnrOptions().m_simulationOutputFormat->GetIndex(), kSimulationVhdl);
    // Moving the one file onto its own place must do no harm.
    lists().MoveInputFile(0, 0);
    // Written straight into the array, so the options learn of it through the update that follows.
    // With the Verilog file in front of the VHDL one, the simulation format changes to Verilog.
    lists().m_inputFiles.GetArray().prepend(TInputFile(File("top.v"), 0, "work"));
    options.UpdateOutputFileName();
    EXPECT_EQ(options.GetXiPnrOptions().m_simulationOutputFormat->GetIndex(), kSimulationVerilog);
}

TEST_F(FileListCommandsTest, TheFileDialogsAskAndTheWorkingDirectoryStays) {
    TRecordingFileChooser chooser;
    const QString a = File("a.v");
    const QString b = File("sub/b.VHD");
    // The answer has to be queued before the dialog is asked for. The second file has an
    // upper-case ending and lies in a subfolder, yet the working directory must not move there.
    chooser.QueueAnswer({a, b});
    options.BrowseInputFiles();
    ASSERT_EQ(chooser.Requests().size(), 1);
    // The reference is used up before the next dialog opens, since a growing list may move its
    // entries.
    const TFileRequest& request = chooser.Requests()[0];
    EXPECT_EQ(request.mode, TFileRequest::Mode::OpenMany);
    EXPECT_EQ(request.title, "Set Input File(s):");
    EXPECT_EQ(request.directory, QDir::currentPath());
    EXPECT_EQ(
        request.filters.first(),
        "Input Files (*.v *.V *.veri *.VERI *.h *.H *.ver *.VER *.vo *.VO *.vhd *.VHD *.hdl *.HDL *.vhdl "
        "*.VHDL *.vho *.VHO *.ctr *.CTR)");
    EXPECT_EQ(request.filters.last(), "All Files (*)");
    EXPECT_EQ(QDir::currentPath(), m_dir);
    EXPECT_EQ(lists().GetInputFiles().size(), 2);

    chooser.QueueAnswer({Scratch("out/chosen.edf")});
    lists().BrowseOutputFile();
    const TFileRequest& save = chooser.Requests()[1];
    EXPECT_EQ(save.mode, TFileRequest::Mode::Save);
    EXPECT_EQ(save.title, "Set Output File:");
    EXPECT_EQ(save.directory, m_dir);
    // The proposed name comes from the last input file, sub/b.VHD, but the folder offered is the
    // working directory and not that of the input.
    EXPECT_EQ(save.fileName, "b.edf");
    EXPECT_EQ(save.defaultSuffix, "edf");
    EXPECT_EQ(Output(), Scratch("out/chosen.edf"));
    lists().AddInputFile(File("c.v"), "work", false);
    EXPECT_EQ(Output(), Scratch("out/chosen.edf")) << "the user's choice";
    // No answer is queued for this request, which acts as a cancelled dialog.
    lists().BrowseOutputFile();
    EXPECT_EQ(chooser.Requests()[2].directory, Scratch("out")) << "opens where the output file is";
    EXPECT_EQ(Output(), Scratch("out/chosen.edf")) << "a cancelled dialog changes nothing";
}

TEST_F(FileListCommandsTest, TimingClosureFiles) {
    Target("Altera", "Apex");
    lists().AddInputFile(File("top.v"), "work", false);
    lists().AddInputFile(File("top.ctr", ""), "work", false);
    // The list goes both ways: it enters with the output file and comes back holding the two files
    // of the timing run in its place. One target keeps them in a resynthesis folder below the
    // output, the other beside it.
    QStringList files{"/p/top.edf"};
    EXPECT_TRUE(lists().GetSkedraFiles(files));
    EXPECT_EQ(files, (QStringList{"/p/resynthesis/dravenor/top.vqo", "/p/resynthesis/dravenor/top.sdo"}));
    Target("Xilinx", "Virtex");
    files = QStringList{"/p/top.edf"};
    EXPECT_TRUE(lists().GetSkedraFiles(files));
    EXPECT_EQ(files, (QStringList{"/p/top.xdb", "/p/top_out.dly"}));
    Target("Lattice", "ECP5");
    files = QStringList{"/p/top.edf"};
    // This target has no such files, so the call fails and must leave the records as they were.
    EXPECT_FALSE(options.PrepareSkedraRun());
    EXPECT_EQ(lists().GetInputFiles().size(), 2) << "another maker's list stays";

    Target("Altera", "Apex");
    const QString output = Output();
    // One of the two files exists at first, and the run must not start until both do.
    File("resynthesis/dravenor/top.sdo", "");
    EXPECT_FALSE(options.PrepareSkedraRun()) << "the vqo file is missing";
    EXPECT_TRUE(m_environment->Lines().last().startsWith("Error: Skedra file \""));
    File("resynthesis/dravenor/top.vqo", "module top; endmodule\n");
    // Sets up the records afresh, so the outcome does not depend on what the failed attempt left
    // behind.
    lists().m_inputFiles.GetArray() = {TInputFile(File("top.v"), 0, "work"),
                                       TInputFile(Scratch("top.ctr"), 0, "work")};
    options.UpdateOutputFileName();
    EXPECT_TRUE(options.PrepareSkedraRun());
    QStringList names;
    for (const TInputFile& file : lists().GetInputFiles())
        names << file.GetFileName();
    // The netlist and its delays replace top.v, while the constraint file stays. The output name
    // is still the one saved before, although the design file has changed.
    EXPECT_EQ(names, (QStringList{"top.ctr", "top.sdo", "top.vqo"}));
    EXPECT_EQ(Output(), output);
}

TEST_F(FileListCommandsTest, SdfOutFollowsTheCatalogue) {
    TSDFOutOptions& sdf = *options.GetFileOptions().m_sdfOut;
    Target("Lattice", "ECP5");
    EXPECT_FALSE(sdf.Switch(TSDFOutOptions::kWriteFlatNetlist).GetBool());
    Target("Generic", "Gates");
    EXPECT_TRUE(sdf.Switch(TSDFOutOptions::kWriteFlatNetlist).GetBool());
    // The unknown maker comes after a target that left the switch on, so its unchanged value is
    // true and differs from the first result.
    Target("Nobody", "Nothing");
    EXPECT_TRUE(sdf.Switch(TSDFOutOptions::kWriteFlatNetlist).GetBool()) << "unknown: unchanged";
}

} // namespace
