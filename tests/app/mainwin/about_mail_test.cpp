/*
 * Tests the Help menu's two outward-facing items, the About box and the support mail, together
 * with the version tables that feed them. The About text is first built from fixed facts and
 * compared with a golden file, then read from the real dialog of the running program. For mail, a
 * stub script stands first on the PATH and writes down its arguments and directory, which the test
 * waits for and compares. PATH belongs to the whole process, so the fixture saves it before a test
 * and puts it back afterwards.
 */
#include "app/docview/StandardCommandIds.h"
#include "app/docview/TCommandRouter.h"
#include "app/gui_util/ExecutableVersion.h"
#include "app/gui_util/FileVersion.h"
#include "app/gui_util/SupportMail.h"
#include "app/mainwin/AboutText.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/THVRAbout.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/modal_runner.h"
#include "app/mainwin/running_app.h"
#include "app/registry/registry.h"
#include "common/test_environment.h"
#include "halvaro_site.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QThread>

namespace {

// A file that cannot be opened reads as an empty string, so callers that need the content must
// check for that themselves.
QString ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TVersionFieldLookup Table(const QHash<QString, QString>& fields) {
    // The table is captured by value, so the lookup stays valid after the caller's temporary is
    // gone. A key that is not in it gives a null string.
    return [fields](const QString& key) { return fields.value(key); };
}

// The whole text against the golden file, line ends included; one key is
// missing from the engine's table and shows with an empty value.
TEST(AboutText, MatchesTheGoldenText) {
    TAboutFacts facts;
    facts.shortVersion = "1.0";
    facts.longVersion = "1.0 (build 1.0.0.1)";
    facts.installRoot = "/opt/halvaro/";
    facts.storeLocation = "/home/ann/.config/Dravenor/Halvaro.conf, group [1.0]";
    // LegalCopyright is the key left out here; the executable's table below has it.
    facts.engineField = Table({{"CompanyName", "Dravenor"},
                               {"FileDescription", "Halvaro synthesis engine"},
                               {"FileVersion", "1.0.0.1"},
                               {"InternalName", "zorovure_d"},
                               {"OriginalFilename", "libzorovure_d.so"},
                               {"ProductName", "Halvaro"},
                               {"ProductVersion", "1.0"}});
    facts.executableField = Table({{"CompanyName", "Dravenor"},
                                   {"FileDescription", "Halvaro logic synthesis front end"},
                                   {"FileVersion", "1.0.0.1"},
                                   {"InternalName", "halvaro"},
                                   {"LegalCopyright", "Copyright (C) 2026 Dravenor"},
                                   {"OriginalFilename", "halvaro"},
                                   {"ProductName", "Halvaro"},
                                   {"ProductVersion", "1.0"}});
    const QString golden = ReadFile(QStringLiteral(HALVARO_TEST_DATA_DIR "/mainwin/golden/about.txt"));
    // An unreadable golden file stops the test here instead of showing up as a confusing
    // difference in the text.
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(BuildAboutText(facts), golden);
}

TEST(AboutText, ShortLongVersionAndNoInstallRoot) {
    TAboutFacts facts;
    facts.shortVersion = "1.0";
    facts.longVersion = "1.0";
    // A long version equal to the short one is not repeated: its line keeps only the four spaces
    // of indent. The unset install root and store location leave the same bare indent, and the
    // version keys are listed with empty values.
    EXPECT_TRUE(
        BuildAboutText(facts).startsWith("Version: 1.0\r\n    \r\n\r\nQuasmir Variable:\r\n    \r\n\r\n"
                                         "Registry Location:\r\n    \r\n\r\n\r\nDll Version Information: \r\n"
                                         "\tCompanyName: \r\n"));
}

// Both modules carry every key the About box shows; the four the start-up
// check compares agree, the three that name the module do not.
TEST(VersionTables, BothModulesCarryEveryAboutKey) {
    for (const QString& key : AboutVersionKeys()) {
        SCOPED_TRACE(key.toStdString());
        const QString engine = GetFileVersionString("zorovure_d", key);
        const QString executable = GetExecutableVersionField(key);
        EXPECT_FALSE(engine.isEmpty());
        EXPECT_FALSE(executable.isEmpty());
        const bool namesModule =
            key == "FileDescription" || key == "InternalName" || key == "OriginalFilename";
        // The test works both ways: the module-naming keys must differ and all others must match,
        // so a table copied whole from one module to the other fails.
        EXPECT_EQ(engine == executable, !namesModule)
            << engine.toStdString() << " / " << executable.toStdString();
    }
    EXPECT_EQ(GetFileVersionString("zorovure_d", "OriginalFilename"), "libzorovure_d.so");
    EXPECT_EQ(GetExecutableVersionField("InternalName"), "halvaro");
}

// A stub mail program on the PATH records its arguments and its working
// directory, each argument ended by a NUL.
class SupportMailTest : public RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        m_savedPath = qgetenv("PATH");
        // The space in the directory name is deliberate; a path that is split at blanks on its way
        // to the program would not be found.
        m_stubDir = QString::fromStdString(halvaro_test::MakeScratchDir("mail stub"));
        m_record = m_stubDir + "/arguments";
        QFile stub(m_stubDir + "/xdg-email");
        ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
        // The script writes the arguments under a temporary name and renames the file when it is
        // complete. Since the test waits for the final name to exist, it cannot read a
        // half-written record. The working directory is written before that, so it is there as
        // well once the record appears.
        stub.write(("#!/bin/sh\npwd > '" + m_stubDir + "/pwd'\nprintf '%s\\0' \"$@\" > '" + m_record +
                    ".part'\nmv '" + m_record + ".part' '" + m_record + "'\n")
                       .toUtf8());
        stub.close();
        // The mail program is found and started like any other, which needs the execute permission
        // that a newly written file lacks.
        stub.setPermissions(stub.permissions() | QFileDevice::ExeOwner);
    }
    void TearDown() override {
        qputenv("PATH", m_savedPath);
        RunningAppTest::TearDown();
    }
    // The stub's directory goes in front, so it wins over an installed xdg-email. The old entries
    // stay because the script itself needs mv.
    void UseStub() { qputenv("PATH", (m_stubDir + ":" + QString::fromLocal8Bit(m_savedPath)).toLocal8Bit()); }
    void UseNoMailProgram() {
        // The PATH consists of one empty directory, so no program can be found, whatever the
        // machine has installed.
        qputenv("PATH", QString::fromStdString(halvaro_test::MakeScratchDir("empty path")).toLocal8Bit());
    }
    QStringList RecordedArguments() {
        // The mail program runs as a separate process, so its record may appear late. The wait is
        // at most 500 times 10 ms, five seconds; after that the list comes back empty.
        for (int i = 0; i < 500 && !QFile::exists(m_record); ++i)
            QThread::msleep(10);
        // Each argument is ended, not separated, by a NUL: two arguments split into three pieces,
        // the last one empty. Dropping just that piece keeps arguments that are truly empty.
        QStringList arguments = ReadFile(m_record).split(QChar(u'\0'));
        if (!arguments.isEmpty())
            arguments.removeLast();
        return arguments;
    }
    QMenu* HelpMenu() {
        for (QAction* menu : Frame()->menuBar()->actions())
            if (menu->text() == "&Help")
                return menu->menu();
        return nullptr;
    }
    // The Help menu's visible entries as the user sees them when it opens.
    QStringList VisibleHelpEntries() {
        QMenu* menu = HelpMenu();
        // Menu items are brought up to date by this signal, so it must come before visibility is
        // read; otherwise the list would show the state of an earlier opening.
        emit menu->aboutToShow();
        QStringList entries;
        for (QAction* action : menu->actions())
            if (action->isVisible())
                entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return entries;
    }

    QByteArray m_savedPath;
    QString m_stubDir;
    QString m_record;
};

