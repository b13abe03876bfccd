/*
 * Joins a search form, a tree for choosing the starting point and a list of hits. A search reads
 * the form into a query, runs it from the single selected tree node and keeps the hits in m_hits,
 * whose order the list rows mirror. Clicking rows selects the objects in the other tools, and a
 * double click also opens a schematic viewer. The context menu borrows the tree's command
 * handling: while m_contextMenuActive is set, the tree's hooks report the selected hits in place
 * of the selected nodes.
 */
#include "design/find/TFindView.h"

#include "app/docview/StandardCommandIds.h"
#include "app/docview/TCommandRouter.h"
#include "app/docview/TDocument.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/gui_util/TListCtrl.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "design/browser/ContentMenus.h"
#include "design/browser/TDBCtrlTool.h"
#include "design/browser/TDBHierCtrl.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "design/browser/TGuiHierTreeNode.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibset.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The form's boxes in the order of TFindQuery's fields after the text.
const char* const kBoxTexts[] = {"Find all objects",
                                 "Find Libraries",
                                 "Find Cells",
                                 "Find Views",
                                 "Find Instances",
                                 "Find Pins",
                                 "Find Ports",
                                 "Find Nets",
                                 "Search through hierarchy",
                                 "Show scope on hierarchical objects",
                                 "Case Sensitive",
                                 "Regular Expression",
                                 "Match whole word only"};
// These values index m_boxes as well as the two tables of texts and starting states, so all of
// them must keep one order. The kinds from kLibraries to kNets must also stay adjacent, because
// UpdateControls walks them as a range.
enum Box {
    kAll,
    kLibraries,
    kCells,
    kViews,
    kInstances,
    kPins,
    kPorts,
    kNets,
    kHierarchy,
    kScope,
    kCase,
    kRegex,
    kWhole,
    kBoxCount
};
constexpr bool kBoxStarts[kBoxCount] = {true, true, true,  true,  true,  true, true,
                                        true, true, false, false, false, false};

constexpr int kSelectionChanged = 207;

} // namespace

TFindView::TFindView(QWidget* parent)
    : TWidgetView<QWidget>(parent), m_tree(new TDBHierCtrl(true, false, this)), m_list(new TListCtrl(this)),
      m_text(new QLineEdit(this)), m_find(new QPushButton(QStringLiteral("&Find"), this)) {
    // The form comes first because UpdateControls, which the signals below lead to, reads the
    // boxes that BuildForm creates.
    BuildForm();
    InstallTreeHooks();
    connect(m_text, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    connect(m_text, &QLineEdit::returnPressed, this, [this] { OnFind(); });
    connect(m_find, &QPushButton::clicked, this, [this] { OnFind(); });
    connect(m_tree, &TGuiBrowserCtrl::TreeNotice, this,
            [this](int code, TGuiBrowserNotifyInfo*) { OnTreeNotice(code); });
    // A tree rebuilt or emptied (clean_all) may have lost the starting point.
    connect(m_tree->model(), &QAbstractItemModel::modelReset, this, [this] { UpdateControls(); });
    connect(m_tree->model(), &QAbstractItemModel::rowsRemoved, this, [this] { UpdateControls(); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] { OnListClick(); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OnListDoubleClick(m_list->indexOfTopLevelItem(item)); });
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { OnListContextMenu(m_list->viewport()->mapToGlobal(at)); });
}

// The tree empties as it goes: the form is gone by then.
TFindView::~TFindView() {
    disconnect(m_tree->model(), nullptr, this, nullptr);
}

