/*
 * Builds the pages and tabs of a synthesis flow, from technology and input through optimizing to
 * reports, output files and place and route, and turns them into engine settings and command
 * lists. The Create methods make the pages first, because the Define methods copy the page
 * pointers into tab definitions as they stand at that moment. Before a read, OnBeforeRun pushes
 * page and option values to the engine; the Get...Commands methods then collect command text from
 * the pages and the shared options. The input page also carries the state that tells whether a
 * design has been read, which the two finish handlers update.
 */
#include "flow/bar/TGrade3FlowBar.h"

#include "app/gui_util/tcleval.h"
#include "app/mainwin/THVRMainWin.h"
#include "engine/api/zorovure.h"
#include "flow/base/FlowIds.h"
#include "flow/base/TConstraintPageSource.h"
#include "flow/base/TSECTabWnd.h"
#include "flow/pages/TActiveReview.h"
#include "flow/pages/TDeviceSettings.h"
#include "flow/pages/TDeviceSettingsAdv.h"
#include "flow/pages/TDlgBAReport.h"
#include "flow/pages/TDlgPRAltera.h"
#include "flow/pages/TDlgPRLattice.h"
#include "flow/pages/TDlgPRQuartus.h"
#include "flow/pages/TDlgPRXilinx.h"
#include "flow/pages/TEDIFOut.h"
#include "flow/pages/TEdifIn.h"
#include "flow/pages/TElaborate.h"
#include "flow/pages/TFileInWiz.h"
#include "flow/pages/TFsm.h"
#include "flow/pages/TG3OptTiming.h"
#include "flow/pages/TG3Optimize.h"
#include "flow/pages/TG3VHDLOut.h"
#include "flow/pages/TG3Write.h"
#include "flow/pages/TOptOptions.h"
#include "flow/pages/TPnrReport.h"
#include "flow/pages/TPreOptimize.h"
#include "flow/pages/TRepArea.h"
#include "flow/pages/TSDFIn.h"
#include "flow/pages/TSDFOut.h"
#include "flow/pages/TVeriOut.h"
#include "flow/pages/TVerilogIn.h"
#include "flow/pages/TVhdlIn.h"
#include "flow/pages/TXNFIn.h"
#include "flow/pages/TXilinxDesignPlan.h"
#include "flow/pages/TXilinxViewPlacement.h"
#include "options/TDeviceOptions.h"
#include "options/TDeviceSettingsCtrl.h"
#include "options/TFSMOptions.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TGlobalConOptions.h"
#include "options/TOptions.h"
#include "options/TPreOptOptions.h"
#include "options/TRuntimeOptions.h"
#include "options/TTechnologyCatalogue.h"

namespace {

void Print(const char* text) {
    // The text goes in as an argument, so a percent sign in a message is printed and not taken as
    // a format.
    util_printf("%s", text);
}

// Appends a page's list when it answers TRUE; its answer.
bool AppendPageCommands(TFlowPage* page, QStringList& out) {
    // The page fills a list of its own, so one that answers false after adding some commands
    // leaves the caller's list untouched.
    QStringList list;
    if (!page || !page->GetCommands(list))
        return false;
    out.append(list);
    return true;
}

} // namespace

// The tab windows are made once here and outlive the tab definitions, which are cleared and built
// again around the same windows.
TGrade3FlowBar::TGrade3FlowBar(TOptions* options, QWidget* parent)
    : TFlowBar(options, parent), m_quickSetupTab(new TSECTabWnd(this)), m_technologyTab(new TSECTabWnd(this)),
      m_inputTab(new TSECTabWnd(this)), m_optimizeTab(new TSECTabWnd(this)),
      m_reportTab(new TSECTabWnd(this)), m_outputTab(new TSECTabWnd(this)),
      m_physicalTab(new TSECTabWnd(this)), m_constraintsTab(new TSECTabWnd(this)) {}

void TGrade3FlowBar::InstallFactory() {
    THVRMainWin::SetFlowBarFactory([](THVRMainWin& frame) -> TFlowBarBridge* {
        auto* bar = new TGrade3FlowBar(frame.GetOptions(), &frame);
        // Construction alone is not enough: a bar is handed to the frame only after Create
        // succeeds. Otherwise it is deleted here and the frame gets null.
        if (bar->Create())
            return bar;
        delete bar;
        return nullptr;
    });
}

