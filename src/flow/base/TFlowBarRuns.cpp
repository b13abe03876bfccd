// The flow bar's operations: Read and Run Flow through its runner, which
// reaches the engine and the pages through the bar, and the engine's page
// runs.

#include "app/docview/TCommandRouter.h"
#include "app/gui_util/AppInitialized.h"
#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/WindowMessages.h"
#include "app/gui_util/tcleval.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "engine/api/zorovure.h"
#include "flow/base/FlowIds.h"
#include "flow/base/TFlowBar.h"
#include "flow/base/TFlowBarRunHost.h"
#include "flow/base/TFlowBusyGuard.h"
#include "flow/base/TFlowPage.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TOptions.h"

namespace {

void Print(const QString& text) {
    util_printf("%s", text.toUtf8().constData());
}

// The page of that title when the tab has that title (either in any case).
TFlowPage* FindTabPage(const TFlowTabDefinition& definition, const QString& tab, const QString& pageTitle) {
    if (definition.title.compare(tab, Qt::CaseInsensitive) != 0)
        return nullptr;
    for (qsizetype i = 0; i < definition.pages.size(); ++i)
        if (definition.pageTitles[i].compare(pageTitle, Qt::CaseInsensitive) == 0)
            return definition.pages[i];
    return nullptr;
}

} // namespace

class TFlowBar::TIdleLevelScope {
public:
    explicit TIdleLevelScope(TFlowBar& bar) : m_bar(bar), m_previous(bar.m_idleLevel) {
        const THVRMainWin* frame = GetMainWin();
        m_bar.m_idleLevel = frame ? frame->GetBusyCount() : 0;
    }
    ~TIdleLevelScope() { m_bar.m_idleLevel = m_previous; }
    TIdleLevelScope(const TIdleLevelScope&) = delete;
    TIdleLevelScope& operator=(const TIdleLevelScope&) = delete;

private:
    TFlowBar& m_bar;
    int m_previous;
};

bool TFlowBar::event(QEvent* event) {
    if (event->type() != THVRMessageEvent::EventType())
        return QDockWidget::event(event);
    auto* message = static_cast<THVRMessageEvent*>(event);
    const WPARAM wParam = message->WParam();
    switch (message->Message()) {
    case flow_id::kRunFlow:
        message->SetResult(RunFlow(wParam != 0, message->LParam()));
        break;
    case flow_id::kRead:
        message->SetResult(Read(wParam != 0, message->LParam() != 0));
        break;
    case flow_id::kCanRunFlow:
        message->SetResult(CanRunFlow());
        break;
    case flow_id::kCanRead:
        message->SetResult(CanRead());
        break;
    case flow_id::kRefreshActivePage:
        RefreshActivePage(wParam);
        break;
    case hvr_msg::kBusy:
        // The main window keeps the one busy count; the bar only passes it on.
        SendBusy(wParam != 0);
        message->SetResult(GetMainWin() ? GetMainWin()->GetBusyCount() : 0);
        break;
    case hvr_msg::kIdleUpdateCmdUi:
        FollowBusyState();
        break;
    default:
        return OnFlowMessage(message->Message(), wParam, message->LParam());
    }
    return true;
}

bool TFlowBar::OnFlowMessage(unsigned, WPARAM, LPARAM) {
    return false;
}

QString TFlowBar::GetRunFlowCaption() const {
    return m_options && m_options->IsNetlistWithTiming() ? QStringLiteral("Run Skedra")
                                                         : QStringLiteral("Run Flow");
}

void TFlowBar::ApplyActivePageControls() {
    if (TFlowPage* page = GetActivePage()) {
        page->UpdateData(true);
        page->ApplyPage();
        page->SetPageModified(false);
    }
}

// Old messages of the sources go, and changed documents may be saved first.
void TFlowBar::PrepareRead(const TOptions* options) {
    if (TCommandHost* host = GetCommandHost(); host && options)
        for (const TInputFile& file : options->GetFileOptions().GetFileLists().GetInputFiles())
            host->RemoveFileMessages(file.GetPath());
    if (THVRAppl* application = THVRAppl::Instance())
        application->SaveAllModified();
}

bool TFlowBar::Read(bool skipApply, bool runFollows) {
    return m_runner->Read(skipApply, runFollows);
}

bool TFlowBar::OnReadFinished(bool) {
    RefreshAllPages();
    return true;
}

bool TFlowBar::OnRunFinished(bool) {
    if (m_options && m_options->ShouldAutoloadStats())
        if (THVRMainWin* frame = GetMainWin())
            frame->GetCommandRouter().RouteCommand(flow_id::kViewSummary);
    RefreshAllPages();
    return true;
}

