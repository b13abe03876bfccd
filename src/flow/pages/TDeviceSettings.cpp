/*
 * Shows the device settings of the chosen technology in one shared group of controls whose make-up
 * depends on the technology's form. All controls are created once and found again by id;
 * GetControlsForForm names those a form uses, and the others stay hidden. UpdateTechnology refills
 * the four device lists and lays out the form, then OnTechnologyChanged decides whether the
 * options' device is kept or replaced by defaults. The count saved by SaveListState has to be
 * taken before the refill, because that decision compares the lists before and after.
 */
#include "flow/pages/TDeviceSettings.h"

#include "flow/base/THtmlButton.h"
#include "flow/pages/DeviceChoice.h"
#include "options/TBOOLOption.h"
#include "options/TDefaultSelections.h"
#include "options/TDeviceOptions.h"
#include "options/TDeviceSettingsCtrl.h"
#include "options/TLookUpOption.h"
#include "options/TOptions.h"
#include "options/TStringOption.h"
#include "options/TTechObject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Control ids of the page.
enum : int {
    kPartLabel = 1076,
    kPart = 1073,
    kSpeedLabel = 1079,
    kSpeed = 1074,
    kPackageLabel = 1077,
    kPackage = 1075,
    kWireLoadLabel = 1212,
    kWireLoad = 1081,
    kProcessLabel = 1341,
    kCim = 1083,
    kBtw = 1084,
    kMaxFaninLabel = 1069,
    kMaxFanin = 1047,
    kMaxPtLabel = 1070,
    kMaxPt = 1045,
    kAssignGsrLabel = 1118,
    kSignalLabel = 1119,
    kAutoGsr = 1116,
    kManualGsr = 1117,
    kGlobalSr = 1050,
    kVhdlBitLabel = 1072,
    kVhdlBit = 1051,
    kTemperatureLabel = 1271,
    kTemperature = 1908,
    kVoltageLabel = 1342,
    kVoltage = 1907,
    kProcess = 1906,
    kMapIobRegisters = 1544,
    kMapIoRegisters = 1555,
    kRamInEsb = 1557,
    kAlternateMach = 1553,
};

// The device lists: combo and label ids with the Device option of each.
struct DeviceListRow {
    int combo;
    int label;
    TDeviceOptions::Key key;
};
// The row order is a contract: the label texts in BuildControls and the entry arrays in
// GetControlsForForm and UpdateTechnology are matched to these rows by index. A reordered row
// would put, say, speed entries into the package list.
const DeviceListRow kDeviceLists[] = {{kPart, kPartLabel, TDeviceOptions::kPart},
                                      {kSpeed, kSpeedLabel, TDeviceOptions::kSpeed},
                                      {kPackage, kPackageLabel, TDeviceOptions::kPackage},
                                      {kWireLoad, kWireLoadLabel, TDeviceOptions::kWirelist}};

// Every control a form may show, hidden with the rest.
const int kDynamicIds[] = {kPartLabel,
                           kPart,
                           kSpeedLabel,
                           kSpeed,
                           kPackageLabel,
                           kPackage,
                           kWireLoadLabel,
                           kWireLoad,
                           kProcessLabel,
                           kCim,
                           kBtw,
                           kMaxFaninLabel,
                           kMaxFanin,
                           kMaxPtLabel,
                           kMaxPt,
                           kAssignGsrLabel,
                           kSignalLabel,
                           kAutoGsr,
                           kManualGsr,
                           kGlobalSr,
                           kVhdlBitLabel,
                           kVhdlBit,
                           kTemperatureLabel,
                           kTemperature,
                           kVoltageLabel,
                           kVoltage,
                           kProcess,
                           kMapIobRegisters,
                           kMapIoRegisters,
                           kRamInEsb,
                           kAlternateMach};

// The forms of the Global SR choice.
bool HasGsrChoice(int form) {
    // These forms have no case of their own in GetControlsForForm, so this test is what gives them
    // their controls.
    return form == kFormLucentOrca || form == kFormLucentOrca3c || form == kFormXilinx4 ||
           form == kFormXilinx5 || form == kFormXilinxS;
}

} // namespace

TDeviceSettings::TDeviceSettings(bool asicAllowed, QWidget* parent)
    : TDeviceSettingsBase(asicAllowed, QStringLiteral("Technology Settings"), parent) {
    BuildControls();
}

