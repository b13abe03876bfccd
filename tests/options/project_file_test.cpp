/*
 * Runs the whole option aggregate through its stores: project files, the user settings and the
 * engine. The project tests write or save a file, load it into a fresh TOptions and compare
 * values, raw text and the lines reported to the environment. The user settings tests do the same
 * with SaveUserSettings and LoadUserSettings, including window geometry kept by the recording
 * host. Two tests lower the file-size limit of the process to make a save fail midway. The engine
 * tests first read back, commit defaults and clear the flags, because a push is judged against
 * that state.
 */
#include "app/registry/AppProfile.h"
#include "common/test_environment.h"
#include "option_fixture.h"
#include "options/TDeviceOptions.h"
#include "options/TElabOptions.h"
#include "options/TFSMOptions.h"
#include "options/TFileOptions.h"
#include "options/TGlobalConOptions.h"
#include "options/TMapOption.h"
#include "options/TOptions.h"
#include "options/TReportAreaOptions.h"
#include "options/TReportOptions.h"
#include "options/TRuntimeOptions.h"
#include "options/TSchViewOpts.h"
#include "options/TSessionOptions.h"
#include "options/TWindowOptions.h"
#include "options/TXiPnrOptions.h"
#include "recording_window_host.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The catalogue's identifier of a technology (text "3000" in the records).
constexpr int kTechnologyRecordId = 3000;

