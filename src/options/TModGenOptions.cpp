/*
 * Sets up the "Modgen" group and sends it to the engine. The operator style lives on the heap, so
 * the constructors call CreateOptions, which builds it before registering the entries.
 * ApplyToEngine then sends either the whole group or, with module generation off, the operator
 * style alone.
 */
#include "options/TModGenOptions.h"

namespace {

const QString kSection = QStringLiteral("Modgen");

} // namespace

TModGenOptions::TModGenOptions() : TOptionBaseClass(kSection) {
    CreateOptions();
    SetDefaults(false);
    SetModified(false);
}

TModGenOptions::TModGenOptions(const TModGenOptions& other) : TOptionBaseClass(kSection) {
    CreateOptions();
    AssignFrom(other);
    SetModified(false);
}

void TModGenOptions::CreateOptions() {
    // The order of these texts must match the Operators enumeration, because the constants are
    // used as indices into them.
    m_operators = std::make_unique<TEnumOption>(
        QStringLiteral("modgen_select"),
        QStringList{QStringLiteral("auto"), QStringLiteral("Smallest"), QStringLiteral("Small"),
                    QStringLiteral("Fast"), QStringLiteral("Fastest"), QStringLiteral("none")});
    // Registration stores the raw pointer of m_operators, so it must come after the object is
    // created.
    RegisterOptions();
}

void TModGenOptions::RegisterOptions() {
    AddOption(m_operators.get(), QStringLiteral("Operators"), 0, int(kOperatorsAuto));
    AddOption(&m_clockEnable, QStringLiteral("Clock Enable"), 0, true);
    AddOption(&m_counters, QStringLiteral("Counters"), 0, true);
    AddOption(&m_decoders, QStringLiteral("Decoders"), 0, true);
    AddOption(&m_modgenOn, QStringLiteral("Modgen On"), 0, true);
    AddOption(&m_ram, QStringLiteral("RAM"), 0, true);
    AddOption(&m_rom, QStringLiteral("ROM"), 0, true);
}

bool TModGenOptions::ApplyToEngine(bool force) {
    if (m_modgenOn.GetBool())
        return TOptionBaseClass::ApplyToEngine(force);
    // The engine must be told "none" while the user's choice is kept, so the index is switched for
    // the one command and then put back.
    const int index = m_operators->GetIndex();
    m_operators->SetIndex(kOperatorsNone);
    m_operators->Apply(force);
    m_operators->SetIndex(index);
    return true;
}
