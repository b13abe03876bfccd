/*
 * Edits the constraints of the modules selected in the tree and writes them to the engine when the
 * page is stored. Values live in three places: the controls, the working copy in m_fields with
 * m_bLogicLock, and a record per module key in m_records. DoDataExchange links the first two,
 * while ShowRecord and ApplyFieldsToRecords link the last two. When the selection changes, the old
 * module's values must travel all the way into the records before the new module is loaded, so
 * m_selection keeps naming the old nodes until then.
 */
#include "constraints/pages/TCnsDlgModule.h"

#include "app/mainwin/THVRMainWin.h"
#include "app/toolframe/TDalContentBase.h"
#include "constraints/api/TConsApi.h"
#include "constraints/pages/CnsPortKey.h"
#include "constraints/tree/TCnsTreeNodes.h"
#include "options/TDeviceOptions.h"
#include "options/TOptions.h"
#include "options/TTechnologyCatalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// The position in each array is the combo box index, and entry 0 means no constraint. AddChoice
// asks for exactly three items, so a longer list needs a change there too.
const QString kEfforts[] = {QString(), QStringLiteral("quick"), QStringLiteral("standard")};
const QString kGoals[] = {QString(), QStringLiteral("area"), QStringLiteral("delay")};

// The search starts at 1 because 0 doubles as the answer for unknown text. The comparison is
// case-sensitive: among the goals "delay" gives 2, but "Delay" gives 0.
template <std::size_t N> int IndexOf(const QString (&items)[N], const QString& text) {
    for (std::size_t i = 1; i < N; ++i)
        if (items[i] == text)
            return static_cast<int>(i);
    return 0;
}

// An index outside the list gives an empty string, including the -1 that a combo box reports when
// nothing is current.
template <std::size_t N> QString ItemAt(const QString (&items)[N], int index) {
    return index > 0 && index < static_cast<int>(N) ? items[index] : QString();
}

// Accepts null, so callers can pass a node's content on without testing it.
bool IsModule(const TDalContentBase* content) {
    return content != nullptr && (content->IsInstance() || content->IsView());
}

// Null when there is no main window, so callers have to test the result.
const TOptions* CurrentOptions() {
    THVRMainWin* frame = GetMainWin();
    return frame != nullptr ? frame->GetOptions() : nullptr;
}

// Both directions: the record's constraints, not its key and owner.
void CopyConstraints(const TCnsModuleInfo& from, TCnsModuleInfo& to) {
    // Loading, applying and clearing all copy through this list; a constraint field missing here
    // would be dropped in each of those steps.
    to.m_bDontTouch = from.m_bDontTouch;
    to.m_bNoOpt = from.m_bNoOpt;
    to.m_bPreserveHierarchy = from.m_bPreserveHierarchy;
    to.m_strOptimize = from.m_strOptimize;
    to.m_strEffort = from.m_strEffort;
    to.m_bImplementInPterm = from.m_bImplementInPterm;
    to.m_bClique = from.m_bClique;
    to.m_strLogicLock = from.m_strLogicLock;
}

} // namespace

TCnsDlgModule::TCnsDlgModule(QWidget* parent)
    : TCnsTreePage(kTemplateId, QStringLiteral("Module"), kCnsInstances, parent) {
    auto* layout = new QHBoxLayout(Body());
    BuildTreeColumn(layout, QStringLiteral("Modules:"), kTree);
    BuildFields(layout);
}

TCnsDlgModule::~TCnsDlgModule() = default;

// The clicked signal comes from the user and not from setChecked, so showing a record does not
// count as an edit.
QCheckBox* TCnsDlgModule::AddCheck(QGridLayout* grid, int row, int id, const char* text) {
    auto* check = new QCheckBox(QLatin1String(text), grid->parentWidget());
    RegisterControl(id, check);
    grid->addWidget(check, row, 0, 1, 2);
    connect(check, &QCheckBox::clicked, this, &TCnsDlgModule::OnFieldChanged);
    return check;
}

// The items come from the same index-to-text function that DoDataExchange uses to read the choice
// back, so the text shown and the text stored agree.
QComboBox* TCnsDlgModule::AddChoice(QGridLayout* grid, int row, int id, const char* label,
                                    QString (*itemText)(int index)) {
    grid->addWidget(new QLabel(QLatin1String(label), grid->parentWidget()), row, 0);
    auto* combo = new QComboBox(grid->parentWidget());
    for (int index = 0; index < 3; ++index)
        combo->addItem(itemText(index));
    RegisterControl(id, combo);
    grid->addWidget(combo, row, 1);
    connect(combo, &QComboBox::activated, this, &TCnsDlgModule::OnFieldChanged);
    return combo;
}

