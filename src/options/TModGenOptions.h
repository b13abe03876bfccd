#pragma once

#include "options/TBOOLOption.h"
#include "options/TEnumOption.h"
#include "options/TOptionBaseClass.h"

#include <memory>

// Section "Modgen": the operator style and the kinds of module the engine
// extracts; with module generation off only the style "none" is sent.
class TModGenOptions : public TOptionBaseClass {
public:
    // Indices of "Operators".
    enum Operators { kOperatorsAuto, kSmallest, kSmall, kFast, kFastest, kOperatorsNone };

    TModGenOptions();
    TModGenOptions(const TModGenOptions& other);
    TModGenOptions& operator=(const TModGenOptions& other) {
        AssignFrom(other);
        return *this;
    }

    void RegisterOptions() override;
    bool ApplyToEngine(bool force) override;

    TBOOLOption m_clockEnable{QStringLiteral("use_dffenable")};
    TBOOLOption m_counters{QStringLiteral("extract_counter")};
    TBOOLOption m_decoders{QStringLiteral("extract_decoder")};
    TBOOLOption m_modgenOn;
    TBOOLOption m_ram{QStringLiteral("extract_ram")};
    TBOOLOption m_rom{QStringLiteral("extract_rom")};
    std::unique_ptr<TEnumOption> m_operators;

private:
    void CreateOptions();
};
