/*
 * Builds its switches, fields and gate list once and then shows the subset that the technology's
 * form asks for. One table ties a switch id to its text and option and drives building, binding
 * and hiding; a second picks the controls of a form, which the base class lays out.
 * UpdateTechnology looks up the form, refills the gate list and has the page arranged again;
 * OnTechnologyChanged then drops marks that belonged to an earlier technology. ApplyTreeSelection
 * calls SaveListState before the refill, so that this last step can compare the list's former
 * state with the new one.
 */
#include "flow/pages/TDeviceSettingsAdv.h"

#include "flow/base/THtmlButton.h"
#include "options/TBOOLOption.h"
#include "options/TDeviceOptions.h"
#include "options/TDeviceSettingsCtrl.h"
#include "options/TMapOption.h"
#include "options/TOptions.h"
#include "options/TStringOption.h"
#include "options/TTechObject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

enum : int {
    kMaxCapLabel = 1068,
    kMaxCap = 1043,
    kMaxFanoutLabel = 1067,
    kMaxFanout = 1101,
    kLutMaxFanout = 1102,
    kMaxFanoutList = 1910,
    kExcludeLabel = 1066,
    kExcludeList = 1046,
};

// Rows may share a key: 1040, 1055 and 1062 all store kWriteLutBinding. That works because the
// data exchange skips hidden controls, so a form must not list two ids of the same key.
struct SwitchRow {
    int id;
    const char* text;
    TDeviceOptions::Key key;
};

// The mapping switches; where one option has several, a form shows one.
const SwitchRow kSwitches[] = {
    {1554, "Force User Load Values", TDeviceOptions::kForceUserLoadValues},
    {1031, "Do logic Replication", TDeviceOptions::kDologicrepl},
    {1032, "Map complex IO cells", TDeviceOptions::kMapComplexIo},
    {1042, "I/O Registers", TDeviceOptions::kMapComplexIo},
    {1033, "Global Buffers", TDeviceOptions::kMapClockBuffers},
    {1080, "Add Clock Buffers", TDeviceOptions::kMapClockBuffers},
    {1035, "Use quadrant clock buffers", TDeviceOptions::kQuadClockBuffers},
    {1037, "Lock LCells", TDeviceOptions::kFlexLockLcells},
    {1556, "Lock LCells", TDeviceOptions::kMaxLockLcells},
    {1039, "Map Cascades", TDeviceOptions::kMapCascades},
    {1352, "Use the Carry/Sum primitive", TDeviceOptions::kAlteraUseAddCarrySum},
    {1092, "Extract Multiplier Accumulators/Adders", TDeviceOptions::kExtractMac},
    {1093, "Extract Shift Registers", TDeviceOptions::kExtractSrl},
    {1041, "Generate TimeSpec", TDeviceOptions::kGenerateTimespec},
    {1040, "Write FMAP", TDeviceOptions::kWriteLutBinding},
    {1055, "Write FMAP Symbol", TDeviceOptions::kWriteLutBinding},
    {1062, "Write FMAP/HMAP Symbols", TDeviceOptions::kWriteLutBinding},
    {1044, "Write EQN Symbols", TDeviceOptions::kWriteEqn},
    {1053, "Write ORCALUT Symbol", TDeviceOptions::kWriteEqn},
    {1052, "Map 6-Input LUTs", TDeviceOptions::kInfer6Lut},
    {1064, "Write CLBs", TDeviceOptions::kWriteHblknm},
    {1058, "Fast Output buffers", TDeviceOptions::kUseFast},
    {1059, "Use F5MAP Symbols", TDeviceOptions::kUseF5Mapsym},
    {1061, "Map to MUXF5", TDeviceOptions::kMapMuxf5},
    {1071, "Map to MUXF6", TDeviceOptions::kMapMuxf6},
    {1090, "Use Clock Mux", TDeviceOptions::kUseClockMux},
    {1091, "Map to 18x18 Multiplier", TDeviceOptions::kMap18X18},
    {1351, "Use Lowskew Lines for Clocks", TDeviceOptions::kUseLowskew},
};

// The controls of a form: switch ids in order, then its fields.
enum class Fanout { None, Lut, Asic, ListAndCap };
struct FormRow {
    std::initializer_list<int> forms;
    std::initializer_list<int> switches;
    Fanout fanout;
};

