/*
 * Keeps a working list of false and multicycle timing paths that the user edits and the page later
 * writes back together. RefreshPage fills two point lists from the design and the path list from
 * the constraints API. A path entry is a list item whose record sits in m_records under the item's
 * address, so item and record must come and go together. Edits pass through UpdateData(true) into
 * m_pathKind and m_cycles and from there into a new record; picking an entry runs the other way.
 * Code that changes a list blocks its signals, so UpdateControls has to be called afterwards.
 */
#include "constraints/pages/TCnsDlgPath.h"

#include "app/gui_util/PathUtil.h"
#include "app/gui_util/TMessageReporter.h"
#include "constraints/api/TCnsPathInfo.h"
#include "constraints/api/TConsApi.h"
#include "design/content/TDalContentInstance.h"
#include "design/content/TDalContentNet.h"
#include "design/content/TDalContentPin.h"
#include "design/content/TDalContentPort.h"
#include "design/content/TDalContentView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kInputDirection = 0;
constexpr int kOutputDirection = 1;

// Which points the From and To lists offer: one choice for every Path page
// of the program, kept while it runs.
struct TPointFlags {
    bool fromInputs = true;
    bool fromRegisters = true;
    bool toOutputs = true;
    bool toRegisters = true;
};

// The static local gives the pages one shared set of flags, so a box ticked on one Path page shows
// on another at its next UpdateData(false).
TPointFlags& PointFlags() {
    static TPointFlags flags;
    return flags;
}

bool SortsBefore(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

// The row a text takes in a list sorted without regard to case.
int SortedRow(const QListWidget& list, const QString& text) {
    int row = 0;
    while (row < list.count() && !SortsBefore(text, list.item(row)->text()))
        ++row;
    return row;
}

// Callers take NULL as "no design to work on", whether the design is absent or is not a view.
TDalContentView* ViewOf(TDalContentBase* design) {
    return design != nullptr && design->IsView() ? dynamic_cast<TDalContentView*>(design) : nullptr;
}

// A register by the signal it drives, as the timing names it: the
// instances above it from the top, then "<signal>_reg" ("u_fifo.rd_ptr_reg").
// Its instance name when it drives no net. The content's own name lists the
// instances from the register up.
QString RegisterName(const QString& relativeName, const TDalContentInstance& instance) {
    QStringList scope = relativeName.split(QLatin1Char('.'));
    // The reversal puts the register's own part last, which is the part that scope.last() replaces
    // below.
    std::reverse(scope.begin(), scope.end());
    TDalContentArray<TDalContentPin> outputs;
    instance.GetPinsByDirection(outputs, kOutputDirection, true);
    for (int i = 0; i < outputs.GetSize(); ++i)
        if (const TDalContentNet* net = outputs.GetAt(i)->GetNet()) {
            const QString signal = net->GetName();
            // A bus index is cut off: "rd_ptr[3]" has its bracket at 6, so left(6) gives "rd_ptr"
            // and the result is "rd_ptr_reg". Without a bracket indexOf gives -1, and left(-1)
            // returns the whole name.
            scope.last() = signal.left(signal.indexOf(QLatin1Char('['))) + QStringLiteral("_reg");
            break;
        }
    return scope.join(QLatin1Char('.'));
}

// The quotes tell the placeholder apart from real point names in an entry's text.
QString PlaceholderOr(const QString& names, const char* placeholder) {
    return names.isEmpty() ? QLatin1Char('"') + QLatin1String(placeholder) + QLatin1Char('"') : names;
}

} // namespace

// The three lists are created before BuildControls because its column table copies their pointers.
TCnsDlgPath::TCnsDlgPath(QWidget* parent)
    : TCnsPageBase(kTemplateId, QStringLiteral("Path"), parent), m_fromList(new QListWidget(Body())),
      m_toList(new QListWidget(Body())), m_pathList(new QListWidget(Body())) {
    BuildControls();
    m_designPrefix = TCnsPathInfo::DesignPrefix(ViewOf(GetDesign()));
}

