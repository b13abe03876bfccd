/*
 * Reads, sets and shows the single node picked in a design hierarchy. AddHierPicker builds the
 * prompt, tree and path line, and TakeHierSelection later reads that tree through
 * ReadHierSelection and refreshes the line.
 */
#include "flow/pages/HierSelection.h"

#include "app/toolframe/TDalContentBase.h"
#include "design/browser/TDBHierCtrl.h"
#include "design/browser/TGuiHierTreeNode.h"

#include <QBoxLayout>
#include <QLabel>

bool ReadHierSelection(TDBHierCtrl* hierarchy, HierSelection& selection) {
    QList<TGuiBrowserNode*> nodes;
    hierarchy->GetSelectedNodes(nodes);
    if (nodes.size() != 1)
        return false;
    // A node of another kind still counts as a selection, but with null content, an empty path and
    // runnable false.
    const auto* node = dynamic_cast<TGuiHierTreeNode*>(nodes.first());
    selection.content = node ? node->GetContent() : nullptr;
    selection.runnable = selection.content && selection.content->IsView();
    selection.path = node ? node->GetDottedPath() : QString();
    return true;
}

bool SelectTwinContent(TDBHierCtrl* hierarchy, const TDalContentBase* content) {
    HierSelection current;
    // When the same content is already picked, nothing is selected again, so two pages that follow
    // each other do not keep passing the selection back and forth.
    if (ReadHierSelection(hierarchy, current) && current.content && content &&
        current.content->Compare(content, false) == 0)
        return false;
    return hierarchy->SelectContent(content);
}

HierPicker AddHierPicker(QBoxLayout* layout, QWidget* parent, const QString& prompt) {
    layout->addWidget(new QLabel(prompt, parent));
    HierPicker picker;
    picker.tree = new TDBHierCtrl(false, true, parent);
    // Without multiple selection the tree meets the one-node rule of ReadHierSelection once
    // something is picked.
    picker.tree->SetStyleFlags(picker.tree->GetStyleFlags() & ~TGuiBrowserCtrl::kMultipleSelection);
    layout->addWidget(picker.tree, 1);
    picker.path = new QLabel(QStringLiteral("Current Path: "), parent);
    layout->addWidget(picker.path);
    return picker;
}

bool TakeHierSelection(const HierPicker& picker, HierSelection& selection) {
    if (!ReadHierSelection(picker.tree, selection))
        return false;
    picker.path->setText(QStringLiteral("Current Path: ") + selection.path);
    return true;
}
