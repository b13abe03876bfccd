/*
 * Lets the user pick a view and its optimization settings, and builds the optimize command from
 * them. The controls edit the runtime and device options directly, while effort and target go
 * through OnEffortChosen and OnTargetChosen; Refresh then brings slider, combo and enabled states
 * back in line with the options. GetCommands refreshes, takes the pick again and appends the
 * optimize line, followed by the twin page's timing line when that is switched on. Picks pass
 * between the two pages under the m_twinSelection flag.
 */
#include "flow/pages/TG3Optimize.h"

#include "design/browser/TDBHierCtrl.h"
#include "flow/base/FlowIds.h"
#include "flow/base/TFlowBar.h"
#include "flow/commands/OptimizeCommands.h"
#include "flow/pages/TG3OptTiming.h"
#include "options/TDeviceOptions.h"
#include "options/TDeviceSettingsCtrl.h"
#include "options/TOptions.h"
#include "options/TRuntimeOptions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace {

constexpr int kHierarchy = 11023;
constexpr int kCurrentPath = 11110;
constexpr int kTarget = 11140;
constexpr int kExtended = 11119;
// In pass order, not in order of id: index 3, shown as "Pass 4", is 11031. The index also selects
// the m_pass option, so reordering the ids would tie the checks to other passes.
constexpr int kPasses[] = {11030, 11032, 11033, 11031};
constexpr int kAddIoPads = 1034;
constexpr int kSingleLevel = 11034;
constexpr int kRunTimingOpt = 11141;
constexpr int kEffort = 1586;
constexpr int kSelectionChanged = 207;

} // namespace

TG3Optimize::TG3Optimize(TOptions* options, TG3OptTiming* twin, QWidget* parent)
    : TFlowPage(QStringLiteral("Optimize"), parent), m_options(options), m_twin(twin) {
    BuildControls();
    connect(m_hierarchy, &TGuiBrowserCtrl::TreeNotice, this, [this](int code, TGuiBrowserNotifyInfo*) {
        if (code == kSelectionChanged)
            OnSelectionChanged();
    });
    // A drag counts once, on release; the valueChanged handler skips the steps in between. Keys
    // and clicks on the groove change the value with the slider not held down, so they arrive
    // through valueChanged.
    connect(m_effort, &QSlider::sliderReleased, this, &TG3Optimize::OnEffortChosen);
    connect(m_effort, &QSlider::valueChanged, this, [this] {
        if (!m_effort->isSliderDown())
            OnEffortChosen();
    });
    // Qt emits activated for a choice by the user only, so refilling the combo in code does not
    // set the technology.
    connect(m_target, &QComboBox::activated, this, &TG3Optimize::OnTargetChosen);
    // Must follow BuildControls, since findChildren sees only buttons that already exist. A click
    // on any radio or check can change which of the extended and pass checks are allowed, hence
    // the Refresh.
    for (QAbstractButton* button : Body()->findChildren<QAbstractButton*>())
        connect(button, &QAbstractButton::clicked, this, &TG3Optimize::Refresh);
}

