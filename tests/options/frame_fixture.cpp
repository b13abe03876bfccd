/*
 * Starts and stops the application again and again inside one test process. Each start goes
 * through StartWith, which resets what the last run left in the application object; TearDown
 * unsets the test variables, closes any open frame and unloads the catalogue. The application, the
 * interpreter and the catalogue are shared by all tests, which is why they have to be reset and
 * not just built anew.
 */
#include "frame_fixture.h"

#include "app/mainwin/ProcessInterpreter.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/registry/AppProfile.h"
#include "common/test_environment.h"
#include "engine/api/zorovure.h"
#include "options/TDeviceCatalogue.h"
#include "options/TFrameOptions.h"
#include "options/TOptions.h"

#include <QCoreApplication>
#include <QSettings>
#include <unistd.h>

namespace {

// Built at the first call and used for every later start, so its exit flag and command line carry
// over until StartWith sets them.
THVRAppl& Application() {
    static THVRAppl application;
    return application;
}

// The engine variables the tests set; none may reach the next test.
const char* const kTestVariables = "xilinx_exec_path maxplusii_exec_path quartus_exec_path";

// Objects given to deleteLater go away when their event is delivered, so it is delivered here by
// hand instead of waiting for an event loop.
void DeleteClosedFrames() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

bool TRecordingMainWinEnvironment::ExecuteCommand(const QString& command, bool quiet) {
    // Noted before it runs, so a command that fails is in the list as well.
    commands << command;
    return TMainWinOptionEnvironment::ExecuteCommand(command, quiet);
}

bool TRecordingMainWinEnvironment::ExecuteCommands(const QStringList& list, bool quiet) {
    commands << list;
    return TMainWinOptionEnvironment::ExecuteCommands(list, quiet);
}

QStringList TRecordingMainWinEnvironment::Naming(const QString& text) const {
    return commands.filter(text);
}

void FrameStartTest::SetUpTestSuite() {
    // Static because the function runs once for each suite built on this fixture; they all share
    // one folder.
    static const std::string folder = halvaro_test::MakeScratchDir("frame");
    ASSERT_EQ(chdir(folder.c_str()), 0);
    TFrameOptions::InstallFactory();
}

void FrameStartTest::TearDownTestSuite() {
    THVRMainWin::SetOptionsBridgeFactory(nullptr);
    vorta_reset_IO_handler();
    vorta_reset_YAP_IO_handler();
    vorta_util_register_update_handler(nullptr);
    SetAppInitialized(false);
}

void FrameStartTest::SetUp() {
    reporter = std::make_unique<TRecordingMessageReporter>();
    SetProfileKey(QStringLiteral("Dravenor"));
    ClearProfile();
}

void FrameStartTest::TearDown() {
    // Also when a test closed its frame: the interpreter is the process's.
    const QByteArray unset =
        QStringLiteral("unset -nocomplain %1").arg(QLatin1String(kTestVariables)).toUtf8();
    Tcl_EvalEx(GetProcessInterpreter(), unset.constData(), -1, TCL_EVAL_GLOBAL);
    if (THVRMainWin* frame = GetMainWin())
        frame->CloseFrame(true);
    DeleteClosedFrames();
    // The catalogue is the process's: the next start reads it again, from its own root.
    TDeviceCatalogue::Process().Unload();
    reporter.reset();
}

// A failed start is recorded and the test goes on, possibly with a null frame, which Options and
// Eval would then dereference.
THVRMainWin* FrameStartTest::Start() {
    EXPECT_TRUE(StartWith({}));
    return GetMainWin();
}

bool FrameStartTest::StartWith(const QStringList& arguments) {
    DeleteClosedFrames();
    THVRAppl::SetExitFlag(0);
    Application().SetCommandLine(arguments);
    const bool started = Application().InitInstance();
    DeleteClosedFrames();
    return started;
}

int FrameStartTest::StartupExitCode() {
    return Application().GetStartupExitCode();
}

void FrameStartTest::Close() {
    THVRMainWin* frame = GetMainWin();
    ASSERT_NE(frame, nullptr);
    // Changed settings are not saved as a project: No; else Yes to leave.
    reporter->QueueAnswer(Options().IsModified() ? QMessageBox::No : QMessageBox::Yes);
    frame->close();
    // A failed assertion leaves this method but not the calling test.
    ASSERT_EQ(GetMainWin(), nullptr) << "the frame stayed open";
    DeleteClosedFrames();
}

TOptions& FrameStartTest::Options() {
    return *GetMainWin()->GetOptions();
}

QString FrameStartTest::Eval(const QString& script) {
    // Fetched before the script runs, because a script such as "exit -force" closes the frame. For
    // a failing script the text returned is its error message.
    Tcl_Interp* interp = GetMainWin()->GetInterp();
    Tcl_EvalEx(interp, script.toUtf8().constData(), -1, TCL_EVAL_GLOBAL);
    return QString::fromUtf8(Tcl_GetStringResult(interp));
}

QString FrameStartTest::StoredValue(const QString& section, const QString& key) {
    // This first object serves to find the file name. The check below then makes sure that the
    // file lies in the scratch folder and not among the settings of a real user.
    const QString file = QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Dravenor"),
                                   QStringLiteral("Halvaro"))
                             .fileName();
    EXPECT_TRUE(file.startsWith(QString::fromStdString(halvaro_test::ScratchRoot()))) << file.toStdString();
    QSettings disk(file, QSettings::IniFormat);
    return disk.value(GetProfileGroup() + QLatin1Char('/') + section + QLatin1Char('/') + key).toString();
}