void TFindView::BuildForm() {
    auto* criteria = new QGridLayout;
    criteria->addWidget(new QLabel(QStringLiteral("Search Criteria:"), this), 0, 0, 1, 2);
    criteria->addWidget(m_text, 1, 0, 1, 2);
    for (int i = 0; i < kBoxCount; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(kBoxTexts[i]), this);
        // The state is set before the signal is connected. Otherwise the first checked box would
        // call UpdateControls while m_boxes is still incomplete, and its lookups by index would
        // run past the end.
        box->setChecked(kBoxStarts[i]);
        connect(box, &QCheckBox::toggled, this, [this] { UpdateControls(); });
        m_boxes.append(box);
        // The first eight boxes stand in two columns and the rest take a full row each. Box 7
        // lands in row 2 + 7 / 2 = 5, column 1; box 8 in row 2 + 4 + 8 - 8 = 6, column 0, spanning
        // both columns; box 12 in row 10.
        criteria->addWidget(box, 2 + (i < kHierarchy ? i / 2 : 4 + i - kHierarchy),
                            i < kHierarchy ? i % 2 : 0, 1, i < kHierarchy ? 1 : 2);
    }
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_find);
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    connect(help, &QPushButton::clicked, this, [] {
        if (THVRMainWin* frame = GetMainWin()) {
            frame->SetHelpTopic(QStringLiteral("find"));
            frame->GetCommandRouter().RouteCommand(std_cmd::kHelp);
        }
    });
    buttons->addWidget(help);
    buttons->addStretch();
    auto* start = new QVBoxLayout;
    start->addWidget(new QLabel(QStringLiteral("Select search starting point:"), this));
    start->addWidget(m_tree);
    // A search has one starting point, and GetStartingPoint gives null for any other number of
    // selected nodes.
    m_tree->SetStyleFlags(m_tree->GetStyleFlags() & ~TGuiBrowserCtrl::kMultipleSelection);
    auto* layout = new QGridLayout(this);
    layout->addLayout(criteria, 0, 0);
    layout->addLayout(start, 0, 1);
    layout->addLayout(buttons, 0, 2);
    layout->addWidget(m_list, 1, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    m_list->setColumnCount(4);
    m_list->setHeaderLabels({QStringLiteral("Object Name"), QStringLiteral("Object Path"),
                             QStringLiteral("Object Type"), QStringLiteral("Description")});
    const QFontMetrics metrics = m_list->fontMetrics();
    m_list->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("01234567890")));
    m_list->setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral(".work.cell.view.inst1.inst2.inst3")));
    m_list->setColumnWidth(2, metrics.horizontalAdvance(QStringLiteral("Object Type")));
    m_list->setColumnWidth(3, 200);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setRootIsDecorated(false);
    connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // The hits themselves are sorted and the list is filled again from them, so that a row
        // number stays a valid index into m_hits.
        SortHits(m_hits, column);
        ShowHits();
    });
}

// The tree's commands ask these hooks what they should act on. All of them draw on one function,
// so the full selection, the instances, the nets and the current content agree on whether the tree
// or the hit list is the source.
void TFindView::InstallTreeHooks() {
    const auto treeContents = [this](TDalContentArray<>& out) {
        QList<TGuiBrowserNode*> nodes;
        m_tree->GetSelectedNodes(nodes);
        // Nodes of another class and nodes without content are passed over, so the result may be
        // smaller than the tree's selection.
        for (TGuiBrowserNode* node : nodes)
            if (auto* hier = dynamic_cast<TGuiHierTreeNode*>(node);
                hier != nullptr && hier->GetContent() != nullptr)
                out.Add(hier->GetContent());
        return out.GetSize();
    };
    const auto contents = [this, treeContents](TDalContentArray<>& out) {
        if (!m_contextMenuActive)
            return treeContents(out);
        for (TDalContentBase* content : SelectedHitContents())
            out.Add(content);
        return out.GetSize();
    };
    m_tree->SetSelectedContentsHook(contents);
    // Builds a hook that keeps just the contents passing one test, given as a member function such
    // as IsInstance. The inner lambda copies both captures, because the tree calls it after this
    // function has returned.
    const auto only = [contents](bool (TDalContentBase::*test)() const) {
        return [contents, test](TDalContentArray<>& out) {
            TDalContentArray<> all;
            contents(all);
            for (TDalContentBase* content : all)
                if ((content->*test)())
                    out.Add(content);
            return out.GetSize();
        };
    };
    m_tree->SetSelectedInstancesHook(only(&TDalContentBase::IsInstance));
    m_tree->SetSelectedNetsHook(only(&TDalContentBase::IsNet));
    m_tree->SetCurrentContentHook([contents]() -> TDalContentBase* {
        TDalContentArray<> all;
        contents(all);
        return all.IsEmpty() ? nullptr : all.GetAt(0);
    });
    // Hits hold plain pointers to contents, which a command that changed the design may have
    // removed, so the whole result is dropped and the list emptied. The flag is cleared for
    // unchanged designs too, which returns the hooks to the tree's selection.
    m_tree->SetCommandDoneHook([this](bool changed) {
        if (changed) {
            m_hits.clear();
            ShowHits();
        }
        m_contextMenuActive = false;
    });
}

