#include "app/gui_util/TSignalEnd.h"
#include "app/gui_util/TclChannels.h"
#include "app/mainwin/CommandLineActions.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "constraints/tool/TCnsFactory.h"
#include "design/browser/BrowserTools.h"
#include "design/content/TDesignContentProvider.h"
#include "design/crossprobe/CrossProbeTools.h"
#include "design/find/FindWindow.h"
#include "flow/bar/TGrade3FlowBar.h"
#include "flow/settings/TFlowDialogs.h"
#include "options/DeviceFileSwitches.h"
#include "options/TDeviceCatalogue.h"
#include "options/TFrameOptions.h"
#include "schematic/TNLViewFactory.h"
#include "schematic/settings/TSchSettingsPages.h"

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
    // The frame owns the settings; the application layer cannot make them itself.
    TFrameOptions::InstallFactory();
    // The tool framework reaches the design contents through this provider.
    TDesignContentProvider::Install();
    // The design browser's tools join the registry at start-up.
    InstallBrowserTools();
    // So do the HDL text tool and the cross-probe API.
    InstallCrossProbeTools();
    // The constraint API and tool, which the constraint pages attach to.
    InstallConstraintTools();
    // The find window takes its place in the find template.
    InstallFindWindow();
    // The schematic viewer's factory and its ".nlv" documents.
    InstallSchematicViewer();
    // The flow bar belongs to a higher layer than the frame that docks it.
    TGrade3FlowBar::InstallFactory();
    // So do the synthesis wizard and the Options sheet the frame opens.
    TFlowDialogs::Install();
    // The Options sheet takes the schematic viewer's pages from it.
    TSchSettingsPages::Install();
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