// Reads without text conversion, so carriage returns stay visible to the checks. A file that
// cannot be opened gives an empty string; two missing files would therefore compare equal, which
// is why the saves before a comparison are asserted.
QString ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The text reaches the disk unconverted, so callers choose the line ends themselves. A failing
// ASSERT leaves just this helper, not the test that called it.
void WriteFile(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

QStringList SectionsOf(const QString& text) {
    QStringList sections;
    // The optional carriage return lets the pattern match headers with either kind of line end and
    // keeps it out of the captured name.
    const QRegularExpression header(QStringLiteral("^\\[(.*)\\]\\r?$"), QRegularExpression::MultilineOption);
    for (auto match = header.globalMatch(text); match.hasNext();)
        sections.append(match.next().captured(1));
    return sections;
}

// ChangeProjectOptions and ExpectProjectOptions form a pair: a value changed in the first is
// checked in the second, so the two have to be edited together.
class ProjectFileTest : public OptionTest {
protected:
    // Gives the aggregate values that differ from the defaults.
    static void ChangeProjectOptions(TOptions& options) {
        options.GetRuntimeOptions().m_optimization->SetIndex(TRuntimeOptions::kGoalDelay);
        *options.GetRuntimeOptions().m_cpuLimit = 5;
        options.GetElabOptions().m_generics = "N=4";
        options.GetFSMOptions().m_encoding->SetIndex(TFSMOptions::kOneHot);
        options.GetReportOptions().m_toPaths = "q1 q2";
        options.GetGlobalConOptions().m_register2Register = "8";
        TFileLists& files = options.GetFileOptions().GetFileLists();
        // The second entry has a blank in its path, a technology id and its own library, so a
        // field lost or split at the wrong place shows up when it is compared.
        files.m_inputFiles.GetArray() = {
            TInputFile(QStringLiteral("/d/top.vhd"), -1, QStringLiteral("work")),
            TInputFile(QStringLiteral("/d/My Files/a.v"), kTechnologyRecordId, QStringLiteral("lib1"))};
        files.m_outputFile = "/d/out/top.edf";
        options.GetFileOptions().m_vhdl->Text(TVHDLOptions::kArch) = "rtl";
        options.GetDeviceOptions().Text(TDeviceOptions::kCurrentManufacturer) = "Xilinx";
    }

    static void ExpectProjectOptions(const TOptions& options) {
        EXPECT_EQ(options.GetRuntimeOptions().m_optimization->GetIndex(), TRuntimeOptions::kGoalDelay);
        EXPECT_EQ(options.GetRuntimeOptions().m_cpuLimit->GetValue(), 5);
        EXPECT_EQ(options.GetElabOptions().m_generics.GetValue(), QStringLiteral("N=4"));
        EXPECT_EQ(options.GetFSMOptions().m_encoding->GetIndex(), TFSMOptions::kOneHot);
        EXPECT_EQ(options.GetReportOptions().m_toPaths.GetValue(), QStringLiteral("q1 q2"));
        EXPECT_EQ(options.GetGlobalConOptions().m_register2Register.GetValue(), QStringLiteral("8"));
        const TFileLists& files = options.GetFileOptions().GetFileLists();
        // The size is asserted because the next check reads element 1. The assertion returns from
        // this helper alone, and the calling test goes on.
        ASSERT_EQ(files.GetInputFiles().size(), 2);
        EXPECT_TRUE(files.GetInputFiles()[1] == TInputFile(QStringLiteral("/d/My Files/a.v"),
                                                           kTechnologyRecordId, QStringLiteral("lib1")));
        EXPECT_EQ(files.GetOutputFile(), QStringLiteral("/d/out/top.edf"));
        EXPECT_EQ(options.GetFileOptions().m_vhdl->Text(TVHDLOptions::kArch).GetValue(),
                  QStringLiteral("rtl"));
        // The manufacturer is written through the device options but read through the aggregate's
        // own accessor, which covers both ways to it.
        EXPECT_EQ(options.GetManufacturer(), QStringLiteral("Xilinx"));
    }

    // Plays the program's windows: it holds the documents a save lists, records those a load
    // opens, and carries the main window geometry and the split share.
    RecordingWindowHost m_host;
};

TEST_F(ProjectFileTest, SavedSectionsFollowTheFixedOrder) {
    TOptions options;
    ChangeProjectOptions(options);
    m_host.AddDocument(Scratch(QStringLiteral("top.vhd")));
    const QString path = Scratch(QStringLiteral("order.hvp"));
    ASSERT_TRUE(options.SaveProjectFile(path));
    // The path is new, so the order comes from the saving code alone. Saving over an existing file
    // keeps sections already there, and their places could hide a changed order.
    const QStringList expected = {"WindowState",  "System",      "Verilog",
                                  "VHDL",         "XNF",         "SDF",
                                  "EDIF",         "Verilog Out", "VHDL Out",
                                  "SDF Out",      "EDIF Out",    "Files",
                                  "File Options", "RunTime",     "FSM",
                                  "Report Opts",  "ReportArea",  "Modgen",
                                  "PreOpt",       "Xilinx PnR",  "Altera Pnr",
                                  "Quartus Pnr",  "Lattice Pnr", "Schematic Viewer",
                                  "Elab",         "Device",      "Global Constraints"};
    EXPECT_EQ(SectionsOf(ReadFile(path)), expected);
    const QString text = ReadFile(path);
    // One string over four lines fixes the key order inside the section, the line ends, and that
    // empty values are written as well.
    EXPECT_TRUE(text.contains(QStringLiteral("Params=\r\nGenerics=N=4\r\nWorkLib=\r\nTopOnly=0x00000000")));
    EXPECT_TRUE(text.contains(QStringLiteral("To Paths =q1 q2")));
    // The limit of 5 is stored multiplied by 60: 5 * 60 = 300 = 0x12C.
    EXPECT_TRUE(text.contains(QStringLiteral("CPU Limit=0x0000012C")));
    // Input files are numbered from 0, so this is the second one. Its fields are path, library,
    // technology and type, each closed by a semicolon.
    EXPECT_TRUE(text.contains(QStringLiteral("InputFile1=/d/My Files/a.v;lib1;3000;Undetermined;")));
    EXPECT_FALSE(options.IsModified()) << "every written option is clean";
}

TEST_F(ProjectFileTest, ReloadRestoresProjectOptionsDirectoryAndDocuments) {
    const QString project = Scratch(QStringLiteral("reload.hvp"));
    const QString documents[] = {Scratch(QStringLiteral("a.vhd")), Scratch(QStringLiteral("b.v"))};
    {
        TOptions saved;
        ChangeProjectOptions(saved);
        for (const QString& document : documents)
            m_host.AddDocument(document)->setGeometry(5, 6, 70, 80);
        ASSERT_TRUE(saved.SaveProjectFile(project));
    }
    // The current directory is moved away before loading, so the relative path must be resolved
    // from here and the change back to the project folder is really seen.
    const QString elsewhere = QString::fromStdString(halvaro_test::MakeScratchDir("elsewhere"));
    QDir::setCurrent(elsewhere);
    // Dropping what the save recorded makes the first command below the first command of the load.
    m_environment->Clear();

    TOptions loaded;
    // These three settings are given values unlike those in the file, so a load that wrongly took
    // them over would be noticed.
    loaded.GetSessionOptions().m_wizardMode = true;
    loaded.GetSchViewOpts().SetBackgroundColor(RGB(1, 2, 3));
    loaded.GetWindowOptions().m_saveWin = false;
    ASSERT_TRUE(loaded.LoadProject(QStringLiteral("../") + QFileInfo(m_dir).fileName() +
                                   QStringLiteral("/reload.hvp")));
    ExpectProjectOptions(loaded);
    EXPECT_EQ(QDir::currentPath(), m_dir);
    ASSERT_FALSE(m_environment->Commands().isEmpty());
    // The working directory has to be set before other commands, and quietly, so that relative
    // names sent later refer to the project folder.
    EXPECT_EQ(m_environment->Commands().first().text, QStringLiteral("set_working_dir ") + m_dir);
    EXPECT_TRUE(m_environment->Commands().first().quiet);
    EXPECT_EQ(m_host.Opened(), (QStringList{documents[0], documents[1]}));
    EXPECT_TRUE(loaded.GetSessionOptions().m_wizardMode.GetBool()) << "System options stay";
    EXPECT_EQ(loaded.GetSchViewOpts().GetBackgroundColor(), RGB(1, 2, 3)) << "the viewer section is ignored";
    EXPECT_FALSE(loaded.GetWindowOptions().IsSaveWin()) << "SaveWin stays";
    EXPECT_TRUE(m_environment->Lines().isEmpty())
        << m_environment->Lines().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ProjectFileTest, LoadingAMissingFileChangesNothing) {
    TOptions options;
    EXPECT_FALSE(options.LoadProject(Scratch(QStringLiteral("missing.hvp"))));
    // No command at all means that the working directory was not changed either; the missing file
    // is noticed before that step.
    EXPECT_TRUE(m_environment->Commands().isEmpty());
}

TEST_F(ProjectFileTest, BadInputLoadsWhatItCanAndLosesNothing) {
    const QString path = Scratch(QStringLiteral("bad.hvp"));
    // Mixes input the loader cannot use with input it can: a comment, an unknown section and key,
    // a limit and a count that are no numbers, and two good entries. Generics=W=8 also shows that
    // the key ends at the first equals sign.
    WriteFile(path, QStringLiteral("; written by hand\r\n"
                                   "[Foreign Tool]\r\n"
                                   "Colour=blue\r\n"
                                   "\r\n"
                                   "[RunTime]\r\n"
                                   "Optimization=0x00000001\r\n"
                                   "CPU Limit=lots\r\n"
                                   "[Elab]\r\n"
                                   "Generics=W=8\r\n"
                                   "Mystery Key=42\r\n"
                                   "[Files]\r\n"
                                   "InputFileCount=many\r\n"));
    TOptions options;
    *options.GetRuntimeOptions().m_cpuLimit = 2;
    // The options get values of their own before loading, so that keeping a value can be told from
    // falling back to a default.
    options.GetElabOptions().m_workLib = "mine";
    ASSERT_TRUE(options.LoadProject(path));
    EXPECT_EQ(options.GetRuntimeOptions().m_optimization->GetIndex(), TRuntimeOptions::kGoalDelay);
    EXPECT_EQ(options.GetRuntimeOptions().m_cpuLimit->GetValue(), 2) << "garbage keeps the value";
    EXPECT_EQ(options.GetElabOptions().m_generics.GetValue(), QStringLiteral("W=8"));
    EXPECT_EQ(options.GetElabOptions().m_workLib.GetValue(), QStringLiteral("mine")) << "missing key";
    const QString lines = m_environment->Lines().join(QLatin1Char('\n'));
    // Three lines are expected: the unknown section, the limit and the count. The unknown key and
    // the missing WorkLib entry are not reported.
    EXPECT_EQ(m_environment->Lines().size(), 3) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("section [Foreign Tool] is not used")));
    EXPECT_TRUE(lines.contains(QStringLiteral("[RunTime] CPU Limit = lots is not a valid value")));
    EXPECT_TRUE(lines.contains(QStringLiteral("[Files] InputFileCount = many")));

    // Saving over the file merges into it: the comment, the foreign section and the unknown key
    // must survive next to the rewritten options.
    ASSERT_TRUE(options.SaveProjectFile(path));
    const QString saved = ReadFile(path);
    EXPECT_TRUE(saved.startsWith(QStringLiteral("; written by hand\r\n[Foreign Tool]\r\nColour=blue\r\n")));
    EXPECT_TRUE(saved.contains(QStringLiteral("Mystery Key=42\r\n")));
    // Looks for a line feed without a carriage return before it, so old and new lines must share
    // the same line ends.
    EXPECT_FALSE(saved.contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))));
}

