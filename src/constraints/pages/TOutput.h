#pragma once

#include "constraints/pages/TCnsPortPage.h"

// The Output page: required time, load and fanout of the design's output
// ports and of the output pins of its instances, with maximum transition
// times, pin location and pad type.
class TOutput : public TCnsPortPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 7012;
    enum Control {
        kLoad = 7211,
        kFanout = 7212,
        kRise = 7221,
        kFall = 7222,
        kTree = 7223,
        kRequiredTime = 7224
    };

    explicit TOutput(QWidget* parent = nullptr);

    QString GetHelpText() const override;

protected:
    void BuildFields(QGridLayout* grid) override;
};