void TCnsDlgModule::BuildFields(QBoxLayout* layout) {
    auto* frame = new QGroupBox(QStringLiteral("Module Constraints"), Body());
    layout->addWidget(frame);
    auto* grid = new QGridLayout(frame);
    AddCheck(grid, 0, kDontTouch, "Don't Touch");
    AddCheck(grid, 1, kNoOpt, "No Opt");
    // Hidden but still registered, because DoDataExchange looks up this id and uses the result
    // without a null test. The flag thus passes through the page unchanged.
    AddCheck(grid, 2, kPreserveHierarchy, "&Preserve Hierarchy")->hide();
    AddChoice(grid, 3, kOptimize, "Optimize for:", &IndexToOptimize);
    AddChoice(grid, 4, kEffort, "Effort:", &IndexToEffort);
    AddCheck(grid, 5, kImplementInPterm, "&Implement In PTERM");
    // Built without AddCheck because it shares its row with the region field and needs its own
    // handler to enable that field.
    auto* logicLock = new QCheckBox(QStringLiteral("Logic Lock"), frame);
    RegisterControl(kLogicLock, logicLock);
    grid->addWidget(logicLock, 6, 0);
    connect(logicLock, &QCheckBox::clicked, this, &TCnsDlgModule::OnLogicLock);
    auto* region = new QLineEdit(frame);
    RegisterControl(kLogicLockRegion, region);
    grid->addWidget(region, 6, 1);
    connect(region, &QLineEdit::textEdited, this, &TCnsDlgModule::OnFieldChanged);
    grid->setRowStretch(7, 1);
}

QString TCnsDlgModule::GetHelpText() const {
    return QStringLiteral("Individual modules may be noopted or dont_touched ") +
           QStringLiteral("(treat as black box), optimized for Area or ") +
           QStringLiteral("Delay and with Quick or Standard (Extended) Effort.");
}

int TCnsDlgModule::EffortToIndex(const QString& effort) {
    return IndexOf(kEfforts, effort);
}

QString TCnsDlgModule::IndexToEffort(int index) {
    return ItemAt(kEfforts, index);
}

int TCnsDlgModule::OptimizeToIndex(const QString& goal) {
    return IndexOf(kGoals, goal);
}

QString TCnsDlgModule::IndexToOptimize(int index) {
    return ItemAt(kGoals, index);
}

bool TCnsDlgModule::IsPtermManufacturer(const QString& manufacturer) {
    // Compares just the first six characters, ignoring case, so a longer name with this beginning
    // matches as well.
    return manufacturer.left(6).compare(QLatin1String("altera"), Qt::CaseInsensitive) == 0;
}

bool TCnsDlgModule::IsLogicLockGroup(int pnrGroup) {
    return pnrGroup == TTechnologyCatalogue::kQuartusGroup;
}

// False when there is no main window or it has no options.
bool TCnsDlgModule::IsLogicLockAllowed() const {
    const TOptions* options = CurrentOptions();
    return options != nullptr && IsLogicLockGroup(options->GetDeviceOptions().GetPnrOptionGroup());
}

// A text the lists do not offer (another case, another word) shows as no
// constraint and stays none once the fields are copied back.
void TCnsDlgModule::DoDataExchange(bool save) {
    TCnsTreePage::DoDataExchange(save);
    const std::pair<int, bool*> checks[] = {{kDontTouch, &m_fields.m_bDontTouch},
                                            {kNoOpt, &m_fields.m_bNoOpt},
                                            {kPreserveHierarchy, &m_fields.m_bPreserveHierarchy},
                                            {kImplementInPterm, &m_fields.m_bImplementInPterm},
                                            {kLogicLock, &m_bLogicLock}};
    auto* optimize = qobject_cast<QComboBox*>(GetControl(kOptimize));
    auto* effort = qobject_cast<QComboBox*>(GetControl(kEffort));
    auto* region = qobject_cast<QLineEdit*>(GetControl(kLogicLockRegion));
    if (save) {
        for (const auto& [id, flag] : checks)
            *flag = qobject_cast<QCheckBox*>(GetControl(id))->isChecked();
        m_fields.m_strLogicLock = region->text();
    } else {
        for (const auto& [id, flag] : checks) {
            auto* check = qobject_cast<QCheckBox*>(GetControl(id));
            // Blocked until the end of this loop pass, so that filling the box sends no signals.
            const QSignalBlocker quiet(check);
            check->setChecked(*flag);
        }
        const QSignalBlocker quietOptimize(optimize), quietEffort(effort), quietRegion(region);
        optimize->setCurrentIndex(OptimizeToIndex(m_fields.m_strOptimize));
        effort->setCurrentIndex(EffortToIndex(m_fields.m_strEffort));
        region->setText(m_fields.m_strLogicLock);
    }
    // Runs in both directions. On saving it reads the choice; on filling it brings the field in
    // line with what the combo shows: an effort of "Quick" finds no match, index 0 is selected,
    // and the field becomes empty.
    m_fields.m_strOptimize = IndexToOptimize(optimize->currentIndex());
    m_fields.m_strEffort = IndexToEffort(effort->currentIndex());
}