// Counts in a project file claim no more than the file holds: the entries
// there are loaded, the rest is reported, and the load ends at once.
TEST_F(ProjectFileTest, HostileCountsLoadWhatTheFileHolds) {
    const QString path = Scratch(QStringLiteral("counts.hvp"));
    const QString document = Scratch(QStringLiteral("a.vhd"));
    // The three counts are far beyond the entries given, and InputFile1 is left out on purpose to
    // put a gap between two good entries.
    WriteFile(path, QStringLiteral("[WindowState]\r\n"
                                   "Open Documents=0x7FFFFFFF\r\n"
                                   "Document Name-0=%1\r\n"
                                   "[Files]\r\n"
                                   "InputFileCount=3000000\r\n"
                                   "InputFile0=/d/a.vhd;work;-1;VHDL;\r\n"
                                   "InputFile2=/d/c.v;work;-1;Verilog;\r\n"
                                   "[Device]\r\n"
                                   "Exclude GatesCount=2147483647\r\n"
                                   "Exclude Gates0=1\r\n")
                        .arg(document));
    TOptions options;
    ASSERT_TRUE(options.LoadProject(path));
    const QList<TInputFile>& files = options.GetFileOptions().GetFileLists().GetInputFiles();
    // The gap is closed up in the list: InputFile0 and InputFile2 become elements 0 and 1. The
    // size is asserted first because element 1 is read next.
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[1].GetPath(), QStringLiteral("/d/c.v"));
    EXPECT_EQ(options.GetDeviceOptions().ExcludeGates().GetValue(), QList<short>{1});
    EXPECT_EQ(m_host.Opened(), QStringList{document});
    const QString lines = m_environment->Lines().join(QLatin1Char('\n'));
    // The gap at InputFile1 gets its own line, while the huge remainder is covered by one line per
    // count instead of millions.
    for (const char* note :
         {"[WindowState] Open Documents = 0x7FFFFFFF is more than the section holds",
          "[Files] InputFileCount = 3000000 is more than the section holds", "[Files] InputFile1 is missing",
          "[Device] Exclude GatesCount = 2147483647 is more than the section holds"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(note))) << note << "\n" << lines.toStdString();
}