QString TDeviceSettings::GetHelpText() const {
    return QStringLiteral("Click ASIC or FPGA to extend device tree and select a library. "
                          "Click on the selected technology logo to open the vendor website. "
                          "Use all defaults. "
                          "Set advanced technology options under \"Advanced Settings\". "
                          "Press \"Apply\" or \"Load Library\" to apply settings.");
}

// Creates the controls of all forms at once, whatever technology is current. Later steps show,
// hide and place them, but do not create any.
void TDeviceSettings::BuildControls() {
    const QString labels[] = {QStringLiteral("Device:"), QStringLiteral("Speed:"), QStringLiteral("Package:"),
                              QStringLiteral("Wire Load:")};
    for (int i = 0; i < 4; ++i) {
        AddLabel(kDeviceLists[i].label, labels[i]);
        AddList(kDeviceLists[i].combo);
    }
    // The pointers are kept for typed access; they name the same widgets that GetControl returns,
    // so the lists above have to be added first.
    m_part = static_cast<QComboBox*>(GetControl(kPart));
    m_speed = static_cast<QComboBox*>(GetControl(kSpeed));
    m_package = static_cast<QComboBox*>(GetControl(kPackage));
    m_wireLoad = static_cast<QComboBox*>(GetControl(kWireLoad));
    AddLabel(kProcessLabel, QStringLiteral("Process:"));
    // The entries here are fixed, while the four device lists are filled for each technology.
    // Defaults are matched to them by text, so a reworded entry would no longer be found.
    m_cim = AddList(kCim,
                    {QStringLiteral("Commercial"), QStringLiteral("Industrial"), QStringLiteral("Military")});
    m_btw = AddList(
        kBtw, {QStringLiteral("Best Case"), QStringLiteral("Typical Case"), QStringLiteral("Worst Case")});
    AddLabel(kMaxFaninLabel, QStringLiteral("Max Fanin:"));
    AddField(kMaxFanin);
    AddLabel(kMaxPtLabel, QStringLiteral("Max PT:"));
    AddField(kMaxPt);
    AddLabel(kAssignGsrLabel, QStringLiteral("Assign GSR:"));
    AddLabel(kSignalLabel, QStringLiteral("Signal"));
    for (const auto& [id, text, manual] :
         {std::tuple{kAutoGsr, "Auto", false}, std::tuple{kManualGsr, "Manual", true}}) {
        auto* radio = AddDynamic(id, new QRadioButton(QLatin1String(text), GetGroupBox()));
        // Qt would otherwise not let a click switch off the chosen button. OnGsrMode keeps the two
        // apart itself and allows both to be off.
        radio->setAutoExclusive(false);
        // The value is copied under its own name because C++17 does not let a lambda capture a
        // structured binding directly.
        connect(radio, &QRadioButton::clicked, this, [this, manual = manual] { OnGsrMode(manual); });
    }
    AddField(kGlobalSr);
    // The VHDL bit type is shown for its form but has no option to keep it.
    AddLabel(kVhdlBitLabel, QStringLiteral("VHDL Type for bit:"));
    AddDynamic(kVhdlBit, new QLineEdit(GetGroupBox()));
    AddLabel(kTemperatureLabel, QStringLiteral("Temperature:"));
    AddField(kTemperature);
    AddLabel(kVoltageLabel, QStringLiteral("Voltage:"));
    AddField(kVoltage);
    AddField(kProcess);
    AddSwitch(kMapIobRegisters, QStringLiteral("Map IOB Registers"));
    AddSwitch(kMapIoRegisters, QStringLiteral("Map IO Registers"));
    AddSwitch(kRamInEsb, QStringLiteral("Implement RAM in ESB"));
    AddSwitch(kAlternateMach, QStringLiteral("Alternate Mach Optimization"));
    // Just the user's picks arrive here, so refilling the lists or selecting defaults does not ask
    // the catalogue again.
    connect(m_part, &QComboBox::activated, this, [this] { ApplyPartDefaults(true); });
    connect(m_speed, &QComboBox::activated, this, [this] { ApplyPartDefaults(false); });
}

