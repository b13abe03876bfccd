/*
 * Provides what the device pages share: the technology tree, the logo and a grid of controls that
 * changes with the technology's form. A choice in the tree goes through ApplyTreeSelection, which
 * has the derived page's UpdateTechnology find and lay out the form, records the technology in the
 * options and reports the kind of change to OnTechnologyChanged. m_form holds the form last laid
 * out, and its special values bring about a new layout. Option values move through bindings made
 * by SetOptions, and hidden controls are skipped, so a layout has to precede a load from the
 * options.
 */
#include "flow/pages/TDeviceSettingsBase.h"

#include "app/gui_util/TclValueText.h"
#include "app/mainwin/THVRMainWin.h"
#include "flow/base/FlowIds.h"
#include "flow/base/THtmlButton.h"
#include "options/TDeviceOptions.h"
#include "options/TDeviceSettingsCtrl.h"
#include "options/TMapOption.h"
#include "options/TOptions.h"
#include "options/TSessionOptions.h"
#include "options/TTechObject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <set>

namespace {

constexpr int kTreeId = 1036;
constexpr int kLogoSiblingId = 29174;
constexpr int kRunWizardId = 1287;
// The tree offers the technologies of the synthesis direction.
constexpr int kDirection = 1;
// Fewer rows than this are spread over this many.
constexpr int kMinimumRows = 10;
// The logo's place; wide enough for a vendor's address where there is no logo.
constexpr QSize kLogoArea(300, 50);

} // namespace

// BuildControls runs the base version here because the derived part does not exist yet; a derived
// page adds its form controls from its own constructor.
TDeviceSettingsBase::TDeviceSettingsBase(bool asicAllowed, const QString& title, QWidget* parent)
    : TFlowPage(title, parent), m_asicAllowed(asicAllowed), m_tree(new TDeviceSettingsCtrl(Body())),
      m_logo(nullptr), m_logoSibling(nullptr), m_groupBox(new QGroupBox(Body())),
      m_grid(new QGridLayout(m_groupBox)),
      m_runWizard(new QCheckBox(QStringLiteral("Run wizard at startup"), Body())) {
    BuildControls();
}

TDeviceSettingsBase::~TDeviceSettingsBase() = default;

// The tree above the logo, the group box of the form's controls (room for
// the rows of the largest form) and the wizard's start-up switch.
void TDeviceSettingsBase::BuildControls() {
    auto* layout = new QVBoxLayout(Body());
    m_tree->setMinimumHeight(150);
    layout->addWidget(m_tree, 1);
    auto* logoArea = new QWidget(Body());
    logoArea->setFixedHeight(kLogoArea.height());
    m_logoSibling = new QLabel(logoArea);
    m_logoSibling->setGeometry(QRect(QPoint(), kLogoArea));
    m_logo = new THtmlButton(logoArea);
    m_logo->setGeometry(QRect(QPoint(), kLogoArea));
    m_logo->SetSibling(m_logoSibling);
    layout->addWidget(logoArea);
    layout->addWidget(m_groupBox);
    layout->addWidget(m_runWizard);
    m_grid->setContentsMargins(8, 16, 8, 8);
    // One line more than the ten reserved rows, plus 24: with a line height of 26 this gives 11 *
    // 26 + 24 = 310.
    m_groupBox->setMinimumHeight((kMinimumRows + 1) * LineHeight() + 24);
    RegisterControl(kTreeId, m_tree);
    RegisterControl(flow_id::kVendorLink, m_logo);
    RegisterControl(kLogoSiblingId, m_logoSibling);
    RegisterControl(kRunWizardId, m_runWizard);
    // m_quietTree is set while code fills the tree or moves its selection, because
    // OnSelChangedTree would take that for a choice by the user and mark the page modified.
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_quietTree)
            OnSelChangedTree();
    });
    connect(m_runWizard, &QCheckBox::clicked, this, [this] { OnRunWizardAtStartup(); });
}

int TDeviceSettingsBase::LineHeight() const {
    return fontMetrics().height() + 10;
}

QLabel* TDeviceSettingsBase::AddLabel(int id, const QString& text) {
    return AddDynamic(id, new QLabel(text, m_groupBox));
}

QComboBox* TDeviceSettingsBase::AddList(int id, const QStringList& items) {
    auto* combo = AddDynamic(id, new QComboBox(m_groupBox));
    combo->addItems(items);
    WatchChanges(combo);
    return combo;
}

QLineEdit* TDeviceSettingsBase::AddField(int id) {
    auto* edit = AddDynamic(id, new QLineEdit(m_groupBox));
    edit->setMaximumWidth(120);
    WatchChanges(edit);
    return edit;
}

