// The main frame's Tools commands: the design browser (open it, switch the
// schematic pane of new browser windows, sort the focused tree), the find
// window, the schematic views of the present design, the variable editor, the
// link to the outside cross-probe tool and the selection broadcast between
// the tools.

#include "app/docview/TDocManager.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/docview/THVRTemplateStrings.h"
#include "app/gui_util/TChildSorter.h"
#include "app/gui_util/TMessageReporter.h"
#include "app/gui_util/TModalRunner.h"
#include "app/gui_util/TclGlobals.h"
#include "app/gui_util/tcleval.h"
#include "app/mainwin/CriticalPathCommands.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/THVRMainWinImpl.h"
#include "app/mainwin/TVariableEditor.h"
#include "app/toolframe/CrossProbing.h"
#include "app/toolframe/TCrossProbeLink.h"
#include "app/toolframe/TDalApi.h"
#include "app/toolframe/TDalContentBase.h"
#include "app/toolframe/TDalContentProvider.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalToolBase.h"
#include "app/toolframe/ToolNames.h"
#include "engine/api/hier.h"
#include "engine/api/zorovure.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Serves as factory name and tool name alike: the update handler, the tool path and the creation
// of the browser have to agree on it.
const QString kBrowser = QStringLiteral("Browser");
// The engine's type code of a view.
constexpr int kViewType = 3;

enum class SchematicVersion { Any, Rtl, Gates };

// What a schematic of the present design still needs; empty when it can show.
QString SchematicNeeds(SchematicVersion version) {
    // The first test that fails gives the text, so a missing viewer hides a missing design. The
    // null test must come before FindFactory, which is called through the manager.
    TDalManager* manager = GetDalManager();
    if (manager == nullptr || manager->FindFactory(kSchematicViewerTool) == nullptr)
        return QStringLiteral("Needs the schematic viewer");
    // The version lookups below take this handle, so null and other design types are turned away
    // first. SchematicVersion::Any skips both lookups.
    void* design = app_get_present_design(0);
    if (design == nullptr || app_get_present_design_type() != kViewType)
        return QStringLiteral("Needs a present design that is a view");
    if (version == SchematicVersion::Rtl && hier_view_find_RTL_version_only(design) == 0)
        return QStringLiteral("Needs an RTL version of the present design");
    if (version == SchematicVersion::Gates && hier_view_find_non_RTL_version_only(design) == 0)
        return QStringLiteral("Needs a mapped version of the present design");
    return QString();
}

void RunSchematicCommand(const QString& command) {
    // The result is not looked at, so the line break follows a failed command too.
    ExecuteCommand(command, false);
    util_printf("\n");
}

} // namespace

// Handlers that capture this hold a bare pointer and must not run once this object is gone. The
// tool manager and the settings bridge are looked up when a handler runs, so a change after
// registration is seen.
void THVRMainWinImpl::AddToolCommands() {
    OnCommandId(frame_cmd::kDesignBrowser, [this] { OnDesignBrowser(); });
    // The browser is there once its factory is registered; until then the
    // command says what it waits for.
    OnUpdateCommandId(frame_cmd::kDesignBrowser, [this](TCmdUI& ui) {
        TDalManager* manager = GetDalManager();
        const bool registered = manager != nullptr && manager->FindFactory(kBrowser) != nullptr;
        // A running command disables the item as well, but the tool tip is set just for the
        // missing factory.
        ui.Enable(m_busy.GetCount() == 0 && registered);
        if (!registered)
            ui.SetToolTip(QStringLiteral("Needs the design browser"));
    });
    OnCommandId(frame_cmd::kSchematicInBrowser, [this] {
        // Without a bridge there is no option to switch: the command does nothing and the update
        // below shows it unchecked.
        if (TFrameOptionsBridge* options = m_settings.GetBridge())
            options->ToggleLibraryBrowser();
    });
    OnUpdateCommandId(frame_cmd::kSchematicInBrowser, [this](TCmdUI& ui) {
        TFrameOptionsBridge* options = m_settings.GetBridge();
        ui.SetCheck(options != nullptr && options->GetLibraryBrowser() ? 1 : 0);
    });
    OnCommandId(frame_cmd::kBrowserSort, [this] { OnBrowserSort(); });
    OnCommandId(frame_cmd::kFindWindow, [] {
        // The window is opened through its template with an empty file name. With no document
        // manager or no Find template nothing happens.
        if (TDocManager* documents = THVRAppl::GetDocManager())
            if (THVRMultiDocTemplate* find = documents->FindTemplate(THVRTemplateStrings::Find))
                find->OpenDocumentFile(QString());
    });
    OnUpdateCommandId(frame_cmd::kFindWindow, [this](TCmdUI& ui) {
        ui.Enable(m_busy.GetCount() == 0 && GetDalManager() != nullptr);
    });
    AddSchematicCommands();
    OnCommandId(frame_cmd::kVariableEditor, [this] { OnVariableEditor(); });
    AddCrossProbeCommands();
}