// Requires options to be present, since Device() is dereferenced at once. The controls have to
// exist too, as they are looked up by id and cast to the type BuildControls gave them.
void TDeviceSettings::BindControls() {
    TDeviceOptions& device = *Device();
    for (const DeviceListRow& row : kDeviceLists)
        BindShown(static_cast<QComboBox*>(GetControl(row.combo)), &device.LookUp(row.key));
    // These two are bound by text and not by list position like the device lists.
    BindShown(m_cim, &device.Text(TDeviceOptions::kCim));
    BindShown(m_btw, &device.Text(TDeviceOptions::kBtw));
    const std::pair<int, TDeviceOptions::Key> edits[] = {
        {kMaxFanin, TDeviceOptions::kMaxFanin}, {kMaxPt, TDeviceOptions::kMaxPt},
        {kGlobalSr, TDeviceOptions::kGlobalSr}, {kTemperature, TDeviceOptions::kTemperature},
        {kVoltage, TDeviceOptions::kVoltage},   {kProcess, TDeviceOptions::kAsicProcess}};
    for (const auto& [id, key] : edits)
        BindShown(static_cast<QLineEdit*>(GetControl(id)), &device.Text(key));
    const std::pair<int, TDeviceOptions::Key> switches[] = {
        {kAutoGsr, TDeviceOptions::kAutogsr},
        {kManualGsr, TDeviceOptions::kMangsr},
        {kMapIobRegisters, TDeviceOptions::kMapIobRegisters},
        {kMapIoRegisters, TDeviceOptions::kMapAlteraIoRegisters},
        {kRamInEsb, TDeviceOptions::kImplementRamInEsb},
        {kAlternateMach, TDeviceOptions::kUseExtendedMachFlow}};
    // Radio buttons and check boxes are both QAbstractButtons, so one loop can bind the two kinds.
    for (const auto& [id, key] : switches)
        BindShown(static_cast<QAbstractButton*>(GetControl(id)), &device.Switch(key));
}

void TDeviceSettings::HideDynamicControls() {
    // Starts from a blank group, so that a control of the previous form cannot stay visible beside
    // those of the next.
    for (int id : kDynamicIds)
        SetVisibleStyle(GetControl(id), false);
    SetVisibleStyle(GetLogo(), false);
}

int TDeviceSettings::ShowFixedControls(const QList<QWidget*>& group, bool countOnly) {
    if (!countOnly)
        for (QWidget* control : group)
            control->show();
    // The three rows are the ones PlaceFixedControls fills, so the two have to change together.
    // With countOnly the number is returned and nothing is shown.
    return group.isEmpty() ? 0 : 3;
}

// "Assign GSR:" with its two choices, then the signal's name.
void TDeviceSettings::PlaceFixedControls(const QList<QWidget*>& group, int firstRow) {
    if (group.isEmpty())
        return;
    QGridLayout* grid = GetGrid();
    // With firstRow 5, the label and the first choice share row 5, the second choice takes row 6,
    // and the signal's label and field take row 7.
    grid->addWidget(GetControl(kAssignGsrLabel), firstRow, 0, Qt::AlignRight);
    grid->addWidget(GetControl(kAutoGsr), firstRow, 1);
    grid->addWidget(GetControl(kManualGsr), firstRow + 1, 1);
    grid->addWidget(GetControl(kSignalLabel), firstRow + 2, 0, Qt::AlignRight);
    grid->addWidget(GetControl(kGlobalSr), firstRow + 2, 1);
}

