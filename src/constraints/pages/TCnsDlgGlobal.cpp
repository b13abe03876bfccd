/*
 * Connects three holders of the global constraints: the page's controls, the option object handed
 * in by SetGlobalConOptions, and a record exchanged with the engine. UpdateData moves values
 * between controls and options through the bindings, RefreshPage brings the engine's values in
 * through the record, and StoreGlobals sends them the opposite way. User input arrives in
 * OnSpecifyRadio and OnValueChange, which copy the controls into the options before anything is
 * enabled, computed or drawn from them. The options may be absent, so the methods that need them
 * test for null first.
 */
#include "constraints/pages/TCnsDlgGlobal.h"

#include "app/gui_util/TExpPropSheet.h"
#include "app/gui_util/tcleval.h"
#include "constraints/api/TCnsClockInfo.h"
#include "constraints/api/TConsApi.h"
#include "constraints/clock/GlobalConstraintValues.h"
#include "constraints/clock/TWaveView.h"
#include "constraints/pages/TFillGuard.h"
#include "options/TGlobalConOptions.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// "Which Group": what the user gives.
enum { kGaveFrequency = 0, kGavePeriod = 1, kGaveDelays = 2 };

// One edit field with its texts. The label is null where the caller passes its own label widget,
// such as a radio button, because addEdit reads just the id and the unit.
struct TEditRow {
    int id;
    const char* label;
    const char* unit;
};

} // namespace

TCnsDlgGlobal::TCnsDlgGlobal(QWidget* parent)
    : TCnsPageBase(kTemplateId, QStringLiteral("Global"), parent), m_wave(new TWaveView(Body())) {
    BuildControls();
}

TCnsDlgGlobal::~TCnsDlgGlobal() = default;

