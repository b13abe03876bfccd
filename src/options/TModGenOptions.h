#pragma once

#include "options/TBOOLOption.h"
#include "options/TEnumOption.h"
#include "options/TOptionBaseClass.h"

#include <memory>

// Section "Modgen": the operator style and the kinds of module the engine
// extracts; with module generation off only the style "none" is sent.
class TModGenOptions : public TOptionBaseClass {
public:
    TModGenOptions();
    TModGenOptions(const TModGenOptions& other);
    TModGenOptions& operator=(const TModGenOptions& other);

    void RegisterOptions() override;
    void SetDefaults(bool flag) override;
    bool ApplyToEngine(bool force) override;

    TBOOLOption m_clockEnable;
    TBOOLOption m_counters;
    TBOOLOption m_decoders;
    TBOOLOption m_modgenOn;
    TBOOLOption m_ram;
    TBOOLOption m_rom;
    std::unique_ptr<TEnumOption> m_operators;

private:
    void CreateOptions();
};