// The order of the ids is the order of the rows on screen. The longest entry, kFormXilinx4, has
// seven switches and one field, which with two rows for the gates comes to the ten rows the base
// page reserves.
const FormRow kForms[] = {
    {{kFormActel1}, {1554, 1031, 1032, 1033}, Fanout::ListAndCap},
    {{kFormActel2}, {1554, 1031, 1032, 1033, 1035}, Fanout::ListAndCap},
    {{kFormActel3}, {1554, 1031, 1033}, Fanout::ListAndCap},
    {{kFormAlteraFlex, kFormAlteraFlex10, kFormAlteraAcex}, {1037, 1039, 1352}, Fanout::Lut},
    {{kFormAlteraMax}, {1556}, Fanout::None},
    {{kFormAlteraApex, kFormAlteraApex2}, {1037, 1039}, Fanout::Lut},
    {{kFormAlteraStratix}, {1037, 1092, 1093}, Fanout::Lut},
    {{kFormAlteraMercury}, {1037}, Fanout::Lut},
    {{kFormLucent3k}, {1041, 1040, 1042, 1044}, Fanout::Lut},
    {{kFormLucentOrca}, {1053, 1052}, Fanout::Lut},
    {{kFormLucentOrca3c}, {1053}, Fanout::Lut},
    {{kFormQuickLogic}, {1554}, Fanout::ListAndCap},
    {{kFormXilinx3}, {1055, 1041, 1042, 1033, 1044}, Fanout::Lut},
    {{kFormXilinx4, kFormXilinxS}, {1062, 1064, 1041, 1042, 1058, 1033, 1044}, Fanout::Lut},
    {{kFormXilinx5}, {1055, 1041, 1058, 1059, 1033, 1044}, Fanout::Lut},
    {{kFormXilinx6}, {}, Fanout::Lut},
    {{kFormXilinxXcv}, {1061, 1071, 1080, 1351}, Fanout::Lut},
    {{kFormXilinxVII}, {1061, 1071, 1090, 1091, 1080, 1351}, Fanout::Lut},
    {{kFormAsic}, {}, Fanout::Asic},
};

// Returns the first row that lists the form, or null for a form without one; the page then shows
// no switches or limits.
const FormRow* FindForm(int form) {
    for (const FormRow& row : kForms)
        if (std::find(row.forms.begin(), row.forms.end(), form) != row.forms.end())
            return &row;
    return nullptr;
}

} // namespace

TDeviceSettingsAdv::TDeviceSettingsAdv(bool asicAllowed, QWidget* parent)
    : TDeviceSettingsBase(asicAllowed, QStringLiteral("Advanced Settings"), parent) {
    BuildControls();
}

void TDeviceSettingsAdv::BuildControls() {
    GetGroupBox()->setTitle(QStringLiteral("Synthesis Switches"));
    for (const SwitchRow& row : kSwitches)
        AddSwitch(row.id, QLatin1String(row.text));
    AddLabel(kMaxCapLabel, QStringLiteral("Max Cap:"));
    AddField(kMaxCap);
    AddLabel(kMaxFanoutLabel, QStringLiteral("Max Fanout:"));
    AddField(kMaxFanout);
    AddField(kLutMaxFanout);
    QStringList fanouts;
    for (int fanout = 10; fanout <= 24; fanout += 2)
        fanouts << QString::number(fanout);
    AddList(kMaxFanoutList, fanouts);
    auto* label = AddLabel(kExcludeLabel, QStringLiteral("Exclude Gates:"));
    m_excludeList = AddDynamic(kExcludeList, new QListWidget(GetGroupBox()));
    m_excludeList->setMaximumHeight(90);
    // WatchChanges handles edits, combo boxes and buttons but not list widgets, so a ticked gate
    // is reported from here.
    connect(m_excludeList, &QListWidget::itemChanged, this,
            [this] { OnOptionControlChanged(m_excludeList); });
    SetExcludeGateControls(label, m_excludeList);
}

void TDeviceSettingsAdv::BindControls() {
    // SetOptions calls BindControls only for non-null options, hence no null check. The casts
    // below are unchecked too: each must name the widget type BuildControls created under that id.
    TDeviceOptions& device = *Device();
    for (const SwitchRow& row : kSwitches)
        BindShown(static_cast<QAbstractButton*>(GetControl(row.id)), &device.Switch(row.key));
    BindShown(static_cast<QLineEdit*>(GetControl(kMaxCap)), &device.Text(TDeviceOptions::kMaxCapload));
    BindShown(static_cast<QLineEdit*>(GetControl(kMaxFanout)), &device.Text(TDeviceOptions::kMaxFanout));
    BindShown(static_cast<QLineEdit*>(GetControl(kLutMaxFanout)),
              &device.Text(TDeviceOptions::kLutMaxFanout));
    // Shares its option with the kMaxFanout edit. A form shows at most one of the two, and the
    // hidden one takes no part in the exchange.
    BindShown(static_cast<QComboBox*>(GetControl(kMaxFanoutList)), &device.Text(TDeviceOptions::kMaxFanout));
}

