#include "ProgramParts.h"

#include "constraints/tool/TCnsFactory.h"
#include "design/browser/BrowserTools.h"
#include "design/content/TDesignContentProvider.h"
#include "design/crossprobe/CrossProbeTools.h"
#include "design/find/FindWindow.h"
#include "flow/bar/TGrade3FlowBar.h"
#include "flow/settings/TFlowDialogs.h"
#include "options/TFrameOptions.h"
#include "schematic/TNLViewFactory.h"
#include "schematic/settings/TSchSettingsPages.h"

void InstallProgramParts() {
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
}
