/*
 * Turns a view picked in a hierarchy tree into one timing-optimization command line. A selection
 * notice from the tree leads to OnSelectionChanged, which takes the pick into m_selection;
 * GetCommands later builds the line from that path and from the runtime options the checks edit.
 * The pick is shared with the twin page through SelectFromTwin, and m_twinSelection keeps a pick
 * that came from there from being sent back.
 */
#include "flow/pages/TG3OptTiming.h"

#include "design/browser/TDBHierCtrl.h"
#include "flow/base/FlowIds.h"
#include "flow/base/TFlowBar.h"
#include "flow/commands/OptimizeCommands.h"
#include "flow/pages/TG3Optimize.h"
#include "options/TOptions.h"
#include "options/TRuntimeOptions.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kHierarchy = 11023;
constexpr int kCurrentPath = 11110;
constexpr int kForce = 11075;
constexpr int kSingleLevel = 11034;
constexpr int kAmbrett = 11143;
constexpr int kSelectionChanged = 207;

} // namespace

TG3OptTiming::TG3OptTiming(TOptions* options, QWidget* parent)
    : TFlowPage(QStringLiteral("Optimize Timing"), parent), m_options(options) {
    auto* layout = new QVBoxLayout(Body());
    m_picker = AddHierPicker(layout, Body(), QStringLiteral("Select design to optimize for timing:"));
    m_hierarchy = m_picker.tree;
    RegisterControl(kHierarchy, m_hierarchy);
    RegisterControl(kCurrentPath, m_picker.path);
    TRuntimeOptions* runtime = options ? &options->GetRuntimeOptions() : nullptr;
    AddCheck(layout, kForce, QStringLiteral("Optimize longest paths"),
             runtime ? runtime->m_otForce.get() : nullptr);
    AddCheck(layout, kSingleLevel, QStringLiteral("Optimize a single level of hierarchy"),
             runtime ? runtime->m_otSingleLevel.get() : nullptr);
    // Kept for the option it edits; the engine has no such optimization to offer.
    AddCheck(layout, kAmbrett, QStringLiteral("Enable Ambrett Optimization"),
             runtime ? runtime->m_enableAmbrett.get() : nullptr)
        ->hide();
    connect(m_hierarchy, &TGuiBrowserCtrl::TreeNotice, this, [this](int code, TGuiBrowserNotifyInfo*) {
        if (code == kSelectionChanged)
            OnSelectionChanged();
    });
}

QString TG3OptTiming::GetHelpText() const {
    return QStringLiteral("Select a design in the hierarchy and optimize its critical paths for timing.");
}

bool TG3OptTiming::OnInitDialog() {
    TFlowPage::OnInitDialog();
    m_hierarchy->Rebuild();
    return true;
}

bool TG3OptTiming::OnSetActive() {
    TFlowPage::OnSetActive();
    // Hidden again after the base call, so the check stays out of sight whatever activation does
    // to the controls.
    GetControl(kAmbrett)->hide();
    return true;
}

void TG3OptTiming::SelectFromTwin(const TDalContentBase* content) {
    // A set flag lasts until OnSelectionChanged next takes a pick and clears it.
    m_twinSelection = SelectTwinContent(m_hierarchy, content);
}

// As on the twin: a pick made here while active follows there, never back.
void TG3OptTiming::OnSelectionChanged() {
    if (TakeHierSelection(m_picker, m_selection)) {
        if (m_twinSelection)
            m_twinSelection = false;
        else if (m_twin && GetFlowBar() && GetFlowBar()->GetActivePage() == this)
            m_twin->SelectFromTwin(m_selection.content);
    }
    // Runs even when no pick was taken. The twin's Refresh leaves its tree alone, so this cannot
    // start another round of picks.
    if (m_twin)
        m_twin->Refresh();
    UpdateData(true);
    SetPageModified(true);
}

bool TG3OptTiming::GetRunButton(int, QString& caption, int& commandId) {
    return PageRunButton(QStringLiteral("Optimize"), caption, commandId);
}

bool TG3OptTiming::ApplyToEngine(bool force) {
    return !m_options || m_options->GetRuntimeOptions().ApplyToEngine(force);
}

// Without a picked view there is no path: no line rather than one the
// engine must refuse.
bool TG3OptTiming::GetCommands(QStringList& out) {
    // Cleared first, so a caller who gets FALSE holds no old lines. The path is the pick last
    // taken by OnSelectionChanged; the tree is not read again here.
    out.clear();
    if (!CanRunPage() || !m_options)
        return false;
    out.append(BuildOptimizeTimingCommand(m_selection.path, m_options->GetRuntimeOptions()));
    return true;
}

void TG3OptTiming::OnAfterCommands() {
    if (TFlowBar* bar = GetFlowBar())
        bar->RefreshAllPages();
}