void TFindView::OnInitialUpdate() {
    TView::OnInitialUpdate();
    if (TDocument* document = GetDocument()) {
        document->SetPathName(QStringLiteral("Find"), false);
        document->SetTitle(QStringLiteral("Find"));
    }
    // The browser tool is told of the change before the tree here is rebuilt; without a root
    // content there is nobody to address.
    if (TDalContentBase* root = GetRootContent()) {
        TDalMessage message(root->GetPath(false), DalMsgDesignChanged);
        message.SendTo(root->GetToolPath(TDBCtrlTool::kName));
    }
    m_tree->Rebuild();
    // The handler is called by hand so that the controls match the rebuilt tree even if the
    // rebuild gave no selection notice.
    OnTreeNotice(kSelectionChanged);
}

bool TFindView::OnCmdMsg(int id, TCmdUI* update) {
    // The tree is asked first, and a command it takes does not reach the view's own handling. This
    // is what lets the browser commands work from the find window.
    return m_tree->OnCmdMsg(id, update) || TView::OnCmdMsg(id, update);
}

// Boxes are found by their exact label, case included; an unknown label gives null.
QCheckBox* TFindView::GetBox(const QString& text) const {
    for (QCheckBox* box : m_boxes)
        if (box->text() == text)
            return box;
    return nullptr;
}

TFindQuery TFindView::ReadForm() const {
    // A disabled box still reports its check mark. The kind boxes therefore keep the user's choice
    // while all kinds are searched, and KindFlags sets that choice aside.
    const auto on = [this](int box) { return m_boxes[box]->isChecked(); };
    TFindQuery query;
    query.text = m_text->text();
    query.findAll = on(kAll);
    query.libraries = on(kLibraries);
    query.cells = on(kCells);
    query.views = on(kViews);
    query.instances = on(kInstances);
    query.pins = on(kPins);
    query.ports = on(kPorts);
    query.nets = on(kNets);
    query.throughHierarchy = on(kHierarchy);
    query.showScope = on(kScope);
    query.caseSensitive = on(kCase);
    query.regularExpression = on(kRegex);
    query.wholeWord = on(kWhole);
    return query;
}

bool TFindView::CanSearch() const {
    const TDalManager* manager = GetDalManager();
    const THVRMainWin* main = GetMainWin();
    // A search needs a manager the engine does not hold, a main window that is not busy, a valid
    // starting point and some text. A missing main window counts as not busy.
    return manager != nullptr && !manager->IsLocked() && (main == nullptr || main->GetBusyCount() == 0) &&
           IsFindScope(GetStartingPoint()) && !m_text->text().isEmpty();
}

// Null covers no selection, several nodes, a node of another class and a node without content;
// IsFindScope then turns it down.
TDalContentBase* TFindView::GetStartingPoint() const {
    QList<TGuiBrowserNode*> nodes;
    if (!m_tree->GetSelectedNodes(nodes) || nodes.size() != 1)
        return nullptr;
    const auto* node = dynamic_cast<TGuiHierTreeNode*>(nodes.first());
    return node ? node->GetContent() : nullptr;
}

void TFindView::OnFind() {
    UpdateControls();
    // Return in the text field leads here without passing through the button, so its disabled
    // state is no protection and the conditions are tested again. The test also guarantees that
    // the starting point dereferenced below is not null.
    if (!CanSearch())
        return;
    m_hits = FindObjects(ReadForm(), *GetStartingPoint());
    ShowHits();
}

