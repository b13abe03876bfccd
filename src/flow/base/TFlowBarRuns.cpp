// The flow bar's operations: Read, Run Flow, the integrated place and route,
// the timing-closure pass and the engine's page runs.

#include "app/docview/TCommandRouter.h"
#include "app/gui_util/AppInitialized.h"
#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/TclValueText.h"
#include "app/gui_util/WindowMessages.h"
#include "app/gui_util/tcleval.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "engine/api/zorovure.h"
#include "flow/base/FlowIds.h"
#include "flow/base/TFlowBar.h"
#include "flow/base/TFlowBusyGuard.h"
#include "flow/base/TFlowPage.h"
#include "options/TDeviceOptions.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TOptions.h"
#include "options/TStringOption.h"
#include "options/TTechnologyCatalogue.h"

namespace {

// Quartus: the timing-closure pass maps with this LUT fan-out.
const QString kQuartusPassFanout = QStringLiteral("10000");

void Print(const QString& text) {
    util_printf("%s", text.toUtf8().constData());
}

// Appends the forced set command of a temporary option of that engine name.
void AppendForcedSet(const char* name, const QString& value, QStringList& out) {
    TStringOption option{QLatin1String(name)};
    option.SetValue(value);
    const QString command = option.GetSetCommand(true);
    if (!command.isEmpty())
        out.append(command);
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
    if (IsBusy())
        return false;
    PrepareRead(m_options);
    if (!skipApply)
        ApplyActivePageControls();
    if (!CanRead())
        return false;
    bool result = false;
    {
        const TFlowBusyGuard busy;
        FollowBusyState();
        if (m_options && m_options->IsNetlistWithTiming())
            result = SkedraRead(runFollows);
        else if (IsAsicTarget())
            result = AsicRead();
        else
            result = FpgaRead(runFollows);
        OnReadFinished(result);
    }
    UpdateBusyState();
    if (!runFollows)
        SendToFrame(hvr_msg::kOptionsFromTcl);
    return result;
}

// "_gc_read_init" and, when a run follows, "_gc_run_init" (only its result
// counts then); a failure ends the read once the program has started.
bool TFlowBar::StartRead(bool runFollows) {
    bool ok = ExecuteCommand(QStringLiteral("_gc_read_init"), false);
    if (runFollows)
        ok = ExecuteCommand(QStringLiteral("_gc_run_init"), false);
    return ok || !IsAppInitialized();
}

bool TFlowBar::FpgaRead(bool runFollows) {
    const QString input = GetInputText();
    const QString target = GetTargetLibraryName();
    if (input.isEmpty() || target.isEmpty() || IsAsicTarget())
        return false;
    if (!StartRead(runFollows) || !OnBeforeRun())
        return false;
    if (!ExecuteCommand(QStringLiteral("set target ") + TclValueText(target), false))
        return false;
    return ExecuteCommand(QStringLiteral("_gc_read"), false);
}

bool TFlowBar::AsicRead() {
    QStringList list;
    return GetInputCommands(list) && ExecuteCommands(list, false);
}

bool TFlowBar::SkedraRead(bool runFollows) {
    if (!StartRead(runFollows) || !OnBeforeRun())
        return false;
    QStringList list;
    if (!BuildSkedraReadCommands(list))
        return false;
    list.append(QStringLiteral("_gc_read"));
    return ExecuteCommands(list, false);
}

bool TFlowBar::BuildSkedraReadCommands(QStringList& out) {
    out.clear();
    if (!m_options)
        return false;
    TFileOptions& files = m_options->GetFileOptions();
    QStringList reads;
    if (!files.GetReadCommands(reads))
        return false;
    const QString library = m_options->GetDeviceOptions().GetLibraryName();
    AppendForcedSet("source", library, out);
    AppendForcedSet("target", library, out);
    if (!files.GetWriteCommands(out, kFormatSdf) || !files.GetWriteCommands(out, kFormatDly))
        return false;
    out.append(reads);
    out.append(QStringLiteral("set effort ipo"));
    return true;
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
    if (!skipApply)
        ApplyActivePageControls();
    if (!IsReadyToRun())
        return false;
    if (TFlowPage* page = GetActivePage())
        page->CommitConstraints(true);
    const bool secondPass =
        m_options && m_options->IsDesignFileHdlOrNetlist() && !m_options->IsNetlistWithTiming();
    const bool read = IsDesignRead();
    if (!read && !Read(skipApply, true))
        return false;
    bool result = false;
    bool reported = false;
    {
        const TFlowBusyGuard busy;
        FollowBusyState();
        if (read) {
            if (!IsAsicTarget())
                ExecuteCommand(QStringLiteral("_gc_run_init"), false);
            ReapplyPages();
        }
        result = IsAsicTarget() ? AsicRun() : ExecuteCommand(QStringLiteral("_gc_run"), false);
        SendToFrame(hvr_msg::kOptionsFromTcl);
        if (result && m_options && !m_options->GetAdvancedFlow())
            result = RunQuickFlowSteps(skipApply, param, secondPass, reported);
        if (!reported)
            OnRunFinished(result);
    }
    SendToFrame(hvr_msg::kOptionsFromTcl);
    UpdateBusyState();
    return result;
}

// The quick flow follows the run with the integrated place and route and the
// timing-closure pass; `reported` tells whether that pass reported the end.
bool TFlowBar::RunQuickFlowSteps(bool skipApply, LPARAM param, bool secondPass, bool& reported) {
    if (m_options->GetRunIntegratedPnr() && !RunPnrPage())
        return false;
    if (!m_options->GetRunSkedra())
        return true;
    SendToFrame(hvr_msg::kOptionsFromTcl);
    if (m_options->PrepareSkedraRun())
        if (TFlowPage* page = GetActivePage())
            page->UpdateData(false);
    reported = secondPass;
    return secondPass ? RunSecondPass(skipApply, param) : true;
}

// The timing-closure pass reads the netlist and timing files the first pass
// prepared. The first pass's end is reported before it, and the second pass
// reports its own, once. Quartus maps it with a wide LUT fan-out.
bool TFlowBar::RunSecondPass(bool skipApply, LPARAM param) {
    OnRunFinished(true);
    TOptionBase& fanout = m_options->GetDeviceOptions().GetOption(TDeviceOptions::kLutMaxFanout);
    const QString kept = fanout.GetText();
    const bool quartus =
        m_options->GetDeviceOptions().GetPnrOptionGroup() == TTechnologyCatalogue::kQuartusGroup;
    if (quartus)
        fanout.SetText(kQuartusPassFanout);
    bool result = false;
    {
        const TIdleLevelScope idle(*this);
        result = RunFlow(skipApply, param);
    }
    if (quartus) {
        fanout.SetText(kept);
        fanout.Apply(true);
    }
    return result;
}

bool TFlowBar::AsicRun() {
    ExecuteCommand(QStringLiteral("pd"), false);
    QStringList list;
    return GetOptimizeCommands(list) && GetReportCommands(list) && ExecuteCommands(list, false);
}

bool TFlowBar::RunPnrPage() {
    if (!m_options || m_options->GetDeviceOptions().GetPnrOptionGroup() == -1)
        return true;
    TFlowPage* page = nullptr;
    DefineVendorPhysicalTab(page);
    if (!page)
        return true;
    QStringList list;
    if (!page->CanRunPage() || !page->GetCommands(list))
        return false;
    return ExecuteCommands(list, false);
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