// Defined here and not in the header, because m_records holds unique_ptrs to TCnsPathInfo, which
// the header only forward declares; deleting them needs the full type.
TCnsDlgPath::~TCnsDlgPath() = default;

void TCnsDlgPath::BuildControls() {
    auto* layout = new QVBoxLayout(Body());
    auto* points = new QGridLayout;
    layout->addLayout(points, 1);
    const auto addCheck = [this](int id, const char* text, void (TCnsDlgPath::*handler)()) {
        auto* check = new QCheckBox(QLatin1String(text), Body());
        RegisterControl(id, check);
        // The clicked signal comes from the user and not from setChecked, so DoDataExchange(false)
        // can set the boxes without refilling the point lists.
        connect(check, &QCheckBox::clicked, this, handler);
        return check;
    };
    const struct {
        const char* label;
        int first, second;
        const char *firstText, *secondText;
        void (TCnsDlgPath::*handler)();
        QListWidget* list;
        int listId;
    } columns[] = {
        {"From:", kFromInputs, kFromRegisters, "Inputs", "Registers", &TCnsDlgPath::OnFromChecks, m_fromList,
         kFromList},
        {"To:", kToOutputs, kToRegisters, "Outputs", "Registers", &TCnsDlgPath::OnToChecks, m_toList,
         kToList},
    };
    int column = 0;
    for (const auto& c : columns) {
        points->addWidget(new QLabel(QLatin1String(c.label), Body()), 0, column);
        auto* checks = new QHBoxLayout;
        checks->addWidget(addCheck(c.first, c.firstText, c.handler));
        checks->addWidget(addCheck(c.second, c.secondText, c.handler));
        checks->addStretch(1);
        points->addLayout(checks, 1, column);
        // Several points may be picked on either side; they all go into one path entry.
        c.list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        RegisterControl(c.listId, c.list);
        points->addWidget(c.list, 2, column);
        connect(c.list, &QListWidget::itemSelectionChanged, this, &TCnsDlgPath::UpdateControls);
        ++column;
    }

    auto* kind = new QGridLayout;
    layout->addLayout(kind);
    m_pathKindGroup = new QButtonGroup(this);
    const std::pair<int, const char*> radios[] = {{kFalsePath, "&False Path"},
                                                  {kMultiCyclePath, "&MultiCycle Path (cycles):"}};
    for (const auto& [id, text] : radios) {
        auto* radio = new QRadioButton(QLatin1String(text), Body());
        RegisterControl(id, radio);
        // The PathKind value serves both as button id and as grid row: kFalse is row 0 and
        // kMultiCycle row 1, where the cycles field is placed too. Changing the enum values would
        // move the controls.
        m_pathKindGroup->addButton(radio, id == kFalsePath ? kFalse : kMultiCycle);
        kind->addWidget(radio, m_pathKindGroup->id(radio), 0);
    }
    // idClicked is not sent when code checks a radio button, so OnPathSelChange has to call
    // UpdateControls itself after showing a path.
    connect(m_pathKindGroup, &QButtonGroup::idClicked, this, &TCnsDlgPath::UpdateControls);
    auto* cycles = new QLineEdit(Body());
    // The validator lets 0, decimals and unfinished input such as an empty field through; the
    // lower limit of 1 is enforced in TakeValues. Its C locale matches the one DoDataExchange
    // parses with, so the decimal point is a dot whatever the user's locale.
    auto* validator = new QDoubleValidator(0, kMaxCycles, 6, cycles);
    validator->setLocale(QLocale::c());
    validator->setNotation(QDoubleValidator::StandardNotation);
    cycles->setValidator(validator);
    RegisterControl(kCycles, cycles);
    kind->addWidget(cycles, kMultiCycle, 1);

    auto* paths = new QHBoxLayout;
    layout->addLayout(paths, 1);
    m_pathList->setSelectionMode(QAbstractItemView::SingleSelection);
    RegisterControl(kPathList, m_pathList);
    paths->addWidget(m_pathList, 1);
    connect(m_pathList, &QListWidget::currentRowChanged, this, &TCnsDlgPath::OnPathSelChange);
    auto* buttons = new QVBoxLayout;
    paths->addLayout(buttons);
    const std::tuple<int, const char*, void (TCnsDlgPath::*)()> actions[] = {
        {kAdd, "&Add", &TCnsDlgPath::OnAdd},
        {kDelete, "&Delete", &TCnsDlgPath::OnDelete},
        {kChange, "&Change", &TCnsDlgPath::OnChange}};
    for (const auto& [id, text, handler] : actions) {
        auto* button = new QPushButton(QLatin1String(text), Body());
        RegisterControl(id, button);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, handler);
    }
    buttons->addStretch(1);
}

