#pragma once

#include "constraints/api/TCnsSignalInfo.h"
#include "constraints/pages/TCnsTreePage.h"

// The Signal page: the present design's nets, instance by instance; for the
// chosen nets (a bus stands for its members) preserve signal, low-skew lines
// and a maximum fanout. A record per signal key holds the edits; a store
// writes the records into the net table.
class TCnsDlgSignal : public TCnsTreePage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 7015;
    enum Control { kTree = 7317, kPreserveSignal = 7318, kLowSkew = 7330, kMaxFanout = 7242 };
    using TRecords = TCnsRecords<TCnsSignalInfo>;

    explicit TCnsDlgSignal(QWidget* parent = nullptr);
    ~TCnsDlgSignal() override;

    QString GetHelpText() const override;
    // The fields copied into the selection's records, then every record
    // written into the net table.
    bool StorePage() override;
    // A waiting refresh, then the vendor rule.
    bool OnSetActive() override;

    const TRecords& GetRecords() const { return m_records; }
    const TCnsSignalInfo& GetFields() const { return m_fields; }

    // "Assign to LowSkew" is for a family whose name begins with "virtex"
    // (any case).
    static bool IsLowSkewFamily(const QString& family);

protected:
    void DoDataExchange(bool save) override;
    bool OnSelectionChanged(const QList<TGuiBrowserNode*>& nodes) override;
    // Every record of the selected nets, a bus's members included, marked
    // deleted in the table; the page goes on standing for them with cleared
    // fields.
    void OnDeleteConstraints() override;
    // A net's key; a bus node has none of its own (its members have).
    QString RecordKey(const TGuiBrowserNode* node) const override;

private:
    void BuildFields(QBoxLayout* layout);
    void ClearFields() override;
    void ForgetRecords() override { m_records.clear(); }
    void ShowRecord(TDalContentBase* content, const QString& key);
    void CommitEdits();
    void ApplyFieldsToRecords(const QList<TGuiBrowserNode*>& nodes);

    // The fields of the selected nets (name and owner unused).
    TCnsSignalInfo m_fields{nullptr, QString()};
    TRecords m_records;
};
