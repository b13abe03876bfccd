/*
 * Puts the flow's main settings on one page and writes them straight into the shared TOptions.
 * Edits travel through UpdateData and DoDataExchange, while a technology pick runs
 * OnTechnologyChanged, which refills the device lists, applies defaults and shows the result.
 * m_userEdit decides whether those defaults may replace the device, and m_shownDevice reveals a
 * device changed elsewhere between two showings. m_quietTree separates selections made by code
 * from the user's own. The options pointer may be null; the page is then built without bindings
 * and its handlers do little or nothing.
 */
#include "flow/pages/TActiveReview.h"

#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/tcleval.h"
#include "flow/base/FlowIds.h"
#include "flow/pages/DeviceChoice.h"
#include "flow/pages/FileListMenu.h"
#include "flow/pages/TWorkingDirectoryRow.h"
#include "options/TDefaultSelections.h"
#include "options/TDeviceOptions.h"
#include "options/TDeviceSettingsCtrl.h"
#include "options/TFileListBox.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TGlobalConOptions.h"
#include "options/TLookUpOption.h"
#include "options/TOptions.h"
#include "options/TRuntimeOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Control ids of the page.
constexpr int kSelectFiles = 1344;
constexpr int kWorkingDirectoryLabel = 1120;
constexpr int kRunPnr = 1560;
constexpr int kRunSkedra = 1563;
constexpr int kFrequency = 1347;
constexpr int kOutput = 1010;
// The tree offers the technologies of the synthesis direction.
constexpr int kDirection = 1;

} // namespace

TActiveReview::TActiveReview(TOptions* options, bool fullMode, QWidget* parent)
    : TFlowPage(QStringLiteral("Active Review"), parent), m_options(options), m_fullMode(fullMode) {
    BuildControls();
}

QString TActiveReview::GetHelpText() const {
    return QStringLiteral("Run the entire flow from this one condensed page. "
                          "Specify your source file(s), technology and desired frequency, "
                          "then press Run Flow.");
}

// The label is handed back through labelOut so that ShowDeviceCombos can hide it together with its
// combo.
QComboBox* TActiveReview::AddDeviceCombo(QVBoxLayout* layout, const QString& label, QLabel*& labelOut) {
    labelOut = new QLabel(label, Body());
    auto* combo = new QComboBox(Body());
    layout->addWidget(labelOut);
    layout->addWidget(combo);
    return combo;
}

