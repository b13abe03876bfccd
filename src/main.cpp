#include "ProgramParts.h"
#include "app/gui_util/TSignalEnd.h"
#include "app/gui_util/TclChannels.h"
#include "app/mainwin/CommandLineActions.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "options/DeviceFileSwitches.h"
#include "options/TDeviceCatalogue.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Halvaro"));
    app.setQuitOnLastWindowClosed(false);
    // SIGTERM, SIGINT and SIGHUP leave no tool running and no scratch behind.
    const TSignalEnd signalEnd;
    THVRAppl appl;
    appl.SetCommandLine(app.arguments().mid(1));
    // The command line's device-file switches reach the technology catalogue.
    InstallDeviceFileService(&RunDeviceFileService);
    InstallProgramParts();
    int code = 0;
    if (appl.InitInstance()) {
        // The frame deletes itself once it has closed; then the program ends
        // with the status a script's "exit" named.
        QObject::connect(appl.GetMainWindow(), &QObject::destroyed, &app,
                         [] { QCoreApplication::exit(GetExitStatus()); });
        code = app.exec();
    } else {
        code = appl.GetStartupExitCode();
    }
    // A frame that a start-up script closed is still to be deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    appl.ExitInstance();
    TDeviceCatalogue::Process().FreeTechnologies();
    return code;
}
