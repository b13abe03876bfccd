#include "options/TGlobalConOptions.h"

namespace {

const QString kSection = QStringLiteral("Global Constraints");

} // namespace

TGlobalConOptions::TGlobalConOptions() : TOptionBaseClass(kSection) {
    RegisterOptions();
    SetDefaults(false);
    SetModified(false);
}

TGlobalConOptions::TGlobalConOptions(const TGlobalConOptions& other) : TOptionBaseClass(kSection) {
    RegisterOptions();
    AssignFrom(other);
    SetModified(false);
}

void TGlobalConOptions::AssignFrom(const TOptionBaseClass& other) {
    TOptionBaseClass::AssignFrom(other);
    m_constraintFile.SetValue(static_cast<const TGlobalConOptions&>(other).m_constraintFile);
}

std::vector<TDoubleAsStringOption*> TGlobalConOptions::PathDelays() {
    return {&m_register2Register, &m_input2Register, &m_register2Output, &m_input2Output};
}

void TGlobalConOptions::RegisterOptions() {
    AddOption(&m_clockFreq, QStringLiteral("Clock Freq"), 0, QString());
    AddOption(&m_clockPeriod, QStringLiteral("Clock Period"), 0, QString());
    AddOption(&m_input2Register, QStringLiteral("Input Port 2 Register"), 0, QString());
    AddOption(&m_register2Register, QStringLiteral("Register 2 Register"), 0, QString());
    AddOption(&m_register2Output, QStringLiteral("Register 2 Output"), 0, QString());
    AddOption(&m_input2Output, QStringLiteral("Input 2 Output"), 0, QString());
    AddOption(&m_whichGroup, QStringLiteral("Which Group"), 0, 0);
    for (TDoubleAsStringOption* delay : PathDelays())
        delay->SetNoLimit(true);
}

void TGlobalConOptions::SetDefaults(bool flag) {
    TOptionBaseClass::SetDefaults(flag);
    m_constraintFile = QString();
    m_constraintFileUserSet = false;
    m_constraintFileDerived = true;
    m_constraintFilePresent = false;
}

bool TGlobalConOptions::LoadGlobal(const QString& file) {
    const bool read = TOptionBaseClass::LoadGlobal(file);
    for (TDoubleAsStringOption* delay : PathDelays())
        delay->Apply(false);
    return read;
}

bool TGlobalConOptions::GetConstraintCommands(QStringList& list) {
    list.clear();
    for (TDoubleAsStringOption* delay : PathDelays()) {
        const QString command = delay->GetSetCommand(false);
        if (!command.isEmpty())
            list.append(command);
    }
    return true;
}

bool TGlobalConOptions::SetConstraintFile(const QString& path) {
    m_constraintFile = path;
    m_constraintFileUserSet = true;
    m_constraintFileDerived = false;
    m_constraintFilePresent = true;
    return true;
}
