#include "common/qt_printers.h"
#include "common/test_environment.h"
#include "headless_environment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    bool finished = false;
    QString standardError;
};

// One run of the program on the offscreen platform, in a working folder, with
// settings folders of its own (the machine-wide ones too).
class HeadlessRunTest : public ::testing::Test {
protected:
    QString home = QString::fromStdString(halvaro_test::MakeScratchDir("headless"));
    QString work = home + "/work";

    void SetUp() override { ASSERT_TRUE(QDir().mkpath(work)); }

    ProgramRun Start(const QStringList& arguments, int timeoutMs = 120000) {
        QProcess program;
        program.setProcessEnvironment(HeadlessEnvironment(home));
        program.setWorkingDirectory(work);
        program.start(QStringLiteral(HALVARO_PROGRAM), arguments);
        ProgramRun run;
        run.finished = program.waitForFinished(timeoutMs);
        if (!run.finished)
            program.kill();
        run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        run.standardError = QString::fromUtf8(program.readAllStandardError());
        return run;
    }
    QString Write(const QString& path, const QString& text) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return path;
    }
    QString Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void CopyDemo() {
        for (const char* name : {"traffic.vhd", "blink.vhd", "fifo.v", "demo_top.v"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(HALVARO_SOURCE_DIR "/install/demo/") + name,
                                    work + "/" + QLatin1String(name)));
    }
};

// A process that has not ended (a zombie waiting for its parent has).
bool StillRuns(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close >= 0 && text.mid(close + 2, 1) != "Z";
}

const QString kDesignScript = QStringLiteral("read -format VHDL -dont_elaborate { traffic.vhd blink.vhd }\n"
                                             "read -format Verilog -design demo_top { fifo.v demo_top.v }\n"
                                             "puts [list_design]\n"
                                             "exit\n");

// A script run nobody watches: the log keeps the output, the script's exit
// ends the program with status 0, the one question goes to standard error
// with its default answer.
TEST_F(HeadlessRunTest, ScriptRunWithALogEndsWithTheScriptsExit) {
    CopyDemo();
    Write(work + "/t.tcl", kDesignScript);
    const ProgramRun run = Start({"-log=run.log", "-script", "t.tcl"});
    ASSERT_TRUE(run.finished) << run.standardError.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    const QString log = Read(work + "/run.log");
    const qsizetype root = log.indexOf("Info: system variable QUASMIR set to \"");
    const qsizetype listing = log.indexOf(".work.demo_top.rtl");
    EXPECT_GE(root, 0) << log.toStdString();
    EXPECT_GT(listing, root) << log.toStdString();
    EXPECT_TRUE(log.startsWith("Warning: QUASMIR variable was not set or has been corrupted.  Setting to "))
        << "a first start finds the install root and says so";
    EXPECT_TRUE(run.standardError.contains("Are you sure you want to exit?\n  [Yes]"))
        << run.standardError.toStdString();
}

// A script that changes the project's settings and ends with exit: nobody
// can name a project file in a headless run, so the unsaved project must not
// keep the program waiting for an answer that never comes.
TEST_F(HeadlessRunTest, ExitAfterChangedSettingsEndsAHeadlessRun) {
    Write(work + "/t.tcl", "load_library ice40\nexit\n");
    const ProgramRun run = Start({"-script", "t.tcl"}, 60000);
    ASSERT_TRUE(run.finished) << run.standardError.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains("Do you want to save the project?"))
        << run.standardError.toStdString();
}

TEST_F(HeadlessRunTest, AScriptPathWithABlankAndBracketsIsOneWord) {
    const QString script = Write(home + "/my scripts/[x] run.tcl", "puts {ran as one word}\nexit -force\n");
    const ProgramRun run = Start({"-log=" + work + "/words.log", "-script", script});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(Read(work + "/words.log").contains("ran as one word"))
        << Read(work + "/words.log").toStdString();
}

