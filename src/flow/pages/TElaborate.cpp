/*
 * Lets the user choose what to elaborate and writes the command line for it. On activation the
 * engine is asked for the units it has analysed, and their names fill the top design list; the
 * selected unit then decides which architectures and configurations are listed and which fields
 * are enabled. m_units runs parallel to the top design list, so the two must be refilled together.
 * GetCommands gathers the choices of the combo boxes and the stored options into one request.
 */
#include "flow/pages/TElaborate.h"

#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/WindowMessages.h"
#include "app/gui_util/tcleval.h"
#include "engine/api/hier.h"
#include "flow/base/FlowIds.h"
#include "flow/base/TFlowBar.h"
#include "flow/commands/ElaborateCommand.h"
#include "options/TElabOptions.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <optional>

namespace {

constexpr int kTopDesign = 11124;
constexpr int kArchitecture = 11125;
constexpr int kWorkLib = 11126;
constexpr int kParams = 11127;
constexpr int kGenerics = 11128;
constexpr int kConfiguration = 11129;
constexpr int kArchitectureLabel = 11130;
constexpr int kTopLevelMode = 11165;
constexpr int kConfigurationMode = 11166;
constexpr int kTopOnly = 11067;

// The engine's listing of the analysed units, asked without echo or busy
// message; none while another command runs (its result would be lost in
// the queue) or when nothing was analysed.
std::optional<QString> ListHdlUnits(const char* pattern) {
    TCommandHost* host = GetCommandHost();
    if (!host || !host->GetInterp() || !hier_get_global_libset())
        return std::nullopt;
    // A nested command scope is let through even while a command runs; outside of one the line
    // would only be queued and no result would be there to read.
    if (IsCommandRunning() && !IsNestedCommandScope())
        return std::nullopt;
    Tcl_Interp* interp = host->GetInterp();
    // The pattern enters the Tcl line unquoted, so it must hold no blanks, brackets or dollar
    // signs. The callers pass .*. and .*.*. only.
    const QString command = QStringLiteral("list_design -hdl %1").arg(QLatin1String(pattern));
    if (RunOrQueueCommand(interp, nullptr, nullptr, command, false) != TCL_OK)
        return std::nullopt;
    // Copied at once, because the next command run in the interpreter replaces its result.
    const QString result = QString::fromUtf8(Tcl_GetStringResult(interp));
    if (THdlUnits::IsNothingRead(result))
        return std::nullopt;
    return result;
}

// Signals are blocked so that a refill does not reach OnControlChanged as if the user had chosen
// something. An empty list leaves index -1 and an empty current text.
void Refill(QComboBox* combo, const QStringList& items) {
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(items.isEmpty() ? -1 : 0);
}

} // namespace

TElaborate::TElaborate(TElabOptions* options, QWidget* parent)
    : TFlowPage(QStringLiteral("Elaborate"), parent), m_options(options), m_topDesign(new QComboBox(Body())),
      m_architecture(new QComboBox(Body())), m_configuration(new QComboBox(Body())) {
    auto* layout = new QVBoxLayout(Body());
    m_mode = AddRadios(layout, QString(),
                       {{kTopLevelMode, QStringLiteral("Top level designs")},
                        {kConfigurationMode, QStringLiteral("Configurations")}},
                       nullptr, true);
    // The radios have no option behind them, so the starting choice is set by hand. The ids in the
    // group are not the control ids: checkedId() is used directly as the mode of the request.
    m_mode->button(0)->setChecked(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Top design:"), m_topDesign);
    auto* architectureLabel = new QLabel(QStringLiteral("Architecture"), Body());
    form->addRow(architectureLabel, m_architecture);
    form->addRow(QStringLiteral("Configuration:"), m_configuration);
    RegisterControl(kTopDesign, m_topDesign);
    RegisterControl(kArchitecture, m_architecture);
    RegisterControl(kArchitectureLabel, architectureLabel);
    RegisterControl(kConfiguration, m_configuration);
    AddEdit(form, kWorkLib, QStringLiteral("Work library to place designs in"),
            options ? &options->m_workLib : nullptr);
    AddEdit(form, kParams, QStringLiteral("Parameters"), options ? &options->m_params : nullptr);
    AddEdit(form, kGenerics, QStringLiteral("Generics"), options ? &options->m_generics : nullptr);
    layout->addLayout(form);
    AddCheck(layout, kTopOnly, QStringLiteral("Elaborate the top level design only"),
             options ? &options->m_topOnly : nullptr);
    layout->addStretch();
    // Both idClicked and activated stay silent when code sets the choice, which is why
    // FillTopDesigns calls the two handlers itself.
    connect(m_mode, &QButtonGroup::idClicked, this, [this] { OnModeChanged(); });
    connect(m_topDesign, &QComboBox::activated, this, [this] { OnTopDesignSelected(); });
    for (QComboBox* combo : {m_architecture, m_configuration})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { OnControlChanged(); });
}

