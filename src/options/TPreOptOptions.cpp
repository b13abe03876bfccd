#include "options/TPreOptOptions.h"

TPreOptOptions::TPreOptOptions() : TOptionBaseClass(QStringLiteral("PreOpt")) {
    RegisterOptions();
    SetDefaults(false);
    SetModified(false);
}

TPreOptOptions::TPreOptOptions(const TPreOptOptions& other) : TOptionBaseClass(QStringLiteral("PreOpt")) {
    RegisterOptions();
    *this = other;
    SetModified(false);
}

TPreOptOptions& TPreOptOptions::operator=(const TPreOptOptions& other) {
    m_shareCommon = other.m_shareCommon;
    m_removeUnused = other.m_removeUnused;
    m_extract = other.m_extract;
    m_wideOpt = other.m_wideOpt;
    m_singleLevel = other.m_singleLevel;
    m_boundary = other.m_boundary;
    return *this;
}

void TPreOptOptions::RegisterOptions() {
    AddOption(&m_shareCommon, QStringLiteral("ShareCommon"), 0);
    AddOption(&m_removeUnused, QStringLiteral("RemoveUnused"), 0);
    AddOption(&m_extract, QStringLiteral("Extract"), 0);
    AddOption(&m_wideOpt, QStringLiteral("WideOpt"), 0);
    AddOption(&m_singleLevel, QStringLiteral("SingleLevel"), 0);
    AddOption(&m_boundary, QStringLiteral("Boundary"), 0);
}

void TPreOptOptions::SetDefaults(bool) {
    m_shareCommon = true;
    m_removeUnused = true;
    m_extract = true;
    m_wideOpt = true;
    m_singleLevel = false;
    m_boundary = true;
}