QCheckBox* TDeviceSettingsBase::AddSwitch(int id, const QString& text) {
    auto* check = AddDynamic(id, new QCheckBox(text, m_groupBox));
    WatchChanges(check);
    return check;
}

void TDeviceSettingsBase::SetExcludeGateControls(QLabel* label, QListWidget* list) {
    m_excludeLabel = label;
    m_excludeList = list;
}

// The bindings point into the options object, so the old ones are dropped before new ones are
// made, and none survive a null argument. The derived page's controls must exist by now, since
// BindControls looks them up by id.
void TDeviceSettingsBase::SetOptions(TOptions* options) {
    m_options = options;
    m_device = options ? &options->GetDeviceOptions() : nullptr;
    m_wizardBinding = TOptionBindings();
    m_shownBindings.clear();
    if (!options)
        return;
    m_wizardBinding.Bind(m_runWizard, &options->GetSessionOptions().m_wizardMode);
    BindControls();
}

// Tells what kind of change a layout is and remembers the form. If m_form is kRelayoutForm the
// answer is kRelayout, even under force; an equal form without force gives the caller's
// unchangedKind; everything else gives kFormChanged. Storing the form ends a pending relayout, so
// it is reported once.
int TDeviceSettingsBase::FollowForm(int form, bool force, int unchangedKind) {
    int kind = kFormChanged;
    if (m_form == kRelayoutForm)
        kind = kRelayout;
    else if (!force && form == m_form)
        kind = unchangedKind;
    m_form = form;
    return kind;
}

void TDeviceSettingsBase::SetShowing(const QString& manufacturer, const QString& family) {
    // Two empty names mean that nothing has been shown yet, so the first technology does not count
    // as new. The flag is raised here but not lowered; that happens where a new change starts, as
    // in OnSetActive.
    const bool shown = !m_shownManufacturer.isEmpty() || !m_shownFamily.isEmpty();
    if (shown && (manufacturer.compare(m_shownManufacturer, Qt::CaseInsensitive) != 0 ||
                  family.compare(m_shownFamily, Qt::CaseInsensitive) != 0))
        m_newTechnology = true;
    m_shownManufacturer = manufacturer;
    m_shownFamily = family;
    if (!m_device)
        return;
    m_device->Text(TDeviceOptions::kCurrentManufacturer) = manufacturer;
    m_device->Text(TDeviceOptions::kCurrentFamily) = family;
}

QString TDeviceSettingsBase::GetTargetLibraryName() const {
    return m_options
               ? TDeviceSettingsCtrl::GetLibraryName(m_options->GetManufacturer(), m_options->GetFamily())
               : QString();
}

bool TDeviceSettingsBase::IsAsicTarget() const {
    return m_options && TDeviceSettingsCtrl::IsAsic(m_options->GetManufacturer(), m_options->GetFamily());
}

// The current technology is one the tree offers; the Device options then
// take the catalogue's letter case.
bool TDeviceSettingsBase::IsTechnologyValid() {
    if (!m_device)
        return false;
    // ValidateTechnology works on local copies, so a technology it refuses leaves the options as
    // they were.
    QString manufacturer = m_device->GetManufacturer();
    QString family = m_device->GetFamily();
    if (!TDeviceSettingsCtrl::ValidateTechnology(manufacturer, family, !m_asicAllowed, kDirection))
        return false;
    m_device->Text(TDeviceOptions::kCurrentManufacturer) = manufacturer;
    m_device->Text(TDeviceOptions::kCurrentFamily) = family;
    return true;
}

bool TDeviceSettingsBase::OnInitDialog() {
    TFlowPage::OnInitDialog();
    if (m_options) {
        m_quietTree = true;
        TDeviceSettingsCtrl::FillTree(m_tree, m_options->GetManufacturer(), m_options->GetFamily(),
                                      !m_asicAllowed, kDirection);
        m_quietTree = false;
    }
    HideDynamicControls();
    m_runWizard->setVisible(!IsInFlowBar());
    return true;
}