QString TCnsDlgPath::GetHelpText() const {
    return QStringLiteral("Specify false path and multicycle path ") +
           QStringLiteral("delays in the design. Paths start at either ") +
           QStringLiteral("an input port or register and end at either ") +
           QStringLiteral("an output port or register.  Paths which are ") +
           QStringLiteral("marked as false will be ignored during timing ") +
           QStringLiteral("analysis and optimization. Paths which are ") +
           QStringLiteral("multicycle are designated as having more ") +
           QStringLiteral("than one clock cycle for timing analysis.");
}

QListWidget* TCnsDlgPath::List(int id) const {
    return qobject_cast<QListWidget*>(GetControl(id));
}

// Saving copies the controls into the shared flags and the members; loading does the reverse. The
// controls are used without a NULL test, so each id named here must have been registered in
// BuildControls with the widget type it is cast to.
void TCnsDlgPath::DoDataExchange(bool save) {
    TCnsPageBase::DoDataExchange(save);
    TPointFlags& flags = PointFlags();
    const std::pair<int, bool*> checks[] = {{kFromInputs, &flags.fromInputs},
                                            {kFromRegisters, &flags.fromRegisters},
                                            {kToOutputs, &flags.toOutputs},
                                            {kToRegisters, &flags.toRegisters}};
    auto* cycles = qobject_cast<QLineEdit*>(GetControl(kCycles));
    if (save) {
        for (const auto& [id, flag] : checks)
            *flag = qobject_cast<QCheckBox*>(GetControl(id))->isChecked();
        m_pathKind = m_pathKindGroup->checkedId() == kMultiCycle ? kMultiCycle : kFalse;
        // Text that is no number leaves 0 in m_cycles and false in m_cyclesValid; TakeValues
        // reports it later, so a save does not fail here.
        m_cycles = QLocale::c().toDouble(cycles->text().trimmed(), &m_cyclesValid);
        return;
    }
    for (const auto& [id, flag] : checks)
        qobject_cast<QCheckBox*>(GetControl(id))->setChecked(*flag);
    m_pathKindGroup->button(m_pathKind)->setChecked(true);
    // Six significant digits show the largest count, 9999, without an exponent.
    cycles->setText(QLocale::c().toString(m_cycles, 'g', 6));
}

bool TCnsDlgPath::OnInitDialog() {
    UpdateData(false);
    TCnsPageBase::OnInitDialog();
    return true;
}

bool TCnsDlgPath::OnSetActive() {
    if (IsRefreshPending())
        RefreshPage();
    return TCnsPageBase::OnSetActive();
}

// Without a window there are no edits on screen to collect, so the request goes straight to the
// API and fails if there is none. With a window the result is true whatever ApplyPage returns.
bool TCnsDlgPath::OnApply() {
    if (!IsWindowCreated()) {
        TConsApi* api = GetConsApi();
        return api != nullptr && api->Apply(false);
    }
    ApplyPage();
    return true;
}