// Creation order matters where one page takes another in its constructor. Missing options are
// passed on as null, so the pages are made either way.
bool TGrade3FlowBar::CreatePages() {
    m_quickSetup = new TActiveReview(GetOptions(), true, this);
    TOptions* options = GetOptions();
    m_deviceSettings = new TDeviceSettings(true, this);
    m_deviceSettings->SetOptions(options);
    m_deviceSettingsAdv = new TDeviceSettingsAdv(true, this);
    m_deviceSettingsAdv->SetOptions(options);
    // Made before the input page, which takes this pointer in its constructor; swapping the two
    // would hand over a pointer not yet set.
    m_preOptimize = new TPreOptimize(options ? &options->GetPreOptOptions() : nullptr, this);
    m_inputFiles = new TFileInWiz(options, true, m_preOptimize, this);
    m_elaborate = new TElaborate(options ? &options->GetElabOptions() : nullptr, this);
    TFileOptions* fileOptions = options ? &options->GetFileOptions() : nullptr;
    m_vhdlIn = new TVhdlIn(fileOptions, this);
    m_verilogIn = new TVerilogIn(fileOptions, this);
    m_edifIn = new TEdifIn(fileOptions, this);
    m_xnfIn = new TXNFIn(fileOptions, this);
    m_sdfIn = new TSDFIn(fileOptions, this);
    // On no tab: it never shows, but its encoding is pushed before a read.
    m_fsm = new TFsm(options ? &options->GetFSMOptions() : nullptr, this);
    m_fsm->hide();
    // The two optimize pages refer to each other. The timing page is made first and passed to the
    // other's constructor, and SetTwin closes the circle once both exist.
    m_optTiming = new TG3OptTiming(GetOptions(), this);
    m_optimize = new TG3Optimize(GetOptions(), m_optTiming, this);
    m_optTiming->SetTwin(m_optimize);
    m_optOptions = new TOptOptions(GetOptions(), this);
    m_reportArea = new TRepArea(GetOptions(), this);
    m_reportDelay = new TDlgBAReport(GetOptions(), this);
    m_write = new TG3Write(GetOptions(), this);
    TFileOptions* files = GetOptions() ? &GetOptions()->GetFileOptions() : nullptr;
    // The output pages get plain pointers; the option objects still belong to the file options, so
    // replacing one there does not update its page.
    m_edifOut = new TEDIFOut(files ? files->m_edifOut.get() : nullptr, this);
    m_sdfOut = new TSDFOut(files ? files->m_sdfOut.get() : nullptr, this);
    m_verilogOut = new TVeriOut(files ? files->m_verilogOut.get() : nullptr, this);
    m_vhdlOut = new TG3VHDLOut(files ? files->m_vhdlOut.get() : nullptr, this);
    return true;
}

bool TGrade3FlowBar::CreatePnrPages() {
    m_maxPlus = new TDlgPRAltera(GetOptions(), this);
    m_quartus = new TDlgPRQuartus(GetOptions(), this);
    m_designPlan = new TXilinxDesignPlan(GetOptions(), this);
    m_xilinx = new TDlgPRXilinx(GetOptions(), this);
    m_viewPlacement = new TXilinxViewPlacement(GetOptions(), this);
    m_lattice = new TDlgPRLattice(GetOptions(), this);
    m_pnrReport = new TPnrReport(GetOptions(), this);
    return true;
}

bool TGrade3FlowBar::CreateConstraintPages() {
    TFlowBar::CreateConstraintPages();
    TConstraintPageSource* source = TConstraintPageSource::Current();
    // The base class has the first say. The registered source is asked only when the list is still
    // empty, so pages are not made twice. With neither, the list stays empty and the answer is
    // still true.
    if (m_constraintPages.isEmpty() && source != nullptr)
        m_constraintPages = source->CreatePages(GetOptions(), this);
    return true;
}

std::unique_ptr<TFlowTabDefinition> TGrade3FlowBar::MakeTab(TSECTabWnd* window, const QString& title,
                                                            bool advanced) const {
    auto tab = std::make_unique<TFlowTabDefinition>();
    tab->tabWindow = window;
    tab->title = title;
    tab->advanced = advanced;
    // Basic and advanced exclude each other: a tab made with advanced set to true has basic set to
    // false.
    tab->basic = !advanced;
    return tab;
}