// A project that enters its own working folder: the script named relative
// to the folder the program was started in still runs, and so does the log.
TEST_F(HeadlessRunTest, RelativeScriptRunsAfterTheProjectEntersItsFolder) {
    const QString elsewhere = home + "/project folder";
    QDir().mkpath(elsewhere);
    Write(work + "/p.hvp", "[System]\nCWD=" + elsewhere + "\n");
    Write(work + "/t.tcl", "puts \"ran in [pwd]\"\nexit -force\n");
    const ProgramRun run = Start({"-project", "p.hvp", "-script", "t.tcl", "-log=run.log"}, 60000);
    ASSERT_TRUE(run.finished) << "the run hung";
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(Read(work + "/run.log").contains("ran in " + elsewhere))
        << Read(work + "/run.log").toStdString();
}

// The tools of a file each of them appended its pid to, one per line.
QList<pid_t> ToolPids(const QString& file) {
    QList<pid_t> pids;
    QFile list(file);
    if (list.open(QIODevice::ReadOnly))
        for (const QByteArray& line : list.readAll().split('\n'))
            if (const int pid = line.trimmed().toInt(); pid > 0)
                pids.append(pid);
    return pids;
}

bool AnyStillRuns(const QList<pid_t>& pids) {
    return std::any_of(pids.begin(), pids.end(), StillRuns);
}

// A run stopped by a signal while Yosys works: every Yosys it started goes
// with it (the one at work and one waiting for the next step alike), and so
// does the engine's scratch folder; the program ends of the signal.
TEST_F(HeadlessRunTest, ASignalEndsTheRunWithItsToolsAndScratch) {
    const QString scratchRoot = home + "/tmp";
    QDir().mkpath(scratchRoot);
    // Reads nothing, so only a kill ends it.
    const QString tool = Write(home + "/slow-yosys", "#!/bin/sh\necho $$ >> \"$0.pids\"\nexec sleep 300\n");
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Write(work + "/top.v", "module top(input a, output y); assign y = a; endmodule\n");
    Write(work + "/t.tcl", "read top.v\nexit -force\n");
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        QFile::remove(tool + ".pids");
        QProcess program;
        QProcessEnvironment environment = HeadlessEnvironment(home);
        environment.insert("TMPDIR", scratchRoot);
        environment.insert("HALVARO_YOSYS", tool);
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(work);
        program.start(QStringLiteral(HALVARO_PROGRAM), {"-log=signal.log", "-script", "t.tcl"});
        ASSERT_TRUE(program.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        // The file is made before the pid is written into it.
        while (ToolPids(tool + ".pids").isEmpty() && waited.elapsed() < 60000)
            QThread::msleep(20);
        ASSERT_FALSE(ToolPids(tool + ".pids").isEmpty()) << "the tool never started";
        // Whatever fails below, no tool of this test outlives it.
        const QString pidFile = tool + ".pids";
        const std::unique_ptr<const QString, void (*)(const QString*)> reaper(
            &pidFile, [](const QString* file) {
                for (const pid_t pid : ToolPids(*file))
                    if (StillRuns(pid))
                        kill(pid, SIGKILL);
            });
        const QStringList scratch{QStringLiteral("halvaro-engine-*")};
        ASSERT_EQ(QDir(scratchRoot).entryList(scratch, QDir::Dirs).size(), 1);
        ASSERT_EQ(kill(static_cast<pid_t>(program.processId()), signal), 0);
        ASSERT_TRUE(program.waitForFinished(30000)) << "the program did not end";
        EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(program.exitCode(), signal) << "ended of the signal itself";
        QElapsedTimer ending;
        ending.start();
        while (AnyStillRuns(ToolPids(pidFile)) && ending.elapsed() < 10000)
            QThread::msleep(20);
        EXPECT_FALSE(AnyStillRuns(ToolPids(pidFile))) << "a tool outlived the program";
        EXPECT_TRUE(QDir(scratchRoot).entryList(scratch, QDir::Dirs).isEmpty())
            << QDir(scratchRoot).entryList(scratch, QDir::Dirs).join(' ').toStdString();
    }
}