bool TCnsDlgPath::RefreshPage() {
    UpdateControls();
    if (!TCnsPageBase::RefreshPage())
        return true;
    TConsApi* api = GetConsApi();
    TDalContentView* view = ViewOf(GetDesign());
    if (api == nullptr || view == nullptr || api->IsTablesReset()) {
        // Points and paths of a design that is gone are not offered.
        const QSignalBlocker quietFrom(m_fromList), quietTo(m_toList), quietPaths(m_pathList);
        m_fromList->clear();
        m_toList->clear();
        ClearPathList();
        UpdateControls();
        return true;
    }
    // The prefix must be current before the user picks points, since CollectSelected and
    // SelectEntries build full names from it.
    m_designPrefix = TCnsPathInfo::DesignPrefix(view);
    // Brings the boxes in line with the shared flags, which another Path page may have changed,
    // before the lists are filled by those same flags.
    UpdateData(false);
    FillFromList();
    FillToList();
    FillPathList();
    UpdateControls();
    return true;
}

bool TCnsDlgPath::FillFromList() {
    return FillPointList(m_fromList, kInputDirection, PointFlags().fromInputs, PointFlags().fromRegisters);
}

bool TCnsDlgPath::FillToList() {
    return FillPointList(m_toList, kOutputDirection, PointFlags().toOutputs, PointFlags().toRegisters);
}

// The old content goes first, so a false result leaves the list empty. With both kinds switched
// off the result is an empty list and true, even without a view.
bool TCnsDlgPath::FillPointList(QListWidget* list, int direction, bool ports, bool registers) {
    const QSignalBlocker quiet(list);
    list->clear();
    TDalContentView* view = ViewOf(GetDesign());
    if (view == nullptr && (ports || registers))
        return false;
    QStringList names;
    if (ports) {
        TDalContentArray<TDalContentPort> found;
        if (!view->GetPortsByDirection(found, direction, true, true))
            return false;
        for (int i = 0; i < found.GetSize(); ++i)
            names.append(found.GetAt(i)->GetName());
    }
    if (registers && TDalApiRef(QStringLiteral("API Database"))) {
        QHash<QString, TDalContentInstance*> instances;
        view->CollectRegisterInstances(instances, nullptr);
        for (auto it = instances.cbegin(); it != instances.cend(); ++it)
            names.append(RegisterName(it.key(), *it.value()));
    }
    // The bits of a register bus share one name once RegisterName has cut the index, so
    // "rd_ptr[0]" and "rd_ptr[1]" end up as a single "rd_ptr_reg" row.
    names.removeDuplicates();
    std::sort(names.begin(), names.end(), SortsBefore);
    list->addItems(names);
    list->setCurrentRow(-1);
    return true;
}

// Items and records are dropped together: clear() deletes the items, and a record left behind
// would be keyed by a dangling address that a later item could be given.
void TCnsDlgPath::ClearPathList() {
    const QSignalBlocker quiet(m_pathList);
    m_pathList->clear();
    m_records.clear();
}

bool TCnsDlgPath::FillPathList() {
    ClearPathList();
    TConsApi* api = GetConsApi();
    TDalContentView* view = ViewOf(GetDesign());
    std::vector<std::unique_ptr<TCnsPathInfo>> paths;
    if (api == nullptr || view == nullptr || !api->ReadPaths(view, paths) || paths.empty())
        return false;
    for (auto& path : paths) {
        // The row is worked out in its own statement because the next one moves the record away
        // and leaves path empty.
        const int row = SortedRow(*m_pathList, FormatPathEntry(*path));
        InsertEntry(row, std::move(path));
    }
    return true;
}

void TCnsDlgPath::InsertEntry(int row, std::unique_ptr<TCnsPathInfo> path) {
    auto* item = new QListWidgetItem(FormatPathEntry(*path));
    // The record is stored before the item enters the list, so GetPath can find it from the moment
    // the row exists. The list owns the item from insertItem on.
    m_records[item] = std::move(path);
    const QSignalBlocker quiet(m_pathList);
    m_pathList->insertItem(row, item);
}

