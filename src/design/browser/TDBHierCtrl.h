#pragma once

#include "design/browser/TGuiBrowserCtrl.h"
#include "design/browser/TGuiHierTreeNodes.h"

#include <memory>

// The root of a design-hierarchy control: a library set without a menu.
class TDBLibsetNode : public TGuiHierTreeLibsetNode {
public:
    using TGuiHierTreeLibsetNode::TGuiHierTreeLibsetNode;
    bool ShowContextMenu(const QPoint&, TGuiBrowserCtrl*) override { return true; }
};

// The tree control other windows embed to let the user pick a design: the
// engine's library set, or only the library "work" when there is one, kept
// current by the "Browser Control" tool, which rebuilds every control on a
// design change and selects the present design.
class TDBHierCtrl : public TGuiBrowserCtrl {
public:
    // wholeSet: always the whole library set.
    TDBHierCtrl(bool wholeSet, bool showRoot, QWidget* parent = nullptr);
    ~TDBHierCtrl() override;

    // 12, 160 and 163 rebuild; 13 stops the selection notices.
    void OnDesignMessage(int kind, TDalContentBase* content);
    // A new tree from the engine, opened down to the present design, which
    // is selected (without one, the first library). FALSE without a window.
    bool Rebuild();
    // The present design shown and selected in the tree as it is.
    bool ShowPresentDesign();
    // The first node that shows the content, opening nodes on the way.
    bool SelectContent(const TDalContentBase* content);
    TDBLibsetNode* GetLibsetNode() const { return m_root.get(); }

private:
    // Steps 6 to 9 of a rebuild: the root shown, opened down to the present design.
    void ShowDesign(TDalContentBase* present);
    void SendToTool(int kind, bool forced);

    std::unique_ptr<TDBLibsetNode> m_root;
    bool m_wholeSet;
    bool m_attached = false;
};
