#include "app/docview/TCommandRouter.h"
#include "app/gui_util/TRecordingFileChooser.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/THVRMainWinImpl.h"
#include "common/test_environment.h"
#include "options/TEnumOption.h"
#include "options/TFSMOptions.h"
#include "options/TOptions.h"
#include "options/frame_fixture.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>

namespace {

constexpr int kOneHot = 1;

// A designer's project from start to finish with the real engine: the
// demonstration design read, a setting and an engine variable changed, the
// project saved; after a new start it is first in Recent Projects, and
// opening it brings back the setting, the variable, the design and the
// present design; the program itself started on it finds the same.
class ProjectRoundTripTest : public FrameStartTest {
protected:
    QString folder = QDir(QString::fromStdString(halvaro_test::MakeScratchDir("round-trip"))).canonicalPath();
    QString demo = folder + "/demo";
    QString saved = folder + "/saved";

    void SetUp() override {
        FrameStartTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(demo));
        ASSERT_TRUE(QDir().mkpath(saved));
        for (const char* name : {"traffic.vhd", "blink.vhd", "fifo.v", "demo_top.v"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(HALVARO_SOURCE_DIR "/install/demo/") + name,
                                    demo + "/" + QLatin1String(name)));
    }
    void Run(int id) { GetMainWin()->GetCommandRouter().RouteCommand(id); }
    TEnumOption& Encoding() { return *Options().GetFSMOptions().m_encoding; }
    // "setting variable present design-holds-demo_top" as the engine and the options see them.
    QString State() {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(Encoding().GetIndex())
            .arg(Eval("set auto_close_dbrowser"), Eval("present_design"),
                 Eval("expr {[lsearch -glob [list_design] *demo_top*] >= 0}"));
    }
    QString Recent() {
        QMenu* menu = GetMainWin()->GetSubmenu(frame_cmd::kRecentProjectFirst);
        emit menu->aboutToShow();
        return menu->actions().value(0) ? menu->actions()[0]->text() : QString();
    }
};

TEST_F(ProjectRoundTripTest, SavedProjectComesBackAfterANewStart) {
    Start();
    Eval("set_working_dir {" + demo + "}");
    Eval("read -format VHDL -dont_elaborate { traffic.vhd blink.vhd }");
    Eval("read -format Verilog -design demo_top { fifo.v demo_top.v }");
    ASSERT_NE(Eval("present_design"), "") << Eval("set errorInfo").toStdString();
    // The setting as a page run gives it to the engine; the variable as typed.
    Encoding().SetIndex(kOneHot);
    Options().ApplyToEngine(false);
    Eval("set auto_close_dbrowser TRUE");
    const QString before = State();
    ASSERT_EQ(before, QStringLiteral("%1 TRUE %2 1").arg(kOneHot).arg(Eval("present_design")));

    TRecordingFileChooser chooser;
    chooser.QueueAnswer({saved + "/p.hvp"});
    Run(frame_cmd::kSaveProjectAs);
    ASSERT_TRUE(QFile::exists(saved + "/p.hvp"));
    ASSERT_TRUE(QFile::exists(saved + "/p.scr"));
    EXPECT_TRUE(QFileInfo(saved + "/p.design").isDir());
    EXPECT_FALSE(Options().IsModified());

    // Without the design: the script alone.
    Eval("set dont_save_design TRUE");
    chooser.QueueAnswer({saved + "/light.hvp"});
    Run(frame_cmd::kSaveProjectAs);
    EXPECT_TRUE(QFile::exists(saved + "/light.scr"));
    EXPECT_FALSE(QFileInfo::exists(saved + "/light.design"));
    Eval("set dont_save_design FALSE");

    // A new start: the engine emptied by New Project (folder chooser cancelled).
    Close();
    Start();
    EXPECT_EQ(Recent(), "&1 " + saved + "/light.hvp");
    Run(frame_cmd::kNewProject);
    ASSERT_EQ(Eval("present_design"), "");
    ASSERT_NE(Encoding().GetIndex(), kOneHot);
    QString second;
    ASSERT_TRUE(GetMainWin()->GetImpl()->GetRecentProject(second, 1));
    EXPECT_EQ(second, saved + "/p.hvp");
    Run(frame_cmd::kRecentProjectFirst + 1);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(GetMainWin()->windowTitle(), "Dravenor- Halvaro Grade 3 - p.hvp");
    EXPECT_EQ(Recent(), "&1 " + saved + "/p.hvp");
    EXPECT_FALSE(Options().IsModified());

    // The program itself, headless, on the project with a checking script.
    QFile check(folder + "/check.tcl");
    ASSERT_TRUE(check.open(QIODevice::WriteOnly));
    check.write(QStringLiteral("set f [open {%1/result.txt} w]\n"
                               "puts $f [list $encoding $auto_close_dbrowser [present_design] "
                               "[expr {[lsearch -glob [list_design] *demo_top*] >= 0}]]\n"
                               "close $f\nexit\n")
                    .arg(folder)
                    .toUtf8());
    check.close();
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", folder + "/config");
    environment.insert("HOME", folder);
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder);
    program.start(QStringLiteral(HALVARO_PROGRAM), {"-project", "saved/p.hvp", "-script", check.fileName()});
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    QFile result(folder + "/result.txt");
    ASSERT_TRUE(result.open(QIODevice::ReadOnly)) << program.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(result.readAll()).trimmed(),
              QStringLiteral("OneHot TRUE %1 1").arg(Eval("present_design")));
}

} // namespace