QString TCnsDlgPath::JoinNames(const QStringList& names, QChar separator) {
    QStringList parts;
    for (const QString& name : names)
        parts.append(GetFileNamePart(name, u'.'));
    return parts.join(separator);
}

// The text shows short names, so "a.x_reg" and "b.x_reg" read alike and two different paths can
// have the same text. That is why records are found by item and not by text.
QString TCnsDlgPath::FormatPathEntry(const TCnsPathInfo& path) {
    return PlaceholderOr(JoinNames(path.GetFromNames(), u','), "all inputs or registers") +
           QStringLiteral(" -- ") +
           PlaceholderOr(JoinNames(path.GetToNames(), u','), "all outputs or registers") +
           QStringLiteral(" (") + path.GetCyclesText() + QLatin1Char(')');
}

const TCnsPathInfo* TCnsDlgPath::GetPath(const QListWidgetItem* item) const {
    const auto found = m_records.find(item);
    return found != m_records.end() ? found->second.get() : nullptr;
}

// Builds full names by putting the design prefix before the row texts, in row order and not in the
// order of clicking. An empty result means that side is not narrowed to particular points.
QStringList TCnsDlgPath::CollectSelected(const QListWidget* list) const {
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        if (const QListWidgetItem* item = list->item(row); item->isSelected() && !item->text().isEmpty())
            names.append(CombinePath(m_designPrefix, item->text(), u'.'));
    return names;
}

// Names are built just as in CollectSelected, so a stored path finds its rows again. A name whose
// kind is switched off in the boxes has no row and stays unselected.
void TCnsDlgPath::SelectEntries(QListWidget* list, const QStringList& names) {
    const QSignalBlocker quiet(list);
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        if (!item->text().isEmpty())
            item->setSelected(names.contains(CombinePath(m_designPrefix, item->text(), u'.')));
    }
}

bool TCnsDlgPath::TakeValues() {
    UpdateData(true);
    if (m_pathKind != kMultiCycle)
        return true;
    // Fractions are dropped before the range test: 2.9 counts as 2 and passes, while 0.9 becomes 0
    // and is refused. A false path returns earlier, so whatever stands in its cycles field does
    // not matter.
    const double cycles = std::trunc(m_cycles);
    if (m_cyclesValid && cycles >= kMinCycles && cycles <= kMaxCycles)
        return true;
    TMessageReporter::Warning(
        QStringLiteral("The number of cycles of a multicycle path must be from %1 to %2.")
            .arg(kMinCycles)
            .arg(kMaxCycles),
        this);
    return false;
}

// Call TakeValues first: the cast to int below relies on the range it has checked.
void TCnsDlgPath::AddPathEntry(int index) {
    TDalContentView* view = ViewOf(GetDesign());
    if (view == nullptr)
        return;
    auto path = std::make_unique<TCnsPathInfo>(view, m_designPrefix, CollectSelected(m_fromList),
                                               CollectSelected(m_toList));
    path->m_bMulticycle = m_pathKind == kMultiCycle;
    path->m_nCycles = path->m_bMulticycle ? static_cast<int>(std::trunc(m_cycles)) : 0;
    // The index only chooses between sorting and appending; it is not the row used. After OnChange
    // removes the last of three entries, index 2 equals the new count of 2 and still counts as
    // sorted.
    const int row = index >= 0 && index <= m_pathList->count()
                        ? SortedRow(*m_pathList, FormatPathEntry(*path))
                        : m_pathList->count();
    InsertEntry(row, std::move(path));
}

void TCnsDlgPath::MarkModified() {
    SetEdited(true);
    SetPageModified(true);
}

void TCnsDlgPath::OnAdd() {
    if (!TakeValues())
        return;
    AddPathEntry(-1);
    UpdateControls();
    MarkModified();
}

