/*
 * Gives an HDL source view its cross-probe commands. The constructor registers each command with a
 * handler and an update handler that decides whether it is enabled; the handlers turn the
 * highlighted lines into file and line locations and pass them on. A trace to the design goes
 * through the document and its tool, the two outside links are sent straight to a tool under the
 * root, and the step to the next location is left to the factory, which keeps the last trace.
 */
#include "design/crossprobe/THDLController.h"

#include "app/docview/TCommandRouter.h"
#include "app/gui_util/Beep.h"
#include "app/textviews/THVRView.h"
#include "app/toolframe/TDalFactory.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "design/crossprobe/CrossProbeForwarding.h"
#include "design/crossprobe/TGuiHdlDoc.h"
#include "design/crossprobe/TGuiHdlFactory.h"
#include "design/crossprobe/TGuiHdlTool.h"

#include <QApplication>
#include <QMenu>

namespace {

// A registry that takes commands: there, and not held by the engine.
TDalManager* OpenManager() {
    TDalManager* manager = GetDalManager();
    return manager != nullptr && !manager->IsLocked() ? manager : nullptr;
}

bool HasFactory(const TDalManager* manager, const char* name) {
    return manager != nullptr && manager->FindFactory(QString::fromLatin1(name)) != nullptr;
}

// The design can be shown: a browser or a schematic viewer can be made.
bool HasDesignViewer(const TDalManager* manager) {
    return HasFactory(manager, "Browser") || HasFactory(manager, "Schematic Viewer");
}

} // namespace

THDLController::THDLController(THVRView* view) : TEditController(view) {
    RegisterCrossProbeCommands();
}

void THDLController::RegisterCrossProbeCommands() {
    // Shared by the update handlers. It reads the selection anew on each call, so the commands
    // follow the highlighted lines.
    const auto hasLines = [this] { return !SelectedLocations().isEmpty(); };
    OnCommandId(text_cmd::kTraceToHierarchy, [this] { OnTraceToHierarchy(); });
    OnUpdateCommandId(text_cmd::kTraceToHierarchy,
                      [hasLines](TCmdUI& ui) { ui.Enable(HasDesignViewer(OpenManager()) && hasLines()); });
    OnCommandId(text_cmd::kShowNext, [this] { OnShowNext(); });
    // No selected lines are asked for here, because the step uses the locations the factory kept
    // from its last trace.
    OnUpdateCommandId(text_cmd::kShowNext, [](TCmdUI& ui) { ui.Enable(HasDesignViewer(OpenManager())); });
    const struct {
        int command;
        const char* tool;
        int kind;
    } sends[] = {{text_cmd::kTraceToCorbel, "Corbel Interface", DalMsgCrossProbeCorbel},
                 {text_cmd::kTraceToCrossProbeTool, "CrossProbe Interface", DalMsgCrossProbeSourceQuillet}};
    // The handlers run long after this loop and its table are gone, so they hold copies of the
    // tool name and kind. The update handler may keep the bare pointer because it points to a
    // string literal.
    for (const auto& send : sends) {
        const QString tool = QString::fromLatin1(send.tool);
        const int kind = send.kind;
        OnCommandId(send.command, [this, tool, kind] { SendLinesTo(tool, kind); });
        OnUpdateCommandId(send.command, [hasLines, name = send.tool](TCmdUI& ui) {
            ui.Enable(HasFactory(OpenManager(), name) && hasLines());
        });
    }
}

bool THDLController::ShowContextMenu(QMenu& menu) {
    if (!TEditController::ShowContextMenu(menu))
        return false;
    const QList<QAction*> actions = menu.actions();
    for (qsizetype i = 0; i < actions.size(); ++i)
        if (TCommandRouter::GetCommandId(actions[i]) == text_cmd::kTraceToHierarchy) {
            // The new entry goes before the action that follows the trace command. When the trace
            // command is last, say index 4 of 5 actions, value(5) gives null and insertAction
            // appends the entry at the end.
            menu.insertAction(
                actions.value(i + 1),
                TCommandRouter::CreateAction(text_cmd::kShowNext, QStringLiteral("&Show Next"), &menu));
            // The loop works on the list taken before the insertion and ends here, so the entry is
            // added at most once.
            break;
        }
    return true;
}

TGuiHdlDoc* THDLController::HdlDocument() const {
    return dynamic_cast<TGuiHdlDoc*>(GetControllerDocument());
}

// Null without an HDL document or when its tool is of another class; the command handlers then
// return without doing anything.
TGuiHdlTool* THDLController::HdlTool() const {
    const TGuiHdlDoc* document = HdlDocument();
    return document != nullptr ? dynamic_cast<TGuiHdlTool*>(document->GetTool()) : nullptr;
}

QList<TGuiHdlTextInfo> THDLController::SelectedLocations() const {
    QList<TGuiHdlTextInfo> locations;
    const TGuiHdlDoc* document = HdlDocument();
    QList<int> lines;
    if (document == nullptr || !GetView()->GetHighlightedLines(lines))
        return locations;
    for (int line : lines)
        locations.append(TGuiHdlTextInfo(document->GetPathName(), line));
    return locations;
}

void THDLController::OnTraceToHierarchy() {
    TGuiHdlDoc* document = HdlDocument();
    TGuiHdlTool* tool = HdlTool();
    if (document == nullptr || tool == nullptr)
        return;
    // The document is given the locations even when there are none, so an empty selection replaces
    // those of an earlier trace.
    document->SetLocations(SelectedLocations());
    if (document->GetLocations().isEmpty())
        return;
    // The lookup and the selection in the tools run inside PostRequest, so the wait cursor spans
    // just that call. Override cursors are stacked, and each one set needs its own restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tool->PostRequest(DalMsgSelectAtSource, document->GetLocations());
    QApplication::restoreOverrideCursor();
}

void THDLController::OnShowNext() {
    const TGuiHdlTool* tool = HdlTool();
    if (tool == nullptr || OpenManager() == nullptr)
        return;
    // The message carries no file, which is how the factory tells a step to the next location from
    // a request to open a file. It must be addressed to the factories, since the name given to
    // SendTo is that of a factory.
    TDalMessage message(tool->GetName(), DalMsgOpenHdlFile);
    message.SetToFactories(true);
    message.SendTo(TGuiHdlFactory::kName);
}

void THDLController::SendLinesTo(const QString& toolName, int kind) {
    const TGuiHdlTool* own = HdlTool();
    if (OpenManager() == nullptr || own == nullptr)
        return;
    TDalToolBase* tool = RootTool(toolName);
    QList<TGuiHdlTextInfo> locations = SelectedLocations();
    if (tool == nullptr || locations.isEmpty())
        return;
    TDalMessage message(own->GetName(), kind);
    // The message is handed pointers into the local list, so the list must not change or go out of
    // scope before ReceiveMessage returns.
    for (TGuiHdlTextInfo& location : locations)
        message.AddHdlTextInfo(&location);
    // A result of 0 means the tool took the lines; any other value is reported to the user by a
    // beep.
    if (tool->ReceiveMessage(message) != 0)
        Beep(kErrorBeep);
}
