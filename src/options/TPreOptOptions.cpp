/*
 * Registers the six pre-optimization switches, all on by default except SingleLevel, and starts
 * each new object either from those defaults or from another object's switches, with the modified
 * mark cleared last.
 */
#include "options/TPreOptOptions.h"

namespace {

const QString kSection = QStringLiteral("PreOpt");

} // namespace

TPreOptOptions::TPreOptOptions() : TOptionBaseClass(kSection) {
    RegisterOptions();
    SetDefaults(false);
    SetModified(false);
}

TPreOptOptions::TPreOptOptions(const TPreOptOptions& other) : TOptionBaseClass(kSection) {
    // This object's own members are registered here, because the base is built from the section
    // name alone and not from other.
    RegisterOptions();
    AssignFrom(other);
    SetModified(false);
}

void TPreOptOptions::RegisterOptions() {
    AddOption(&m_shareCommon, QStringLiteral("ShareCommon"), 0, true);
    AddOption(&m_removeUnused, QStringLiteral("RemoveUnused"), 0, true);
    AddOption(&m_extract, QStringLiteral("Extract"), 0, true);
    AddOption(&m_wideOpt, QStringLiteral("WideOpt"), 0, true);
    AddOption(&m_singleLevel, QStringLiteral("SingleLevel"), 0, false);
    AddOption(&m_boundary, QStringLiteral("Boundary"), 0, true);
}