TEST_F(SupportMailTest, OpensTheMessageInTheMailProgramWithoutAShell) {
    UseStub();
    EXPECT_EQ(
        VisibleHelpEntries(),
        QStringList({"&Help Contents...", "Ti&p of the Day...", "&Show Extended Help", "-", "&Video Tutorial",
                     "Open Manuals &Bookcase", "&EMAIL Technical Support...", "-", "&About Halvaro..."}));
    // Remembered to show that starting the mail program neither moves this process to another
    // directory nor runs the program in a different one.
    const QString directory = QDir::currentPath();
    QAction* email = Frame()->GetAction(frame_cmd::kSupportEmail);
    ASSERT_TRUE(email->isEnabled());
    email->trigger();
    QStringList expected = {"--utf8", "--subject", "Support Request: ", "--body",
                            "\n\n---------------------------\nVersion: " + GetEngineVersionText(1) + "\n"};
    // The address is a build setting. A build without one passes no recipient argument at all,
    // rather than an empty one.
    if (!QStringLiteral(HALVARO_SUPPORT_EMAIL).isEmpty())
        expected << QStringLiteral(HALVARO_SUPPORT_EMAIL);
    EXPECT_EQ(RecordedArguments(), expected);
    EXPECT_TRUE(Lines().contains(
        "Info: Please wait while your email client is invoked.  This can take a few moments."));
    EXPECT_FALSE(Lines().join("\n").contains("Working Directory may change"));
    EXPECT_EQ(QDir::currentPath(), directory);
    // The shell may print the directory with symbolic links resolved or not, hence the canonical
    // form on this side.
    EXPECT_EQ(ReadFile(m_stubDir + "/pwd").trimmed(), QDir(directory).canonicalPath());
    EXPECT_TRUE(reporter->Messages().isEmpty());
}