void TActiveReview::BuildControls() {
    auto* layout = new QVBoxLayout(Body());
    m_workingDirectory = new TWorkingDirectoryRow(this, Body());
    RegisterControl(flow_id::kWorkingDirectory, m_workingDirectory->GetButton());
    RegisterControl(kWorkingDirectoryLabel, m_workingDirectory->GetLabel());
    layout->addWidget(m_workingDirectory);
    layout->addWidget(new QLabel(QStringLiteral("Open files:"), Body()));
    m_fileList = new TFileListBox(Body());
    m_fileList->setMinimumHeight(90);
    layout->addWidget(m_fileList);
    auto* fileButtons = new QHBoxLayout;
    AddButton(fileButtons, kSelectFiles, QStringLiteral("Select Files"));
    fileButtons->addStretch();
    layout->addLayout(fileButtons);

    auto* group = new QGroupBox(QStringLiteral("Technology"), Body());
    auto* technology = new QVBoxLayout(group);
    m_tree = new TDeviceSettingsCtrl(group);
    m_tree->setMinimumHeight(120);
    technology->addWidget(m_tree);
    m_partCombo = AddDeviceCombo(technology, QStringLiteral("Device:"), m_partLabel);
    m_speedCombo = AddDeviceCombo(technology, QStringLiteral("Speed Grade:"), m_speedLabel);
    m_packageCombo = AddDeviceCombo(technology, QStringLiteral("Package:"), m_packageLabel);
    layout->addWidget(group);

    auto* form = new QFormLayout;
    QLineEdit* frequency = AddEdit(form, kFrequency, QStringLiteral("Clock Frequency (Mhz):"),
                                   m_options ? &m_options->GetGlobalConOptions().m_clockFreq : nullptr);
    // The output name is given no option here; DoDataExchange and StoreOutputFile move it through
    // m_outputText instead.
    m_outputEdit = AddEdit(form, kOutput, QStringLiteral("Output File:"), nullptr);
    layout->addLayout(form);

    auto* effort = new QHBoxLayout;
    effort->addWidget(new QLabel(QStringLiteral("Fastest"), Body()));
    m_effort = new QSlider(Qt::Horizontal, Body());
    // Slider positions are the optimize mode numbers themselves: with three modes the range is 0
    // to 2.
    m_effort->setRange(0, m_options ? m_options->GetOptimizeModeCount() - 1 : 0);
    m_effort->setPageStep(1);
    effort->addWidget(m_effort);
    effort->addWidget(new QLabel(QStringLiteral("High Effort"), Body()));
    layout->addLayout(effort);

    TRuntimeOptions* runtime = m_options ? &m_options->GetRuntimeOptions() : nullptr;
    QCheckBox* pnr = AddCheck(layout, kRunPnr, QStringLiteral("Run Integrated Place and Route"),
                              runtime ? runtime->m_runIntegratedPnr.get() : nullptr);
    AddCheck(layout, kRunSkedra, QStringLiteral("Automatically Run Skedra Flow"),
             runtime ? runtime->m_runSkedra.get() : nullptr);
    layout->addStretch();

    if (m_options) {
        Bindings().Bind(m_partCombo, &m_options->GetDeviceOptions().LookUp(TDeviceOptions::kPart));
        Bindings().Bind(m_speedCombo, &m_options->GetDeviceOptions().LookUp(TDeviceOptions::kSpeed));
        Bindings().Bind(m_packageCombo, &m_options->GetDeviceOptions().LookUp(TDeviceOptions::kPackage));
    }
    // clicked comes from the user alone, so the setChecked call in UpdatePnrChecks does not lead
    // back into it.
    connect(pnr, &QCheckBox::clicked, this, [this] { UpdatePnrChecks(); });
    // textEdited is not sent for setText, so just a name typed by the user marks the output as
    // typed. Clearing m_outputTried gives the new name its own attempt in StoreOutputFile.
    connect(m_outputEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_outputText = text;
        m_outputTried.clear();
        m_outputTyped = true;
        m_userEdit = true;
        SetPageModified(true);
    });
    connect(frequency, &QLineEdit::textEdited, this, [this] { OnFrequencyEdited(); });
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] { OnTreeSelection(); });
    // activated reports the user's picks and not the refilling of the lists, which would otherwise
    // count as a user choice.
    connect(m_partCombo, &QComboBox::activated, this, [this] { OnDeviceChoice(true); });
    connect(m_speedCombo, &QComboBox::activated, this, [this] { OnDeviceChoice(false); });
    // No other list depends on the package, so the choice is stored without asking the catalogue
    // for defaults.
    connect(m_packageCombo, &QComboBox::activated, this, [this] {
        m_userEdit = true;
        OnControlChanged();
        RememberShownDevice();
    });
    // valueChanged is also sent when code moves the slider, which is why OnSetActive blocks the
    // slider's signals.
    connect(m_effort, &QSlider::valueChanged, this, [this](int position) { OnEffortChanged(position); });
    // The list shows the current output file again after a change of the list.
    connect(m_fileList, &TFileListBox::leftButtonUp, this, [this] {
        if (m_options)
            m_outputEdit->setText(m_options->GetOutputFile());
    });
}

bool TActiveReview::OnInitDialog() {
    TFlowPage::OnInitDialog();
    if (!m_options)
        return true;
    m_fileList->SetFileLists(&m_options->GetFileOptions().GetFileLists());
    // Filling the tree can select an item. The flag keeps OnTreeSelection from taking that for a
    // user's pick, which would clear m_userEdit.
    m_quietTree = true;
    TDeviceSettingsCtrl::FillTree(m_tree, m_options->GetManufacturer(), m_options->GetFamily(), !m_fullMode,
                                  kDirection);
    m_quietTree = false;
    return true;
}

bool TActiveReview::OnSetActive() {
    TFlowPage::OnSetActive();
    if (!m_options)
        return true;
    // A device chosen elsewhere (Technology Settings, the wizard, a project)
    // since the page last showed one counts as the user's choice.
    if (!m_shownDevice.isEmpty() && DeviceText() != m_shownDevice)
        m_userEdit = true;
    // The tree follows the technology in the options, which another page may have changed, without
    // counting as a pick made here.
    m_quietTree = true;
    TDeviceSettingsCtrl::SelectTechnology(m_tree, m_options->GetManufacturer(), m_options->GetFamily());
    m_quietTree = false;
    // The tree's own notice was silenced, so the lists are refilled by a direct call. m_userEdit
    // has to be settled before this, as it decides whether defaults are applied.
    OnTechnologyChanged();
    // Unblocked, setValue would run OnEffortChanged and set the optimize mode again just for
    // showing the page.
    const QSignalBlocker quiet(m_effort);
    m_effort->setValue(m_options->GetOptimizeMode());
    m_effort->setToolTip(m_options->GetOptimizeSummary());
    return true;
}

