#pragma once

#include "constraints/api/TCnsPortInfo.h"
#include "constraints/pages/TCnsTreePage.h"

#include <QList>
#include <memory>
#include <vector>

class QComboBox;
class QGridLayout;
class QLineEdit;
class TConsApi;

// What the Input and Output pages share: the design's ports of the page's
// direction (and the bidirectional ones) with the pins of the instances in a
// tree, the fields of the first selected port, and a record per port shown
// or edited. Values typed go into the records of every selected port (a bus
// stands for its members) when the selection changes or the page is stored;
// storing writes every record into the port table.
class TCnsPortPage : public TCnsTreePage {
    Q_OBJECT
public:
    enum Control { kPinLocation = 7323 };
    using TRecords = TCnsRecords<TCnsPortInfo>;

    ~TCnsPortPage() override;

    bool StorePage() override;

    const TRecords& GetRecords() const { return m_records; }
    // The page's values as the fields show them (pad type apart).
    const TCnsPortInfo& GetValues() const { return m_values; }
    const QString& GetPadTypeText() const { return m_padTypeText; }

    void OnDeleteConstraints() override;

protected:
    // direction: 0 the Input page, 1 the Output page.
    TCnsPortPage(int templateId, const QString& title, int direction, QWidget* parent);

    // The tree (under treeId) with its label and "&Delete Constraints" on the
    // left, the group of fields on the right; the page adds its rows.
    void BuildControls(int treeId, const QString& listLabel, const QString& groupTitle);
    virtual void BuildFields(QGridLayout* grid) = 0;
    // A label, an edit showing the record field and a unit; the row is taken.
    QLineEdit* AddFieldRow(QGridLayout* grid, int& row, int id, QString TCnsPortInfo::*field, QWidget* label,
                           const QString& unit);
    QLineEdit* AddFieldRow(QGridLayout* grid, int& row, int id, QString TCnsPortInfo::*field,
                           const QString& label, const QString& unit);
    // "Max Transition:" with its rise and fall times.
    void AddTransitionRows(QGridLayout* grid, int& row, int riseId, int fallId);
    // "Pin Location:" and "Pad Type:".
    void AddPlacementRows(QGridLayout* grid, int& row);

    void DoDataExchange(bool save) override;
    bool OnInitDialog() override;
    // The values this page edits (its fields), from one record to another.
    virtual void CopyPageValues(const TCnsPortInfo& from, TCnsPortInfo& to) const;
    // Every field empty, "Infinite Drive", pad type "None", no selection.
    void ClearFields() override;
    void ForgetRecords() override { m_records.clear(); }
    bool OnSelectionChanged(const QList<TGuiBrowserNode*>& nodes) override;
    // The port key of a port or pin node.
    QString RecordKey(const TGuiBrowserNode* node) const override;
    TCnsPortInfo& Values() { return m_values; }

private:
    struct TField {
        int id;
        QString TCnsPortInfo::*field;
    };

    bool ShowRecord(TDalContentBase* content, const QString& key);
    TCnsPortInfo* FindOrReadRecord(TDalContentBase* content, const QString& key);
    // The selection's ports and pins, a bus by its members.
    QList<TGuiBrowserNode*> Targets() const;
    void CommitEdits();
    void ApplyFieldsToRecords(const QList<TGuiBrowserNode*>& targets);
    void WriteRecord(TConsApi& api, const TCnsPortInfo& record) const;

    TCnsPortInfo m_values;
    QString m_padTypeText;
    std::vector<TField> m_fields;
    QComboBox* m_padType = nullptr;
    TRecords m_records;
};
