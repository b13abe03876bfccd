#pragma once

#include "constraints/pages/TCnsPageBase.h"

#include <QList>
#include <QString>
#include <map>
#include <memory>

class QBoxLayout;
class TCnsViewNode;
class TDalContentBase;
class TGuiBrowserCtrl;
class TGuiBrowserNode;

// A constraint page with a tree of the present design's objects of one type
// beside the fields of the chosen ones (the Module and Signal pages). The
// tree is made anew at every refresh; the selection is the nodes whose
// records the fields stand for, and the record-modified flag says whether
// the fields are to be copied into those records when the selection moves on
// or the page is stored.
class TCnsTreePage : public TCnsPageBase {
    Q_OBJECT
public:
    static constexpr int kDeleteConstraints = 7328;

    ~TCnsTreePage() override;

    TCmdTarget* GetCommandTarget() const override;
    TGuiBrowserCtrl* GetTree() const { return m_tree; }
    TCnsViewNode* GetRoot() const { return m_root.get(); }
    const QList<TGuiBrowserNode*>& GetSelection() const { return m_selection; }
    bool IsRecordModified() const { return m_bRecordModified; }

protected:
    // objectType: what the tree lists (TCnsObjectType).
    TCnsTreePage(int templateId, const QString& title, int objectType, QWidget* parent);

    // The tree's column: its label, the tree under its control id and
    // "&Delete Constraints".
    void BuildTreeColumn(QBoxLayout* layout, const QString& label, int treeId);
    // The tree emptied and the selection forgotten; then, for a design view
    // whose tables are not reset, the new root shown opened. TRUE with a root.
    bool RebuildTree();
    // A click, choice or keystroke in a field: the fields taken, the record
    // and the page modified.
    void OnFieldChanged();

    // The tree's selection changed (only while the tree has a root).
    virtual bool OnSelectionChanged(const QList<TGuiBrowserNode*>& nodes) = 0;
    virtual void OnDeleteConstraints() = 0;

    QList<TGuiBrowserNode*> m_selection;
    bool m_bRecordModified = false;

private:
    void ClearTree();

    int m_objectType;
    TGuiBrowserCtrl* m_tree;
    std::unique_ptr<TCnsViewNode> m_root;
};

// A tree page's records by key; the page owns them.
template <class Record> using TCnsRecords = std::map<QString, std::unique_ptr<Record>>;

// The key's record, made for the owner when there is none (made then TRUE).
template <class Record>
Record& CnsRecordOf(TCnsRecords<Record>& records, TDalContentBase* owner, const QString& key,
                    bool* made = nullptr) {
    std::unique_ptr<Record>& record = records[key];
    if (made != nullptr)
        *made = !record;
    if (!record)
        record = std::make_unique<Record>(owner, key);
    return *record;
}
