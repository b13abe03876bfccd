#include "app/docview/TCommandRouter.h"
#include "app/mainwin/TFrameToolBars.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/TWorkDirPane.h"
#include "app/registry/AppProfile.h"
#include "app/registry/registry.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/TSECReportEdit.h"
#include "common/review_picture.h"
#include "common/test_environment.h"
#include "engine/api/zorovure.h"
#include "options/TDeviceCatalogue.h"
#include "options/TOptions.h"
#include "options/TWindowOptions.h"
#include "options/TXiPnrOptions.h"
#include "options/frame_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolBar>

namespace {

QStringList TranscriptLines() {
    QStringList lines;
    const TSECReportEdit* model = GetMainWin()->GetReportDoc(true)->GetModel();
    for (int i = 0; i < model->GetReportLineCount(); ++i)
        lines << model->GetLine(i).text;
    return lines;
}

bool SpinUntil(const std::function<bool()>& condition, int milliseconds = 5000) {
    QDeadlineTimer deadline(milliseconds);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

QString WriteFile(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    return path;
}

QList<int> ButtonIds(QToolBar* bar) {
    QList<int> ids;
    for (QAction* action : bar->actions())
        ids << (action->isSeparator() ? 0 : TCommandRouter::GetCommandId(action));
    return ids;
}

// What a designer sees on the very first start: the bars as a table, every
// disabled command saying what it needs, the working directory. The frame
// and its menus are kept as review pictures.
TEST_F(FrameStartTest, FirstRunShowsTheTenBarsTheCommandsAndTheWorkingDirectory) {
    THVRMainWin* frame = Start();
    ASSERT_NE(frame, nullptr);
    QStringList bars;
    for (QToolBar* bar : frame->GetToolBars().Bars())
        bars << QStringLiteral("%1 %2 %3 %4")
                    .arg(bar->objectName(), bar->windowTitle(), bar->isVisible() ? "shown" : "hidden",
                         frame->toolBarArea(bar) == Qt::TopToolBarArea ? "top" : "elsewhere");
    EXPECT_EQ(bars, QStringList({"59392 Logo shown top", "59396 Synthesis shown top",
                                 "59397 File Toolbar shown top", "59398 Standard Edit shown top",
                                 "59399 Standard Schematic Viewer shown top", "59400 Help shown top",
                                 "59401 Advanced Edit hidden top", "59402 Find hidden top",
                                 "59403 Advanced Schematic Viewer hidden top",
                                 "59404 Schematic Viewer Strokes hidden top"}));
    EXPECT_EQ(frame->windowTitle(), "Dravenor- Halvaro Grade 3");
    EXPECT_EQ(frame->GetStatusText(2), TWorkDirPane::TextFor(QDir::currentPath()));

    frame->UpdateCommandUi();
    QList<QAction*> commands;
    for (QAction* menu : frame->menuBar()->actions())
        commands << menu->menu()->actions();
    for (QToolBar* bar : frame->GetToolBars().Bars())
        commands << bar->actions();
    for (QAction* action : commands) {
        if (action->isSeparator() || action->menu() || action->isEnabled())
            continue;
        EXPECT_TRUE(action->toolTip().startsWith("Needs ")) << action->text().toStdString();
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(halvaro_test::SaveReviewPicture(*frame, QStringLiteral("halvaro_first_run")));
    // The menus as they drop down.
    for (QAction* menu : frame->menuBar()->actions()) {
        menu->menu()->popup(frame->mapToGlobal(QPoint(20, 20)));
        QCoreApplication::processEvents();
        const QString name = menu->text().remove('&').toLower();
        halvaro_test::SaveReviewPicture(*menu->menu(), QStringLiteral("halvaro_menu_%1").arg(name));
        menu->menu()->hide();
    }
    EXPECT_TRUE(reporter->Messages().isEmpty()) << reporter->Texts().join('\n').toStdString();
}

// A bar hidden and a bar customized come back after a restart only while the
// window state is kept ("SaveWin").
TEST_F(FrameStartTest, BarsComeBackAsLeftOnlyWithSaveWin) {
    for (bool saveWin : {true, false}) {
        ClearProfile();
        THVRMainWin* frame = Start();
        Options().GetWindowOptions().m_saveWin = saveWin;
        frame->GetToolBars().Bar(59396)->hide();
        frame->GetToolBars().GetLayout().SetButtons(59392, {40045, 0, 1406});
        frame->GetToolBars().ApplyLayout(59392);
        Close();

        frame = Start();
        EXPECT_EQ(frame->GetToolBars().Bar(59396)->isHidden(), saveWin) << "SaveWin " << saveWin;
        EXPECT_EQ(ButtonIds(frame->GetToolBars().Bar(59392)),
                  saveWin ? QList<int>({40045, 0, 1406}) : QList<int>({40045}));
        EXPECT_FALSE(frame->GetToolBars().Bar(59401)->isVisible());
        Close();
    }
}

// Scripts run in order at the end of the start-up, each name one Tcl word;
// the read-back that follows adopts what they set; an "exit" in one ends
// the program with status 0.
TEST_F(FrameStartTest, StartupScriptsRunAndTheReadBackAdoptsTheirVariables) {
    const QString folder = QString::fromStdString(halvaro_test::MakeScratchDir("start up")) + "/a b [x]";
    const QString first = WriteFile(folder + "/first.tcl", "set xilinx_exec_path {/from/script}\n");
    const QString second = WriteFile(folder + "/$second.tcl", "puts {second ran}\n");
    ASSERT_TRUE(StartWith({"-script", first, "--file=" + second}));
    EXPECT_EQ(Options().GetXiPnrOptions().m_execPath.GetValue(), "/from/script");
    EXPECT_FALSE(Options().IsModified());
    const QStringList lines = TranscriptLines();
    const qsizetype ran = lines.indexOf("second ran");
    ASSERT_GE(ran, 0) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[ran - 1].startsWith("->source ") && lines[ran - 1].contains("second.tcl"));
    EXPECT_EQ(GetMainWin()->GetBusyCount(), 0);
    Eval("unset -nocomplain xilinx_exec_path");
    GetMainWin()->CloseFrame(true);

    const QString exits =
        WriteFile(folder + "/exits.tcl", "set xilinx_exec_path {/kept}\nexit\nputs after\n");
    EXPECT_FALSE(StartWith({"-script", exits}));
    EXPECT_EQ(StartupExitCode(), 0);
    EXPECT_EQ(GetMainWin(), nullptr);
    EXPECT_EQ(reporter->Texts(), QStringList({"Are you sure you want to exit?"}))
        << "what the start-up loaded is no change of the project";
}

// A run with scripts works where it was started, whatever folder the user
// settings remember: a script named without its folder is found, and its
// own relative names too.
TEST_F(FrameStartTest, AScriptRunWorksInTheFolderItWasStartedFrom) {
    const QString start = QDir::currentPath();
    const QString remembered = QString::fromStdString(halvaro_test::MakeScratchDir("remembered"));
    const QString here = QString::fromStdString(halvaro_test::MakeScratchDir("started here"));
    Start();
    ASSERT_TRUE(QDir::setCurrent(remembered));
    Close();
    WriteFile(here + "/run.tcl", "source more.tcl\n");
    WriteFile(here + "/more.tcl", "set ::found_more yes\n");
    ASSERT_TRUE(QDir::setCurrent(here));
    ASSERT_TRUE(StartWith({"-script", "run.tcl"}));
    EXPECT_EQ(QDir::currentPath(), QDir(here).canonicalPath());
    EXPECT_EQ(Eval("set ::found_more"), "yes");
    Close();
    ASSERT_TRUE(QDir::setCurrent(start));
    Start();
    EXPECT_EQ(QDir::currentPath(), QDir(here).canonicalPath()) << "without scripts the remembered folder";
    QDir::setCurrent(start);
}

// The warning about a missing install root is printed before any window
// exists; it shows at the top of the transcript.
TEST_F(FrameStartTest, TheMissingRootWarningReachesTheTranscript) {
    const QString root = QStringLiteral(HALVARO_INSTALL_ROOT);
    qunsetenv("QUASMIR");
    DeleteRegistryTree(GetStoreKeyPath(), TStoreRoot::LocalMachine);
    DeleteRegistryTree(GetStoreKeyPath(), TStoreRoot::CurrentUser);
    SetInstallRootChooser([root](const QString&, const QString&, QString& chosen) {
        chosen = root;
        return true;
    });
    Start();
    SetInstallRootChooser(nullptr);
    // Found from the program's place, or chosen.
    const QString stored = GetQuasmirRootVariable();
    EXPECT_EQ(QDir(stored).canonicalPath(), QDir(root).canonicalPath());
    const QStringList lines = TranscriptLines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0],
              "Warning: QUASMIR variable was not set or has been corrupted.  Setting to \"" + stored + "\"");
    EXPECT_EQ(lines[1], "Info: system variable QUASMIR set to \"" + stored + "\"\r");
}