bool TDeviceSettingsBase::OnSetActive() {
    TFlowPage::OnSetActive();
    m_tree->setFocus();
    if (!m_options)
        return true;
    m_newTechnology = false;
    const int kind = UpdateTechnology(m_options->GetManufacturer(), m_options->GetFamily(), false);
    update();
    m_quietTree = true;
    TDeviceSettingsCtrl::SelectTechnology(m_tree, m_options->GetManufacturer(), m_options->GetFamily());
    m_quietTree = false;
    // Showing the page keeps a technology the tree does not offer (one set
    // by a project or a command); only the user's choice in the tree clears it.
    QString manufacturer;
    QString family;
    const bool offered = m_tree->GetSelectedTechnology(manufacturer, family, !m_asicAllowed, kDirection) &&
                         manufacturer.compare(m_options->GetManufacturer(), Qt::CaseInsensitive) == 0 &&
                         family.compare(m_options->GetFamily(), Qt::CaseInsensitive) == 0;
    // With nothing selected in the tree, force keeps the stored names from being blanked.
    ApplyTreeSelection(!offered);
    // The update inside ApplyTreeSelection can find the technology already showing and report
    // kNoChange, so the kind found by the first update is passed on here.
    OnTechnologyChanged(kind);
    NotifyTechnologyState();
    return true;
}

bool TDeviceSettingsBase::OnKillActive() {
    UpdateData(true);
    return TFlowPage::OnKillActive();
}

bool TDeviceSettingsBase::InitPage() {
    // No form counts as laid out now, so the next update cannot take the old one for current.
    // Loading comes last because the exchange skips hidden controls: before the layout, the form's
    // controls would get no values.
    m_form = kNoForm;
    m_newTechnology = false;
    ApplyTreeSelection(true);
    m_tree->setFocus();
    return LoadFromOptions();
}

void TDeviceSettingsBase::OnSelChangedTree() {
    m_newTechnology = false;
    // Without force, a tree with no technology selected blanks the stored names.
    ApplyTreeSelection(false);
    m_tree->setFocus();
    SetPageModified(true);
}

void TDeviceSettingsBase::ApplyTreeSelection(bool force) {
    if (!m_options)
        return;
    // Copied before UpdateTechnology, which can overwrite the names in the device options through
    // SetShowing.
    const QString oldManufacturer = m_options->GetManufacturer();
    const QString oldFamily = m_options->GetFamily();
    QString manufacturer;
    QString family;
    if (!m_tree->GetSelectedTechnology(manufacturer, family, !m_asicAllowed, kDirection)) {
        // Choosing the same technology again afterwards must lay the form out again, and a
        // remembered form could let UpdateTechnology return early.
        m_form = kNoForm;
        if (!force) {
            m_device->Text(TDeviceOptions::kCurrentManufacturer) = QString();
            m_device->Text(TDeviceOptions::kCurrentFamily) = QString();
        }
        HideDynamicControls();
        update();
    } else {
        const bool logoShown = !m_logo->isHidden();
        SaveListState();
        int kind = UpdateTechnology(manufacturer, family, force);
        // A logo that appears or vanishes counts as a changed form even where the controls stay
        // the same.
        if (logoShown != !m_logo->isHidden())
            kind = kFormChanged;
        if (manufacturer.compare(oldManufacturer, Qt::CaseInsensitive) != 0 ||
            family.compare(oldFamily, Qt::CaseInsensitive) != 0) {
            // UpdateTechnology may just have ticked gates from the old array; the flag lets
            // OnTechnologyChanged untick them.
            m_newTechnology = true;
            // The gates to avoid are the old technology's.
            m_device->ExcludeGates().GetArray().clear();
            m_options->SetTechnology(manufacturer, family);
        }
        OnTechnologyChanged(kind);
    }
    NotifyTechnologyState();
}

void TDeviceSettingsBase::NotifyTechnologyState() {
    QString manufacturer = m_device ? m_device->GetManufacturer() : QString();
    QString family = m_device ? m_device->GetFamily() : QString();
    // The two names are passed in to be filled and are stored only on success. Going on to the
    // next page depends on the tree: a kept technology that the tree does not offer leaves it
    // disallowed.
    const bool selected = m_tree->GetSelectedTechnology(manufacturer, family, !m_asicAllowed, kDirection);
    if (selected && m_device) {
        m_device->Text(TDeviceOptions::kCurrentManufacturer) = manufacturer;
        m_device->Text(TDeviceOptions::kCurrentFamily) = family;
    }
    m_nextAllowed = selected;
    emit nextAllowedChanged(selected);
}

// In the wizard the start-up switch is the user's at once: the main
// window's session settings take it and keep it.
void TDeviceSettingsBase::OnRunWizardAtStartup() {
    // Moves the tick into the page's options first, as the copy below is taken from them.
    UpdateData(true);
    if (IsInFlowBar() || !m_options)
        return;
    THVRMainWin* frame = GetMainWin();
    TOptions* mainOptions = frame ? frame->GetOptions() : nullptr;
    if (!mainOptions || mainOptions == m_options)
        return;
    mainOptions->GetSessionOptions() = m_options->GetSessionOptions();
    mainOptions->GetSessionOptions().SaveGlobal(false, QString());
}

