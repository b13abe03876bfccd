#include "options/TElabOptions.h"

TElabOptions::TElabOptions() : TOptionBaseClass(QStringLiteral("Elab")) {
    RegisterOptions();
    SetDefaults(false);
    SetModified(false);
}

TElabOptions::TElabOptions(const TElabOptions& other) : TOptionBaseClass(QStringLiteral("Elab")) {
    RegisterOptions();
    *this = other;
    SetModified(false);
}

TElabOptions& TElabOptions::operator=(const TElabOptions& other) {
    m_generics = other.m_generics;
    m_params = other.m_params;
    m_workLib = other.m_workLib;
    m_topOnly = other.m_topOnly;
    return *this;
}

void TElabOptions::RegisterOptions() {
    AddOption(&m_params, QStringLiteral("Params"), 0);
    AddOption(&m_generics, QStringLiteral("Generics"), 0);
    AddOption(&m_workLib, QStringLiteral("WorkLib"), 0);
    AddOption(&m_topOnly, QStringLiteral("TopOnly"), 0);
}

void TElabOptions::SetDefaults(bool) {
    m_generics = QString();
    m_params = QString();
    m_workLib = QString();
    m_topOnly = false;
}