void TG3Optimize::BuildControls() {
    auto* layout = new QVBoxLayout(Body());
    m_picker = AddHierPicker(layout, Body(), QStringLiteral("Select design to optimize:"));
    m_hierarchy = m_picker.tree;
    RegisterControl(kHierarchy, m_hierarchy);
    RegisterControl(kCurrentPath, m_picker.path);

    auto* target = new QHBoxLayout;
    target->addWidget(new QLabel(QStringLiteral("Target Technology:"), Body()));
    m_target = new QComboBox(Body());
    target->addWidget(m_target, 1);
    layout->addLayout(target);
    RegisterControl(kTarget, m_target);

    TRuntimeOptions* runtime = m_options ? &m_options->GetRuntimeOptions() : nullptr;
    AddRadios(layout, QStringLiteral("Optimize For:"),
              {{TRuntimeOptions::kGoalAuto, QStringLiteral("Auto")},
               {TRuntimeOptions::kGoalDelay, QStringLiteral("Delay")},
               {TRuntimeOptions::kGoalArea, QStringLiteral("Area")}},
              runtime ? runtime->m_optimization.get() : nullptr, true);
    AddRadios(layout, QStringLiteral("Run type:"),
              {{TRuntimeOptions::kRunOptimize, QStringLiteral("Optimize")},
               {TRuntimeOptions::kRunRemap, QStringLiteral("Remap")}},
              runtime ? runtime->m_runType.get() : nullptr, true);
    AddCheck(layout, kExtended, QStringLiteral("Extended Optimization Effort"),
             runtime ? runtime->m_extended.get() : nullptr);
    auto* passes = new QHBoxLayout;
    for (int pass = 0; pass < 4; ++pass)
        AddCheck(passes, kPasses[pass], QStringLiteral("Pass %1").arg(pass + 1),
                 runtime ? runtime->m_pass[pass].get() : nullptr);
    layout->addLayout(passes);
    AddRadios(layout, QStringLiteral("Hierarchy"),
              {{TRuntimeOptions::kHierarchyAuto, QStringLiteral("Auto")},
               {TRuntimeOptions::kHierarchyPreserve, QStringLiteral("Preserve")},
               {TRuntimeOptions::kHierarchyFlatten, QStringLiteral("Flatten")}},
              runtime ? runtime->m_preserveHier.get() : nullptr, true);
    AddCheck(layout, kAddIoPads, QStringLiteral("Add I/O Pads"),
             m_options ? &m_options->GetDeviceOptions().Switch(TDeviceOptions::kAddiopads) : nullptr);
    AddCheck(layout, kSingleLevel, QStringLiteral("Optimize a single level of hierarchy"),
             runtime ? runtime->m_singleLevel.get() : nullptr);
    AddCheck(layout, kRunTimingOpt, QStringLiteral("Run timing optimization"),
             runtime ? runtime->m_runTimingOpt.get() : nullptr);

    layout->addWidget(new QLabel(QStringLiteral("Optimize Effort:"), Body()));
    m_effort = new QSlider(Qt::Horizontal, Body());
    // The position is the optimize mode itself, counted from zero: four modes give positions 0 to
    // 3. Without options the slider has the single position 0.
    m_effort->setRange(0, m_options ? m_options->GetOptimizeModeCount() - 1 : 0);
    m_effort->setPageStep(1);
    layout->addWidget(m_effort);
    RegisterControl(kEffort, m_effort);
}

QString TG3Optimize::GetHelpText() const {
    return QStringLiteral("Select a design in the hierarchy, the target technology and the optimization "
                          "settings, then optimize it.");
}

bool TG3Optimize::OnInitDialog() {
    TFlowPage::OnInitDialog();
    m_hierarchy->Rebuild();
    Refresh();
    return true;
}

bool TG3Optimize::OnSetActive() {
    TFlowPage::OnSetActive();
    Refresh();
    return true;
}

void TG3Optimize::SelectFromTwin(const TDalContentBase* content) {
    // TRUE makes OnSelectionChanged treat the next pick it takes as the twin's own and not pass it
    // on.
    m_twinSelection = SelectTwinContent(m_hierarchy, content);
}

// One selected view is runnable; the twin follows a pick made on this page
// while it is the active one, and a pick it asked for goes no further.
void TG3Optimize::OnSelectionChanged() {
    if (TakeHierSelection(m_picker, m_selection)) {
        if (m_twinSelection)
            m_twinSelection = false;
        else if (m_twin && GetFlowBar() && GetFlowBar()->GetActivePage() == this)
            m_twin->SelectFromTwin(m_selection.content);
    }
    Refresh();
    UpdateData(true);
    SetPageModified(true);
}

void TG3Optimize::OnEffortChosen() {
    // Ends the call when a drag comes back to where it began, so the mode is not set anew and the
    // controls are not reloaded.
    if (!m_options || m_effort->value() == m_options->GetOptimizeMode())
        return;
    m_options->SetOptimizeMode(m_effort->value());
    // Reloads the controls from the options, so that any setting changed along with the mode shows
    // on the page.
    UpdateData(false);
    Refresh();
}

void TG3Optimize::OnTargetChosen(int index) {
    // The index is negative when the combo has no current item; the technology then stays as it is
    // and the combo is only refilled.
    if (m_options && index >= 0)
        m_options->SetTechnologyFromLibrary(m_target->itemText(index), 1);
    Refresh();
}