// The command lines a designer types, with the status each ends in.
TEST_F(HeadlessRunTest, CommandLinesEndWithTheirStatus) {
    const QString marker = work + "/sourced";
    const QString touch = Write(home + "/a.tcl", "close [open {" + marker + "} w]\nexit -force\n");
    const QString exits = Write(home + "/exit.tcl", "exit -force\n");
    struct Case {
        QStringList arguments;
        int exitCode;
        bool sourced;
        QString said;
        bool started;
    };
    // Nobody can name the dump's file in a headless run: its dialog counts
    // as cancelled at once instead of waiting, and nothing written is status 1.
    const QList<Case> cases = {
        {{touch, "-script", exits}, 0, false, {}, true},
        {{"-script", touch}, 0, true, {}, true},
        {{"--help"}, 0, false, "usage: halvaro", false},
        {{"-foo", "-bar"},
         1,
         false,
         "Invalid command line switch \"-foo\"Warning: Invalid command line switch \"-bar\"",
         false},
        {{"-dumpdevicefile"}, 1, false, "no file can be chosen without a screen\n  [Cancel]", false},
    };
    for (const Case& c : cases) {
        QFile::remove(marker);
        const QString log = work + "/cases.log";
        QFile::remove(log);
        const ProgramRun run = Start(QStringList{"-log=" + log} + c.arguments);
        const std::string line = c.arguments.join(' ').toStdString();
        ASSERT_TRUE(run.finished) << line;
        EXPECT_EQ(run.exitCode, c.exitCode) << line << "\n" << run.standardError.toStdString();
        EXPECT_EQ(QFile::exists(marker), c.sourced) << line;
        EXPECT_TRUE(run.standardError.contains(c.said)) << line << "\n" << run.standardError.toStdString();
        EXPECT_EQ(Read(log).contains("Info: system variable QUASMIR"), c.started)
            << line << ": the frame starts only when the command line lets it";
    }
}

TEST_F(HeadlessRunTest, RegclearForceClearsTheStoreAndOpensNoWindow) {
    const QString store = home + "/config/Dravenor/Halvaro.conf";
    Write(store, "[1.0]\nQUASMIR=/somewhere/else\n");
    ASSERT_TRUE(Read(store).contains("QUASMIR"));
    const ProgramRun run = Start({"-log=" + work + "/clear.log", "-regclear", "-force"});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_FALSE(Read(store).contains("QUASMIR")) << Read(store).toStdString();
    EXPECT_FALSE(Read(work + "/clear.log").contains("Info: system variable QUASMIR"));
    EXPECT_FALSE(run.standardError.contains("registry?")) << "-force asks nothing";
}

// A profile as a designer's first week leaves it: recent lists, bar state,
// options of several sections beside the stored install root.
QString FullProfile() {
    QString text = "[1.0]\nQUASMIR=/somewhere/else\n";
    for (const char* section : {"Recent File List", "Recent Project List", "Settings", "Browser Options"}) {
        text += "\n[1.0/" + QString::fromLatin1(section).replace(' ', "%20") + "]\n";
        for (int i = 1; i <= 35; ++i)
            text += QStringLiteral("Entry%1=/home/designer/project%1/top.vhd\n").arg(i);
    }
    return text;
}

TEST_F(HeadlessRunTest, RegclearKeepsEveryOtherSettingOfTheUser) {
    const QString store = home + "/config/Dravenor/Halvaro.conf";
    Write(store, FullProfile());
    QSettings before(store, QSettings::IniFormat);
    const QStringList keys = before.allKeys();
    ASSERT_GE(keys.size(), 141);
    const ProgramRun run = Start({"-regclear", "-force"});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    QSettings after(store, QSettings::IniFormat);
    EXPECT_FALSE(after.contains("1.0/QUASMIR"));
    for (const QString& key : keys) {
        if (key != "1.0/QUASMIR") {
            EXPECT_EQ(after.value(key), before.value(key)) << key.toStdString();
        }
    }
}

