/*
 * Feeds word lists to the command-line walk and checks what they leave behind: the parsed info,
 * engine variables and startup Tcl commands. ActOnCommandLine then turns the info into a verdict,
 * whether to go on and with which exit code, while a recording reporter catches the messages and
 * hands back answers queued beforehand. The registry fixture adds install-root settings in scratch
 * folders. Engine variables, the current folder, the device-file service and the settings paths
 * belong to the whole process, so the tests put them back for those that follow.
 */
#include "app/gui_util/TRecordingMessageReporter.h"
#include "app/gui_util/TclValueText.h"
#include "app/mainwin/CommandLineActions.h"
#include "app/mainwin/THalCmdLineInfo.h"
#include "app/mainwin/running_app.h"
#include "app/registry/AppProfile.h"
#include "app/registry/registry.h"
#include "common/test_environment.h"
#include "engine/api/zorovure.h"

#include <QDir>
#include <QSettings>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A null from the engine becomes "<unset>", so a variable that does not exist can be told from one
// that holds an empty string.
QString Global(const char* name) {
    const char* value = get_global_string(name);
    return value ? QString::fromUtf8(value) : QStringLiteral("<unset>");
}

// A name of the command line as the program keeps it: in the folder it was
// started in.
QString Started(const QString& name) {
    return QDir::current().absoluteFilePath(name);
}

// The expected name goes through TclValueText because the start folder is part of it: a folder
// with a space in its path would otherwise make the comparison fail.
QString SourceLine(const QString& name) {
    return QStringLiteral("source ") + TclValueText(Started(name));
}

QStringList StartupCommands(const THalCmdLineInfo& info) {
    QStringList commands;
    info.GetStartupCommands(commands);
    return commands;
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These two variables are written by the switches under test and keep their values after a
        // walk, so they start from known ones.
        set_global_unknown(0, "gui_verbose", "");
        set_global_unknown(0, "debug_function_timer", "FALSE");
    }
    // Its own reset, not a derived fixture's set-up (which would store a
    // machine-wide root again for the tests that follow).
    void TearDown() override { CommandLineTest::SetUp(); }
    // The info is new for each walk, but engine variables set by a switch stay set, so a later
    // Walk in the same test still sees them.
    THalCmdLineInfo Walk(const QStringList& words) {
        THalCmdLineInfo info;
        WalkCommandLine(words, info);
        return info;
    }
    TRecordingMessageReporter reporter;
};

// The cases of the command-line table, each with what it leaves behind.
TEST_F(CommandLineTest, TheSwitchTableTakesScriptsProjectFlagsAndEngineVariables) {
    // The four forms side by side: a value in the next word, a file after "=", a variable after
    // "=", and a switch without a value. Only "-script" uses up the word behind it.
    THalCmdLineInfo all = Walk({"-script", "a.tcl", "-project=b.hvp", "-gui_verbose=1", "-help"});
    EXPECT_EQ(StartupCommands(all), QStringList({SourceLine("a.tcl")}))
        << "a project file is opened, not sourced";
    EXPECT_EQ(all.GetProjectFile(), Started("b.hvp"));
    EXPECT_EQ(Global("gui_verbose"), "1");
    EXPECT_TRUE(all.help) << "the word after an \"=\" switch is not skipped";
    EXPECT_TRUE(all.GetMessageText().isEmpty());

    THalCmdLineInfo cased = Walk({"-Script", "A.tcl", "--file", "/abs/B.tcl", "script", "c.tcl"});
    EXPECT_EQ(StartupCommands(cased),
              QStringList({SourceLine("A.tcl"), "source /abs/B.tcl", SourceLine("c.tcl")}))
        << "switch words ignore case, names keep theirs; \"--\" works as \"-\"; a bare script word takes a "
           "script";

    THalCmdLineInfo bare = Walk({"design.vhd", "/abs/a.tcl"});
    EXPECT_TRUE(StartupCommands(bare).isEmpty()) << "bare words and paths are ignored, never switches";
    EXPECT_TRUE(bare.GetMessageText().isEmpty());

    THalCmdLineInfo flags =
        Walk({"-regclear", "-reginit", "--force", "-dumpdevicefile", "-convertdevicefile"});
    EXPECT_TRUE(flags.clearRequested && flags.resetRequested && flags.force && flags.dumpDeviceFile &&
                flags.convertDeviceFile);
    EXPECT_FALSE(flags.help);

    Walk({"-gui_verbose"});
    EXPECT_EQ(Global("gui_verbose"), "TRUE") << "a trailing variable switch without value";
    // The word after a variable switch is its value even when it starts with "-", so "-help" ends
    // up in gui_verbose and the help flag stays off.
    THalCmdLineInfo eaten = Walk({"-gui_verbose", "-help"});
    EXPECT_EQ(Global("gui_verbose"), "-help");
    EXPECT_FALSE(eaten.help) << "-help was the value of gui_verbose";
    Walk({"-debug_function_timer=", "-gui_verbose=0"});
    EXPECT_EQ(Global("debug_function_timer"), "TRUE") << "an empty value after \"=\" counts as none";

    // The two warnings are joined with nothing between them. The trailing "-script" adds no
    // warning: it leaves a source command with an empty name.
    THalCmdLineInfo bad = Walk({"-foo", "-bar", "-script"});
    EXPECT_EQ(bad.GetMessageText(),
              "Warning: Invalid command line switch \"-foo\"Warning: Invalid command line switch \"-bar\"");
    EXPECT_EQ(StartupCommands(bad), QStringList({"source \"\""})) << "a script switch without a name";
}

