#pragma once

#include "constraints/pages/CnsPortKey.h"
#include "constraints/pages/TCnsPageBase.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

class QBoxLayout;
class TCnsViewNode;
class TDalContentBase;
class TConsApi;
class TGuiBrowserCtrl;
class TGuiBrowserNode;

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

// A constraint page with a tree of the present design's objects of one type
// beside the fields of the chosen ones (the Module, Signal, Input, Output and
// Clock pages). The tree is made anew at every refresh; the selection is the
// nodes whose records the fields stand for, and the page's edited flag says
// whether the fields are to be copied into those records when the selection
// moves on or the page is stored.
class TCnsTreePage : public TCnsPageBase {
    Q_OBJECT
public:
    static constexpr int kDeleteConstraints = 7328;

    ~TCnsTreePage() override;

    TCmdTarget* GetCommandTarget() const override;
    // The page made anew from the tables: the fields cleared, the records
    // dropped (unstored edits go) and the tree shown again.
    bool RefreshPage() override;
    TGuiBrowserCtrl* GetTree() const { return m_tree; }
    TCnsViewNode* GetRoot() const { return m_root.get(); }
    const QList<TGuiBrowserNode*>& GetSelection() const { return m_selection; }
    bool IsRecordModified() const { return IsEdited(); }
    int GetDirection() const { return m_direction; }

protected:
    // objectType: what the tree lists (TCnsObjectType); direction: which
    // ports a port tree lists.
    TCnsTreePage(int templateId, const QString& title, int objectType, QWidget* parent, int direction = 0);

    // The tree's column: its label, the tree under its control id and
    // "&Delete Constraints". A tree of the whole design keeps room for a
    // screenful of it; a port or clock tree is as tall as its page's fields.
    void BuildTreeColumn(QBoxLayout* layout, const QString& label, int treeId, bool designTree = true);
    // The tree emptied and the selection forgotten; then, for a design view
    // whose tables are not reset, the new root shown opened. TRUE with a root.
    bool RebuildTree();
    // A click, choice or keystroke in a field: the fields taken, the record
    // and the page modified.
    void OnFieldChanged();

    // Every field empty.
    virtual void ClearFields() = 0;
    // Every record dropped.
    virtual void ForgetRecords() = 0;
    // The tree rebuilt at a refresh, with its first object selected.
    virtual void ShowRebuiltTree();
    // The tree's selection changed (only while the tree has a root).
    virtual bool OnSelectionChanged(const QList<TGuiBrowserNode*>& nodes) = 0;
    virtual void OnDeleteConstraints() = 0;
    // The key of a node's record; empty for a node that has none.
    virtual QString RecordKey(const TGuiBrowserNode* node) const = 0;
    // The tree's root for the design view: its objects of the page's type.
    virtual TCnsViewNode* CreateRoot(TDalContentBase* design) const;

    // The key's record to show. One already kept holds edits, so the page
    // counts as edited; a new one is read from the table (read(api, record)).
    template <class Record, class Read>
    const Record& RecordToShow(TCnsRecords<Record>& records, TDalContentBase* owner, const QString& key,
                               Read read) {
        bool made = false;
        Record& record = CnsRecordOf(records, owner, key, &made);
        SetEdited(!made);
        if (TConsApi* api = GetConsApi(); made && api != nullptr)
            read(*api, record);
        return record;
    }
    // The fields into the nodes' records (apply(record)). Unchanged fields
    // leave no record behind, so the object is read again when next shown.
    template <class Record, class Apply>
    void ApplyToRecords(TCnsRecords<Record>& records, const QList<TGuiBrowserNode*>& nodes, Apply apply) {
        for (TGuiBrowserNode* node : nodes) {
            const QString key = RecordKey(node);
            if (key.isEmpty())
                continue;
            if (!IsEdited())
                records.erase(key);
            else
                apply(CnsRecordOf(records, CnsNodeContent(node), key));
        }
    }
    // The nodes' records gone and every record of theirs in the table
    // (TConsApi object type) marked deleted; the page not edited.
    template <class Record>
    void DeleteRecords(TCnsRecords<Record>& records, const QList<TGuiBrowserNode*>& nodes, int tableType) {
        QStringList keys;
        for (TGuiBrowserNode* node : nodes)
            if (const QString key = RecordKey(node); !key.isEmpty()) {
                records.erase(key);
                keys.append(key);
            }
        DeleteTableConstraints(keys, tableType);
        SetEdited(false);
    }

    QList<TGuiBrowserNode*> m_selection;

private:
    void ClearTree();
    void DeleteTableConstraints(const QStringList& keys, int tableType);

    int m_objectType;
    int m_direction;
    TGuiBrowserCtrl* m_tree;
    std::unique_ptr<TCnsViewNode> m_root;
};