bool TFlowBar::RunFlow(bool skipApply, LPARAM param) {
    return m_runner->RunFlow(skipApply, param);
}

bool TFlowBar::TRunHost::ExecuteCommand(const QString& command, bool quiet) {
    return ::ExecuteCommand(command, quiet);
}

bool TFlowBar::TRunHost::ExecuteCommands(const QStringList& commands, bool quiet) {
    return ::ExecuteCommands(commands, quiet);
}

bool TFlowBar::TRunHost::IsProgramStarted() {
    return IsAppInitialized();
}

std::shared_ptr<void> TFlowBar::TRunHost::StartOperation() {
    auto busy = std::make_shared<TFlowBusyGuard>();
    m_bar.FollowBusyState();
    return busy;
}

std::shared_ptr<void> TFlowBar::TRunHost::StartNestedRun() {
    return std::make_shared<TIdleLevelScope>(m_bar);
}

void TFlowBar::TRunHost::OptionsFromTcl() {
    m_bar.SendToFrame(hvr_msg::kOptionsFromTcl);
}

void TFlowBar::TRunHost::CommitActiveConstraints() {
    if (TFlowPage* page = m_bar.GetActivePage())
        page->CommitConstraints(true);
}

void TFlowBar::TRunHost::ShowActivePageOptions() {
    if (TFlowPage* page = m_bar.GetActivePage())
        page->UpdateData(false);
}

bool TFlowBar::TRunHost::GetPnrCommands(QStringList& out) {
    TFlowPage* page = nullptr;
    m_bar.DefineVendorPhysicalTab(page);
    return !page || (page->CanRunPage() && page->GetCommands(out));
}

// The flow tabs, then the Physical tab of the current vendor (by the titles
// it shows), then the Physical tab's pages by their own titles.
TFlowPage* TFlowBar::FindPage(const QString& name) {
    const qsizetype dash = name.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return nullptr;
    const QString tab = name.left(dash).trimmed();
    const QString pageTitle = name.mid(dash + 1).trimmed();
    for (const auto& definition : m_basicTabs)
        if (TFlowPage* page = FindTabPage(*definition, tab, pageTitle))
            return page;
    TFlowPage* pnrPage = nullptr;
    if (const std::unique_ptr<TFlowTabDefinition> vendor = DefineVendorPhysicalTab(pnrPage))
        if (TFlowPage* page = FindTabPage(*vendor, tab, pageTitle))
            return page;
    for (const auto& definition : m_physicalTabs)
        if (TFlowPage* page = FindTabPage(*definition, tab, pageTitle))
            return page;
    return nullptr;
}

// The engine calls while one of the executor's commands (the script) runs:
// the work runs nested in it, with its results, and the bar counts as idle
// at the script's busy level.
int TFlowBar::ExecutePage(const QString& name, bool read, bool run, bool activate) {
    const TNestedCommandScope nested;
    const TIdleLevelScope idle(*this);
    // A script sets the input files and the output file as engine variables:
    // readiness is judged on what the engine holds now, and the page that
    // the run applies first shows it.
    if ((read || run) && m_options) {
        m_options->ReadFromEngine();
        RefreshActivePage(0);
    }
    if (read) {
        if (!IsReadyToRead()) {
            Print(QStringLiteral("Error: Halvaro can not Execute the Read Flow at this time.\n"));
            return 1;
        }
        return Read(false, false) ? 0 : 1;
    }
    if (run) {
        if (!IsReadyToRun()) {
            Print(QStringLiteral("Error: Halvaro can not Execute the Run Flow at this time.\n"));
            return 1;
        }
        return RunFlow(false, 0) ? 0 : 1;
    }
    return ExecuteNamedPage(name, activate);
}

int TFlowBar::ExecuteNamedPage(const QString& name, bool activate) {
    TFlowPage* page = FindPage(name);
    if (!page) {
        Print(QStringLiteral("Error: Page \"%1\" could not be found.\n").arg(name));
        return 1;
    }
    if (activate)
        page->ActivatePage();
    if (m_options)
        m_options->ReadFromEngine();
    if (!page->CanRunPage()) {
        Print(QStringLiteral("Error: Page \"%1\" could not be Executed at this time.\n").arg(name));
        return 1;
    }
    if (page->RunPage())
        return 0;
    Print(QStringLiteral("Error: There was an error Executing Page \"%1\".\n").arg(name));
    return 1;
}
