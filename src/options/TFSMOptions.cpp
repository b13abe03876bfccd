/*
 * Creates the encoding option, registers it and resets it when a known technology is chosen. The
 * option is on the heap, so each constructor must create it before defaults or copied values can
 * be put in.
 */
#include "options/TFSMOptions.h"

#include "options/TDeviceOptions.h"

namespace {

const QString kSection = QStringLiteral("FSM");

} // namespace

TFSMOptions::TFSMOptions() : TOptionBaseClass(kSection) {
    CreateOptions();
    SetDefaults(false);
    SetModified(false);
}

TFSMOptions::TFSMOptions(const TFSMOptions& other) : TOptionBaseClass(kSection) {
    CreateOptions();
    AssignFrom(other);
    SetModified(false);
}

void TFSMOptions::CreateOptions() {
    // The names must stay in the order of the Encoding enum, because the index links them: kAuto
    // is 5 and "Auto" is the sixth name.
    m_encoding = std::make_unique<TEnumOption>(QStringLiteral("encoding"),
                                               QStringList{QStringLiteral("Binary"), QStringLiteral("OneHot"),
                                                           QStringLiteral("Twohot"), QStringLiteral("Random"),
                                                           QStringLiteral("Gray"), QStringLiteral("Auto")});
    RegisterOptions();
}

void TFSMOptions::RegisterOptions() {
    AddOption(m_encoding.get(), QStringLiteral("Encoding"), 0, int(kAuto));
}

// A technology that is none of the three kinds leaves the encoding as it is.
void TFSMOptions::SetTechnology(const QString& manufacturer, const QString& family) {
    if (TDeviceOptions::IsAsic(manufacturer, family) || TDeviceOptions::IsFpga(manufacturer, family) ||
        TDeviceOptions::IsCpld(manufacturer, family))
        m_encoding->SetIndex(kAuto);
}