// A project may enter another folder before the scripts run: the names of
// the command line still mean the files of the folder the program started in.
TEST_F(CommandLineTest, NamesAreTakenInTheStartFolder) {
    const QString start = QString::fromStdString(halvaro_test::MakeScratchDir("start folder"));
    const QString elsewhere = QString::fromStdString(halvaro_test::MakeScratchDir("elsewhere"));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(start));
    THalCmdLineInfo info =
        Walk({"-project", "p.hvp", "-script", "t.tcl", "-log=run.log", "-file", "/abs/u.tcl"});
    // The folder changes after the walk but before the names are read back. A name resolved only
    // when asked for would come out under "elsewhere".
    ASSERT_TRUE(QDir::setCurrent(elsewhere));
    EXPECT_EQ(info.GetProjectFile(), start + "/p.hvp");
    EXPECT_EQ(StartupCommands(info),
              QStringList({"source " + TclValueText(start + "/t.tcl"), "source /abs/u.tcl"}));
    // A file name given to the log variable is made absolute too, although it is stored in the
    // engine and not in the info.
    EXPECT_EQ(Global("log"), start + "/run.log");
    // Both the variable and the current folder outlive this test, so they are put back here.
    set_global_unknown(0, "log", "");
    QDir::setCurrent(before);
}

// Every name reaches Tcl as one word, whatever it holds.
TEST_F(CommandLineTest, StartupNamesStayOneTclWord) {
    // The names hold what Tcl treats specially: blanks, brackets, a dollar sign, a semicolon, an
    // unbalanced brace, a backslash and a quote. The last one needs no quoting.
    const QStringList names = {"/w/a b/[x].tcl", "/w/$HOME/c;d.tcl", "/w/{e\\f\"g.tcl", "/w/plain.tcl"};
    THalCmdLineInfo info = Walk({"-project", "/w/p [1].scr", "-script", names[0], "-script", names[1],
                                 "-script", names[2], "-script", names[3]});
    const QStringList commands = StartupCommands(info);
    // Four scripts give five commands because the ".scr" project also becomes a command, placed
    // before them. The ".hvp" project of the switch-table test adds none.
    ASSERT_EQ(commands.size(), 5);
    EXPECT_EQ(commands.last(), "source /w/plain.tcl") << "a plain name keeps the plain form";
    Tcl_Interp* interp = Tcl_CreateInterp();
    Tcl_Eval(interp,
             "proc source {args} { return $args }; proc restore_project_script {args} { return $args }");
    const QStringList expected = QStringList{"/w/p [1].scr"} + names;
    for (int i = 0; i < commands.size(); ++i) {
        ASSERT_EQ(Tcl_Eval(interp, commands[i].toUtf8().constData()), TCL_OK) << commands[i].toStdString();
        Tcl_Obj* words = Tcl_GetObjResult(interp);
        int count = 0;
        ASSERT_EQ(Tcl_ListObjLength(interp, words, &count), TCL_OK);
        EXPECT_EQ(count, 1) << commands[i].toStdString();
        Tcl_Obj* word = nullptr;
        Tcl_ListObjIndex(interp, words, 0, &word);
        // The count alone would miss a substitution that still leaves one word, such as "$HOME"
        // being expanded, so the text is compared as well.
        EXPECT_EQ(QString::fromUtf8(Tcl_GetString(word)), expected[i]) << commands[i].toStdString();
    }
    Tcl_DeleteInterp(interp);
}