void TG3Optimize::Refresh() {
    if (!m_options)
        return;
    {
        // The slider clamps a mode outside its range. Unblocked, the clamped value would reach
        // OnEffortChosen, differ from the mode in the options and overwrite it.
        const QSignalBlocker quiet(m_effort);
        m_effort->setValue(m_options->GetOptimizeMode());
    }
    const TRuntimeOptions& runtime = m_options->GetRuntimeOptions();
    const TDeviceOptions& device = m_options->GetDeviceOptions();
    // Extended effort needs both the Optimize run type and an FPGA or CPLD device, and the passes
    // also need the extended check ticked. With Remap chosen, all five checks are disabled even
    // for an FPGA; the stored values are not changed here.
    const bool extendedAllowed = runtime.m_runType->GetValue() == TRuntimeOptions::kRunOptimize &&
                                 (device.IsFpga() || device.IsCpld());
    EnableControl(kExtended, extendedAllowed);
    for (int pass : kPasses)
        EnableControl(pass, extendedAllowed && runtime.m_extended->GetBool());
    // Holds until the end of the function, so it covers the clearing, the filling and the new
    // current item alike.
    const QSignalBlocker quiet(m_target);
    m_target->clear();
    // The current technology is looked up by its title. A title not in the list gives index -1,
    // which leaves the combo without a current item.
    if (TDeviceSettingsCtrl::FillTechnologyCombo(m_target, false, 1, false) > 0)
        m_target->setCurrentIndex(m_target->findText(
            TDeviceSettingsCtrl::GetTechnologyTitle(m_options->GetManufacturer(), m_options->GetFamily())));
}

bool TG3Optimize::GetRunButton(int, QString& caption, int& commandId) {
    return PageRunButton(QStringLiteral("Optimize"), caption, commandId);
}

bool TG3Optimize::ApplyToEngine(bool force) {
    if (!m_options)
        return true;
    // Applied before the return expression, and the device options stand left of the &&, so a
    // failure of the runtime options does not keep the device options from being applied.
    const bool runtime = m_options->GetRuntimeOptions().ApplyToEngine(force);
    return m_options->GetDeviceOptions().ApplyToEngine(force) && runtime;
}

// The tree may have been built again since the last pick (a read selects the
// present design without a notice): the line names what it shows now, and a
// flow with nothing picked optimizes the present design. The target is the
// technology chosen now, on whichever page.
bool TG3Optimize::GetCommands(QStringList& out) {
    out.clear();
    Refresh();
    // One retry only: if the rebuilt tree gives no pick either, CanRunPage decides below whether
    // there is a view to optimize.
    if (!TakeHierSelection(m_picker, m_selection)) {
        m_hierarchy->Rebuild();
        TakeHierSelection(m_picker, m_selection);
    }
    if (!CanRunPage() || !m_options)
        return false;
    // The command needs the library name, while the combo shows titles. An empty combo passes an
    // empty target.
    const QString target = m_target->count() > 0
                               ? TDeviceSettingsCtrl::GetLibraryNameByTitle(m_target->currentText(), true)
                               : QString();
    const TRuntimeOptions& runtime = m_options->GetRuntimeOptions();
    const bool chip = m_options->GetDeviceOptions().Switch(TDeviceOptions::kAddiopads).GetBool();
    out.append(BuildOptimizeCommand(m_selection.path, target, chip, runtime));
    // The twin clears the list it is given, so it gets one of its own; handing it the output list
    // would drop the optimize line. If the twin has no runnable view, the optimize line goes out
    // alone and the result is still TRUE.
    QStringList timing;
    if (runtime.m_runTimingOpt->GetBool() && m_twin && m_twin->GetCommands(timing))
        out.append(timing);
    return true;
}

void TG3Optimize::OnBeforeCommands() {
    // The CPU limit has no control on this page and is applied here, just before the commands run.
    if (m_options)
        m_options->GetRuntimeOptions().m_cpuLimit->Apply(false);
}

// Optimization changes the design every page may show.
void TG3Optimize::OnAfterCommands() {
    if (TFlowBar* bar = GetFlowBar())
        bar->RefreshAllPages();
}
