#include "options/TModGenOptions.h"

namespace {

const QString kSection = QStringLiteral("Modgen");
constexpr int kOperatorsNone = 5;

} // namespace

TModGenOptions::TModGenOptions()
    : TOptionBaseClass(kSection), m_clockEnable(QStringLiteral("use_dffenable")),
      m_counters(QStringLiteral("extract_counter")), m_decoders(QStringLiteral("extract_decoder")),
      m_ram(QStringLiteral("extract_ram")), m_rom(QStringLiteral("extract_rom")) {
    CreateOptions();
    SetDefaults(false);
    SetModified(false);
}

TModGenOptions::TModGenOptions(const TModGenOptions& other)
    : TOptionBaseClass(kSection), m_clockEnable(QStringLiteral("use_dffenable")),
      m_counters(QStringLiteral("extract_counter")), m_decoders(QStringLiteral("extract_decoder")),
      m_ram(QStringLiteral("extract_ram")), m_rom(QStringLiteral("extract_rom")) {
    CreateOptions();
    *this = other;
    SetModified(false);
}

TModGenOptions& TModGenOptions::operator=(const TModGenOptions& other) {
    m_operators->SetIndex(other.m_operators->GetIndex());
    m_clockEnable = other.m_clockEnable;
    m_counters = other.m_counters;
    m_decoders = other.m_decoders;
    m_modgenOn = other.m_modgenOn;
    m_ram = other.m_ram;
    m_rom = other.m_rom;
    return *this;
}

void TModGenOptions::CreateOptions() {
    m_operators = std::make_unique<TEnumOption>(
        QStringLiteral("modgen_select"),
        QStringList{QStringLiteral("auto"), QStringLiteral("Smallest"), QStringLiteral("Small"),
                    QStringLiteral("Fast"), QStringLiteral("Fastest"), QStringLiteral("none")});
    RegisterOptions();
}

void TModGenOptions::RegisterOptions() {
    AddOption(m_operators.get(), QStringLiteral("Operators"), 0);
    AddOption(&m_clockEnable, QStringLiteral("Clock Enable"), 0);
    AddOption(&m_counters, QStringLiteral("Counters"), 0);
    AddOption(&m_decoders, QStringLiteral("Decoders"), 0);
    AddOption(&m_modgenOn, QStringLiteral("Modgen On"), 0);
    AddOption(&m_ram, QStringLiteral("RAM"), 0);
    AddOption(&m_rom, QStringLiteral("ROM"), 0);
}

void TModGenOptions::SetDefaults(bool) {
    m_operators->SetIndex(0);
    for (TBOOLOption* option : {&m_clockEnable, &m_counters, &m_decoders, &m_modgenOn, &m_ram, &m_rom})
        *option = true;
}

bool TModGenOptions::ApplyToEngine(bool force) {
    if (m_modgenOn.GetBool())
        return TOptionBaseClass::ApplyToEngine(force);
    const int index = m_operators->GetIndex();
    m_operators->SetIndex(kOperatorsNone);
    m_operators->Apply(force);
    m_operators->SetIndex(index);
    return true;
}