bool TDeviceSettingsBase::GetRunButton(int style, QString& caption, int& commandId) {
    if (style != flow_id::kStyleFlowTab)
        return TFlowPage::GetRunButton(style, caption, commandId);
    return PageRunButton(QStringLiteral("Load Library"), caption, commandId);
}

bool TDeviceSettingsBase::GetCommands(QStringList& out) {
    out.clear();
    const QString library = GetTargetLibraryName();
    // The name comes from the catalogue: keep it one word whatever it holds.
    out << QStringLiteral("load_library ") + (library.isEmpty() ? QString() : TclValueText(library));
    std::printf("Loading destination library: %s\n", library.toLocal8Bit().constData());
    std::fflush(stdout);
    return true;
}

bool TDeviceSettingsBase::ApplyToEngine(bool force) {
    return m_device && m_device->ApplyToEngine(force);
}

bool TDeviceSettingsBase::LoadFromOptions() {
    if (IsCreated())
        UpdateData(false);
    return true;
}

bool TDeviceSettingsBase::ApplyPage() {
    if (IsCreated())
        UpdateData(true);
    return ApplyToEngine(false);
}

void TDeviceSettingsBase::CommitConstraints(bool leaving) {
    // Staying on the page gives the next UpdateTechnology a remembered form that differs from the
    // real one, so the rows are arranged anew and the change is reported as kRelayout.
    if (!leaving)
        m_form = kRelayoutForm;
}

void TDeviceSettingsBase::DoDataExchange(bool save) {
    TFlowPage::DoDataExchange(save);
    if (!IsInFlowBar())
        m_wizardBinding.Exchange(save);
    // Several controls can be bound to one option, and a hidden one may hold an old value: saving
    // it could overwrite what the visible one wrote. Testing isHidden rather than isVisible keeps
    // the exchange working while the page itself is off screen.
    for (const auto& [control, binding] : m_shownBindings)
        if (!control->isHidden())
            binding.Exchange(save);
    if (save)
        OnControlsSaved();
}

void TDeviceSettingsBase::OnControlsSaved() {
    // While a keystroke is handled the numbers are left alone, so the 1 typed on the way to 16 is
    // not judged. m_typedUnchecked stays set until a later save that validates.
    if (!m_device || m_typing)
        return;
    m_typedUnchecked = false;
    m_device->ValidateNumbers();
}

// A keystroke in an edit saves the text without judging it: a number is
// checked once the user leaves the field or the page.
void TDeviceSettingsBase::OnOptionControlChanged(QWidget* control) {
    // m_typing covers just this one save, while m_typedUnchecked outlasts it so that
    // editingFinished knows a check is due.
    m_typing = qobject_cast<QLineEdit*>(control) != nullptr;
    m_typedUnchecked = m_typedUnchecked || m_typing;
    UpdateData(true);
    m_typing = false;
    SetPageModified(true);
}

void TDeviceSettingsBase::WatchChanges(QWidget* control) {
    const auto changed = [this, control] { OnOptionControlChanged(control); };
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // textEdited, activated and clicked follow user actions but not values set by code, so
        // loading the options does not trigger a save.
        connect(edit, &QLineEdit::textEdited, this, changed);
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            // editingFinished also comes when focus leaves an untouched field, and then no check
            // is due.
            if (m_typedUnchecked)
                UpdateData(true);
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        connect(combo, &QComboBox::activated, this, changed);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        connect(button, &QAbstractButton::clicked, this, changed);
    }
}

bool TDeviceSettingsBase::HasDynamicControls() {
    std::set<int> forms;
    for (const TTechObject* technology : TDeviceSettingsCtrl::Catalogue().GetTechnologies())
        forms.insert(technology->form);
    for (int form : forms)
        if (CountDynamicControls(form) != 0)
            return true;
    return false;
}

int TDeviceSettingsBase::CountDynamicControls(int form) {
    TFormControls controls;
    GetControlsForForm(form, controls);
    return controls.checks.size() + controls.edits.size() + controls.combos.size() +
           controls.paired.size() % 2 + (HasExcludeGates() ? 3 : 0) + ShowFixedControls(controls.fixed, true);
}

int TDeviceSettingsBase::ShowFixedControls(const QList<QWidget*>&, bool) {
    return 0;
}

void TDeviceSettingsBase::PlaceFixedControls(const QList<QWidget*>&, int) {}