void TActiveReview::DoDataExchange(bool save) {
    // When loading, the name is fetched from the options before the exchange; when saving, it is
    // taken from the edit after it.
    if (m_options && !save)
        m_outputText = m_options->GetOutputFile();
    TFlowPage::DoDataExchange(save);
    if (save)
        m_outputText = m_outputEdit->text();
    else
        m_outputEdit->setText(m_outputText);
    // This page has no wire load list, so the catalogue's wire load is kept in m_wireLoad and
    // stored with each save. An empty one leaves the option alone.
    if (m_options && save && !m_wireLoad.isEmpty())
        m_options->GetDeviceOptions().GetOption(TDeviceOptions::kWirelist).SetText(m_wireLoad);
    m_fileList->DoDataExchange(save);
    if (save)
        StoreOutputFile();
}

// A typed name is set, and refused with a message when it names an input
// file, once per Run Flow press: the press reads the controls several times.
void TActiveReview::StoreOutputFile() {
    // Example: after "out.v" is typed, the first save sets it and remembers it in m_outputTried,
    // and the next save with the same text returns here. A name that was not typed is set each
    // time.
    if (!m_options || m_outputText.isEmpty() || (m_outputTyped && m_outputText == m_outputTried))
        return;
    // The second argument is true for a name that did not come from typing.
    m_options->SetOutputFile(m_outputText, !m_outputTyped);
    if (m_outputTyped)
        m_outputTried = m_outputText;
}

void TActiveReview::OnRunFlowButton() {
    // Cleared before the base class runs the press, so that each press makes one fresh attempt at
    // a typed name, even one tried before.
    m_outputTried.clear();
    TFlowPage::OnRunFlowButton();
}

void TActiveReview::OnTreeSelection() {
    if (m_quietTree)
        return;
    // A new technology picked by hand drops the earlier device choice, which lets
    // ApplyDefaultSelection fill in the new technology's defaults.
    m_userEdit = false;
    OnTechnologyChanged();
    m_tree->setFocus();
    SetPageModified(true);
}

// Brings the device lists and options in line with the tree's selection. The order matters: the
// lists are filled, then the held or default device is selected, and after that UpdatePnrChecks
// saves the controls. A save before the selection would store whatever entry the refilled lists
// happened to show.
void TActiveReview::OnTechnologyChanged() {
    if (!m_options)
        return;
    TDeviceOptions& device = m_options->GetDeviceOptions();
    // Both names are copied before the option texts are overwritten below, since the comparison
    // needs the earlier technology.
    const QString oldManufacturer = m_options->GetManufacturer();
    const QString oldFamily = m_options->GetFamily();
    QString manufacturer;
    QString family;
    if (m_tree->GetSelectedTechnology(manufacturer, family, !m_fullMode, kDirection)) {
        m_tree->FillSpeedCombo(m_speedCombo, manufacturer, family);
        m_tree->FillPartCombo(m_partCombo, manufacturer, family);
        m_tree->FillPackageCombo(m_packageCombo, manufacturer, family);
        device.GetOption(TDeviceOptions::kCurrentManufacturer).SetText(manufacturer);
        device.GetOption(TDeviceOptions::kCurrentFamily).SetText(family);
        // Letter case is ignored, so "abc" and "ABC" are the same technology. SetTechnology runs
        // for a real change; otherwise the refilled lists just get their held entries back.
        if (manufacturer.compare(oldManufacturer, Qt::CaseInsensitive) != 0 ||
            family.compare(oldFamily, Qt::CaseInsensitive) != 0)
            m_options->SetTechnology(manufacturer, family);
        else
            ShowHeldDevice();
        // Runs in both cases, but does nothing once the user has chosen a device.
        ApplyDefaultSelection(manufacturer, family);
    } else {
        // With no technology selected, for instance when a group node of the tree is current, the
        // lists are emptied, which also makes ShowDeviceCombos hide them.
        for (QComboBox* combo : {m_speedCombo, m_partCombo, m_packageCombo})
            combo->clear();
        device.GetOption(TDeviceOptions::kCurrentManufacturer).SetText(QString());
        device.GetOption(TDeviceOptions::kCurrentFamily).SetText(QString());
    }
    UpdatePnrChecks();
    ShowDeviceCombos();
    // The controls are loaded again after the save in UpdatePnrChecks, so that they show what the
    // options now hold.
    UpdateData(false);
    // Taken last, when the options are settled; an earlier copy would make the next OnSetActive
    // see a change made elsewhere.
    RememberShownDevice();
    SetPageModified(true);
}

