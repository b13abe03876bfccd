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
    *this = other;
    SetModified(false);
}

TGlobalConOptions& TGlobalConOptions::operator=(const TGlobalConOptions& other) {
    TDoubleAsStringOption* mine[] = {&m_clockFreq,         &m_clockPeriod,     &m_input2Register,
                                     &m_register2Register, &m_register2Output, &m_input2Output};
    const TDoubleAsStringOption* theirs[] = {&other.m_clockFreq,       &other.m_clockPeriod,
                                             &other.m_input2Register,  &other.m_register2Register,
                                             &other.m_register2Output, &other.m_input2Output};
    for (int i = 0; i < 6; ++i) {
        mine[i]->SetText(*theirs[i]);
        mine[i]->SetNoLimit(theirs[i]->IsNoLimit());
    }
    m_whichGroup = static_cast<const TIntOption&>(other.m_whichGroup);
    m_constraintFile.SetValue(other.m_constraintFile);
    return *this;
}

std::vector<TDoubleAsStringOption*> TGlobalConOptions::PathDelays() {
    return {&m_register2Register, &m_input2Register, &m_register2Output, &m_input2Output};
}

void TGlobalConOptions::RegisterOptions() {
    AddOption(&m_clockFreq, QStringLiteral("Clock Freq"), 0);
    AddOption(&m_clockPeriod, QStringLiteral("Clock Period"), 0);
    AddOption(&m_input2Register, QStringLiteral("Input Port 2 Register"), 0);
    AddOption(&m_register2Register, QStringLiteral("Register 2 Register"), 0);
    AddOption(&m_register2Output, QStringLiteral("Register 2 Output"), 0);
    AddOption(&m_input2Output, QStringLiteral("Input 2 Output"), 0);
    AddOption(&m_whichGroup, QStringLiteral("Which Group"), 0);
    for (TDoubleAsStringOption* delay : PathDelays())
        delay->SetNoLimit(true);
}

void TGlobalConOptions::SetDefaults(bool) {
    for (TDoubleAsStringOption* option : {&m_clockFreq, &m_clockPeriod, &m_input2Register,
                                          &m_register2Register, &m_register2Output, &m_input2Output})
        option->SetValue(QString());
    m_whichGroup = 0;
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