// The marked gates are stored before the number check.
void TDeviceSettingsAdv::DoDataExchange(bool save) {
    // isHidden stays false for a list that is laid out on a page not currently on screen, so its
    // marks are still saved; a list the layout left hidden does not touch the stored gates.
    if (save && Device() && !m_excludeList->isHidden())
        Device()->ReadExcludeGates(m_excludeList);
    TDeviceSettingsBase::DoDataExchange(save);
}

// LayoutForForm starts here and then shows what the new form needs, so a control added in
// BuildControls must be hidden here as well, or it would linger from one form to the next.
void TDeviceSettingsAdv::HideDynamicControls() {
    for (const SwitchRow& row : kSwitches)
        SetVisibleStyle(GetControl(row.id), false);
    for (int id : {kMaxCapLabel, kMaxCap, kMaxFanoutLabel, kMaxFanout, kLutMaxFanout, kMaxFanoutList,
                   kExcludeLabel, kExcludeList})
        SetVisibleStyle(GetControl(id), false);
    SetVisibleStyle(GetLogo(), false);
}

// Collects controls without showing or hiding them, so it also serves to count what another form
// would have. The gates are left out: the base class adds them through HasExcludeGates.
void TDeviceSettingsAdv::GetControlsForForm(int form, TFormControls& out) {
    const FormRow* row = FindForm(form);
    if (!row)
        return;
    for (int id : row->switches)
        out.checks.append(GetControl(id));
    switch (row->fanout) {
    // For kFormActel1 the fan-out list lands in row 0, the Max Cap field in row 1 and the four
    // switches in rows 2 to 5.
    case Fanout::ListAndCap:
        out.edits.append(GetControl(kMaxCap));
        out.editLabels.append(GetControl(kMaxCapLabel));
        out.combos.append(GetControl(kMaxFanoutList));
        out.comboLabels.append(GetControl(kMaxFanoutLabel));
        break;
    case Fanout::Lut:
        out.edits.append(GetControl(kLutMaxFanout));
        out.editLabels.append(GetControl(kMaxFanoutLabel));
        break;
    case Fanout::Asic:
        out.edits.append(GetControl(kMaxFanout));
        out.editLabels.append(GetControl(kMaxFanoutLabel));
        break;
    case Fanout::None:
        break;
    }
}

bool TDeviceSettingsAdv::HasExcludeGates() {
    return Options() &&
           TDeviceSettingsCtrl::HasExcludableGates(Options()->GetManufacturer(), Options()->GetFamily());
}

void TDeviceSettingsAdv::SaveListState() {
    m_listHadEntries = m_excludeList->count() > 0;
}

int TDeviceSettingsAdv::UpdateTechnology(const QString& manufacturer, const QString& family, bool force) {
    TDeviceSettingsCtrl::DeviceLists lists;
    const int form = TDeviceSettingsCtrl::GetDeviceLists(manufacturer, family, lists);
    TDeviceOptions* device = Device();
    if (!device)
        return kNoChange;
    if (!force && form == m_form && IsShowing(manufacturer, family))
        return kNoChange;
    const int kind = FollowForm(form, force, kSameForm);
    SetShowing(manufacturer, family);
    {
        // Setting check states can emit itemChanged, which would save a half-filled list to the
        // options and mark the page modified.
        const QSignalBlocker quiet(m_excludeList);
        m_excludeList->clear();
        if (lists.excludeGates && !lists.excludeGates->isEmpty())
            FillCheckListBox(m_excludeList, lists.excludeGates, &device->ExcludeGates().GetArray());
    }
    LayoutForForm(form);
    return kind;
}

// The marked gates belong to the technology they were chosen for.
void TDeviceSettingsAdv::OnTechnologyChanged(int kind) {
    if (!IsNewTechnology())
        return;
    // Two technologies with the same form that both have gates give kSameForm and equal states:
    // the marks go, and no repaint is requested. A changed form, or a list that went from empty to
    // filled or back, falls through to the repaint.
    const bool hasEntries = m_excludeList->count() > 0;
    if (hasEntries == m_listHadEntries && kind != kFormChanged) {
        if (kind == kSameForm)
            ClearExcludedGates();
        return;
    }
    ClearExcludedGates();
    update();
}

// Clears the stored gates and the visible marks together, since the next save reads the marks back
// into the options. Signals are blocked so that unticking does not trigger such a save for an
// item.
void TDeviceSettingsAdv::ClearExcludedGates() {
    if (Device())
        Device()->ExcludeGates().GetArray().clear();
    const QSignalBlocker quiet(m_excludeList);
    for (int i = 0; i < m_excludeList->count(); ++i)
        m_excludeList->item(i)->setCheckState(Qt::Unchecked);
}