// Whatever a project file holds, what this program writes of it reads back
// to the same text: save, load and save again give the same file.
TEST_F(ProjectFileTest, SaveLoadSaveIsAFixedPoint) {
    const QString source = Scratch(QStringLiteral("source.hvp"));
    // The source is irregular on purpose. Document 0 and InputFile2 are missing, some entries lack
    // fields, the generics exceed 2047 characters, and 0x12D is 301, which is no multiple of the
    // 60 the limit is scaled by. Loading has to settle these once.
    WriteFile(source, QStringLiteral("[WindowState]\r\n"
                                     "Open Documents=0x00000002\r\n"
                                     "Document Name-1=%1\r\n"
                                     "[Files]\r\n"
                                     "InputFileCount=4\r\n"
                                     "InputFile0=/d/a.vhd;;-1;VHDL;\r\n"
                                     "InputFile1=/d/b.v;lib\r\n"
                                     "InputFile3=top.vhd\r\n"
                                     "[RunTime]\r\n"
                                     "CPU Limit=0x0000012D\r\n"
                                     "[Elab]\r\n"
                                     "Generics=%2\r\n")
                          .arg(Scratch(QStringLiteral("b.v")), QString(3000, u'g')));
    const QString first = Scratch(QStringLiteral("first.hvp"));
    const QString second = Scratch(QStringLiteral("second.hvp"));
    {
        TOptions options;
        ASSERT_TRUE(options.LoadProject(source));
        ASSERT_TRUE(options.SaveProjectFile(first));
    }
    {
        // A fresh aggregate takes nothing over from the first round, so the second file depends on
        // the first file alone.
        TOptions options;
        ASSERT_TRUE(options.LoadProject(first));
        ASSERT_TRUE(options.SaveProjectFile(second));
    }
    // The source itself is not compared, since the first save may tidy it; from then on the text
    // must not change.
    EXPECT_EQ(ReadFile(second), ReadFile(first));
}

