#include "options/TLatticePnrOptions.h"

namespace {

const QString kSection = QStringLiteral("Lattice Pnr");

} // namespace

void SetPnrPathDefaults(TStringOption& execPath, TStringOption& envVariable, const QString& pathTemplate) {
    envVariable = pathTemplate;
    execPath.SetExpanded(pathTemplate);
}

TLatticePnrOptions::TLatticePnrOptions() : TOptionBaseClass(kSection) {
    RegisterOptions();
    SetDefaults(false);
    SetModified(false);
}

TLatticePnrOptions::TLatticePnrOptions(const TLatticePnrOptions& other) : TOptionBaseClass(kSection) {
    RegisterOptions();
    *this = other;
    SetModified(false);
}

TLatticePnrOptions& TLatticePnrOptions::operator=(const TLatticePnrOptions& other) {
    m_runDesignDirect = other.m_runDesignDirect;
    m_runDesignDirectGui = other.m_runDesignDirectGui;
    m_execPath = other.m_execPath;
    m_envVariable = other.m_envVariable;
    return *this;
}

void TLatticePnrOptions::RegisterOptions() {
    AddOption(&m_runDesignDirect, QStringLiteral("Run DesignDirect"), 0);
    AddOption(&m_runDesignDirectGui, QStringLiteral("Run DesignDirect GUI"), 0);
    AddOption(&m_execPath, QStringLiteral("Exec Path"), 1);
    AddOption(&m_envVariable, QStringLiteral("Env Variable"), 1);
}

void TLatticePnrOptions::SetDefaults(bool keepPaths) {
    if (!keepPaths)
        SetPnrPathDefaults(m_execPath, m_envVariable, QStringLiteral("$DDIRECT/ispcomp/bin"));
    m_runDesignDirect = true;
    m_runDesignDirectGui = true;
}