void THVRMainWinImpl::AddCrossProbeCommands() {
    // The link belongs to the "CrossProbe Interface" tools: without their
    // factory there is nothing to connect.
    const auto link = [] {
        // Looked up at each use, so a factory registered after this method ran is found. The
        // lambda captures nothing and is copied into both handlers, which therefore share one rule
        // for when there is a link.
        const TDalManager* manager = GetDalManager();
        const bool registered =
            manager != nullptr && manager->FindFactory(QStringLiteral("CrossProbe Interface"));
        return registered ? TCrossProbeLink::Current() : nullptr;
    };
    OnCommandId(frame_cmd::kConnectExternalTool, [link] {
        if (TCrossProbeLink* tool = link())
            tool->InitCrossProbeSocket();
    });
    OnUpdateCommandId(frame_cmd::kConnectExternalTool, [link](TCmdUI& ui) {
        const TCrossProbeLink* tool = link();
        const QString name = GetCrossProbeToolName();
        const bool connected = tool != nullptr && tool->IsConnected();
        // For a tool called Foo the text is "Reconnect to Foo" while connected; with no name and
        // no connection it is "Connect to External tool".
        ui.SetText((connected ? QStringLiteral("Reconnect to ") : QStringLiteral("Connect to ")) +
                   (name.isEmpty() ? QStringLiteral("External tool") : name));
        ui.EnableOrNeed(tool != nullptr, QStringLiteral("Needs the cross-probe tools"));
    });
    OnCommandId(frame_cmd::kCrossProbe, [] {
        if (TDalManager* manager = GetDalManager())
            manager->SetSelectionBroadcast(!manager->IsSelectionBroadcast());
    });
    OnUpdateCommandId(frame_cmd::kCrossProbe, [](TCmdUI& ui) {
        const TDalManager* manager = GetDalManager();
        // The null test stands before IsLocked in the chain, and a true result proves that manager
        // is set. The check mark below relies on that when it uses manager with no test of its
        // own.
        const bool enabled = TDalApiRef(QStringLiteral("API Crossprobe")).Get() != nullptr &&
                             manager != nullptr && !manager->IsLocked() && IsCrossProbingEnabled();
        ui.EnableOrNeed(enabled, QStringLiteral("Needs two of design browser, schematic viewer and HDL text, "
                                                "and a design the engine does not hold"));
        if (enabled)
            ui.SetCheck(manager->IsSelectionBroadcast() ? 1 : 0);
    });
}

void THVRMainWinImpl::AddSchematicCommands() {
    // Makes an update handler for one version. The inner lambda holds its own copies of this and
    // version, so it stays usable after the outer one has returned.
    const auto update = [this](SchematicVersion version) {
        return [this, version](TCmdUI& ui) {
            // The busy count decides first, so SchematicNeeds does not query the engine while a
            // command runs.
            const QString needs = m_busy.GetCount() == 0 ? SchematicNeeds(version)
                                                         : QStringLiteral("Needs the running command to end");
            ui.EnableOrNeed(needs.isEmpty(), needs);
        };
    };
    OnCommandId(frame_cmd::kViewRtlSchematic,
                [] { RunSchematicCommand(QStringLiteral("view_schematic -rtl -view")); });
    OnUpdateCommandId(frame_cmd::kViewRtlSchematic, update(SchematicVersion::Rtl));
    OnCommandId(frame_cmd::kViewGateSchematic,
                [] { RunSchematicCommand(QStringLiteral("view_schematic -view")); });
    OnUpdateCommandId(frame_cmd::kViewGateSchematic, update(SchematicVersion::Gates));
    OnCommandId(frame_cmd::kViewCriticalPath, [this] { OnViewCriticalPath(); });
    OnUpdateCommandId(frame_cmd::kViewCriticalPath, update(SchematicVersion::Any));
}

// Each command runs on its own: the threshold goes back as it was even when
// the report fails.
void THVRMainWinImpl::OnViewCriticalPath() {
    // Read before the commands run, because the list is built from the old value in order to
    // restore it.
    const QString threshold = GetTclGlobal(m_interp, QStringLiteral("report_delay_slack_threshold"));
    for (const QString& command : CriticalPathCommands(threshold))
        ExecuteCommand(command, false);
    util_printf("\n");
}

// The option pages follow what the dialog changed.
void THVRMainWinImpl::OnVariableEditor() {
    TVariableEditor editor(m_owner);
    TModalRunner::Run(editor);
    // Has to come after the dialog's run, or the pages would take up the values from before the
    // edit. The dialog's result is not checked, so the message is sent after a cancel as well.
    SendHvrMessage(m_owner, hvr_msg::kOptionsFromTcl, 0, 0);
}

void THVRMainWinImpl::OnDesignBrowser() {
    TDalManager* manager = GetDalManager();
    if (manager == nullptr)
        return;
    TDalContentProvider* provider = TDalContentProvider::Current();
    // A missing provider and a provider without root content end the same way: with the error box
    // and no tool.
    TDalContentBase* root = provider != nullptr ? provider->GetRootContent() : nullptr;
    if (root == nullptr) {
        TMessageReporter::Ask(TMessageReporter::Kind::Error,
                              QStringLiteral("Unable to get library set. Operation aborted"), QMessageBox::Ok,
                              QMessageBox::Ok, m_owner);
        return;
    }
    // The path made from the root content and the tool name finds a browser that exists already,
    // which is shown again; a new one is created just when that search finds nothing.
    if (TDalToolBase* tool = manager->FindTool(root->GetToolPath(kBrowser)))
        tool->Show(true, 0, 0);
    else
        manager->CreateTool(root, kBrowser, false, true, 0, 0);
}

void THVRMainWinImpl::OnBrowserSort() {
    // With no focus widget, or one that is not a TChildSorter, the cast gives null and the command
    // does nothing.
    if (auto* tree = dynamic_cast<TChildSorter*>(QApplication::focusWidget()))
        tree->SortSelectedChildren();
}