// A project of 50,000 input files loads whole and saves to the same file.
// Each entry is looked up by its key, so a look-up that walks the file makes
// this quadratic: minutes instead of a second (the test's time limit guards
// it; no time is asserted).
TEST_F(ProjectFileTest, AProjectOfManyInputFilesLoadsAndSavesWhole) {
    constexpr int kFiles = 50000;
    QString text = QStringLiteral("[Files]\r\nInputFileCount=%1\r\n").arg(kFiles);
    for (int i = 0; i < kFiles; ++i)
        text += QStringLiteral("InputFile%1=/d/f%1.v;work;-1;Verilog;\r\n").arg(i);
    text += QStringLiteral("[RunTime]\r\nCPU Limit=0x0000012D\r\n");
    const QString path = Scratch(QStringLiteral("many.hvp"));
    WriteFile(path, text);
    TOptions options;
    ASSERT_TRUE(options.LoadProject(path));
    const QList<TInputFile>& files = options.GetFileOptions().GetFileLists().GetInputFiles();
    ASSERT_EQ(files.size(), kFiles);
    // The step samples eleven entries from 0 to 49990 without fifty thousand checks. The last
    // entry, 49999, is looked for in the saved text below.
    for (int i = 0; i < kFiles; i += 4999)
        EXPECT_EQ(files[i].GetPath(), QStringLiteral("/d/f%1.v").arg(i));
    const QString saved = Scratch(QStringLiteral("many-saved.hvp"));
    ASSERT_TRUE(options.SaveProjectFile(saved));
    const QString again = Scratch(QStringLiteral("many-again.hvp"));
    TOptions reloaded;
    ASSERT_TRUE(reloaded.LoadProject(saved));
    ASSERT_TRUE(reloaded.SaveProjectFile(again));
    // The two saved files are compared, not the text built above, because that one holds a limit
    // of 301 which does not fit the scale.
    EXPECT_EQ(ReadFile(again), ReadFile(saved));
    EXPECT_TRUE(ReadFile(saved).contains(QStringLiteral("InputFile49999=/d/f49999.v;")));
}

TEST_F(ProjectFileTest, FailedSaveKeepsOldFileAndModifiedFlags) {
    const QString path = Scratch(QStringLiteral("keep.hvp"));
    // Bare line feeds and a single short section make the old file easy to tell from anything a
    // save would write.
    const QString old = QStringLiteral("[Elab]\nGenerics=old\n");
    WriteFile(path, old);
    TOptions options;
    options.GetElabOptions().m_generics = "new";

    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Only the soft limit is lowered. The hard limit stays, so the process is allowed to raise the
    // soft one again afterwards.
    struct rlimit small = saved;
    small.rlim_cur = 512;
    // Writing past the limit raises SIGXFSZ, whose default action ends the process. Ignoring it
    // first turns the overrun into a failing write that the save can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool result = options.SaveProjectFile(path);
    // Limit and handler are put back before the result is checked, because the checks may write
    // output themselves and an ASSERT would leave the test early.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(result);
    // A failed save must look as if it had not happened: old text in place, flags still set, so
    // that a later save writes the values again.
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_TRUE(options.GetElabOptions().m_generics.IsModified());
    EXPECT_TRUE(options.IsModified());
    ASSERT_EQ(m_reporter->Messages().size(), 1);
    EXPECT_TRUE(
        m_reporter->Texts().first().startsWith(QStringLiteral("Error: Could not save the project file")));
    // Hidden files are listed too, so a temporary file with a leading dot would also be found.
    EXPECT_EQ(QDir(m_dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("keep.hvp")})
        << "no working copy is left behind";

    // Here the folder is missing, so the save cannot even begin; it adds a second message to the
    // one above.
    EXPECT_FALSE(options.SaveProjectFile(Scratch(QStringLiteral("no such folder/p.hvp"))));
    EXPECT_EQ(m_reporter->Messages().size(), 2);
}

