#pragma once

#include "constraints/pages/TCnsPortPage.h"

class QButtonGroup;

// The Input page: arrival time, drive (infinite, or a given drive), maximum
// load and fanout of the design's input ports and of the input pins of its
// instances, with maximum transition times, pin location and pad type.
class TInput : public TCnsPortPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 7011;
    enum Control {
        kMaxFanout = 7242,
        kArrivalTime = 7291,
        kInfiniteDrive = 7292,
        kInputDrive = 7293,
        kMaxLoad = 7294,
        kRise = 7295,
        kFall = 7296,
        kTree = 7297,
        kDriveValue = 7298
    };
    // The drive choice: its button's place in the group.
    enum Drive { kInfinite = 0, kGiven = 1 };

    explicit TInput(QWidget* parent = nullptr);

    QString GetHelpText() const override;

protected:
    void BuildFields(QGridLayout* grid) override;
    void DoDataExchange(bool save) override;
    // The fields and the drive choice.
    void CopyPageValues(const TCnsPortInfo& from, TCnsPortInfo& to) const override;

private:
    void OnDriveChanged();

    QButtonGroup* m_driveChoice = nullptr;
};
