/*
 * Keeps one browser tree of design objects in step with the page's fields. A refresh blanks the
 * fields, drops the kept records, builds a new root from the present design and selects its first
 * child; the tree's selection notice then hands the chosen nodes to the derived page. The page
 * owns the root while the control only shows it, so the tree is emptied before the root is
 * deleted.
 */
#include "constraints/pages/TCnsTreePage.h"

#include "app/toolframe/TDalContentBase.h"
#include "constraints/api/TConsApi.h"
#include "constraints/tree/TCnsTreeControl.h"
#include "constraints/tree/TCnsTreeNodes.h"
#include "design/browser/TGuiBrowserCtrl.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

TCnsTreePage::TCnsTreePage(int templateId, const QString& title, int objectType, QWidget* parent,
                           int direction)
    : TCnsPageBase(templateId, title, parent), m_objectType(objectType), m_direction(direction),
      m_tree(CreateCnsTreeControl(Body())) {
    connect(m_tree, &TGuiBrowserCtrl::TreeNotice, this, [this](int code, TGuiBrowserNotifyInfo*) {
        QList<TGuiBrowserNode*> nodes;
        // Notices are passed on only while a root exists, so a derived page never gets a selection
        // for a tree that was not built.
        if (code == kNotifySelectionChanged && m_root) {
            m_tree->GetSelectedNodes(nodes);
            OnSelectionChanged(nodes);
        }
    });
}

// The tree lets go of the nodes before they go.
TCnsTreePage::~TCnsTreePage() {
    ClearTree();
}

TCmdTarget* TCnsTreePage::GetCommandTarget() const {
    return m_tree;
}

void TCnsTreePage::BuildTreeColumn(QBoxLayout* layout, const QString& label, int treeId, bool designTree) {
    auto* column = new QVBoxLayout;
    layout->addLayout(column, 1);
    column->addWidget(new QLabel(label, Body()));
    RegisterControl(treeId, m_tree);
    // Room for a design's instances or a screenful of its nets.
    if (designTree)
        m_tree->setMinimumHeight(280);
    column->addWidget(m_tree, 1);
    auto* remove = new QPushButton(QStringLiteral("&Delete Constraints"), Body());
    RegisterControl(kDeleteConstraints, remove);
    column->addWidget(remove);
    connect(remove, &QPushButton::clicked, this, &TCnsTreePage::OnDeleteConstraints);
}

void TCnsTreePage::ClearTree() {
    ShowCnsTree(*m_tree, nullptr);
    // The selection holds plain pointers into the root's nodes, so it is emptied before the root
    // deletes them.
    m_selection.clear();
    m_root.reset();
}

bool TCnsTreePage::RefreshPage() {
    if (!TCnsPageBase::RefreshPage())
        return true;
    ClearFields();
    UpdateData(false);
    // Records go before the tree is shown, because selecting the first node can ask for a record,
    // and one still kept would count as an edit.
    ForgetRecords();
    ShowRebuiltTree();
    return true;
}

void TCnsTreePage::ShowRebuiltTree() {
    if (RebuildTree() && GetRoot()->HasChildren())
        GetTree()->SelectNode(GetRoot()->GetChild(0));
}

bool TCnsTreePage::RebuildTree() {
    ClearTree();
    SetEdited(false);
    TConsApi* api = GetConsApi();
    TDalContentBase* design = GetDesign();
    if (api == nullptr || api->IsTablesReset() || design == nullptr || !design->IsView())
        return false;
    // The root is stored before it is shown, so selection notices raised while showing it pass the
    // check in the constructor.
    m_root.reset(CreateRoot(design));
    ShowCnsTree(*m_tree, m_root.get());
    return true;
}

TCnsViewNode* TCnsTreePage::CreateRoot(TDalContentBase* design) const {
    return CreateCnsViewNode(design, m_direction, m_objectType, nullptr);
}

void TCnsTreePage::DeleteTableConstraints(const QStringList& keys, int tableType) {
    if (TConsApi* api = GetConsApi())
        for (const QString& key : keys)
            api->DeleteConstraints(key, tableType);
}

void TCnsTreePage::OnFieldChanged() {
    UpdateData(true);
    SetEdited(true);
    SetPageModified(true);
}