void TCnsDlgPath::OnChange() {
    // Values are checked before the old entry is removed, so a refused cycle count leaves that
    // entry as it was.
    if (!TakeValues())
        return;
    const int row = m_pathList->currentRow();
    if (row < 0)
        return;
    RemoveEntry(row);
    AddPathEntry(row);
    {
        // Blocked so that choosing the row does not run OnPathSelChange, which would load a record
        // over the fields. The min keeps the row inside the list.
        const QSignalBlocker quiet(m_pathList);
        m_pathList->setCurrentRow(std::min(row, m_pathList->count() - 1));
    }
    UpdateControls();
    MarkModified();
}

void TCnsDlgPath::OnDelete() {
    const int row = m_pathList->currentRow();
    if (row < 0)
        return;
    RemoveEntry(row);
    {
        const QSignalBlocker quiet(m_pathList);
        // Taking an item out can make a neighbour current; resetting to -1 means a second Delete
        // needs a new choice by the user.
        m_pathList->setCurrentRow(-1);
    }
    UpdateControls();
    MarkModified();
}

void TCnsDlgPath::RemoveEntry(int row) {
    const QSignalBlocker quiet(m_pathList);
    // takeItem passes ownership to the caller, so the unique_ptr frees the item. The record is
    // erased while the address is still valid as its key.
    std::unique_ptr<QListWidgetItem> item(m_pathList->takeItem(row));
    m_records.erase(item.get());
}

void TCnsDlgPath::UpdateControls() {
    const bool current = m_pathList->currentRow() >= 0;
    EnableControl(kDelete, current);
    EnableControl(kChange, current);
    // One side is enough for a path, as an empty side stands for all its points.
    EnableControl(kAdd, !m_fromList->selectedItems().isEmpty() || !m_toList->selectedItems().isEmpty());
    // Reads the radio buttons and not m_pathKind, which follows a click only at the next
    // UpdateData(true).
    EnableControl(kCycles, m_pathKindGroup->checkedId() == kMultiCycle);
}

void TCnsDlgPath::OnPathSelChange() {
    UpdateControls();
    const QListWidgetItem* item = m_pathList->currentItem();
    // With no current entry the fields and the selected points stay as they are, ready for a new
    // path.
    if (item == nullptr)
        return;
    if (const TCnsPathInfo* path = GetPath(item))
        ShowPathInfo(*path);
    // ShowPathInfo sets only the members and the point selection; this call puts kind and cycles
    // on screen, and the enabling that depends on them follows.
    UpdateData(false);
    UpdateControls();
}

void TCnsDlgPath::ShowPathInfo(const TCnsPathInfo& path) {
    m_pathKind = path.m_bMulticycle ? kMultiCycle : kFalse;
    m_cycles = path.m_bMulticycle ? path.m_nCycles : 0;
    SelectEntries(m_fromList, path.GetFromNames());
    SelectEntries(m_toList, path.GetToNames());
}

void TCnsDlgPath::OnFromChecks() {
    // The boxes must reach the shared flags first, because FillFromList reads the flags and not
    // the boxes. The refill drops the selection on this side, hence the UpdateControls call.
    UpdateData(true);
    FillFromList();
    UpdateControls();
}

void TCnsDlgPath::OnToChecks() {
    UpdateData(true);
    FillToList();
    UpdateControls();
}

bool TCnsDlgPath::StorePage() {
    TConsApi* api = GetConsApi();
    if (api == nullptr || ViewOf(GetDesign()) == nullptr)
        return false;
    // The pointers are borrowed from m_records and rows are taken in screen order. An empty list
    // is still passed on, so deleting the last path reaches the API too.
    std::vector<const TCnsPathInfo*> paths;
    for (int row = 0; row < m_pathList->count(); ++row)
        if (const TCnsPathInfo* path = GetPath(m_pathList->item(row)))
            paths.push_back(path);
    return api->WritePaths(m_designPrefix, paths);
}