// Collects controls in two steps: those fixed by the form, then the device lists for which the
// catalogue has entries. It appends to out without clearing it, so the caller should pass an empty
// one.
void TDeviceSettings::GetControlsForForm(int form, TFormControls& out) {
    const auto add = [this](QList<QWidget*>& list, std::initializer_list<int> ids) {
        for (int id : ids)
            list.append(GetControl(id));
    };
    switch (form) {
    case kFormActel1:
    case kFormActel2:
    case kFormActel3:
        // The label and its lists go together into paired, in this order, since one label serves
        // both lists.
        add(out.paired, {kProcessLabel, kCim, kBtw});
        break;
    case kFormAlteraFlex10:
    case kFormAlteraApex2:
    case kFormAlteraAcex:
    case kFormAlteraStratix:
    case kFormAlteraMercury:
        add(out.checks, {kMapIoRegisters});
        break;
    case kFormAlteraMax:
        // Edits and their labels are kept in two lists of the same order; the label at a position
        // belongs to the edit at that position.
        add(out.edits, {kMaxFanin, kMaxPt});
        add(out.editLabels, {kMaxFaninLabel, kMaxPtLabel});
        break;
    case kFormAlteraApex:
        add(out.checks, {kMapIoRegisters, kRamInEsb});
        break;
    case kFormQuickLogic:
        add(out.paired, {kProcessLabel, kBtw});
        break;
    case kFormXilinxXcv:
    case kFormXilinxVII:
        add(out.checks, {kMapIobRegisters});
        break;
    case kFormLatticeMach:
        add(out.checks, {kAlternateMach});
        break;
    case kFormVhdl:
        add(out.edits, {kVhdlBit});
        add(out.editLabels, {kVhdlBitLabel});
        break;
    case kFormAsic:
        add(out.edits, {kTemperature, kVoltage, kProcess});
        // This form uses the process label for a text field, where the forms above use it for
        // lists. One form is shown at a time, so the label can serve both.
        add(out.editLabels, {kTemperatureLabel, kVoltageLabel, kProcessLabel});
        break;
    default:
        break;
    }
    // Separate from the switch, since these controls are added to whatever the form already has.
    if (HasGsrChoice(form))
        add(out.fixed, {kGlobalSr, kAssignGsrLabel, kSignalLabel, kAutoGsr, kManualGsr});
    // Without options there is no technology to look up, so the form keeps its fixed controls and
    // gets no lists.
    if (!Options())
        return;
    TDeviceSettingsCtrl::DeviceLists lists;
    if (!TDeviceSettingsCtrl::GetDeviceListsForForm(Options()->GetManufacturer(), Options()->GetFamily(),
                                                    form, lists))
        return;
    const QStringList* entries[] = {lists.parts, lists.speeds, lists.packages, lists.wireLoads};
    // A list may be null or empty; either way its combo and label stay out, so no empty list is
    // shown.
    for (int i = 0; i < 4; ++i)
        if (entries[i] && !entries[i]->isEmpty()) {
            out.combos.append(GetControl(kDeviceLists[i].combo));
            out.comboLabels.append(GetControl(kDeviceLists[i].label));
        }
}

// Counts how many of the four lists have entries, not the entries themselves. Each list is filled
// or left empty by UpdateTechnology.
int TDeviceSettings::CountFilledCombos() const {
    int filled = 0;
    for (const QComboBox* combo : {m_part, m_speed, m_package, m_wireLoad})
        filled += combo->count() > 0 ? 1 : 0;
    return filled;
}

void TDeviceSettings::SaveListState() {
    m_filledCombos = CountFilledCombos();
}

// Returns the kind of change, which OnTechnologyChanged takes to decide about the device.
// kNoChange means that neither the lists nor the layout were touched.
int TDeviceSettings::UpdateTechnology(const QString& manufacturer, const QString& family, bool force) {
    // On the first call there is no earlier family, so the given one is taken as the last and
    // counts as unchanged.
    if (m_firstUpdate) {
        m_lastFamily = family;
        m_firstUpdate = false;
    }
    // Compared before m_lastFamily is overwritten below; afterwards the result would be true for
    // any family.
    const bool sameFamily = m_lastFamily == family;
    TDeviceSettingsCtrl::DeviceLists lists;
    const int form = TDeviceSettingsCtrl::GetDeviceLists(manufacturer, family, lists);
    TDeviceOptions* device = Device();
    if (!device)
        return kNoChange;
    // Work is saved just when the form, the technology shown and the family all match. With force
    // the lists are rebuilt even then.
    if (!force && form == m_form && IsShowing(manufacturer, family) && sameFamily)
        return kNoChange;
    const int kind = FollowForm(form, force, sameFamily ? kFormChanged : kSameForm);
    m_lastFamily = family;
    SetShowing(manufacturer, family);
    const QStringList* entries[] = {lists.parts, lists.speeds, lists.packages, lists.wireLoads};
    for (int i = 0; i < 4; ++i) {
        auto* combo = static_cast<QComboBox*>(GetControl(kDeviceLists[i].combo));
        // Cleared even when the new technology has no such list; leftover entries would be counted
        // by CountFilledCombos and could be chosen.
        combo->clear();
        // The value held in the options is passed along, so that refilling does not by itself give
        // up the current device.
        if (entries[i] && !entries[i]->isEmpty())
            FillComboBox(combo, entries[i], device->LookUp(kDeviceLists[i].key).GetValue());
    }
    LayoutForForm(form);
    return kind;
}

