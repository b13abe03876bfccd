/*
 * Connects the main frame's private messages and menu commands to the code that answers them. The
 * constructor loads the recent lists and registers the command handlers; after that OnWndMsg takes
 * the messages and the registered lambdas take the commands, and both ways can end in one
 * function, as with the settings broadcast. The count in m_busy decides which commands are on
 * offer, and m_commandUi holds the callback that refreshes their states. Design changes go through
 * ResetDesignViews, which tells the content tool and marks the schematic documents found among the
 * open ones.
 */
#include "app/mainwin/THVRMainWinImpl.h"

#include "app/docview/CMdiClient.h"
#include "app/docview/StandardCommandIds.h"
#include "app/docview/TDocManager.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/docview/TView.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/ProcessInterpreter.h"
#include "app/mainwin/TFrameStatusBar.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/TToolBarDialog.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/TTCLView.h"
#include "app/toolframe/TDalGuiTool.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "app/toolframe/TDalToolPath.h"
#include "app/toolframe/TGuiDocument.h"
#include "app/toolframe/TSchematicDocument.h"
#include "app/toolframe/ToolNames.h"
#include "engine/api/zorovure.h"

#include <QApplication>
#include <QFileInfo>
#include <tcl.h>

namespace {

const QString kProductCaption = QStringLiteral("Dravenor- Halvaro Grade 3");
const QString kContentTool = QStringLiteral("DalContent Tool");

// Every open document: the templates' and those of the tools' windows.
QList<TDocument*> OpenDocuments(QMdiArea& client) {
    QList<TDocument*> documents;
    if (TDocManager* manager = THVRAppl::GetDocManager())
        documents = manager->GetDocuments();
    // Documents of tool windows are reached through their frames. The contains test keeps a
    // document that the manager listed, or that a second frame shows, from being added twice.
    for (QMdiSubWindow* window : client.subWindowList())
        if (auto* frame = dynamic_cast<TMdiChildFrame*>(window))
            if (TDocument* document = frame->GetActiveDocument(); document && !documents.contains(document))
                documents.append(document);
    return documents;
}

// The documents of the schematic viewer's tools.
QList<TGuiDocument*> SchematicDocuments(QMdiArea& client) {
    QList<TGuiDocument*> schematics;
    for (TDocument* document : OpenDocuments(client))
        if (auto* tool = dynamic_cast<TGuiDocument*>(document))
            if (tool->GetTool() && tool->GetTool()->GetKind() == kSchematicViewerTool)
                schematics.append(tool);
    return schematics;
}

} // namespace

// m_busy is declared before m_commandUi, so the count exists as long as the first callback can ask
// for it. m_owner is set after m_commandUi, so RefreshCommandStates must not be called from that
// member's constructor.
THVRMainWinImpl::THVRMainWinImpl(THVRMainWin* owner)
    : m_commandUi(
          owner, [this] { return m_busy.GetCount() > 0; }, [this] { RefreshCommandStates(); }),
      m_owner(owner), m_interp(GetProcessInterpreter()) {
    m_recentProjects.Load();
    m_recentFiles.Load();
    AddCommandHandlers();
    AddToolCommands();
    AddHelpCommands();
    AddDialogCommands();
    AddProjectCommands();
    AddFlowBarCommands();
}

// The engine cleans up after the frame; the interpreter itself stays.
THVRMainWinImpl::~THVRMainWinImpl() {
    // Open busy periods end first, while the interpreter and the members are still there; Cleanup
    // then runs only if there is an interpreter.
    m_busy.EndOpenPeriods();
    if (m_interp)
        Cleanup(nullptr, m_interp, 0, nullptr);
}