// The refilled lists show the device the options hold, where the lists have it.
void TActiveReview::ShowHeldDevice() {
    const TDeviceOptions& device = m_options->GetDeviceOptions();
    const std::pair<QComboBox*, TDeviceOptions::Key> lists[] = {{m_partCombo, TDeviceOptions::kPart},
                                                                {m_speedCombo, TDeviceOptions::kSpeed},
                                                                {m_packageCombo, TDeviceOptions::kPackage}};
    // An index outside the new list is skipped: index 4 in a list of three entries leaves the
    // current entry as it is.
    for (const auto& [combo, key] : lists)
        if (const int index = device.LookUp(key).GetIndex(); index >= 0 && index < combo->count())
            combo->setCurrentIndex(index);
}

QString TActiveReview::DeviceText() const {
    const TDeviceOptions& device = m_options->GetDeviceOptions();
    QStringList texts{m_options->GetManufacturer(), m_options->GetFamily()};
    for (TDeviceOptions::Key key : {TDeviceOptions::kPart, TDeviceOptions::kSpeed, TDeviceOptions::kPackage})
        texts << device.GetOption(key).GetText();
    // The line break keeps neighbouring texts apart, so "ab" and "c" do not give the same result
    // as "a" and "bc".
    return texts.join(QLatin1Char('\n'));
}

// Has to follow each device change made on this page. Otherwise OnSetActive would take the page's
// own change for one made elsewhere and set m_userEdit.
void TActiveReview::RememberShownDevice() {
    if (m_options)
        m_shownDevice = DeviceText();
}

void TActiveReview::ApplyDefaultSelection(const QString& manufacturer, const QString& family) {
    TDefaultSelections defaults;
    // Leaving here also keeps the earlier m_wireLoad.
    if (m_userEdit || !TDeviceSettingsCtrl::GetDefaultSelection(manufacturer, family, defaults))
        return;
    SelectComboText(m_partCombo, defaults.part);
    SelectComboText(m_speedCombo, defaults.speed);
    SelectComboText(m_packageCombo, defaults.package);
    // Set before UpdateData, because the save is what writes the wire load to the options.
    m_wireLoad = defaults.wireload;
    UpdateData(true);
}

// A device the user chose stays chosen: the defaults of the technology no
// longer replace it when the page is shown again.
void TActiveReview::OnDeviceChoice(bool partChanged) {
    // The user's pick is stored before the catalogue is asked, so it holds even when no defaults
    // are found.
    UpdateData(true);
    m_userEdit = true;
    TDefaultSelections found;
    // Just the part, speed and package lists are given; the other members stay null and
    // ApplyDeviceChoice passes over them. The wire load is therefore taken from found by hand.
    if (m_options && ApplyDeviceChoice(m_options->GetManufacturer(), m_options->GetFamily(),
                                       {m_partCombo, m_speedCombo, m_packageCombo}, partChanged, found))
        m_wireLoad = found.wireload;
    // The second save stores the entries that the defaults have just selected.
    UpdateData(true);
    RememberShownDevice();
    SetPageModified(true);
}

// Integrated place and route needs a place-and-route group; the Skedra flow
// needs integrated place and route and a technology that has it.
void TActiveReview::UpdatePnrChecks() {
    // Called after a technology change and after a click on the place and route box, the two
    // events that can change what is allowed.
    if (!m_options)
        return;
    const QString manufacturer = m_options->GetManufacturer();
    const QString family = m_options->GetFamily();
    auto* pnr = static_cast<QCheckBox*>(GetControl(kRunPnr));
    auto* skedra = static_cast<QCheckBox*>(GetControl(kRunSkedra));
    // A group of -1 means that the technology has no place and route options.
    pnr->setEnabled(TDeviceSettingsCtrl::GetPnrOptionGroup(manufacturer, family) != -1);
    const bool skedraAllowed = pnr->isChecked() && TDeviceSettingsCtrl::HasIpoFlow(manufacturer, family);
    skedra->setEnabled(skedraAllowed);
    // The mark is removed as well as the box disabled, because the save below would otherwise
    // store a choice the technology or the other box does not permit.
    if (!skedraAllowed)
        skedra->setChecked(false);
    UpdateData(true);
}