// Another checkout or another user on the machine must not take this run's
// root: the first start keeps it in the user's own settings.
TEST_F(HeadlessRunTest, TheFirstStartKeepsTheInstallRootInTheUsersSettings) {
    Write(work + "/t.tcl", "exit -force\n");
    const ProgramRun run = Start({"-script", "t.tcl"});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(home + "/system/Dravenor/Halvaro.conf"))
        << Read(home + "/system/Dravenor/Halvaro.conf").toStdString();
    EXPECT_TRUE(Read(home + "/config/Dravenor/Halvaro.conf").contains("QUASMIR="));
}

// Each write of the settings replaces the file: a new file of its own name,
// the store's name and a suffix, renamed onto it. The count of those renames
// while a run lasts (the kernel merges repeated events for one name, not for
// the new files' distinct names).
class StoreReplacements {
public:
    explicit StoreReplacements(const QString& folder)
        : m_fd(inotify_init1(IN_NONBLOCK)),
          m_watch(inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_MOVED_FROM)) {}
    ~StoreReplacements() { close(m_fd); }
    StoreReplacements(const StoreReplacements&) = delete;
    StoreReplacements& operator=(const StoreReplacements&) = delete;
    bool Watching() const { return m_fd >= 0 && m_watch >= 0; }
    int Count(const QByteArray& store) {
        const QByteArray prefix = store + '.';
        alignas(inotify_event) char buffer[16384];
        int count = 0;
        for (ssize_t size; (size = read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && QByteArray(event->name).startsWith(prefix))
                    ++count;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    }

private:
    int m_fd;
    int m_watch;
};

// Closing the frame saves every option group and the bar state, the tool
// shutdown the browser's filters: a run that changed a value writes the file
// once, not once for each group; a run that changed nothing leaves it alone.
TEST_F(HeadlessRunTest, ExitWritesTheSettingsFileOnceWhenAValueChangedAndNotAtAllOtherwise) {
    Write(work + "/t.tcl", "exit -force\n");
    ASSERT_EQ(Start({"-script", "t.tcl"}).exitCode, 0);
    const QString store = home + "/config/Dravenor/Halvaro.conf";
    const QString first = Read(store);
    ASSERT_TRUE(first.contains("QUASMIR="));
    ASSERT_TRUE(first.contains("Browser\\Filter\\Net=1 0"));
    // How many times a run of the script replaced the settings file.
    const auto writesOf = [&](const QString& script) {
        StoreReplacements replacements(home + "/config/Dravenor");
        EXPECT_TRUE(replacements.Watching());
        const ProgramRun run = Start({"-script", script});
        EXPECT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        return replacements.Count("Halvaro.conf");
    };
    EXPECT_EQ(writesOf("t.tcl"), 0);
    EXPECT_EQ(Read(store), first);
    const QString elsewhere = home + "/elsewhere";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    Write(work + "/cd.tcl", "set_working_dir {" + elsewhere + "}\nexit -force\n");
    EXPECT_EQ(writesOf("cd.tcl"), 1);
    const QString changed = Read(store);
    EXPECT_TRUE(changed.contains("System\\CWD=" + elsewhere + "\n")) << changed.toStdString();
    EXPECT_TRUE(changed.contains("Browser\\Filter\\Net=1 0"));
    EXPECT_EQ(changed.size() - first.size(), elsewhere.size() - work.size());
}