// For another technology the device lists start again from their first
// entries and the technology's default selection, unless only the
// technology's name changed; the options' own choices stay otherwise.
void TDeviceSettings::OnTechnologyChanged(int kind) {
    if (m_form == kFormLucentOrca)
        EnableGlobalSr();
    if (!IsNewTechnology())
        return;
    const int filled = CountFilledCombos();
    // Example: four filled lists before and four now with kSameForm give first entries and
    // defaults, while another kind returns with the device kept. Three lists before and four now
    // go on below, as does kFormChanged with equal counts.
    if (filled == m_filledCombos && kind != kFormChanged) {
        if (kind == kSameForm) {
            ResetDeviceIndexes();
            ApplyDefaultSelection();
        }
        return;
    }
    // With no filled list the reset is skipped, but the default selection is still tried, as it
    // also covers the lists with fixed entries.
    if (filled != 0)
        ResetDeviceIndexes();
    ApplyDefaultSelection();
    update();
}

// Sets the option and the combo together, so that a later exchange in either direction does not
// bring the old index back. The option goes to 0 even where the list is empty.
void TDeviceSettings::ResetDeviceIndexes() {
    for (const DeviceListRow& row : kDeviceLists) {
        if (Device())
            Device()->LookUp(row.key).SetValue(0);
        auto* combo = static_cast<QComboBox*>(GetControl(row.combo));
        if (combo->count() > 0)
            combo->setCurrentIndex(0);
    }
}

void TDeviceSettings::ApplyDefaultSelection() {
    if (!Options())
        return;
    TDefaultSelections defaults;
    // Without a catalogue default the lists stay as they are, which after ResetDeviceIndexes means
    // their first entries.
    if (!TDeviceSettingsCtrl::GetDefaultSelection(Options()->GetManufacturer(), Options()->GetFamily(),
                                                  defaults))
        return;
    SelectComboTexts(defaults.part, defaults.speed, defaults.wireload, defaults.package, defaults.cim,
                     defaults.btw);
    // Selecting by code changes just the lists; this save carries the choices into the options.
    UpdateData(true);
}

void TDeviceSettings::SelectComboTexts(const QString& part, const QString& speed, const QString& wireload,
                                       const QString& package, const QString& cim, const QString& btw) {
    SelectComboText(m_part, part);
    SelectComboText(m_wireLoad, wireload);
    // The speed alone has a second try: a grade missing from the list falls back to "None". The
    // other lists keep their entry when the text is not found.
    SelectSpeedText(m_speed, speed);
    SelectComboText(m_package, package);
    SelectComboText(m_cim, cim);
    SelectComboText(m_btw, btw);
}

void TDeviceSettings::ApplyPartDefaults(bool partChanged) {
    // Stores the user's pick first, so it is kept when the catalogue has no defaults for it.
    UpdateData(true);
    TDefaultSelections found;
    // All six lists are given, so wire load, process and case follow the part too. The second save
    // is needed just when defaults were selected.
    if (Options() &&
        ApplyDeviceChoice(Options()->GetManufacturer(), Options()->GetFamily(),
                          {m_part, m_speed, m_package, m_wireLoad, m_cim, m_btw}, partChanged, found))
        UpdateData(true);
}

void TDeviceSettings::OnGsrMode(bool manual) {
    TDeviceOptions* device = Device();
    if (!device)
        return;
    TBOOLOption& clicked = device->Switch(manual ? TDeviceOptions::kMangsr : TDeviceOptions::kAutogsr);
    TBOOLOption& other = device->Switch(manual ? TDeviceOptions::kAutogsr : TDeviceOptions::kMangsr);
    // The option is flipped, whatever state Qt has given the button. With Auto on, a click on
    // Manual sets Manual and clears Auto; a second click on Manual leaves both off.
    clicked = !clicked.GetBool();
    if (clicked.GetBool())
        other = false;
    // Follows the change of both switches, because it reads the manual one from the options. The
    // load below then brings the buttons in line with them.
    EnableGlobalSr();
    UpdateData(false);
    SetPageModified(true);
}

// The signal name can be edited just while the manual switch is on; its text is kept when the
// field is disabled.
void TDeviceSettings::EnableGlobalSr() {
    if (Device())
        GetControl(kGlobalSr)->setEnabled(Device()->Switch(TDeviceOptions::kMangsr).GetBool());
}
