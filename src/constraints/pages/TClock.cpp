/*
 * Shows and edits the clock constraints of the ports selected in a tree. Controls, the texts in
 * m_fields and the records in m_records are three stages: UpdateData moves between the first two,
 * ShowRecord and ApplyFieldsToRecords between the last two. The port table is read when a record
 * is first made and written by StorePage. A change of selection commits the old fields before it
 * shows the new port, so edits survive moving around the tree.
 */
#include "constraints/pages/TClock.h"

#include "constraints/api/TCnsClockInfo.h"
#include "constraints/api/TConsApi.h"
#include "constraints/clock/ClockPortTable.h"
#include "constraints/clock/TWaveView.h"
#include "constraints/pages/CnsPortKey.h"
#include "constraints/pages/TFillGuard.h"
#include "constraints/tree/TCnsTreeNodes.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "options/TGlobalConOptions.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Setting an equal text would still move the cursor to the end, which would disturb typing since a
// field change writes all edits back.
void SetText(QLineEdit* edit, const QString& text) {
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

// The wave view points at integers inside m_fields, so a repaint is enough to show new values.
TClock::TClock(QWidget* parent)
    : TCnsTreePage(kTemplateId, QStringLiteral("Clock"), kCnsPorts, parent),
      m_wave(new TWaveView(m_fields.WavePeriod(), m_fields.WaveHighTime(), m_fields.WaveOffset(), Body())) {
    BuildControls();
}

TClock::~TClock() = default;

QLineEdit* TClock::AddEdit(int id, void (TClock::*handler)()) {
    auto* edit = new QLineEdit(Body());
    RegisterControl(id, edit);
    // textEdited reports only the user's typing; texts set by the page do not call the handler
    // again.
    connect(edit, &QLineEdit::textEdited, this, handler);
    return edit;
}

void TClock::BuildControls() {
    auto* layout = new QVBoxLayout(Body());
    auto* top = new QHBoxLayout;
    layout->addLayout(top, 1);
    BuildTreeColumn(top, QStringLiteral("Clock(s):"), kTree, false);
    BuildProperties(top);
    RegisterControl(kWave, m_wave);
    m_wave->setMinimumHeight(60);
    layout->addWidget(m_wave);
}

void TClock::BuildProperties(QBoxLayout* layout) {
    auto* properties = new QGroupBox(QStringLiteral("Reference Clock Properties:"), Body());
    layout->addWidget(properties);
    auto* grid = new QGridLayout(properties);
    // The button ids are the TClockTexts choice values, so checkedId can be stored as the choice
    // directly.
    m_periodChoice = new QButtonGroup(this);
    m_pulseChoice = new QButtonGroup(this);
    const auto addRadio = [this, properties](QButtonGroup* group, int id, const char* text, int value) {
        auto* radio = new QRadioButton(QLatin1String(text), properties);
        RegisterControl(id, radio);
        group->addButton(radio, value);
        return radio;
    };
    // One entry per grid row, from top to bottom. Pulse width and duty cycle have their own
    // handler because typing there also ends the automatic half-period pulse.
    const struct {
        QWidget* label;
        int id;
        void (TClock::*handler)();
        const char* unit;
    } rows[] = {
        {addRadio(m_periodChoice, kFrequencyRadio, "Frequency:", TClockTexts::kFrequency), kFrequency,
         &TClock::OnFieldChanged, "MHz"},
        {addRadio(m_periodChoice, kPeriodRadio, "Period:", TClockTexts::kPeriod), kPeriod,
         &TClock::OnFieldChanged, "ns"},
        {new QLabel(QStringLiteral("Offset:"), properties), kOffset, &TClock::OnFieldChanged, "ns"},
        {addRadio(m_pulseChoice, kPulseWidthRadio, "Pulse Width:", TClockTexts::kPulseWidth), kPulseWidth,
         &TClock::OnPulseChanged, "ns"},
        {addRadio(m_pulseChoice, kDutyCycleRadio, "Duty Cycle:", TClockTexts::kDutyCycle), kDutyCycle,
         &TClock::OnPulseChanged, "%"},
        {new QLabel(QStringLiteral("Pin Location:"), properties), kPinLocation, &TClock::OnFieldChanged, ""},
    };
    int row = 0;
    for (const auto& r : rows) {
        grid->addWidget(r.label, row, 0);
        grid->addWidget(AddEdit(r.id, r.handler), row, 1);
        grid->addWidget(new QLabel(QLatin1String(r.unit), properties), row, 2);
        ++row;
    }
    grid->addWidget(new QLabel(QStringLiteral("Pad Type:"), properties), row, 0);
    m_padType = new QComboBox(properties);
    RegisterControl(kPadTypeCombo, m_padType);
    grid->addWidget(m_padType, row, 1, 1, 2);
    connect(m_padType, &QComboBox::activated, this, &TClock::OnFieldChanged);
    // A click on a choice only switches which field can be edited; the numbers are worked out
    // again at the next field change.
    connect(m_periodChoice, &QButtonGroup::idClicked, this, &TClock::EnableFields);
    connect(m_pulseChoice, &QButtonGroup::idClicked, this, &TClock::EnableFields);
}

void TClock::SetGlobalConOptions(TGlobalConOptions* options) {
    // The first group given stays; later calls change nothing.
    if (m_options == nullptr)
        m_options = options;
}

QString TClock::GetHelpText() const {
    return QStringLiteral("Specify the clock characteristics of different clocks ") +
           QStringLiteral("in the design. Clock specifications include the ") +
           QStringLiteral("clock cycle or frequency, pulse width ") +
           QStringLiteral("or duty cycle, and clock offset.");
}

void TClock::DoDataExchange(bool save) {
    TCnsTreePage::DoDataExchange(save);
    TClockTexts& texts = m_fields.Texts();
    const std::pair<int, QString*> edits[] = {
        {kFrequency, &texts.frequency},   {kPeriod, &texts.period},       {kOffset, &texts.offset},
        {kPulseWidth, &texts.pulseWidth}, {kDutyCycle, &texts.dutyCycle}, {kPinLocation, &texts.pinLocation}};
    if (save) {
        for (const auto& [id, text] : edits)
            *text = qobject_cast<QLineEdit*>(GetControl(id))->text();
        texts.periodChoice = m_periodChoice->checkedId();
        texts.pulseChoice = m_pulseChoice->checkedId();
        // A pad the list does not offer (another target library) stays as stored.
        if (m_padType->currentIndex() >= 0)
            texts.padType = m_padType->currentText();
        return;
    }
    const TFillGuard guard(Body());
    for (const auto& [id, text] : edits)
        SetText(qobject_cast<QLineEdit*>(GetControl(id)), *text);
    m_periodChoice->button(texts.periodChoice)->setChecked(true);
    m_pulseChoice->button(texts.pulseChoice)->setChecked(true);
    // A pad missing from the list gives index -1, no current entry, which the saving branch takes
    // as a sign to keep the stored text.
    m_padType->setCurrentIndex(m_padType->findText(texts.padType));
}

bool TClock::OnInitDialog() {
    TCnsTreePage::OnInitDialog();
    // Puts the default choices into the buttons before EnableFields reads them back; with no
    // button checked, checkedId would be -1.
    UpdateData(false);
    EnableFields();
    return true;
}

bool TClock::OnSetActive() {
    EnableFields();
    if (IsRefreshPending())
        RefreshPage();
    QList<TGuiBrowserNode*> selected;
    // Showing the selection again also picks up a register-to-register delay that has changed in
    // the options meanwhile.
    if (GetTree()->GetSelectedNodes(selected))
        OnSelectionChanged(selected);
    return TCnsTreePage::OnSetActive();
}

TCnsViewNode* TClock::CreateRoot(TDalContentBase* design) const {
    return CreateCnsClockNode(design, nullptr);
}

QString TClock::RecordKey(const TGuiBrowserNode* node) const {
    return CnsPortKey(node, GetDesign());
}

void TClock::ShowRebuiltTree() {
    TCnsTreePage::ShowRebuiltTree();
    if (GetRoot() != nullptr)
        FillPadTypeCombo(kClockPads);
}

bool TClock::OnSelectionChanged(const QList<TGuiBrowserNode*>& nodes) {
    // Has to run first: it needs the old m_selection and the fields as they were before clearing.
    CommitEdits();
    // The zeroed texts matter to ShowClock, which derives a missing pulse width from them: they
    // give 0, so half the new period is used and nothing of the previous clock.
    ClearFields();
    // Stays empty when nothing can be shown, so a later commit does not write the cleared fields
    // to a port.
    m_selection.clear();
    // Only the first node fills the fields, but a commit writes them to every port of the
    // selection.
    bool shown = !nodes.isEmpty() && ShowNode(nodes.first());
    if (shown) {
        m_selection = nodes;
        // The list has to be filled before UpdateData(false) looks up the pad in it.
        FillPadTypeCombo(kClockPads);
    }
    UpdateData(false);
    EnableFields();
    m_wave->update();
    return shown;
}

bool TClock::ShowNode(TGuiBrowserNode* node) {
    if (node == nullptr)
        return false;
    // A bus is shown by its first member; CnsBusMembers creates the members if the bus was never
    // opened.
    if (TDalContentBase* content = CnsNodeContent(node); content != nullptr && content->IsBus()) {
        if (CnsBusMembers(node).isEmpty())
            return false;
        node = node->GetChild(0);
    }
    if (dynamic_cast<TCnsPortNode*>(node) == nullptr)
        return false;
    const QString key = RecordKey(node);
    TDalContentBase* content = CnsNodeContent(node);
    if (key.isEmpty() || content == nullptr)
        return false;
    return ShowRecord(content->GetDefiningView(), key);
}

// A clock without a period of its own (none or unconstrained) proposes the
// register-to-register delay when that is one, and the page counts as
// changed so that applying keeps it.
bool TClock::ShowRecord(TDalContentBase* owner, const QString& key) {
    bool made = false;
    TCnsClockInfo& record = CnsRecordOf(m_records, owner, key, &made);
    // Only a new record is read from the table; an existing one may hold edits not yet stored.
    if (TConsApi* api = GetConsApi(); made && api != nullptr)
        ReadClock(*api, record);
    double period = record.m_dPeriod;
    const double proposed = m_options != nullptr ? m_options->m_register2Register.GetDouble() : 0.0;
    const bool noPeriod = std::fabs(period) < 0.0001 || period >= TCnsClockInfo::kUnconstrained;
    if (noPeriod && proposed > 0.0 && proposed < TCnsClockInfo::kUnconstrained) {
        // Changes the shown period only; the record takes it at the next commit. With a delay of 8
        // and no stored period or pulse width, the page shows a period of 8 and a pulse width of
        // 4.
        period = proposed;
        SetPageModified(true);
    }
    m_fields.ShowClock(period, record.m_dPulseWidth, record.m_dOffset, record.m_strPinNumber,
                       PadTypeText(record.m_strPad, record.m_strBufferSig));
    return true;
}

void TClock::CommitEdits() {
    // A selected bus is replaced by its member nodes, so each member gets the values.
    ApplyFieldsToRecords(CnsObjectNodes(m_selection, &TDalContentBase::IsPort));
}

// Works from m_fields, not from the controls, so the handlers must have copied the user's input
// there already.
void TClock::ApplyFieldsToRecords(const QList<TGuiBrowserNode*>& nodes) {
    const TClockTexts& texts = m_fields.Texts();
    const TPadChoice pad(texts.padType);
    for (TGuiBrowserNode* node : nodes) {
        TDalContentBase* content = CnsNodeContent(node);
        if (content == nullptr || !content->IsPort())
            continue;
        const QString key = RecordKey(node);
        if (key.isEmpty())
            break;
        TCnsClockInfo& record = CnsRecordOf(m_records, content->GetDefiningView(), key);
        // Takes the numbers from the texts, following the choices: with Frequency chosen, 100 MHz
        // gives a period of 10 ns. An unconstrained period shows as an empty text or zero
        // frequency and comes back as 0, which is filed as no constraint.
        m_fields.ReadValues();
        record.m_dPeriod = m_fields.Period();
        record.m_dOffset = m_fields.Offset();
        record.m_dPulseWidth = m_fields.PulseWidth();
        record.m_strPinNumber = texts.pinLocation;
        pad.ApplyTo(record.m_strPad, record.m_strBufferSig);
    }
}

bool TClock::StorePage() {
    // Brings the fields on show into their records before the loop writes them, along with those
    // of earlier selections.
    CommitEdits();
    if (TConsApi* api = GetConsApi())
        for (const auto& [key, record] : m_records)
            WriteClock(*api, *record);
    return true;
}

void TClock::ClearFields() {
    // Fetches the current choices first, since clearing leaves them alone and the next
    // UpdateData(false) puts them back on the buttons.
    UpdateData(true);
    m_fields.ClearFields();
}

void TClock::EnableFields() {
    // The choices must be read before they decide which field of each pair is open; the closed one
    // shows the computed counterpart.
    UpdateData(true);
    const TClockTexts& texts = m_fields.Texts();
    EnableControl(kFrequency, texts.periodChoice == TClockTexts::kFrequency);
    EnableControl(kPeriod, texts.periodChoice == TClockTexts::kPeriod);
    EnableControl(kPulseWidth, texts.pulseChoice == TClockTexts::kPulseWidth);
    EnableControl(kDutyCycle, texts.pulseChoice == TClockTexts::kDutyCycle);
}

void TClock::OnFieldChanged() {
    UpdateData(true);
    // With Period chosen, typing 10 sets the frequency to 100.000000 and, until a pulse field is
    // edited, the pulse width to 5.000000.
    m_fields.OnFieldChanged();
    ShowFieldChange();
}

void TClock::OnPulseChanged() {
    UpdateData(true);
    // With Pulse Width chosen, typing 4 at a period of 10 gives a duty cycle of 40.00; a later
    // period of 20 keeps the 4 and gives 20.00.
    m_fields.OnPulseChanged();
    ShowFieldChange();
}

void TClock::ShowFieldChange() {
    UpdateData(false);
    m_wave->update();
    SetPageModified(true);
}

void TClock::OnDeleteConstraints() {
    // The selection stays, so the next commit carries the zeros into its records and WriteClock
    // then marks the numeric attributes deleted.
    ClearFields();
    UpdateData(false);
    m_wave->update();
    SetPageModified(true);
}