TEST_F(CommandLineTest, RefusedSwitchesOfferHelpExitOrGoingOn) {
    struct Case {
        QMessageBox::StandardButton answer;
        bool goOn;
        int exitCode;
        bool usageShown;
    };
    // Yes and No both end the program with 1, and Yes shows the usage first. Cancel goes on with
    // 0.
    const Case cases[] = {{QMessageBox::Yes, false, 1, true},
                          {QMessageBox::No, false, 1, false},
                          {QMessageBox::Cancel, true, 0, false}};
    for (const Case& c : cases) {
        reporter.Clear();
        THalCmdLineInfo info = Walk({"-foo", "-bar"});
        // The question is asked inside ActOnCommandLine, so its answer must be queued before the
        // call.
        reporter.QueueAnswer(c.answer);
        const TCommandLineVerdict verdict = ActOnCommandLine(info);
        EXPECT_EQ(verdict.goOn, c.goOn);
        EXPECT_EQ(verdict.exitCode, c.exitCode);
        // An assertion and not an expectation: the texts are read by index below.
        ASSERT_EQ(reporter.Messages().size(), c.usageShown ? 2 : 1);
        EXPECT_EQ(reporter.Texts()[0],
                  "The command line options either had a warning or an error\nWarning: Invalid command line "
                  "switch \"-foo\"Warning: Invalid command line switch \"-bar\"\n\nPlease Select Yes for the "
                  "Command Line Options Help, No to Exit, or cancel to ignore and continue");
        EXPECT_EQ(reporter.Messages()[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (c.usageShown) {
            EXPECT_EQ(reporter.Texts()[1], THalCmdLineInfo::GetUsageText());
        }
    }
}

// Help that was asked for ends with 0, while the same usage text shown after a refused switch ends
// with 1.
TEST_F(CommandLineTest, HelpShowsTheUsageAndEndsWell) {
    THalCmdLineInfo info = Walk({"--help"});
    const TCommandLineVerdict verdict = ActOnCommandLine(info);
    EXPECT_FALSE(verdict.goOn);
    EXPECT_EQ(verdict.exitCode, 0);
    ASSERT_EQ(reporter.Texts(), QStringList({THalCmdLineInfo::GetUsageText()}));
    EXPECT_TRUE(reporter.Texts()[0].startsWith("usage: halvaro \n\t-script|file < file >\t\t--- The file "
                                               "will be sourced upon execution of Halvaro\n"));
    EXPECT_TRUE(reporter.Texts()[0].endsWith(
        "\t-<global_variable>=<value>\t--- Set any Halvaro <global variable> to <value>\n"));
}

// The device-file switches run the catalogue's service (the dump first and
// alone) in the Part's order, after refused switches and help, and end the
// program with its status; without a catalogue they say so.
TEST_F(CommandLineTest, DeviceFileSwitchesRunTheCataloguesServiceOrSayItIsMissing) {
    // This loop relies on no service being installed, so it has to come before
    // InstallDeviceFileService. The message must name the switch that was given.
    for (const char* word : {"-dumpdevicefile", "-convertdevicefile"}) {
        reporter.Clear();
        THalCmdLineInfo info = Walk({word});
        const TCommandLineVerdict verdict = ActOnCommandLine(info);
        EXPECT_FALSE(verdict.goOn);
        EXPECT_EQ(verdict.exitCode, 1);
        ASSERT_EQ(reporter.Messages().size(), 1);
        EXPECT_TRUE(reporter.Texts()[0].contains(QString::fromLatin1(word)));
        EXPECT_TRUE(reporter.Texts()[0].contains("technology catalogue"));
    }

    // std::vector: comparing a filled-then-cleared QList with an empty one
    // hands memcmp a null pointer inside Qt.
    std::vector<bool> ran;
    // The service notes its argument, true for a dump and false for a conversion. Its results
    // differ, 0 and 7, so the exit code shows that the status is passed on; 7 also cannot be
    // mistaken for the 1 of a missing service.
    InstallDeviceFileService([&ran](bool dump) {
        ran.push_back(dump);
        return dump ? 0 : 7;
    });
    struct Case {
        QStringList words;
        std::vector<bool> ran;
        bool goOn;
        int exitCode;
    };
    // Without a device-file switch the service is left alone and the program goes on. With both
    // switches one call is made, with true, and the conversion is dropped. Help wins over the
    // dump, so nothing runs and the exit code is 0.
    const Case cases[] = {
        {{"-script", "x.tcl", "-gui_verbose=1"}, {}, true, 0},
        {{"--DumpDeviceFile", "-convertdevicefile"}, {true}, false, 0},
        {{"-convertdevicefile"}, {false}, false, 7},
        {{"-help", "-dumpdevicefile"}, {}, false, 0},
    };
    for (const Case& c : cases) {
        ran.clear();
        THalCmdLineInfo info = Walk(c.words);
        const TCommandLineVerdict verdict = ActOnCommandLine(info);
        EXPECT_EQ(ran, c.ran) << c.words.join(' ').toStdString();
        EXPECT_EQ(verdict.goOn, c.goOn);
        EXPECT_EQ(verdict.exitCode, c.exitCode);
    }
    // The installed lambda refers to the local "ran", so it must be taken out before this test
    // returns.
    InstallDeviceFileService(nullptr);
}

// The install-root store with machine-wide and user settings of its own.
class RegistryActionTest : public CommandLineTest {
protected:
    // Made with the fixture object, hence before SetUp builds the two settings paths from it.
    QString root = QString::fromStdString(halvaro_test::MakeScratchDir("regaction"));
    void SetUp() override {
        CommandLineTest::SetUp();
        // The paths must be redirected before the two values are written below, or the writes
        // would land in the settings used by the other tests.
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, root + "/system");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root + "/user");
        qunsetenv("QUASMIR");
        SetQuasmirRootVariable("/machine/root", TStoreRoot::LocalMachine);
        // The two scopes get different values, so a read shows which of them answered.
        WriteStoreValue("QUASMIR=/user/root", TStoreRoot::CurrentUser);
    }
    void TearDown() override {
        // Later tests are pointed away from this fixture's folder, where a machine-wide root may
        // still be stored.
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                           QString::fromStdString(halvaro_test::MakeScratchDir("system-settings")));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(halvaro_test::ScratchRoot()) + "/config");
        CommandLineTest::TearDown();
    }
    // A missing value reads as a null string, which is not the same as an empty one.
    bool UserValueLeft() { return !ReadStoreValue("QUASMIR", TStoreRoot::CurrentUser).isNull(); }
};

