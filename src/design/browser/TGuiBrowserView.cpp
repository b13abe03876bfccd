/*
 * Joins a tree control and a menu to the browser document. User selections travel from the control
 * through OnTreeNotice into the document and on to its other views; changes from elsewhere come
 * back as hints through OnUpdate, which selects, expands, redraws or filters. Menu entries run
 * through OnCmdMsg, the same path that supplies their enabled and checked state. Selections made
 * by the program are kept out of the first path by switching the control's notices off while they
 * happen.
 */
#include "design/browser/TGuiBrowserView.h"

#include "app/docview/TCommandRouter.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/toolframe/TDalFactory.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "design/browser/BrowserCommandIds.h"
#include "design/browser/TDlgBrowserFilter.h"
#include "design/browser/TDlgBrowserSort.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "design/browser/TGuiBrowserDoc.h"
#include "design/browser/TGuiBrowserTool.h"
#include "design/browser/TGuiHierTreeNode.h"
#include "design/content/ContentLookup.h"
#include "engine/api/hier.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QMenuBar>
#include <QVBoxLayout>

namespace {

const QString kSchematicViewer = QStringLiteral("Schematic Viewer");
// The message that asks the schematic viewer's factory to open views.
constexpr int kOpenSchematicViewer = 101;

// One runner is shared by all views. As a local static it is built on first use, so it can be set
// at any point of program start.
TGuiBrowserView::ModalRunner& Runner() {
    static TGuiBrowserView::ModalRunner runner;
    return runner;
}

// The contents the nodes stand for in a selection: their own, folders left out.
TDalContentArray<> ContentsOf(const QList<TGuiBrowserNode*>& nodes) {
    // Nodes of other types fail the cast and drop out. The contents keep the order of the nodes.
    TDalContentArray<> contents;
    for (TGuiBrowserNode* node : nodes)
        if (auto* hierNode = dynamic_cast<TGuiHierTreeNode*>(node))
            if (TDalContentBase* content = hierNode->GetOwnContent();
                content != nullptr && !content->IsFolder())
                contents.Add(content);
    return contents;
}

// Switches style flags off for the life of the object.
class TStyleFlagsOff {
public:
    // The whole old value is saved, not just the bits switched off. With flags 7 and 3 to switch
    // off, the control runs with 4 and gets 7 back at the end; flag changes made in between are
    // lost.
    TStyleFlagsOff(TGuiBrowserCtrl& control, int flags)
        : m_control(control), m_flags(control.GetStyleFlags()) {
        control.SetStyleFlags(m_flags & ~flags);
    }
    ~TStyleFlagsOff() { m_control.SetStyleFlags(m_flags); }
    // A copy would restore the flags a second time, perhaps after they had been changed again, so
    // copying is ruled out.
    TStyleFlagsOff(const TStyleFlagsOff&) = delete;
    TStyleFlagsOff& operator=(const TStyleFlagsOff&) = delete;

private:
    TGuiBrowserCtrl& m_control;
    int m_flags;
};

} // namespace