// Clearing first lets this run again without doubling the tabs. The order of the calls below is
// the order of the tabs in the list, and the order of AddPage that of the pages in a tab.
void TGrade3FlowBar::DefineBasicTabs() {
    m_basicTabs.clear();
    // The one tab here marked basic; those after it are all advanced.
    auto quickSetup = MakeTab(m_quickSetupTab, QStringLiteral("Quick Setup"), false);
    quickSetup->AddPage(m_quickSetup, QStringLiteral("Active Review"));
    m_basicTabs.push_back(std::move(quickSetup));
    auto technology = MakeTab(m_technologyTab, QStringLiteral("Technology"), true);
    technology->AddPage(m_deviceSettings, QStringLiteral("Technology Settings"));
    technology->AddPage(m_deviceSettingsAdv, QStringLiteral("Advanced Settings"));
    m_basicTabs.push_back(std::move(technology));
    auto input = MakeTab(m_inputTab, QStringLiteral("Input"), true);
    input->AddPage(m_inputFiles, QStringLiteral("Input Files"));
    input->AddPage(m_elaborate, QStringLiteral("Elaborate"));
    input->AddPage(m_preOptimize, QStringLiteral("Pre-Optimize"));
    input->AddPage(m_vhdlIn, QStringLiteral("VHDL Options"));
    input->AddPage(m_verilogIn, QStringLiteral("Verilog Options"));
    input->AddPage(m_sdfIn, QStringLiteral("SDF Options"));
    input->AddPage(m_xnfIn, QStringLiteral("XNF Options"));
    input->AddPage(m_edifIn, QStringLiteral("EDIF Options"));
    m_basicTabs.push_back(std::move(input));
    auto constraints = MakeTab(m_constraintsTab, QStringLiteral("Constraints"), true);
    // Reads the list filled by CreateConstraintPages, which has to run earlier. With an empty list
    // the Constraints tab is still added, without pages.
    for (const auto& [page, title] : m_constraintPages)
        constraints->AddPage(page, title);
    m_basicTabs.push_back(std::move(constraints));
    auto optimize = MakeTab(m_optimizeTab, QStringLiteral("Optimize"), true);
    optimize->AddPage(m_optimize, QStringLiteral("Optimize"));
    optimize->AddPage(m_optTiming, QStringLiteral("Optimize Timing"));
    optimize->AddPage(m_optOptions, QStringLiteral("Advanced Settings"));
    m_basicTabs.push_back(std::move(optimize));
    auto report = MakeTab(m_reportTab, QStringLiteral("Report"), true);
    report->AddPage(m_reportArea, QStringLiteral("Report Area"));
    report->AddPage(m_reportDelay, QStringLiteral("Report Delay"));
    m_basicTabs.push_back(std::move(report));
    auto output = MakeTab(m_outputTab, QStringLiteral("Output"), true);
    output->AddPage(m_write, QStringLiteral("Output Files"));
    output->AddPage(m_edifOut, QStringLiteral("EDIF Out Options"));
    output->AddPage(m_sdfOut, QStringLiteral("SDF Out Options"));
    output->AddPage(m_verilogOut, QStringLiteral("Verilog Out Options"));
    output->AddPage(m_vhdlOut, QStringLiteral("VHDL Out Options"));
    m_basicTabs.push_back(std::move(output));
}

std::unique_ptr<TFlowTabDefinition>
TGrade3FlowBar::MakePhysicalTab(const QList<QPair<TFlowPage*, QString>>& pages) const {
    // Both the tab with every vendor's pages and the tab of a single vendor come through here and
    // use the same window, so they are alternatives and not meant to stand side by side.
    auto physical = MakeTab(m_physicalTab, QStringLiteral("Physical"), true);
    physical->buttonStyle = flow_id::kStylePhysical;
    for (const auto& [page, title] : pages)
        physical->AddPage(page, title);
    return physical;
}

void TGrade3FlowBar::DefinePhysicalTab() {
    // The list ends up with a single tab holding the place and route pages of all vendors;
    // DefineVendorPhysicalTab picks a subset of the same pages.
    m_physicalTabs.clear();
    m_physicalTabs.push_back(MakePhysicalTab({{m_maxPlus, QStringLiteral("Altera")},
                                              {m_designPlan, QStringLiteral("Design Planning")},
                                              {m_xilinx, QStringLiteral("Place and Route")},
                                              {m_viewPlacement, QStringLiteral("View Placement")},
                                              {m_lattice, QStringLiteral("Lattice")},
                                              {m_quartus, QStringLiteral("Quartus")},
                                              {m_pnrReport, QStringLiteral("Reports")}}));
}