void TDeviceSettingsBase::ClearGrid() {
    // takeAt hands over the layout item, which has to be deleted; the widget in it survives as a
    // child of the group box.
    while (QLayoutItem* item = m_grid->takeAt(0))
        delete item;
    // A QGridLayout does not shrink its row count, so the heights and stretch of a longer earlier
    // form would otherwise remain.
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        m_grid->setRowMinimumHeight(row, 0);
        m_grid->setRowStretch(row, 0);
    }
    for (int column = 0; column < m_grid->columnCount(); ++column)
        m_grid->setColumnStretch(column, 0);
}

void TDeviceSettingsBase::PlaceControl(QWidget* control, int row, int column, int columnSpan) {
    // An even column starts a pair, so a label there is pushed right, towards its control. The
    // show call below is needed because HideDynamicControls has hidden the control.
    const bool label = column % 2 == 0 && columnSpan == 1 && qobject_cast<QLabel*>(control);
    m_grid->addWidget(control, row, column, 1, columnSpan,
                      label ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    control->show();
}

// Labels right-aligned in the first column of a pair, their controls in the
// second, one row each.
int TDeviceSettingsBase::PlaceRows(const QList<QWidget*>& labels, const QList<QWidget*>& controls,
                                   int firstRow) {
    for (int i = 0; i < controls.size(); ++i) {
        // A control may come without a label. Three controls from row 2 fill rows 2 to 4, and 5 is
        // returned as the next free row.
        if (i < labels.size())
            PlaceControl(labels[i], firstRow + i, 0);
        PlaceControl(controls[i], firstRow + i, 1);
    }
    return firstRow + controls.size();
}

// The paired group's controls dealt into two columns side by side (the
// label only when the first column stays empty); an odd one out starts a
// third column and takes a row of its own.
int TDeviceSettingsBase::PlacePairedGroup(const QList<QWidget*>& paired, int firstRow) {
    if (paired.isEmpty())
        return firstRow;
    QList<QWidget*> x;
    QList<QWidget*> y;
    QList<QWidget*> z;
    // The first entry is the label, hence the start at 1. With controls a, b, c, d and e the first
    // column gets a, c, e and the second b, d; e then moves to the third.
    for (int i = 1; i < paired.size(); ++i)
        (i % 2 == 1 ? x : y).append(paired[i]);
    if (x.size() > y.size())
        z.append(x.takeLast());
    QList<QList<QWidget*>> columns;
    // A single control moves from the first column to the third list, which leaves the first
    // empty: the label then takes column 0 and the control column 1.
    if (x.isEmpty())
        columns.append({paired.first()});
    for (const QList<QWidget*>& column : {x, y, z})
        if (!column.isEmpty())
            columns.append(column);
    for (int column = 0; column < columns.size(); ++column)
        for (int i = 0; i < columns[column].size(); ++i)
            PlaceControl(columns[column][i], firstRow + i, column);
    return firstRow + y.size() + (z.isEmpty() ? 0 : 1);
}

void TDeviceSettingsBase::LayoutForForm(int form) {
    // Hiding comes first, so what the new form does not place stays out of sight.
    HideDynamicControls();
    TFormControls controls;
    GetControlsForForm(form, controls);
    const bool excludeGates = HasExcludeGates();
    int rows = controls.combos.size() + controls.edits.size() + (excludeGates ? 2 : 0) +
               ShowFixedControls(controls.fixed, false) + controls.checks.size() +
               (controls.paired.isEmpty() ? 0 : 1);
    rows = qMax(rows, kMinimumRows);
    ClearGrid();
    int row = PlaceRows(controls.comboLabels, controls.combos, 0);
    row = PlacePairedGroup(controls.paired, row);
    row = PlaceRows(controls.editLabels, controls.edits, row);
    for (QWidget* check : controls.checks)
        PlaceControl(check, row++, 0, 2);
    if (excludeGates && m_excludeList) {
        PlaceControl(m_excludeLabel, row, 0);
        PlaceControl(m_excludeList, row, 1);
        row += 2;
    }
    PlaceFixedControls(controls.fixed, row);
    m_layoutRows = rows;
    // Every row keeps a line's height, so a short form stays at the top.
    for (int r = 0; r < rows; ++r)
        m_grid->setRowMinimumHeight(r, LineHeight());
    // The stretching row below the last one and the column to the right of the first three take up
    // the spare space, which keeps the controls at the top left.
    m_grid->setRowStretch(rows, 1);
    m_grid->setColumnStretch(3, 1);
    if (m_options) {
        const QString manufacturer = m_options->GetManufacturer();
        const QString family = m_options->GetFamily();
        m_logo->SetPage(TDeviceSettingsCtrl::GetHtmlPage(manufacturer, family));
        m_logo->SetBitmap(TDeviceSettingsCtrl::GetLogoPath(manufacturer, family));
    }
}