TGuiBrowserView::TGuiBrowserView(QWidget* parent)
    : TWidgetView<QWidget>(parent), m_control(new TGuiBrowserCtrl(true)), m_menuBar(new QMenuBar(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    // The control was made without a parent. Adding it to the layout makes this view its parent,
    // which then deletes it.
    layout->addWidget(m_control);
    setFocusProxy(m_control);
    QObject::connect(m_control, &TGuiBrowserCtrl::TreeNotice, this,
                     [this](int code, TGuiBrowserNotifyInfo* info) { OnTreeNotice(code, info); });
    AddCommands();
    BuildMenu();
}

TGuiBrowserView::~TGuiBrowserView() = default;

TGuiBrowserDoc* TGuiBrowserView::GetBrowserDocument() const {
    return dynamic_cast<TGuiBrowserDoc*>(GetDocument());
}

void TGuiBrowserView::SetModalRunner(ModalRunner runner) {
    Runner() = std::move(runner);
}

// The runner's result takes the place of the one from exec, so it must be QDialog::Accepted for
// the callers to go on.
int TGuiBrowserView::RunModal(QDialog& dialog) {
    return Runner() ? Runner()(dialog) : dialog.exec();
}

// A command the control answers never reaches the handlers of this view, because the second call
// is skipped.
bool TGuiBrowserView::OnCmdMsg(int id, TCmdUI* update) {
    return m_control->OnCmdMsg(id, update) || TView::OnCmdMsg(id, update);
}

void TGuiBrowserView::AddCommands() {
    using namespace browser_cmd;
    OnCommandId(kOpenSchematic, [this] { OpenSchematics(); });
    // The factory is looked up on each update, so the entry follows factories that come or go
    // while the view is open.
    OnUpdateCommandId(kOpenSchematic, [](TCmdUI& ui) {
        TDalManager* manager = GetDalManager();
        ui.Enable(manager != nullptr && manager->FindFactory(kSchematicViewer) != nullptr);
    });
    OnCommandId(frame_cmd::kBrowserSort, [this] { OnSort(); });
    OnCommandId(kFilter, [this] { OnFilter(); });
    OnCommandId(kApplyFilters, [this] { ApplyFilters(); });
    OnUpdateCommandId(frame_cmd::kDesignBrowser, [](TCmdUI& ui) {
        TDalManager* manager = GetDalManager();
        ui.Enable(manager != nullptr && manager->FindFactory(TGuiBrowserTool::kName) != nullptr);
    });
    // The two commands act as a radio pair: each stores its mode, and the one equal to
    // m_displayMode is checked. The mode starts at 1, so Hierarchies is checked at first. Both
    // handlers copy the mode, since they outlive the loop.
    for (const auto& [id, mode] : {std::pair{kProjectFiles, 0}, std::pair{kHierarchies, 1}}) {
        OnCommandId(id, [this, mode = mode] { m_displayMode = mode; });
        OnUpdateCommandId(id,
                          [this, mode = mode](TCmdUI& ui) { ui.SetCheck(m_displayMode == mode ? 1 : 0); });
    }
}

void TGuiBrowserView::BuildMenu() {
    using namespace browser_cmd;
    QMenu* menu = m_menuBar->addMenu(QStringLiteral("&Browser"));
    const QList<QPair<int, QString>> entries = {
        {kOpenSchematic, QStringLiteral("Open &Schematic Viewer")},
        {frame_cmd::kBrowserSort, QStringLiteral("&Sort ...")},
        {kFilter, QStringLiteral("Browser View &Options...")},
        {0, QString()},
        {kProjectFiles, QStringLiteral("&Project Files")},
        {kHierarchies, QStringLiteral("&Hierarchies")},
    };
    for (const auto& [id, text] : entries) {
        // Id 0 marks a separator in the list above.
        if (id == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = TCommandRouter::CreateAction(id, text, menu);
        // A null second argument runs the command; a TCmdUI asks for its state instead, as is done
        // when the menu opens.
        QObject::connect(action, &QAction::triggered, this, [this, id = id] { OnCmdMsg(id, nullptr); });
        menu->addAction(action);
    }
    // States are asked for each time the menu opens, so nothing has to update the actions in
    // between. Actions without an id, or with one that nobody answers, keep the state they had.
    QObject::connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (QAction* action : menu->actions()) {
            const int id = TCommandRouter::GetCommandId(action);
            TCmdUI ui(id);
            if (id == 0 || !OnCmdMsg(id, &ui))
                continue;
            action->setEnabled(ui.IsEnabled());
            // Checkability is set before the mark, since a QAction shows as checked only while it
            // is checkable.
            action->setCheckable(ui.IsCheckSet());
            action->setChecked(ui.IsChecked());
        }
    });
}

// The notice's own data is not used; the selection is read back from the control.
void TGuiBrowserView::OnTreeNotice(int code, TGuiBrowserNotifyInfo*) {
    TGuiBrowserDoc* document = GetBrowserDocument();
    if (document == nullptr)
        return;
    if (code == kNotifySelectionChanged) {
        QList<TGuiBrowserNode*> nodes;
        m_control->GetSelectedNodes(nodes);
        // The document gets the contents before the other views are told, so they find the new
        // selection there. This view is named as the sender and OnUpdate ignores its own updates,
        // so the selection does not come round again.
        document->SetObjects(ContentsOf(nodes), true);
        document->UpdateAllViews(this, kHintSelectionChanged, m_control->GetCurrentNode());
    } else if (code == kNotifyApplyFilters) {
        // This filters the one control. ApplyFilters of the view reaches the other browsers too.
        m_control->ApplyFilters();
    }
}