void THVRMainWinImpl::AddCommandHandlers() {
    OnCommandId(std_cmd::kAppExit, [this] { m_owner->close(); });
    OnCommandId(std_cmd::kWindowCascade, [this] { m_owner->GetMdiClient()->CascadeWindows(); });
    OnCommandId(std_cmd::kWindowTileHorz, [this] { m_owner->GetMdiClient()->tileSubWindows(); });
    OnCommandId(frame_cmd::kToolBarDialog, [this] { OnToolBarDialog(); });
    // isHidden() tells the bar's own state, where isVisible() would also be false while the frame
    // itself is not shown. The check mark below uses the same test, so the two agree.
    OnCommandId(std_cmd::kViewStatusBar,
                [this] { m_owner->GetStatusBar()->setVisible(m_owner->GetStatusBar()->isHidden()); });
    OnUpdateCommandId(std_cmd::kViewStatusBar,
                      [this](TCmdUI& ui) { ui.SetCheck(m_owner->GetStatusBar()->isHidden() ? 0 : 1); });
    OnCommandId(frame_cmd::kReportWindow, [this] { m_owner->ShowReportWindow(); });
    OnCommandId(frame_cmd::kInterrupt, [this] { OnInterrupt(); });
    OnUpdateCommandId(frame_cmd::kInterrupt, [this](TCmdUI& ui) {
        ui.Enable(m_busy.GetCount() > 0);
        if (m_busy.GetCount() == 0)
            ui.SetToolTip(QStringLiteral("Needs a running command"));
    });
    // The edit commands are the active view's; the frame offers them while
    // there is one, and the view's own answer wins.
    for (int id : {std_cmd::kEditCopy, std_cmd::kEditCut, std_cmd::kEditPaste, std_cmd::kEditFind,
                   frame_cmd::kEditFindNext, std_cmd::kEditReplace, std_cmd::kEditSelectAll,
                   std_cmd::kEditUndo, std_cmd::kEditRedo, frame_cmd::kToggleBookmark,
                   frame_cmd::kNextBookmark, frame_cmd::kPreviousBookmark, frame_cmd::kClearBookmarks})
        OnUpdateCommandId(id, [this](TCmdUI& ui) {
            // The cast gives null when no subwindow is active, and the view is asked for only
            // after that test.
            auto* frame = dynamic_cast<TMdiChildFrame*>(m_owner->GetMdiClient()->activeSubWindow());
            ui.EnableOrNeed(frame != nullptr && frame->GetActiveView() != nullptr,
                            QStringLiteral("Needs a text window that offers it"));
        });
    OnCommandId(frame_cmd::kOpenListFile, [this] { PassOpenListFile(); });
    OnCommandId(frame_cmd::kSettingsApplied, [this] { BroadcastSettingsApplied(); });
}

// With this object as sender the call is a query: wParam is ignored and the count stays as it is.
// Otherwise a nonzero wParam opens a period and 0 closes one.
int THVRMainWinImpl::OnBusy(WPARAM on, LPARAM sender) {
    if (sender == reinterpret_cast<LPARAM>(this))
        return m_busy.GetCount();
    return m_busy.OnBusyMessage(on != 0, [this] { m_commandUi.AfterBusyMessage(); });
}

// The frame's own commands are brought up to date first, then the widgets below it. findChildren
// searches recursively, so widgets nested in docks and subwindows get the message too.
void THVRMainWinImpl::RefreshCommandStates() {
    m_owner->UpdateCommandUi();
    const QList<QWidget*> descendants = m_owner->findChildren<QWidget*>();
    for (QWidget* widget : descendants)
        SendHvrMessage(widget, hvr_msg::kIdleUpdateCmdUi, 1, 0);
}

// Message 1313 reaches the flow bar while it shows.
void THVRMainWinImpl::RefreshFlowPage(WPARAM sender) {
    TFlowBarBridge* bar = m_owner->GetFlowBar();
    if (bar && bar->GetDockWidget()->isVisible())
        bar->RefreshActivePage(sender);
}

void THVRMainWinImpl::OnNotice(WPARAM notice) {
    // The start of an optimization marks the schematics out of date but leaves them open, and only
    // when the engine's auto_close_dbrowser is set. The idle update follows for every notice.
    if (notice == hvr_msg::kOptimizeStart && get_global_boolean("auto_close_dbrowser"))
        ResetDesignViews(false);
    m_owner->SendIdleUpdateCmdUi();
}

void THVRMainWinImpl::OnEngineCommandDone() {
    if (TFrameOptionsBridge* options = m_settings.GetBridge())
        options->ReadFromEngine();
}

