#pragma once

#include "constraints/api/TCnsClockInfo.h"
#include "constraints/clock/TClockFields.h"
#include "constraints/pages/TCnsTreePage.h"

class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class TGlobalConOptions;
class TWaveView;

// The Clock page: the design's clock ports in a tree; for the chosen ones
// frequency or period, pulse width or duty cycle, offset, pin location and
// pad type, with the clock drawn as a waveform. Edits go into a record per
// port when the selection changes or the page is stored; storing writes the
// records into the port table.
class TClock : public TCnsTreePage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 7008;
    enum Control {
        kTree = 7260,
        kWave = 7271,
        kFrequencyRadio = 7272,
        kPeriodRadio = 7273,
        kPulseWidthRadio = 7274,
        kDutyCycleRadio = 7275,
        kFrequency = 7277,
        kPeriod = 7278,
        kOffset = 7279,
        kPulseWidth = 7280,
        kDutyCycle = 7281,
        kPinLocation = 7323
    };
    using TRecords = TCnsRecords<TCnsClockInfo>;

    explicit TClock(QWidget* parent = nullptr);
    ~TClock() override;

    // The global constraints, whose register-to-register delay a clock
    // without period proposes; given once by the page's creator.
    void SetGlobalConOptions(TGlobalConOptions* options) override;

    QString GetHelpText() const override;
    bool StorePage() override;
    bool OnSetActive() override;

    TWaveView* GetWaveView() const { return m_wave; }
    const TClockFields& GetFields() const { return m_fields; }
    const TRecords& GetRecords() const { return m_records; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool save) override;
    bool OnSelectionChanged(const QList<TGuiBrowserNode*>& nodes) override;
    void OnDeleteConstraints() override;
    // The port key of a clock port node.
    QString RecordKey(const TGuiBrowserNode* node) const override;
    TCnsViewNode* CreateRoot(TDalContentBase* design) const override;

private:
    void BuildControls();
    void BuildProperties(QBoxLayout* layout);
    QLineEdit* AddEdit(int id, void (TClock::*handler)());
    bool ShowNode(TGuiBrowserNode* node);
    bool ShowRecord(TDalContentBase* owner, const QString& key);
    void CommitEdits();
    void ApplyFieldsToRecords(const QList<TGuiBrowserNode*>& nodes);
    void ClearFields() override;
    void ForgetRecords() override { m_records.clear(); }
    // The tree with its first clock selected, and the pad types of a clock.
    void ShowRebuiltTree() override;
    void EnableFields();
    void OnFieldChanged();
    void OnPulseChanged();
    void ShowFieldChange();

    TClockFields m_fields;
    TWaveView* m_wave;
    QComboBox* m_padType = nullptr;
    QButtonGroup* m_periodChoice = nullptr;
    QButtonGroup* m_pulseChoice = nullptr;
    TRecords m_records;
    TGlobalConOptions* m_options = nullptr;
};