// The technology catalogue is read during start-up: a root without it says
// so then, once, and the program starts all the same.
TEST_F(FrameStartTest, TheCatalogueIsReadAtStartUpAndItsFaultShowsThen) {
    const QString root = QString::fromStdString(halvaro_test::MakeScratchDir("no-catalogue"));
    SetQuasmirRootVariable(root);
    ASSERT_FALSE(TDeviceCatalogue::Process().IsLoaded());
    ASSERT_NE(Start(), nullptr);
    EXPECT_TRUE(TDeviceCatalogue::Process().IsLoaded());
    const QStringList faults = reporter->Texts().filter("devices.ini");
    ASSERT_EQ(faults.size(), 1) << reporter->Texts().join('\n').toStdString();
    EXPECT_TRUE(faults.first().contains(root)) << faults.first().toStdString();
}

TEST_F(FrameStartTest, ResettingTheRegistryWritesTheInitialSettingsAndEnds) {
    const TOptions builtIn;
    const QString root = QStringLiteral(HALVARO_INSTALL_ROOT);
    // This test program may live outside the install tree: the root is asked for.
    SetInstallRootChooser([root](const QString&, const QString&, QString& chosen) {
        chosen = root;
        return true;
    });
    Start();
    Options().GetXiPnrOptions().m_execPath = QStringLiteral("/changed");
    Close();
    ASSERT_EQ(StoredValue("Xilinx PnR", "Exec Path"), "/changed");

    EXPECT_FALSE(StartWith({"-reginit", "-force"}));
    EXPECT_EQ(StartupExitCode(), 0);
    EXPECT_EQ(GetMainWin(), nullptr) << "no window stays";
    EXPECT_EQ(StoredValue("Xilinx PnR", "Exec Path"), builtIn.GetXiPnrOptions().m_execPath.GetValue());
    EXPECT_EQ(GetProfileString("WindowState", "WindowPos", "unset"), "");
    SetInstallRootChooser(nullptr);
    EXPECT_EQ(QDir(GetQuasmirRootVariable()).canonicalPath(), QDir(root).canonicalPath())
        << "the install root is found again";
    EXPECT_TRUE(reporter->Texts().filter("registry").isEmpty()) << "-force asks nothing";
}

