#pragma once

#include "constraints/api/TCnsModuleInfo.h"
#include "constraints/pages/TCnsTreePage.h"

class QCheckBox;
class QComboBox;
class QGridLayout;

// The Module page: the present design's instance tree; for the chosen
// modules don't touch, no opt, the optimization goal and effort, product
// terms and a LogicLock region. A record per module key holds the edits; a
// store writes the records into the instance table.
class TCnsDlgModule : public TCnsTreePage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 7014;
    enum Control {
        kTree = 7309,
        kDontTouch = 7310,
        kNoOpt = 7312,
        kOptimize = 7314,
        kEffort = 7315,
        kPreserveHierarchy = 7316,
        kImplementInPterm = 7329,
        kLogicLock = 7333,
        kLogicLockRegion = 7335
    };
    using TRecords = TCnsRecords<TCnsModuleInfo>;

    explicit TCnsDlgModule(QWidget* parent = nullptr);
    ~TCnsDlgModule() override;

    QString GetHelpText() const override;
    // The fields as they stand copied into the selection's records, then
    // every record written into the instance table.
    bool StorePage() override;
    // A waiting refresh, then the vendor rules.
    bool OnSetActive() override;

    const TRecords& GetRecords() const { return m_records; }
    const TCnsModuleInfo& GetFields() const { return m_fields; }
    bool IsLogicLockTicked() const { return m_bLogicLock; }

    // Item 0 of both lists is no constraint.
    static int EffortToIndex(const QString& effort);
    static QString IndexToEffort(int index);
    static int OptimizeToIndex(const QString& goal);
    static QString IndexToOptimize(int index);
    // "&Implement In PTERM" is for a manufacturer whose name begins with
    // "altera" (any case); "Logic Lock" for the Quartus place-and-route group.
    static bool IsPtermManufacturer(const QString& manufacturer);
    static bool IsLogicLockGroup(int pnrGroup);

protected:
    void DoDataExchange(bool save) override;
    bool OnSelectionChanged(const QList<TGuiBrowserNode*>& nodes) override;
    // Every record of the selected modules marked deleted in the table; the
    // page goes on standing for them with cleared fields.
    void OnDeleteConstraints() override;
    // The module key of an instance or view node.
    QString RecordKey(const TGuiBrowserNode* node) const override;

private:
    void BuildFields(QBoxLayout* layout);
    QCheckBox* AddCheck(QGridLayout* grid, int row, int id, const char* text);
    QComboBox* AddChoice(QGridLayout* grid, int row, int id, const char* label,
                         QString (*itemText)(int index));
    void ClearFields() override;
    void ForgetRecords() override { m_records.clear(); }
    // The tree rebuilt with nothing selected, the region's fields enabled as
    // the cleared fields ask.
    void ShowRebuiltTree() override;
    void ShowRecord(TDalContentBase* content, const QString& key);
    void ApplyFieldsToRecords(const QList<TGuiBrowserNode*>& nodes);
    void OnLogicLock();
    void EnableRegion();
    bool IsLogicLockAllowed() const;

    // The fields of the selected modules (name and owner unused).
    TCnsModuleInfo m_fields{nullptr, QString()};
    bool m_bLogicLock = false;
    TRecords m_records;
};