TEST_F(RegistryActionTest, ClearAsksUnlessForcedAndEndsTheProgram) {
    struct Case {
        QStringList words;
        QMessageBox::StandardButton answer;
        bool cleared;
        bool goOn;
        int exitCode;
        int questions;
    };
    // No refuses with exit code 1, Cancel goes on with the settings kept, and Yes clears and ends
    // with 0. With "-force" no question is asked; NoButton marks that row as having no answer to
    // queue.
    const Case cases[] = {
        {{"-regclear"}, QMessageBox::No, false, false, 1, 1},
        {{"-regclear"}, QMessageBox::Cancel, false, true, 0, 1},
        {{"-regclear"}, QMessageBox::Yes, true, false, 0, 1},
        {{"-regclear", "-force"}, QMessageBox::NoButton, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Stores both values again, since an earlier row may have cleared them.
        SetUp();
        reporter.Clear();
        if (c.answer != QMessageBox::NoButton)
            reporter.QueueAnswer(c.answer);
        THalCmdLineInfo info = Walk(c.words);
        const TCommandLineVerdict verdict = ActOnCommandLine(info);
        EXPECT_EQ(verdict.goOn, c.goOn) << c.words.join(' ').toStdString() << " " << c.answer;
        EXPECT_EQ(verdict.exitCode, c.exitCode);
        // Null means the machine-wide value is gone as well: with just the user's cleared, the
        // variable still reads "/machine/root", as the next test shows.
        EXPECT_EQ(GetQuasmirRootVariable().isNull(), c.cleared);
        ASSERT_EQ(reporter.Messages().size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(reporter.Texts()[0], "Are you sure you want to clear your registry?");
        }
    }
}

// An ordinary user cannot clear the machine-wide settings: the user's are
// cleared all the same and the failure is named.
TEST_F(RegistryActionTest, UserSettingsAreClearedWhenTheMachineWideOnesCannotBe) {
    // Fails for the machine-wide scope without touching it, and really deletes the user's keys.
    const auto machineLocked = [](const QString& key, TStoreRoot scope) {
        return scope == TStoreRoot::CurrentUser && DeleteRegistryTree(key, scope);
    };
    // Clearing one scope is enough for success; the other is reported as a warning.
    EXPECT_TRUE(ClearInstallRootKeys(machineLocked));
    EXPECT_FALSE(UserValueLeft());
    EXPECT_EQ(GetQuasmirRootVariable(), "/machine/root");
    ASSERT_EQ(reporter.Messages().size(), 1);
    EXPECT_EQ(reporter.Messages()[0].kind, TMessageReporter::Kind::Warning);
    EXPECT_TRUE(reporter.Texts()[0].contains("could not be cleared")) << reporter.Texts()[0].toStdString();

    const auto nothingWritable = [](const QString&, TStoreRoot) { return false; };
    reporter.Clear();
    // With both scopes refused the result is false, and the second message is an error instead of
    // a warning.
    EXPECT_FALSE(ClearInstallRootKeys(nothingWritable));
    EXPECT_EQ(reporter.Messages().size(), 2);
    EXPECT_EQ(reporter.Messages()[1].kind, TMessageReporter::Kind::Error);
}

} // namespace