// The return value says whether the message was handled, and result carries the answer. It is
// zeroed first, so cases that set nothing answer 0.
bool THVRMainWinImpl::OnWndMsg(unsigned message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    switch (message) {
    case hvr_msg::kBusy:
        *result = OnBusy(wParam, lParam);
        return true;
    case hvr_msg::kOptionsFromTcl:
        // The engine's values are read before the reset. The other way round, reading them would
        // write over the defaults that ResetAfterCleanAll sets. An lParam of 1 stands for a
        // finished clean_all; OnRunScript sends 0 and so gets the reading and the page refresh
        // without the reset.
        OnEngineCommandDone();
        if (lParam == 1)
            ResetAfterCleanAll();
        RefreshFlowPage(wParam);
        return true;
    case hvr_msg::kCwdChanged:
        m_owner->UpdateWorkDirPane();
        if (TFlowBarBridge* bar = m_owner->GetFlowBar())
            bar->WorkingDirectoryChanged();
        return true;
    case hvr_msg::kRefreshSchematics:
        *result = RefreshSchematics() ? 1 : 0;
        return true;
    case hvr_msg::kOpenListFile:
        PassOpenListFile();
        *result = 1;
        return true;
    case hvr_msg::kSettingsApplied:
        BroadcastSettingsApplied();
        *result = 1;
        return true;
    case hvr_msg::kFlowPageModified:
        RefreshFlowPage(wParam);
        return true;
    case hvr_msg::kOptimizeStart:
    case hvr_msg::kOptimizeEnd:
    case hvr_msg::kVhdlRead:
    case hvr_msg::kVerilogRead:
    case hvr_msg::kEdifRead:
    case hvr_msg::kBrowserUpdate:
    case hvr_msg::kReportDelayStart:
    case hvr_msg::kReportDelayEnd:
        // A notice counts only when wParam repeats the message number. With another value nothing
        // happens, yet the message is still reported as handled.
        if (wParam == message)
            OnNotice(wParam);
        return true;
    default:
        return false;
    }
}

// For /work/adder.hvp the caption ends in " - adder.hvp"; without a project or a bridge it is the
// product caption alone.
void THVRMainWinImpl::UpdateFrameTitle() {
    TFrameOptionsBridge* options = m_settings.GetBridge();
    const QString project = options ? options->GetCurrentProject() : QString();
    m_owner->SetCaption(project.isEmpty()
                            ? kProductCaption
                            : kProductCaption + QStringLiteral(" - ") + QFileInfo(project).fileName());
}

// Without a tool registry nothing is done, not even the marking of schematics. The content tool is
// told first, and only if it is found under its path.
void THVRMainWinImpl::ResetDesignViews(bool closeSchematics) {
    TDalManager* tools = GetDalManager();
    if (!tools)
        return;
    const QString contentPath = TDalToolPath(kContentTool, QString()).GetPathString();
    if (tools->FindTool(contentPath)) {
        TDalMessage message(QString(), DalMsgDesignChanging);
        message.AddDestination(contentPath);
        tools->SendDalMessage(message);
    }
    // The list is complete before the loop starts, so closing a document does not disturb the walk
    // over the windows.
    for (TGuiDocument* document : SchematicDocuments(*m_owner->GetMdiClient())) {
        document->MarkModified(true);
        if (closeSchematics)
            document->OnCloseDocument();
    }
}

// The answer tells whether there is a tool registry, not whether something was redrawn: with no
// schematic open it is still TRUE. Schematics are picked here by document class, while
// ResetDesignViews picks them by the kind of their tool.
bool THVRMainWinImpl::RefreshSchematics() {
    if (!GetDalManager())
        return false;
    for (TDocument* document : OpenDocuments(*m_owner->GetMdiClient()))
        if (auto* schematic = dynamic_cast<TSchematicDocument*>(document))
            schematic->RefreshSchematic();
    return true;
}

// The views are reached through their documents, so those in inactive windows hear of it too.
void THVRMainWinImpl::BroadcastSettingsApplied() {
    for (TDocument* document : OpenDocuments(*m_owner->GetMdiClient()))
        for (TView* view : document->GetViews())
            view->OnCmdMsg(frame_cmd::kSettingsApplied, nullptr);
}

void THVRMainWinImpl::PassOpenListFile() {
    QWidget* active = QApplication::activeWindow();
    // The active window is null while another application has the focus. The frame is left out
    // because OnWndMsg would answer the message by calling this function again.
    if (active && active != m_owner)
        SendHvrMessage(active, hvr_msg::kOpenListFile, 0, 0);
}

void THVRMainWinImpl::OnToolBarDialog() {
    TToolBarDialog::Run(m_owner->GetToolBars(), m_owner);
}

// Straight into the interpreter, not through the executor: it must reach the
// engine while a command runs.
void THVRMainWinImpl::OnInterrupt() {
    // Tcl_GlobalEval runs the script at global level, so the variables of a procedure in progress
    // do not affect it.
    if (m_interp)
        Tcl_GlobalEval(m_interp, "_gui_interrupt_opt");
}