void TCnsDlgGlobal::BuildControls() {
    auto* layout = new QVBoxLayout(Body());
    auto* clock = new QGridLayout;
    layout->addLayout(clock);
    m_specify = new QButtonGroup(this);
    // Qt emits textEdited for typing but not for setText, so filling the fields from the options
    // does not call OnValueChange again.
    const auto addEdit = [this](QGridLayout* grid, int row, QWidget* label, const TEditRow& edit) {
        auto* field = new QLineEdit(Body());
        RegisterControl(edit.id, field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(new QLabel(QLatin1String(edit.unit), Body()), row, 2);
        connect(field, &QLineEdit::textEdited, this, &TCnsDlgGlobal::OnValueChange);
    };
    // The value becomes the button's id in the group, and the group is later bound to
    // m_whichGroup, so these ids must agree with the cases in EnableFields.
    const auto addRadio = [this](int id, const char* text, int value) {
        auto* radio = new QRadioButton(QLatin1String(text), Body());
        RegisterControl(id, radio);
        m_specify->addButton(radio, value);
        return radio;
    };
    addEdit(clock, 0, addRadio(kSpecifyFrequency, "Specify Clock Frequency:", kGaveFrequency),
            {kFrequency, nullptr, "MHz"});
    addEdit(clock, 1, addRadio(kSpecifyPeriod, "Specify Clock Period:", kGavePeriod),
            {kPeriod, nullptr, "ns"});
    clock->addWidget(addRadio(kSpecifyDelays, "Specify Maximum Delay Between all:", kGaveDelays), 2, 0, 1, 3);
    auto* delays = new QGroupBox(Body());
    auto* delayGrid = new QGridLayout(delays);
    const TEditRow delayRows[] = {{kInputToRegister, "Input Ports to Registers:", "ns"},
                                  {kRegisterToRegister, "Registers to Registers:", "ns"},
                                  {kRegisterToOutput, "Registers to Output Ports:", "ns"}};
    int row = 0;
    for (const TEditRow& edit : delayRows)
        addEdit(delayGrid, row++, new QLabel(QLatin1String(edit.label), delays), edit);
    layout->addWidget(delays);
    auto* outside = new QGridLayout;
    // This field stands outside the group box and EnableFields does not list it, so the clock
    // choice leaves its state alone.
    addEdit(outside, 0, new QLabel(QStringLiteral("Inputs to Outputs"), Body()),
            {kInputToOutput, nullptr, "ns"});
    layout->addLayout(outside);
    RegisterControl(kWave, m_wave);
    m_wave->setMinimumHeight(60);
    layout->addWidget(m_wave, 1);
    // idClicked reports clicks by the user, not buttons checked by code, so loading the options
    // does not run the handler.
    connect(m_specify, &QButtonGroup::idClicked, this, &TCnsDlgGlobal::OnSpecifyRadio);
}

// The first non-null object wins and later calls are ignored, so no control is bound twice. The
// edits are looked up by id, which works because the constructor has already registered them.
void TCnsDlgGlobal::SetGlobalConOptions(TGlobalConOptions* options) {
    if (m_options != nullptr || options == nullptr)
        return;
    m_options = options;
    Bindings().Bind(m_specify, &options->m_whichGroup);
    const std::pair<int, TStringOption*> edits[] = {{kFrequency, &options->m_clockFreq},
                                                    {kPeriod, &options->m_clockPeriod},
                                                    {kInputToRegister, &options->m_input2Register},
                                                    {kRegisterToRegister, &options->m_register2Register},
                                                    {kRegisterToOutput, &options->m_register2Output},
                                                    {kInputToOutput, &options->m_input2Output}};
    for (const auto& [id, option] : edits)
        Bindings().Bind(qobject_cast<QLineEdit*>(GetControl(id)), option);
}

QString TCnsDlgGlobal::GetHelpText() const {
    return QStringLiteral("Specify clock frequency, clock cycle, and global path ") +
           QStringLiteral("constraints for the entire design. ") +
           QStringLiteral("The smallest design for a given frequency is then created. ") +
           QStringLiteral("All paths between ports and registers are constrained to one ") +
           QStringLiteral("clock period. ") +
           QStringLiteral("You can customize delays between ports and registers by ") +
           QStringLiteral("specifying a Maximum Delay between each. ") +
           QStringLiteral("The clock reference time is zero.");
}

bool TCnsDlgGlobal::GetCommands(QStringList& out) {
    return m_options != nullptr && m_options->GetConstraintCommands(out);
}

void TCnsDlgGlobal::RegisterOptions() {
    if (m_options == nullptr)
        return;
    TCnsPageBase::RegisterOptions();
    AddOption(&m_options->m_input2Register);
    AddOption(&m_options->m_register2Register);
    AddOption(&m_options->m_register2Output);
    AddOption(&m_options->m_input2Output);
}

bool TCnsDlgGlobal::HasDefaults(int) {
    return true;
}

// Returns false only when ReadGlobals does; a refresh declined by the base class, a missing engine
// interface or reset tables all count as done and leave the fields as they are.
bool TCnsDlgGlobal::RefreshPage() {
    if (!TCnsPageBase::RefreshPage())
        return true;
    // Created on the first refresh that gets this far and then reused with the current design as
    // owner. Until then it is null, which StoreGlobals and ApplyAndRun test for.
    if (!m_record)
        m_record = std::make_unique<TCnsClockInfo>(GetDesign(), QString());
    m_record->SetOwner(GetDesign());
    TConsApi* api = GetConsApi();
    if (api == nullptr || api->IsTablesReset())
        return true;
    const bool read = api->ReadGlobals(*m_record);
    // After an unsuccessful read the options keep their values, and the controls below are filled
    // from those.
    if (read && m_options != nullptr && !m_startFromOptions)
        LoadGlobalOptions(*m_record, *m_options);
    if (IsWindowCreated()) {
        UpdateData(false);
        EnableFields(false);
    }
    return read;
}

// Values pass from controls to options to record to engine, in that order; skipping the first step
// would store the options without the latest typing. Having no record or no options counts as
// success, as there is nothing to store.
bool TCnsDlgGlobal::StoreGlobals(bool quiet) {
    if (!m_record || m_options == nullptr)
        return true;
    UpdateData(true);
    StoreGlobalOptions(*m_options, *m_record);
    TConsApi* api = GetConsApi();
    return api != nullptr && api->WriteGlobals(*m_record, quiet);
}

bool TCnsDlgGlobal::StorePage() {
    return StoreGlobals(false);
}

bool TCnsDlgGlobal::ApplyAndRun(bool quiet) {
    if (!m_record)
        return false;
    StoreGlobals(quiet);
    // The flag is read from the record, so the store above has to come first. Commands run only
    // without custom delays and with a frequency present.
    if (!m_record->m_bCustomDelays && m_options != nullptr && !m_options->m_clockFreq.IsEmpty()) {
        QStringList commands;
        GetCommands(commands);
        ExecuteCommands(commands, quiet);
    }
    return true;
}

void TCnsDlgGlobal::ResetOptions() {
    if (m_options != nullptr)
        m_options->SetDefaults(false);
    // The options are reset even before the window exists; only the redraw has to wait for it.
    if (IsWindowCreated()) {
        UpdateData(false);
        EnableFields(false);
    }
}

// Disables all five dependent fields, then enables those of the current choice: with value 2 the
// three delays open while frequency and period stay closed. Without options the value is -1 and
// all five stay disabled.
void TCnsDlgGlobal::EnableFields(bool fromDialog) {
    for (int id : {kRegisterToRegister, kRegisterToOutput, kInputToRegister, kFrequency, kPeriod})
        EnableControl(id, false);
    // After a click the option still holds the former choice until the controls are read; other
    // callers pass false because there the option is what counts.
    if (fromDialog)
        UpdateData(true);
    switch (m_options != nullptr ? m_options->m_whichGroup.GetValue() : -1) {
    case kGaveFrequency:
        EnableControl(kFrequency, true);
        break;
    case kGavePeriod:
        EnableControl(kPeriod, true);
        break;
    case kGaveDelays:
        for (int id : {kRegisterToRegister, kRegisterToOutput, kInputToRegister})
            EnableControl(id, true);
        break;
    default:
        break;
    }
    UpdateWave();
}

double TCnsDlgGlobal::GetClockPeriod() const {
    return m_options != nullptr ? m_options->GetClockPeriodValue() : 0.0;
}

void TCnsDlgGlobal::UpdateWave() {
    m_shownPeriod = GetClockPeriod();
    m_wave->SetWave(TWaveView::ToWaveInt(m_shownPeriod), -1, 0);
    m_wave->update();
}

// The choice made when the design was read stays: starting on the frequency
// would let the next apply overwrite delays given one by one.
bool TCnsDlgGlobal::OnInitDialog() {
    TCnsPageBase::OnInitDialog();
    // Passing true here would copy the controls over the options before the UpdateData below has
    // filled them.
    EnableFields(false);
    UpdateData(false);
    return true;
}

bool TCnsDlgGlobal::OnSetActive() {
    // Filling the controls first matters because OnSpecifyRadio below reads them back into the
    // options; stale controls would overwrite the options and could mark the page as modified.
    UpdateData(false);
    if (IsRefreshPending())
        RefreshPage();
    UpdateWave();
    OnSpecifyRadio();
    if (TExpPropSheet* sheet = GetSheet(); sheet != nullptr && sheet->IsWizard())
        sheet->SetWizardButtons(TExpPropSheet::kWizBack | TExpPropSheet::kWizNext);
    return TCnsPageBase::OnSetActive();
}

bool TCnsDlgGlobal::OnKillActive() {
    // Brings the last edits into the options before the page is left.
    UpdateData(true);
    return TCnsPageBase::OnKillActive();
}

void TCnsDlgGlobal::DoDataExchange(bool save) {
    if (save) {
        TCnsPageBase::DoDataExchange(true);
        return;
    }
    // The guard lasts until the function returns and so covers the whole fill; reading the
    // controls, handled above, goes without it.
    const TFillGuard guard(Body());
    TCnsPageBase::DoDataExchange(false);
}

// A changed choice marks the page; the same choice again leaves its mark as it was.
void TCnsDlgGlobal::OnSpecifyRadio() {
    // Taken before EnableFields(true) copies the clicked radio into the option. Going from
    // frequency to period compares 0 with 1 and marks the page.
    const int old = m_options != nullptr ? m_options->m_whichGroup.GetValue() : -1;
    if (IsRefreshPending())
        RefreshPage();
    EnableFields(true);
    if (m_options != nullptr && m_options->m_whichGroup.GetValue() != old)
        SetPageModified(true);
}

// Runs on each edit by the user. UpdateClockValues works on the options, not on the controls, so
// the typed text must be read in before it and the fields filled again after it to show what it
// changed.
void TCnsDlgGlobal::OnValueChange() {
    if (IsRefreshPending())
        RefreshPage();
    UpdateData(true);
    if (m_options != nullptr)
        m_options->UpdateClockValues();
    UpdateData(false);
    UpdateWave();
    SetPageModified(true);
}
