#pragma once

#include "app/docview/TView.h"
#include "design/find/TFindQuery.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDBHierCtrl;
class TDalContentBase;
class TListCtrl;
class QTreeWidgetItem;

// The find window: a search form, the design hierarchy to pick the starting
// point in, and the list of hits. A click on hits selects them in every
// tool, a double click opens the schematic of the hit's view, and a hit's
// context menu is the design object's own.
class TFindView : public TWidgetView<QWidget> {
    Q_OBJECT
public:
    explicit TFindView(QWidget* parent = nullptr);
    ~TFindView() override;

    void OnInitialUpdate() override;
    // The hierarchy tree first, then the view.
    bool OnCmdMsg(int id, TCmdUI* update) override;

    // The form as the engine gets it.
    TFindQuery ReadForm() const;
    // The Find button: the search from the starting point.
    void OnFind();
    bool CanSearch() const;
    // The node selected in the tree now; NULL without one (the tree is
    // emptied when the design goes).
    TDalContentBase* GetStartingPoint() const;
    const QList<TFindHit>& GetHits() const { return m_hits; }

    TDBHierCtrl* GetTree() const { return m_tree; }
    TListCtrl* GetList() const { return m_list; }
    QLineEdit* GetSearchText() const { return m_text; }
    QPushButton* GetFindButton() const { return m_find; }
    QCheckBox* GetBox(const QString& text) const;

    // Row actions: the click, the double click and the context menu.
    void OnListClick();
    void OnListDoubleClick(int row);
    void OnListContextMenu(const QPoint& globalPos);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    void InstallTreeHooks();
    void UpdateControls();
    void OnTreeNotice(int code);
    void ShowHits();
    QList<TDalContentBase*> SelectedHitContents() const;

    TDBHierCtrl* m_tree;
    TListCtrl* m_list;
    QLineEdit* m_text;
    QPushButton* m_find;
    QList<QCheckBox*> m_boxes;
    QList<TFindHit> m_hits;
    bool m_contextMenuActive = false;
    bool m_firstSizeTaken = false;
};
