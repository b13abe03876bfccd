/*
 * Ties four members to their keys in the section. Both constructors register first, then fill in
 * values, and clear the modified mark last, since filling may set it.
 */
#include "options/TElabOptions.h"

namespace {

const QString kSection = QStringLiteral("Elab");

} // namespace

TElabOptions::TElabOptions() : TOptionBaseClass(kSection) {
    RegisterOptions();
    SetDefaults(false);
    SetModified(false);
}

TElabOptions::TElabOptions(const TElabOptions& other) : TOptionBaseClass(kSection) {
    RegisterOptions();
    AssignFrom(other);
    SetModified(false);
}

void TElabOptions::RegisterOptions() {
    AddOption(&m_params, QStringLiteral("Params"), 0, QString());
    AddOption(&m_generics, QStringLiteral("Generics"), 0, QString());
    AddOption(&m_workLib, QStringLiteral("WorkLib"), 0, QString());
    AddOption(&m_topOnly, QStringLiteral("TopOnly"), 0, false);
}