void TGuiBrowserView::OnInitialUpdate() {
    TGuiBrowserDoc* document = GetBrowserDocument();
    if (document == nullptr)
        return;
    m_control->SetShowRoot(document->GetShowRoot());
    m_control->ResetTree(document->GetRootNode());
    // Comes last because it expands and selects nodes of the tree that ResetTree has just given
    // the control.
    ShowPresentDesign();
}

void TGuiBrowserView::ShowPresentDesign() {
    TGuiBrowserDoc* document = GetBrowserDocument();
    TGuiHierTreeNode* root = document != nullptr ? document->GetRootNode() : nullptr;
    TDalContentBase* present =
        CreateContent(app_get_present_design_type(), app_get_present_design(0), nullptr);
    if (root == nullptr || present == nullptr)
        return;
    // The notices stay off until the function returns, by whichever path. Otherwise selecting the
    // node below could come back through OnTreeNotice as a user's choice; the document and the
    // other views are told directly instead.
    const TStyleFlagsOff quiet(*m_control,
                               TGuiBrowserCtrl::kExpandNotice | TGuiBrowserCtrl::kSelectionNotice);
    QList<TGuiHierTreeNode*> nodes;
    // Under a library set, ExpandToContent is left to find the way down to the design. With any
    // other root, the root is opened first and then the nodes found for the present design.
    if (root->GetOwnContent() != nullptr && root->GetOwnContent()->IsLibset()) {
        root->ExpandToContent(present, m_control);
    } else {
        root->Expand(kExpand, m_control);
        root->FindNodesForContent(present, nodes, false);
        for (TGuiHierTreeNode* node : nodes)
            node->Expand(kExpand, m_control);
    }
    // While the manager is locked the tree is still expanded, but the current design and the
    // selection stay as they were. No manager counts as not locked.
    TDalManager* manager = GetDalManager();
    if (manager != nullptr && manager->IsLocked())
        return;
    document->MakeCurrentDesign(present);
    TGuiHierTreeNode* current = document->GetCurrentNode();
    if (current == nullptr)
        return;
    m_control->SelectNode(current);
    // A current node without content of its own is still selected and announced, but the
    // document's object is left alone.
    if (current->GetOwnContent() != nullptr)
        document->SetObject(current->GetOwnContent(), false);
    document->UpdateAllViews(this, kHintSelectionChanged, current);
}

// Carries the document's selection into the control. A content can stand at several places in the
// tree, and all the nodes found for it are selected: one content with two nodes gives two selected
// rows.
void TGuiBrowserView::SelectDocumentSelection() {
    TGuiBrowserDoc* document = GetBrowserDocument();
    TGuiHierTreeNode* root = document != nullptr ? document->GetRootNode() : nullptr;
    if (root == nullptr)
        return;
    QList<TGuiBrowserNode*> selected;
    for (TDalContentBase* content : document->GetSelectionArray()) {
        QList<TGuiHierTreeNode*> nodes;
        root->FindNodesForContent(content, nodes, true);
        for (TGuiHierTreeNode* node : nodes) {
            // Opens the ancestors, from the parent up to the root, so that the node can be seen.
            // The node itself is not opened.
            for (TGuiBrowserNode* above = node->GetParent(); above != nullptr; above = above->GetParent())
                above->Expand(kExpand, m_control);
            selected.append(node);
        }
    }
    m_control->SetSelection(selected);
}

