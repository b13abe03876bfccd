#pragma once

#include "options/TEnumOption.h"
#include "options/TOptionBaseClass.h"

#include <memory>

// Section "FSM": the state encoding (engine variable encoding).
class TFSMOptions : public TOptionBaseClass {
public:
    // Indices of "Encoding".
    enum Encoding { kBinary, kOneHot, kTwohot, kRandom, kGray, kAuto };

    TFSMOptions();
    TFSMOptions(const TFSMOptions& other);
    TFSMOptions& operator=(const TFSMOptions& other) {
        AssignFrom(other);
        return *this;
    }

    void RegisterOptions() override;
    // Any technology the catalogue classifies returns the encoding to "Auto".
    void SetTechnology(const QString& manufacturer, const QString& family);

    std::unique_ptr<TEnumOption> m_encoding;

private:
    void CreateOptions();
};