// What the device supports is looked up again on each activation, so the controls follow the
// current options. The refresh comes first because EnableRegion also depends on the loaded
// m_bLogicLock.
bool TCnsDlgModule::OnSetActive() {
    if (IsRefreshPending())
        RefreshPage();
    const TOptions* options = CurrentOptions();
    EnableControl(kImplementInPterm, options != nullptr && IsPtermManufacturer(options->GetManufacturer()));
    EnableControl(kLogicLock, IsLogicLockAllowed());
    EnableRegion();
    return TCnsTreePage::OnSetActive();
}

// The region is typed only with "Logic Lock" ticked, and only where the
// device offers LogicLock regions at all.
void TCnsDlgModule::EnableRegion() {
    EnableControl(kLogicLockRegion, m_bLogicLock && IsLogicLockAllowed());
}

// Copies from a newly built record, so the fields take that type's initial values. The tick is
// reset separately because it is not part of the record. The controls change only at the next
// UpdateData(false).
void TCnsDlgModule::ClearFields() {
    CopyConstraints(TCnsModuleInfo(nullptr, QString()), m_fields);
    m_bLogicLock = false;
}

void TCnsDlgModule::ShowRebuiltTree() {
    EnableRegion();
    RebuildTree();
}

bool TCnsDlgModule::OnSelectionChanged(const QList<TGuiBrowserNode*>& nodes) {
    // The order matters: read the controls, apply them to the old selection, then clear. Clearing
    // sooner would lose the edits, and replacing m_selection sooner would give them to the wrong
    // modules.
    UpdateData(true);
    ApplyFieldsToRecords(m_selection);
    ClearFields();
    if (nodes.isEmpty())
        return false;
    // The first node alone decides what is shown, while the whole list is kept in m_selection for
    // applying edits later.
    TDalContentBase* content = CnsNodeContent(nodes.first());
    // Other kinds of node show blank fields, and the emptied selection keeps those blanks from
    // being applied to a module.
    if (!IsModule(content)) {
        UpdateData(false);
        EnableRegion();
        SetEdited(false);
        m_selection.clear();
        return false;
    }
    const QString key = CnsModuleKey(content);
    if (key.isEmpty())
        return false;
    m_selection.clear();
    ShowRecord(content, key);
    // Set once the fields hold the new module's values, so that the fields and the selection
    // belong together.
    m_selection = nodes;
    UpdateData(false);
    EnableRegion();
    return true;
}

// A record already kept is copied back when the selection moves on.
void TCnsDlgModule::ShowRecord(TDalContentBase* content, const QString& key) {
    const auto read = [](TConsApi& api, TCnsModuleInfo& record) { api.ReadModule(record); };
    CopyConstraints(RecordToShow(m_records, content, key, read), m_fields);
    // The tick is derived and not stored: a region text ticks the box, an empty one leaves it
    // unticked.
    m_bLogicLock = !m_fields.m_strLogicLock.isEmpty();
}

// An empty key marks a node that is not a module.
QString TCnsDlgModule::RecordKey(const TGuiBrowserNode* node) const {
    const TDalContentBase* content = CnsNodeContent(node);
    return IsModule(content) ? CnsModuleKey(content) : QString();
}

// An unticked "Logic Lock" is no LogicLock region.
void TCnsDlgModule::ApplyFieldsToRecords(const QList<TGuiBrowserNode*>& nodes) {
    // Unticking empties the region in the record but not in m_fields, so the typed text remains
    // while the selection stays. A ticked box with no region also stores an empty text and
    // therefore shows as unticked when the record is loaded again.
    ApplyToRecords(m_records, nodes, [this](TCnsModuleInfo& record) {
        CopyConstraints(m_fields, record);
        if (!m_bLogicLock)
            record.m_strLogicLock.clear();
    });
}

// The current selection has to be applied first, since its latest fields may not have reached the
// records yet. After that each kept record is written, including those of modules selected
// earlier.
bool TCnsDlgModule::StorePage() {
    ApplyFieldsToRecords(m_selection);
    if (TConsApi* api = GetConsApi())
        for (const auto& [key, record] : m_records)
            api->WriteModule(*record);
    return true;
}

// EnableRegion decides by m_bLogicLock and not by the checkbox, so the edit has to be handled
// before it is called.
void TCnsDlgModule::OnLogicLock() {
    OnFieldChanged();
    EnableRegion();
}

// The fields are emptied along with the records; otherwise the next apply would copy the deleted
// constraints back from m_fields.
void TCnsDlgModule::OnDeleteConstraints() {
    ClearFields();
    DeleteRecords(m_records, m_selection, TConsApi::kInstanceType);
    UpdateData(false);
    EnableRegion();
    SetPageModified(true);
}
