#pragma once

#include "app/docview/TView.h"

#include <QWidget>
#include <functional>

class QDialog;
class QMenuBar;
class TGuiBrowserCtrl;
class TGuiBrowserDoc;
class TGuiHierTreeNode;
struct TGuiBrowserNotifyInfo;

// The view of a design browser: the tree control over the document's tree,
// and the browser's menu (schematic, sort, view options, display mode). It
// turns the control's notices into the document's selection and follows the
// document's hints.
class TGuiBrowserView : public TWidgetView<QWidget> {
public:
    // Sort modes of the sort dialog.
    enum SortMode { kByName = 0, kByType = 1 };
    // How modal dialogs run; tests answer them without showing.
    using ModalRunner = std::function<int(QDialog& dialog)>;

    explicit TGuiBrowserView(QWidget* parent = nullptr);
    ~TGuiBrowserView() override;

    TGuiBrowserCtrl* GetControl() const { return m_control; }
    TGuiBrowserDoc* GetBrowserDocument() const;
    int GetSortMode() const { return m_sortMode; }
    int GetDisplayMode() const { return m_displayMode; }

    // The tree control first, then the view's own commands.
    bool OnCmdMsg(int id, TCmdUI* update) override;
    void OnInitialUpdate() override;
    void OnUpdate(TView* sender, long hint, void* hintObject) override;

    // The children of the current node and everything below, in the mode's order.
    void SortCurrentNode(int mode);
    // The filters into every browser: the tool tells the others, this
    // document's views apply them.
    void ApplyFilters();
    static void SetModalRunner(ModalRunner runner);
    static int RunModal(QDialog& dialog);

private:
    void OnTreeNotice(int code, TGuiBrowserNotifyInfo* info);
    void AddCommands();
    void BuildMenu();
    // Expands to the present design, marks it and selects it.
    void ShowPresentDesign();
    void SelectDocumentSelection();
    void OpenSchematics();
    void OnSort();
    void OnFilter();

    TGuiBrowserCtrl* m_control;
    QMenuBar* m_menuBar;
    int m_sortMode = kByName;
    int m_displayMode = 1;
};