void TGuiBrowserView::OnUpdate(TView* sender, long hint, void* hintObject) {
    if (sender == this || hint < kHintSelect || hint > kHintApplyFilters)
        return;
    // What the pointer really is depends on the hint: a node for kHintRedrawNode and
    // kHintShowNode, an array of contents for kHintSetSelection. The cast checks nothing, so the
    // sender must match the two.
    auto* node = static_cast<TGuiBrowserNode*>(hintObject);
    switch (hint) {
    case kHintSelect:
    case kHintSelectAgain:
        SelectDocumentSelection();
        break;
    case kHintRefreshed:
        ShowPresentDesign();
        break;
    case kHintRedrawNode:
        // A node that has no item in the control has nothing to redraw.
        if (QTreeWidgetItem* item = m_control->GetItem(node))
            m_control->RefreshItem(item);
        break;
    case kHintSetSelection:
        // Without an array the document keeps its selection, which is then shown again.
        if (auto* contents = static_cast<TDalContentArray<>*>(hintObject); contents != nullptr)
            GetBrowserDocument()->SetObjects(*contents, false);
        SelectDocumentSelection();
        break;
    // Brings the node into view and redraws it, but does not select it.
    case kHintShowNode:
        if (node != nullptr) {
            for (TGuiBrowserNode* above = node->GetParent(); above != nullptr; above = above->GetParent())
                above->Expand(kExpand, m_control);
            if (QTreeWidgetItem* item = m_control->GetItem(node))
                m_control->RefreshItem(item);
        }
        break;
    case kHintApplyFilters:
        m_control->ApplyFilters();
        break;
    default:
        break;
    }
}

void TGuiBrowserView::SortCurrentNode(int mode) {
    TGuiBrowserNode* current = m_control->GetCurrentNode();
    if (current == nullptr)
        return;
    m_control->SortChildren(current, [mode](const TGuiBrowserNode* a, const TGuiBrowserNode* b) {
        auto* left = dynamic_cast<const TGuiHierTreeNode*>(a);
        auto* right = dynamic_cast<const TGuiHierTreeNode*>(b);
        const TDalContentBase* first = left != nullptr ? left->GetOwnContent() : nullptr;
        const TDalContentBase* second = right != nullptr ? right->GetOwnContent() : nullptr;
        // Compare needs two contents, so nodes lacking one are ordered by the pointers alone. Two
        // nodes without content rank as equal.
        if (first == nullptr || second == nullptr)
            return first < second;
        // Any mode other than kByName passes false.
        return first->Compare(second, mode == kByName) < 0;
    });
}

void TGuiBrowserView::OnSort() {
    if (m_control->GetCurrentNode() == nullptr)
        return;
    TDlgBrowserSort dialog(m_sortMode, this);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    // A negative choice keeps the former mode: with mode 1 and a choice of -1, the sort still runs
    // by mode 1. The mode kept here also opens the next dialog.
    if (dialog.GetChoice() >= 0)
        m_sortMode = dialog.GetChoice();
    SortCurrentNode(m_sortMode);
}

void TGuiBrowserView::OnFilter() {
    QDialog dialog(this);
    dialog.setWindowTitle(TDlgBrowserFilter::kTitle);
    // Page and buttons are children of the dialog and go with it when the function returns.
    auto* page = new TDlgBrowserFilter(&dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(page);
    layout->addWidget(buttons);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    // Apply has to come first, since ApplyFilters takes no values from the page and just has the
    // views filter again. A cancelled dialog reaches neither.
    page->Apply();
    ApplyFilters();
}

void TGuiBrowserView::ApplyFilters() {
    TGuiBrowserDoc* document = GetBrowserDocument();
    if (document == nullptr)
        return;
    if (auto* tool = dynamic_cast<TGuiBrowserTool*>(document->GetTool()))
        tool->PostToAll(DalMsgBrowserDisplayChanged);
    // No sender is named, so this view is updated along with the document's others. This happens
    // even when the document has no browser tool to post the message.
    document->UpdateAllViews(nullptr, kHintApplyFilters);
}

void TGuiBrowserView::OpenSchematics() {
    TDalManager* manager = GetDalManager();
    TGuiBrowserDoc* document = GetBrowserDocument();
    TDalFactory* factory = manager != nullptr ? manager->FindFactory(kSchematicViewer) : nullptr;
    if (factory == nullptr || document == nullptr || document->GetTool() == nullptr)
        return;
    QList<TGuiBrowserNode*> nodes;
    m_control->GetSelectedNodes(nodes);
    TDalMessage message(document->GetTool()->GetName(), kOpenSchematicViewer);
    // Selected contents that are not views are passed over. If none is a view, the message still
    // goes out, without objects.
    for (TDalContentBase* content : ContentsOf(nodes))
        if (content->IsView())
            message.AddObject(content);
    message.SetToFactories(true);
    // The message is handed straight to the one factory, not posted to the tools.
    factory->ReceiveMessage(message);
}