// With comm_socket set the cross-probe link opens at start-up and greets the
// tool; a host off this machine gives an error line and the program starts.
TEST_F(FrameStartTest, CrossProbeLinkOpensAtStartUpOnlyToThisMachine) {
    QTcpServer tool;
    ASSERT_TRUE(tool.listen(QHostAddress::LocalHost));
    ASSERT_TRUE(StartWith({QStringLiteral("-comm_socket=127.0.0.1:%1").arg(tool.serverPort())}));
    ASSERT_TRUE(tool.hasPendingConnections() || tool.waitForNewConnection(5000))
        << TranscriptLines().join('\n').toStdString();
    QTcpSocket* link = tool.nextPendingConnection();
    ASSERT_TRUE(link->canReadLine() || link->waitForReadyRead(5000));
    EXPECT_EQ(link->readLine(), "Connected to Halvaro\n");
    GetMainWin()->CloseFrame(true);

    // The stored settings hold the first address now; the command line wins.
    ASSERT_TRUE(StartWith({"-comm_socket", "example.org:4000"}));
    const QStringList errors = TranscriptLines().filter("Error: comm_socket \"example.org:4000\"");
    EXPECT_EQ(errors.size(), 1) << TranscriptLines().join('\n').toStdString();
    EXPECT_NE(GetMainWin(), nullptr);
    set_global_unknown(0, "comm_socket", "");
}

// A Tcl channel's file event is served while the program waits for the user.
TEST_F(FrameStartTest, TclFileEventsFireWhileTheProgramIdles) {
    Start();
    const QString port =
        Eval("set ::got {}\n"
             "proc accept {chan addr port} {\n"
             "    fconfigure $chan -blocking 0\n"
             "    fileevent $chan readable [list apply {{chan} { append ::got [read $chan] }} $chan]\n"
             "}\n"
             "set ::server [socket -server accept -myaddr 127.0.0.1 0]\n"
             "lindex [fconfigure $::server -sockname] 2");
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, port.toUShort());
    ASSERT_TRUE(peer.waitForConnected(5000)) << port.toStdString();
    peer.write("hello from outside\n");
    peer.flush();
    EXPECT_TRUE(SpinUntil([this] { return Eval("set ::got").contains("hello from outside"); }));
    Eval("close $::server");
}

} // namespace