// Under a file-size limit the write fails with its error and the save says
// so; the signal the limit raises does not end the program. Run in a child
// with the signal's default action, as the program starts.
TEST_F(ProjectFileTest, FileSizeLimitFailsTheSaveWithoutKillingTheProgram) {
    const QString path = Scratch(QStringLiteral("limited.hvp"));
    const QString old = QStringLiteral("[Elab]\nGenerics=old\n");
    WriteFile(path, old);
    // The exit code of a child that saves under a limit of 512 bytes.
    const auto saveUnderLimit = [](const std::function<int()>& save) {
        // The child gets its own copy of the signal action and the limit, so nothing has to be
        // restored in the test process.
        const pid_t child = fork();
        if (child == 0) {
            // The default action is set explicitly, since the child inherits whatever the test
            // process has. With it, an overrun kills the child unless the saving code deals with
            // the signal itself.
            std::signal(SIGXFSZ, SIG_DFL);
            struct rlimit small {};
            getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = 512;
            setrlimit(RLIMIT_FSIZE, &small);
            // _exit ends the child without running exit handlers or the destructors of the test,
            // which belong to the parent. The callback's result becomes the exit code.
            _exit(save());
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
        // A child ended by a signal has no exit code, so -1 is returned, which differs from the 0
        // the callers expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // The reporter the child fills is its own copy and invisible to the parent. The child
    // therefore checks it and answers 0 if the save failed with exactly one message.
    EXPECT_EQ(saveUnderLimit([this, &path] {
                  TOptions options;
                  options.GetElabOptions().m_generics = "new";
                  const bool saved = options.SaveProjectFile(path);
                  return !saved && m_reporter->Messages().size() == 1 ? 0 : 1;
              }),
              0)
        << "the save did not fail as it should";
    EXPECT_EQ(ReadFile(path), old);
    // A value of 4000 characters takes the user settings past 512 bytes. The child answers 0
    // regardless of the save's outcome, so this checks that it lives through it.
    EXPECT_EQ(saveUnderLimit([] {
                  TOptions options;
                  options.GetXiPnrOptions().m_execPath = QString(4000, u'x');
                  options.SaveUserSettings(false);
                  return 0;
              }),
              0);
}

// A new project file gets the mode the umask gives; a file saved over keeps
// the mode it had.
TEST_F(ProjectFileTest, SavedFilesGetTheUsualModes) {
    // The umask belongs to the whole process; it is fixed here so the expected modes do not depend
    // on the caller, and put back at the end. A new file gets 0666 without the bits of 022, which
    // is 0644.
    const mode_t previous = umask(022);
    TOptions options;
    const QString fresh = Scratch(QStringLiteral("fresh.hvp"));
    ASSERT_TRUE(options.SaveProjectFile(fresh));
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(fresh).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    // 0664 is the telling case: were the mode derived from the umask again, the group's write bit
    // would be lost and 0644 would result.
    for (const mode_t mode : {0600u, 0640u, 0664u}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(chmod(QFile::encodeName(fresh).constData(), mode), 0);
        ASSERT_TRUE(options.SaveProjectFile(fresh));
        ASSERT_EQ(stat(QFile::encodeName(fresh).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
    }
    // A stricter mask shows that the mode of a new file follows the umask in force: 0666 without
    // 027 is 0640.
    umask(027);
    const QString second = Scratch(QStringLiteral("second.hvp"));
    ASSERT_TRUE(options.SaveProjectFile(second));
    ASSERT_EQ(stat(QFile::encodeName(second).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    umask(previous);
}

TEST_F(ProjectFileTest, FirstStartKeepsDefaults) {
    TOptions options;
    // Taken before loading, so the check compares with whatever default this environment gives
    // instead of a fixed text.
    const QString defaultPath = options.GetXiPnrOptions().m_envVariable;
    // False tells the caller that nothing was stored yet; options and window then stay as they
    // were.
    EXPECT_FALSE(options.LoadUserSettings());
    EXPECT_EQ(options.GetSchViewOpts().GetBackgroundColor(), RGB(255, 255, 255));
    EXPECT_EQ(options.GetXiPnrOptions().m_envVariable.GetValue(), defaultPath);
    EXPECT_TRUE(options.GetSessionOptions().m_extendedHelpText.GetBool());
    EXPECT_EQ(m_host.m_mainWindow.geometry(), QRect(10, 20, 300, 200));
}

TEST_F(ProjectFileTest, UserSettingsRoundTrip) {
    {
        TOptions options;
        options.GetSessionOptions().m_wizardMode = true;
        options.GetSchViewOpts().SetMaxZoom(3.5f);
        options.GetDeviceOptions().Text(TDeviceOptions::kCurrentManufacturer) = "Lattice";
        options.GetXiPnrOptions().m_execPath = "/opt/xilinx/bin";
        m_host.m_mainWindow.setGeometry(15, 25, 400, 300);
        // A share of 97 is at or above 95, so it is replaced on the way back and 76 is expected
        // below.
        m_host.m_split = 97.0f;
        options.SaveUserSettings(false);
    }
    // The window is moved away after saving; otherwise its geometry would match even if the load
    // restored nothing.
    m_host.m_mainWindow.setGeometry(0, 0, 10, 10);
    TOptions options;
    EXPECT_TRUE(options.LoadUserSettings());
    EXPECT_TRUE(options.GetSessionOptions().m_wizardMode.GetBool());
    EXPECT_FLOAT_EQ(options.GetSchViewOpts().GetMaxZoom(), 3.5f);
    EXPECT_EQ(options.GetManufacturer(), QStringLiteral("Lattice"));
    EXPECT_EQ(options.GetXiPnrOptions().m_execPath.GetValue(), QStringLiteral("/opt/xilinx/bin"));
    EXPECT_EQ(m_host.m_mainWindow.geometry(), QRect(15, 25, 400, 300));
    EXPECT_FLOAT_EQ(m_host.m_split, 76.0f) << "a stored share of 95 or more comes back as 76";
}

TEST_F(ProjectFileTest, UnreadableUserSettingsAreReported) {
    // Written directly into the user settings, since an option would not store such texts itself.
    WriteProfileString(QStringLiteral("System"), QStringLiteral("CurrTipODay"), QStringLiteral("lots"));
    WriteProfileString(QStringLiteral("Schematic Viewer"), QStringLiteral("MaxZoom"), QStringLiteral("nan"));
    TOptions options;
    options.LoadUserSettings();
    // The unreadable entry leaves the value the option had before the load, which is 1.
    EXPECT_EQ(options.GetSessionOptions().m_currTipODay.GetValue(), 1);
    EXPECT_EQ(m_environment->Lines(),
              (QStringList{"Warning: User settings: [System] CurrTipODay = lots is not a valid value; the "
                           "setting keeps its value."}))
        << "the viewer is read after the window placements, which a first start lacks";
    m_host.m_mainWindow.setGeometry(15, 25, 400, 300);
    // This save stores the window placements, so the next load gets as far as the viewer. It also
    // writes valid values over both bad entries, so the bad zoom has to be planted again.
    options.SaveUserSettings(false);
    WriteProfileString(QStringLiteral("Schematic Viewer"), QStringLiteral("MaxZoom"), QStringLiteral("nan"));
    m_environment->Clear();
    TOptions next;
    EXPECT_TRUE(next.LoadUserSettings());
    EXPECT_FLOAT_EQ(next.GetSchViewOpts().GetMaxZoom(), 6.0f);
    EXPECT_EQ(
        m_environment->Lines(),
        (QStringList{"Warning: User settings: [Schematic Viewer] MaxZoom = nan is not a valid value; the "
                     "setting keeps its value."}));
}

TEST_F(ProjectFileTest, AutoloadReopensTheLastProject) {
    const QString project = Scratch(QStringLiteral("last.hvp"));
    {
        TOptions options;
        options.GetElabOptions().m_generics = "LAST=1";
        ASSERT_TRUE(options.SaveProjectFile(project));
        // The path and the autoload switch live in the user settings, while the generics exist in
        // the project file alone. Finding them after LoadUserSettings proves that the project was
        // opened.
        options.SetCurrentProject(project);
        options.GetSessionOptions().m_autoloadProject = true;
        options.SaveUserSettings(false);
    }
    TOptions options;
    EXPECT_TRUE(options.LoadUserSettings());
    EXPECT_EQ(options.GetCurrentProject(), project);
    EXPECT_EQ(options.GetElabOptions().m_generics.GetValue(), QStringLiteral("LAST=1"));

    // The switch stays on and just the path changes to a file that does not exist. The load still
    // returns true, and the generics stay empty.
    WriteProfileString(QStringLiteral("System"), QStringLiteral("Current Project"),
                       Scratch(QStringLiteral("gone.hvp")));
    TOptions missing;
    EXPECT_TRUE(missing.LoadUserSettings()) << "start-up goes on without the project";
    EXPECT_TRUE(missing.GetElabOptions().m_generics.IsEmpty());
}

TEST_F(ProjectFileTest, SaveWinOffKeepsOnlyThePlaceAndRoutePaths) {
    TOptions options;
    options.GetWindowOptions().m_saveWin = false;
    options.GetSessionOptions().m_wizardMode = true;
    options.GetXiPnrOptions().m_execPath = "/x";
    options.SaveUserSettings(false);
    // isNull asks for an absent entry; an entry written with an empty value should not pass for
    // one that was left out.
    EXPECT_TRUE(GetProfileString(QStringLiteral("System"), QStringLiteral("WizardMode")).isNull());
    EXPECT_TRUE(GetProfileString(QStringLiteral("WindowState"), QStringLiteral("WindowPos")).isNull());
    EXPECT_EQ(GetProfileString(QStringLiteral("Xilinx PnR"), QStringLiteral("Exec Path")),
              QStringLiteral("/x"));
}

TEST_F(ProjectFileTest, StartUpReadBackAdoptsOnlySetEngineValues) {
    TOptions options;
    options.GetSessionOptions().m_commSocket = "kept";
    // Just these two variables are set in the engine. The limit is divided by its scale of 60, so
    // 120 is read as 2, and an option without an engine value keeps its own.
    Eval(QStringLiteral("set encoding OneHot; set optimize_cpu_limit 120"));
    options.ReadFromEngine();
    // Committing makes the values just read the new defaults. That is why the reset at the end
    // returns OneHot rather than the default from construction. The flags are cleared in a step of
    // their own.
    options.CommitDefaults();
    options.SetModified(false);
    EXPECT_EQ(options.GetFSMOptions().m_encoding->GetText(), QStringLiteral("OneHot"));
    EXPECT_EQ(options.GetRuntimeOptions().m_cpuLimit->GetValue(), 2);
    EXPECT_EQ(options.GetSessionOptions().m_commSocket.GetValue(), QStringLiteral("kept"));
    EXPECT_FALSE(options.IsModified());
    options.GetFSMOptions().m_encoding->SetIndex(TFSMOptions::kBinary);
    options.GetFSMOptions().m_encoding->ResetToDefault();
    EXPECT_EQ(options.GetFSMOptions().m_encoding->GetText(), QStringLiteral("OneHot"));
}

TEST_F(ProjectFileTest, ChangedOptionIsTheOnlyCommandOfAPush) {
    TOptions options;
    options.ReadFromEngine();
    options.CommitDefaults();
    options.SetModified(false);
    // The first push may still send what differs from the engine. After it the two agree, so the
    // second push must send nothing.
    options.ApplyToEngine(false);
    m_environment->Clear();
    options.ApplyToEngine(false);
    EXPECT_TRUE(m_environment->Texts().isEmpty())
        << m_environment->Texts().join(QLatin1Char('\n')).toStdString();
    options.GetReportAreaOptions().m_hierarchy = true;
    options.ApplyToEngine(false);
    EXPECT_EQ(m_environment->Texts(), QStringList{QStringLiteral("set hierarchy TRUE")});

    // With this engine variable on, a push also sends options that have not changed, such as the
    // encoding. The check looks for a few of the commands, not for the exact list.
    Eval(QStringLiteral("set gui_verbose true"));
    m_environment->Clear();
    options.ApplyToEngine(false);
    const QStringList verbose = m_environment->Texts();
    for (const char* command : {"set hierarchy TRUE", "set encoding Auto", "set modgen_select auto",
                                "set optimize_for area", "set sch_showcommands FALSE", "set cell_usage TRUE"})
        EXPECT_TRUE(verbose.contains(QString::fromLatin1(command))) << command;
}

} // namespace