TEST_F(SupportMailTest, WithoutAMailProgramTheItemAndItsSeparatorLeave) {
    UseNoMailProgram();
    // Seven entries instead of nine: the mail item goes, and with it the separator that would
    // otherwise stand alone before the About item.
    EXPECT_EQ(VisibleHelpEntries(),
              QStringList({"&Help Contents...", "Ti&p of the Day...", "&Show Extended Help", "-",
                           "&Video Tutorial", "Open Manuals &Bookcase", "&About Halvaro..."}));
    const int lines = LineCount();
    // Routing the command directly goes past the hidden menu item; even then no "please wait" line
    // may be printed.
    Frame()->GetCommandRouter().RouteCommand(frame_cmd::kSupportEmail);
    EXPECT_EQ(LineCount(), lines);
    UseStub();
    // The search for the program is repeated at each opening of the menu, so a changed PATH takes
    // effect without a restart.
    EXPECT_EQ(VisibleHelpEntries().size(), 9) << "the item comes back with the program";
}

// One argument per part, whatever it holds: the recipients last, empty ones
// and missing attachments left out.
TEST(SupportMail, ArgumentsOfTheMailProgram) {
    const QString folder = QString::fromStdString(halvaro_test::MakeScratchDir("attach"));
    const QString log = folder + "/run log.txt";
    // The temporary QFile creates the file and closes it again at the end of the statement; only
    // its existence matters.
    QFile(log).open(QIODevice::WriteOnly);
    struct Case {
        TMailMessage message;
        QStringList arguments;
    };
    // The first case has a single empty recipient and so no recipient argument. The second has a
    // blank recipient and a missing attachment, both dropped, and a body full of shell characters,
    // which must arrive unchanged as one argument.
    const QList<Case> cases = {
        {{{""}, "s", "b", {}}, {"--utf8", "--subject", "s", "--body", "b"}},
        {{{"help@example.org", " "}, "Support Request: ", "$(touch x); `y`", {log, folder + "/missing.txt"}},
         {"--utf8", "--subject", "Support Request: ", "--body", "$(touch x); `y`", "--attach", log,
          "help@example.org"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MailClientArguments(c.message), c.arguments);
}

// Help > About: the running program's facts, its line breaks shown as lines.
TEST_F(SupportMailTest, AboutBoxShowsTheRunningProgramsVersions) {
    QString shown;
    QString title;
    // The runner answers the modal dialog in place of a user. The texts are copied out inside the
    // callback, as the dialog need not exist once the command has returned.
    TestModalRunner runner([&](QDialog& dialog) {
        auto& about = dynamic_cast<THVRAbout&>(dialog);
        shown = about.GetTextControl()->toPlainText();
        title = about.GetTitleControl()->text();
        return int(QDialog::Accepted);
    });
    Frame()->GetAction(std_cmd::kAppAbout)->trigger();
    ASSERT_EQ(runner.runs, 1);
    EXPECT_EQ(title, "Halvaro Grade 3");
    // The built text ends its lines with a carriage return and line feed; the control must show
    // these as plain line breaks with no stray character.
    EXPECT_FALSE(shown.contains('\r'));
    EXPECT_TRUE(shown.startsWith("Version: " + GetEngineVersionText(0) + "\n    "));
    EXPECT_TRUE(shown.contains("Quasmir Variable:\n    " + GetQuasmirRootVariable() + "\n"));
    EXPECT_TRUE(shown.contains("Registry Location:\n    " + GetStoreLocationText() + "\n"));
    EXPECT_TRUE(shown.contains("Dll Version Information: \n\tCompanyName: Dravenor\n"));
    EXPECT_TRUE(shown.contains("\tOriginalFilename: libzorovure_d.so\n"));
    EXPECT_TRUE(shown.contains("Executable Version Information: \n\tCompanyName: Dravenor\n"));
    EXPECT_TRUE(shown.endsWith("\tProductVersion: " + GetExecutableVersionField("ProductVersion") + "\n"));
}

} // namespace