// The Physical tab of the current vendor, or none.
std::unique_ptr<TFlowTabDefinition> TGrade3FlowBar::DefineVendorPhysicalTab(TFlowPage*& pnrPage) {
    // Cleared before the switch, so a group without a Physical tab gives the caller null for both
    // the page and the tab.
    pnrPage = nullptr;
    TOptions* options = GetOptions();
    // Without options the switch gets -1 in place of a vendor group.
    switch (options ? options->GetDeviceOptions().GetPnrOptionGroup() : -1) {
    case TTechnologyCatalogue::kMaxPlusGroup:
        pnrPage = m_maxPlus;
        return MakePhysicalTab({{m_maxPlus, QStringLiteral("Max+Plus II")}});
    case TTechnologyCatalogue::kQuartusGroup:
        pnrPage = m_quartus;
        return MakePhysicalTab(
            {{m_quartus, QStringLiteral("Quartus")}, {m_pnrReport, QStringLiteral("Reports")}});
    case TTechnologyCatalogue::kXilinxGroup:
        // The main page need not be the first in its tab: here Design Planning comes first, while
        // the caller gets the Place and Route page. Code that needs this page should use the out
        // parameter and not index 0.
        pnrPage = m_xilinx;
        return MakePhysicalTab({{m_designPlan, QStringLiteral("Design Planning")},
                                {m_xilinx, QStringLiteral("Place and Route")},
                                {m_viewPlacement, QStringLiteral("View Placement")},
                                {m_pnrReport, QStringLiteral("Reports")}});
    case TTechnologyCatalogue::kLatticeGroup:
        pnrPage = m_lattice;
        return MakePhysicalTab(
            {{m_lattice, QStringLiteral("Lattice")}, {m_pnrReport, QStringLiteral("Reports")}});
    default:
        return nullptr;
    }
}

bool TGrade3FlowBar::SelectFirstPages(bool) {
    // Tabs that are not among the outer tabs at the moment are skipped. The Physical tab is not in
    // this list, so its inner page is left as it was.
    for (TSECTabWnd* tab : {m_quickSetupTab, m_technologyTab, m_inputTab, m_optimizeTab, m_outputTab,
                            m_reportTab, m_constraintsTab})
        if (GetOuterTabs()->FindTab(tab) >= 0)
            tab->ActivateTab(0);
    // Comes last and brings the first outer tab to the front, after the inner pages are set.
    GetOuterTabs()->ActivateTab(0);
    return true;
}

// The input pages (the state encoding's too, though it is on no tab), the
// technology, the output file and the run-time settings reach the engine
// before a read.
bool TGrade3FlowBar::OnBeforeRun() {
    // These pages are applied even when there are no options. The explicit list type gives the
    // different page classes one common base pointer, which the braces alone could not deduce.
    for (TFlowPage* page :
         std::initializer_list<TFlowPage*>{m_inputFiles, m_preOptimize, m_elaborate, m_vhdlIn, m_verilogIn,
                                           m_edifIn, m_xnfIn, m_sdfIn, m_fsm})
        page->ApplyToEngine(true);
    TOptions* options = GetOptions();
    // Missing options do not stop the run: the answer is true, but the output file, the
    // technology, the output pages and the run-time settings are then not sent.
    if (!options)
        return true;
    TFileLists& lists = options->GetFileOptions().GetFileLists();
    lists.m_outputFile.Apply(true);
    return ReapplyPages();
}

// The second half of OnBeforeRun, kept apart so that these settings can be sent again without
// applying the input pages. Technology goes first, then the output pages, then the run-time
// settings.
bool TGrade3FlowBar::ReapplyPages() {
    TOptions* options = GetOptions();
    if (!options)
        return true;
    if (m_deviceSettings)
        m_deviceSettings->ApplyToEngine(true);
    for (TFlowPage* page :
         std::initializer_list<TFlowPage*>{m_write, m_vhdlOut, m_edifOut, m_sdfOut, m_verilogOut})
        page->ApplyToEngine(true);
    options->GetRuntimeOptions().ApplyToEngine(true);
    return true;
}

bool TGrade3FlowBar::OnFlowMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
    if (message != flow_id::kRefreshDelayReport)
        return TFlowBar::OnFlowMessage(message, wParam, lParam);
    // The message counts as handled even when the report page does not exist, so the base class
    // does not see it.
    if (m_reportDelay)
        m_reportDelay->LoadFromOptions();
    return true;
}

bool TGrade3FlowBar::IsDesignRead() {
    return m_inputFiles->IsDesignRead();
}

bool TGrade3FlowBar::OnReadFinished(bool ok) {
    // Only a successful read marks the design as read. A failed one leaves the earlier state
    // alone, and the base class is told of both outcomes.
    if (ok) {
        Print("Info: Finished reading design\n");
        m_inputFiles->SetDesignRead(true);
    }
    return TFlowBar::OnReadFinished(ok);
}