// A combo without entries is hidden with its label, and the tree takes the room.
void TActiveReview::ShowDeviceCombos() {
    const struct {
        QComboBox* combo;
        QLabel* label;
    } rows[] = {{m_partCombo, m_partLabel}, {m_speedCombo, m_speedLabel}, {m_packageCombo, m_packageLabel}};
    // The entry count alone decides, so the lists have to be filled or cleared before this is
    // called.
    for (const auto& row : rows) {
        const bool shown = row.combo->count() > 0;
        row.combo->setVisible(shown);
        row.label->setVisible(shown);
    }
    // Filling a list sizes it to its entries; the group's layout gives the
    // lists their width back.
    if (QLayout* layout = m_partCombo->parentWidget()->layout()) {
        layout->invalidate();
        layout->activate();
    }
    // Done after the layout, since hiding or showing lists changes the tree's height and can move
    // the current item out of view.
    if (QTreeWidgetItem* item = m_tree->currentItem())
        m_tree->scrollToItem(item);
}

// The page takes the file selection commands itself, offers the rest to the file list, and leaves
// what the list does not know to the base class.
bool TActiveReview::OnCommand(int id) {
    if (id == kSelectFiles || id == flow_id::kAddInputFile) {
        OnSelectFiles();
        return true;
    }
    bool changed = false;
    if (!PassCommandToFileList(m_fileList, id, changed))
        return TFlowPage::OnCommand(id);
    if (changed)
        SetPageModified(true);
    return true;
}

// Over the file list the file's menu comes first, then the bar's own entries.
void TActiveReview::contextMenuEvent(QContextMenuEvent* event) {
    // The menu lives on the stack, so the connections made on it end when this handler returns.
    QMenu menu(this);
    AddFileMenuItems(&menu, event->globalPos());
    ExecWithBarMenu(menu, event->globalPos());
}

void TActiveReview::AddFileMenuItems(QMenu* menu, const QPoint& globalPoint) {
    AddFileListMenuItems(
        menu, m_fileList, globalPoint, [this] { OnSelectFiles(); }, [this] { SetPageModified(true); });
}

void TActiveReview::OnSelectFiles() {
    if (!m_options)
        return;
    // Browsing works on the options and not on the list, so the controls are loaded from the
    // options afterwards.
    m_options->BrowseInputFiles();
    UpdateData(false);
    SetPageModified(true);
}

void TActiveReview::OnFrequencyEdited() {
    OnControlChanged();
    if (!m_options)
        return;
    TGlobalConOptions& constraints = m_options->GetGlobalConOptions();
    // Makes the same group setting as ResetClock, before the clock values are updated.
    constraints.m_whichGroup = 0;
    constraints.UpdateClockValues();
}

void TActiveReview::OnEffortChanged(int position) {
    if (!m_options)
        return;
    m_options->SetOptimizeMode(position);
    m_effort->setToolTip(m_options->GetOptimizeSummary());
    // The controls are loaded again after the mode is set, so that they match the options. The
    // slider already stands at position, so this handler is not started by it again.
    UpdateData(false);
    SetPageModified(true);
}

void TActiveReview::ResetClock() {
    if (!m_options)
        return;
    TGlobalConOptions& constraints = m_options->GetGlobalConOptions();
    constraints.m_whichGroup = 0;
    // An empty text removes the frequency, and loading the controls then clears the edit too.
    constraints.m_clockFreq.SetValue(QString());
    UpdateData(false);
}

bool TActiveReview::ApplyPage() {
    // Saves all controls first, so the constraint commands below are built from what the page
    // shows.
    UpdateData(true);
    if (!m_options)
        return false;
    // Qt stacks override cursors, so each one set needs its own restore. A return added between
    // the two calls would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The save above has already gone through here once; m_outputTried keeps a typed name from
    // being set, or refused with a message, a second time.
    StoreOutputFile();
    QStringList commands;
    m_options->GetGlobalConOptions().GetConstraintCommands(commands);
    if (!commands.isEmpty())
        ExecuteCommands(commands, false);
    QApplication::restoreOverrideCursor();
    return true;
}