QString TElaborate::GetHelpText() const {
    return QStringLiteral("Select the top level design or a VHDL configuration of the design read, "
                          "and elaborate it.");
}

bool TElaborate::OnSetActive() {
    FillTopDesigns();
    return TFlowPage::OnSetActive();
}

// Every activation lists the units anew: a read since the last one may
// have changed them.
void TElaborate::FillTopDesigns() {
    // Cleared first, so that a listing that could not be had leaves an empty page rather than
    // units from an earlier activation.
    m_units.clear();
    if (const std::optional<QString> result = ListHdlUnits(".*."))
        m_units = THdlUnits::Units(*result);
    QStringList names;
    for (const THdlUnits::TUnit& unit : m_units)
        names.append(unit.name);
    Refill(m_topDesign, names);
    OnTopDesignSelected();
    // Has to come after OnTopDesignSelected: both set the architecture and configuration controls,
    // and the mode has the last word.
    OnModeChanged();
}

// The range test covers the empty list, where the index is -1, and so guards the access to m_units
// in FillArchitectures too.
bool TElaborate::IsSelectedUnitVhdl() const {
    const int index = m_topDesign->currentIndex();
    return index >= 0 && index < m_units.size() && m_units[index].vhdl;
}

void TElaborate::FillArchitectures() {
    QStringList architectures;
    if (IsSelectedUnitVhdl())
        if (const std::optional<QString> result = ListHdlUnits(".*.*."))
            architectures = THdlUnits::Architectures(*result, m_units[m_topDesign->currentIndex()].fullName);
    Refill(m_architecture, architectures);
}

void TElaborate::FillConfigurations() {
    QStringList configurations;
    // Uses the same listing as the top designs and picks the configurations out of it. They are
    // not narrowed down to the selected unit.
    if (IsSelectedUnitVhdl())
        if (const std::optional<QString> result = ListHdlUnits(".*."))
            configurations = THdlUnits::Configurations(*result);
    Refill(m_configuration, configurations);
}

// A VHDL unit enables Generics and disables Parameters; any other unit, or none, does the reverse.
// The two dependent lists are asked for only when the unit is VHDL, which spares the engine two
// commands.
void TElaborate::OnTopDesignSelected() {
    const bool vhdl = IsSelectedUnitVhdl();
    if (vhdl) {
        FillArchitectures();
        FillConfigurations();
    }
    for (int id : {kArchitectureLabel, kArchitecture, kConfigurationMode, kConfiguration, kGenerics})
        EnableControl(id, vhdl);
    EnableControl(kParams, !vhdl);
    SetPageModified(true);
}

void TElaborate::OnModeChanged() {
    const bool topLevel = m_mode->checkedId() == TElaborateRequest::kTopLevel;
    for (int id : {kTopDesign, kArchitectureLabel, kWorkLib, kArchitecture})
        EnableControl(id, topLevel);
    EnableControl(kConfiguration, !topLevel);
    SetPageModified(true);
}

// The top design is tested in configuration mode as well, so with no units listed neither mode can
// run.
bool TElaborate::CanRunPage() {
    return !m_topDesign->currentText().isEmpty();
}

bool TElaborate::GetRunButton(int, QString& caption, int& commandId) {
    return PageRunButton(QStringLiteral("Elaborate"), caption, commandId);
}

bool TElaborate::GetCommands(QStringList& out) {
    out.clear();
    // Nothing to elaborate is not a failure: the caller gets true and an empty list. False is kept
    // for a request that BuildElaborateCommand rejects.
    if (!CanRunPage())
        return true;
    TElaborateRequest request;
    request.mode = m_mode->checkedId();
    request.top = m_topDesign->currentText();
    request.vhdl = IsSelectedUnitVhdl();
    request.architecture = m_architecture->currentText();
    request.configuration = m_configuration->currentText();
    if (m_options) {
        request.workLib = m_options->m_workLib.GetValue();
        request.topOnly = m_options->m_topOnly.GetValue() != 0;
        request.generics = m_options->m_generics.GetValue();
        request.params = m_options->m_params.GetValue();
    }
    QString line;
    if (!BuildElaborateCommand(request, line))
        return false;
    out.append(line);
    return true;
}

// The delay report's choices follow the elaborated design.
void TElaborate::OnAfterCommands() {
    if (TFlowBar* bar = GetFlowBar())
        SendHvrMessage(bar, flow_id::kRefreshDelayReport, 0, 0);
}