bool TGrade3FlowBar::OnRunFinished(bool ok) {
    // A successful synthesis run clears the mark that OnReadFinished set; after a failed run it
    // stays.
    if (ok) {
        Print("Info: Finished Synthesis run\n");
        m_inputFiles->SetDesignRead(false);
    }
    return TFlowBar::OnRunFinished(ok);
}

QString TGrade3FlowBar::GetInputText() {
    return m_inputFiles->GetInputText();
}

QString TGrade3FlowBar::GetTargetLibraryName() {
    // Without a settings page the name is empty, which IsReadyToRead takes as no target chosen.
    return m_deviceSettings ? m_deviceSettings->GetTargetLibraryName() : QString();
}

bool TGrade3FlowBar::IsReadyToRead() {
    // Both halves are needed: input files alone do not make the flow ready while no target library
    // is named.
    return m_inputFiles->IsReadyToRead() && !GetTargetLibraryName().isEmpty();
}

bool TGrade3FlowBar::IsAsicTarget() {
    return m_deviceSettings && m_deviceSettings->IsAsicTarget();
}

// The constraint layer owns the Global page; it resets the pages it made.
void TGrade3FlowBar::ResetGlobalConstraints() {
    // With no source registered, nothing is reset.
    if (TConstraintPageSource* source = TConstraintPageSource::Current())
        source->ResetGlobalConstraints(m_constraintPages);
}

void TGrade3FlowBar::RefreshQuickSetup() {
    if (m_quickSetup)
        m_quickSetup->ResetClock();
}

// A scratch list from each part in turn; the read runs only when the global
// constraints gave theirs.
bool TGrade3FlowBar::GetInputCommands(QStringList& out) {
    // The technology and constraint getters clear the list they are given, so passing the result
    // list itself would lose the commands collected before them. The order is target library,
    // input files, constraints.
    QStringList scratch;
    if (GetTechnologyCommands(scratch))
        out.append(scratch);
    scratch.clear();
    if (m_inputFiles->GetCommands(scratch))
        out.append(scratch);
    scratch.clear();
    // This answer alone decides the result. If it is false, the list may already hold technology
    // and input commands, so a caller has to check the answer before running them.
    const bool constrained = GetGlobalConstraintCommands(scratch);
    if (constrained)
        out.append(scratch);
    return constrained;
}

// The Technology Settings page's list: the target library.
bool TGrade3FlowBar::GetTechnologyCommands(QStringList& out) {
    // Cleared even when there is no settings page, so a false answer from a missing page comes
    // with an empty list.
    out.clear();
    return m_deviceSettings && m_deviceSettings->GetCommands(out);
}

// Without constraint pages the group gives the commands. An ASIC design is
// read against its constraints: with no clock and no path delay the read
// says why it does not run.
bool TGrade3FlowBar::GetGlobalConstraintCommands(QStringList& out) {
    out.clear();
    TOptions* options = GetOptions();
    // This failure is silent; the message below is printed only when options exist but hold no
    // constraint.
    if (!options)
        return false;
    TGlobalConOptions& constraints = options->GetGlobalConOptions();
    // One filled field is enough. With only the input-to-output delay given, for example, three of
    // the tests are true and the last is false, so the read goes on to the constraint commands.
    const bool none = constraints.m_input2Register.IsEmpty() && constraints.m_register2Register.IsEmpty() &&
                      constraints.m_register2Output.IsEmpty() && constraints.m_input2Output.IsEmpty();
    if (none) {
        Print("Error: An ASIC design is read with its global constraints: give the clock frequency "
              "or the path delays first.\n");
        return false;
    }
    // Having a value is not yet success: the options can still answer false, and GetInputCommands
    // passes that on.
    return constraints.GetConstraintCommands(out);
}

// Asks only the main optimize page; the timing and advanced pages are not asked for commands here.
bool TGrade3FlowBar::GetOptimizeCommands(QStringList& out) {
    return AppendPageCommands(m_optimize, out);
}

bool TGrade3FlowBar::GetReportCommands(QStringList& out) {
    // The two report pages are optional: their answers are dropped, and a page that declines adds
    // nothing. The output page decides the result, so if the area page gives commands and the
    // output page answers false, the list holds the area commands and the method returns false.
    AppendPageCommands(m_reportArea, out);
    AppendPageCommands(m_reportDelay, out);
    return AppendPageCommands(m_write, out);
}