void TFindView::ShowHits() {
    // Clearing the list can change its selection. With the signals blocked, this does not run
    // OnListClick while the rows and the hits are out of step.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (const TFindHit& hit : m_hits)
        m_list->addTopLevelItem(new QTreeWidgetItem({hit.name, hit.fullName, hit.typeName, hit.description}));
}

void TFindView::UpdateControls() {
    const bool all = m_boxes[kAll]->isChecked();
    for (int box = kLibraries; box <= kNets; ++box)
        m_boxes[box]->setEnabled(!all);
    // The scope option applies to objects found inside the hierarchy, so it is offered together
    // with the hierarchy search.
    m_boxes[kScope]->setEnabled(m_boxes[kHierarchy]->isChecked());
    const bool regex = m_boxes[kRegex]->isChecked();
    // Whole word and case are choices for plain text and are disabled while the text is a regular
    // expression.
    m_boxes[kWhole]->setEnabled(!regex);
    m_boxes[kCase]->setEnabled(!regex);
    m_find->setEnabled(CanSearch());
}

void TFindView::OnTreeNotice(int code) {
    if (code != kSelectionChanged)
        return;
    UpdateControls();
}

QList<TDalContentBase*> TFindView::SelectedHitContents() const {
    QList<TDalContentBase*> contents;
    // Rows are walked from top to bottom, so the contents come in list order and not in the order
    // of clicking. The first one decides the context menu. The bound on m_hits guards against rows
    // that have no hit.
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        if (m_list->topLevelItem(row)->isSelected() && row < m_hits.size())
            contents.append(m_hits[row].content);
    return contents;
}

void TFindView::OnListClick() {
    const QList<TDalContentBase*> contents = SelectedHitContents();
    TDalContentBase* root = GetRootContent();
    // Clearing the selection sends nothing, so the other tools keep what they had selected.
    if (contents.isEmpty() || root == nullptr)
        return;
    // The browser tool's path is given as the sender, and the message goes to every tool through
    // the "*" address.
    TDalMessage message(root->GetToolPath(TDBCtrlTool::kName), DalMsgSelect);
    for (TDalContentBase* content : contents)
        message.AddObject(content);
    message.SendTo(QStringLiteral("*"));
}

void TFindView::OnListDoubleClick(int row) {
    TDalManager* manager = GetDalManager();
    // The row is -1 when the item is not a top-level one, and the range test catches that before
    // m_hits is indexed.
    if (row < 0 || row >= m_hits.size() || manager == nullptr)
        return;
    // A view is opened as it is; for other objects the defining view is used, so an instance opens
    // the view it instantiates. Without one no viewer is made, but the selection below is still
    // sent.
    if (TDalContentBase* view =
            m_hits[row].content->IsView() ? m_hits[row].content : m_hits[row].content->GetDefiningView())
        manager->CreateTool(view, QStringLiteral("Schematic Viewer"), false, true, 0, 0);
    OnListClick();
}

void TFindView::OnListContextMenu(const QPoint& globalPos) {
    const QList<TDalContentBase*> contents = SelectedHitContents();
    if (contents.isEmpty())
        return;
    QMenu menu;
    // The menu is built for the first selected hit alone, while its commands reach all selected
    // hits through the tree's hooks.
    if (!content_menu::BuildContentMenu(*contents.first(), menu, false) || menu.isEmpty())
        return;
    // The flag must be set before the menu runs, because the hooks are asked during
    // TrackPopupMenu. It is cleared again afterwards for the case that the menu closes without a
    // command, when the command-done hook may not be called.
    m_contextMenuActive = true;
    m_tree->TrackPopupMenu(menu, globalPos);
    m_contextMenuActive = false;
}

void TFindView::showEvent(QShowEvent* event) {
    TWidgetView<QWidget>::showEvent(event);
    // The size the user first sees is the smallest the list and tree take.
    if (m_firstSizeTaken)
        return;
    m_firstSizeTaken = true;
    // Activating the layout applies any pending geometry, so the sizes read next are those the
    // user will see. Doing this on the first showing alone keeps a later, larger window from
    // raising the minimum.
    layout()->activate();
    m_list->setMinimumSize(m_list->size());
    m_tree->setMinimumSize(m_tree->size());
}