// Nobody watches a headless run: a failing script must end it with the
// error on standard error, not leave it idling for good.
TEST_F(HeadlessRunTest, AFailingStartUpScriptEndsTheRunWithItsStatus) {
    struct Case {
        QString script;
        QStringList arguments;
        int exitCode;
        QString said;
        bool ranPastTheEnd;
    };
    const QString marker = work + "/past";
    const QString past = "close [open {" + marker + "} w]\n";
    const QList<Case> cases = {
        {"puts start\nerror boom\n" + past + "exit\n", {"-script", "e.tcl"}, 1, "boom", false},
        {{}, {"-script", "missing.tcl"}, 1, "missing.tcl", false},
        {"exit 3\n" + past, {"-script", "e.tcl"}, 3, {}, false},
        {"proc leave {} {exit -force 4}\nleave\n" + past, {"-script", "e.tcl"}, 4, {}, false},
        {"exit -force\n" + past, {"-script", "e.tcl", "-script", "e.tcl"}, 0, {}, false},
    };
    for (const Case& c : cases) {
        QFile::remove(marker);
        QFile::remove(work + "/e.tcl");
        if (!c.script.isEmpty())
            Write(work + "/e.tcl", c.script);
        const ProgramRun run = Start(c.arguments, 60000);
        const std::string script =
            c.script.isEmpty() ? c.arguments.join(' ').toStdString() : c.script.toStdString();
        ASSERT_TRUE(run.finished) << script;
        EXPECT_EQ(run.exitCode, c.exitCode) << script << run.standardError.toStdString();
        EXPECT_TRUE(run.standardError.contains(c.said)) << script << run.standardError.toStdString();
        EXPECT_EQ(QFile::exists(marker), c.ranPastTheEnd) << script << ": no line after exit runs";
    }
}

// Tcl's timers and file events are served while the program idles, and an
// idle program sleeps.
TEST_F(HeadlessRunTest, TclTimersAndFileEventsFireWhileTheProgramIdles) {
    Write(work + "/timer.tcl", "after 500 {exit -force}\n");
    const ProgramRun timer = Start({"-script", "timer.tcl"}, 30000);
    ASSERT_TRUE(timer.finished) << "the timer never fired";
    EXPECT_EQ(timer.exitCode, 0) << timer.standardError.toStdString();

    Write(work + "/pipe.tcl", "set pipe [open {|sh -c {sleep 1; echo ready}} r]\n"
                              "fileevent $pipe readable {\n"
                              "    set f [open got w]; puts $f [gets $pipe]; close $f\n"
                              "    close $pipe\n"
                              "    exit -force 5\n"
                              "}\n");
    const ProgramRun pipe = Start({"-script", "pipe.tcl"}, 30000);
    ASSERT_TRUE(pipe.finished) << "the pipe's event never fired";
    EXPECT_EQ(pipe.exitCode, 5) << pipe.standardError.toStdString();
    EXPECT_EQ(Read(work + "/got"), "ready\n");
}

} // namespace

// A script names the input files and the output file as engine variables and
// runs the flow by its page: the run judges what the engine holds then, not
// what the pages held before the script.
TEST_F(HeadlessRunTest, AScriptRunsTheFlowOnTheFilesItNamed) {
    CopyDemo();
    QStringList sources;
    for (const char* name : {"traffic.vhd", "blink.vhd", "fifo.v", "demo_top.v"})
        sources << work + "/" + QLatin1String(name);
    const QString netlist = work + "/scripted.edf";
    Write(work + "/flow.tcl", "load_library ice40\n"
                              "set input_file_list {" +
                                  sources.join(' ') +
                                  "}\n"
                                  "set output_file {" +
                                  netlist +
                                  "}\n"
                                  "if {[catch {run_flow_page \"Quick Setup\" -run} message]} {puts \"flow "
                                  "page failed: $message\"}\n"
                                  "puts {flow page done}\n"
                                  "exit -force\n");
    const ProgramRun run = Start({"-log=" + work + "/flow.log", "-script", "flow.tcl"});
    ASSERT_TRUE(run.finished) << run.standardError.toStdString();
    const QString log = Read(work + "/flow.log");
    EXPECT_FALSE(log.contains("can not Execute the Run Flow")) << log.toStdString();
    EXPECT_FALSE(log.contains("flow page failed")) << log.toStdString();
    EXPECT_TRUE(log.contains("Info: Finished Synthesis run")) << log.toStdString();
    EXPECT_TRUE(log.contains("flow page done"));
    EXPECT_TRUE(Read(netlist).contains("SB_LUT4"));
}
