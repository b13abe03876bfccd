/*
 * Sets up the "Lattice Pnr" group and the two path helpers for place-and-route groups. Both
 * constructors register the options first, because SetDefaults and AssignFrom walk the registered
 * entries, and clear the modified flags last.
 */
#include "options/TLatticePnrOptions.h"

namespace {

const QString kSection = QStringLiteral("Lattice Pnr");

} // namespace

void RegisterPnrPaths(TOptionBaseClass& group, TStringOption& execPath, TStringOption& envVariable) {
    // Scope 1 puts the paths in the user-wide pass of load and save. The returned reference must
    // be used at once, since the next AddOption may move the entries.
    group.AddOption(&execPath, QStringLiteral("Exec Path"), 1).copy = TCopyRule::Value;
    group.AddOption(&envVariable, QStringLiteral("Env Variable"), 1).copy = TCopyRule::Value;
}

void SetPnrPathDefaults(TStringOption& execPath, TStringOption& envVariable, const QString& pathTemplate) {
    envVariable = pathTemplate;
    execPath.SetExpanded(pathTemplate);
}

TLatticePnrOptions::TLatticePnrOptions() : TOptionBaseClass(kSection, TCopyRule::Whole) {
    RegisterOptions();
    SetDefaults(false);
    SetModified(false);
}

TLatticePnrOptions::TLatticePnrOptions(const TLatticePnrOptions& other)
    : TOptionBaseClass(kSection, TCopyRule::Whole) {
    RegisterOptions();
    // Entries are paired by position, so both objects must register in the same order.
    AssignFrom(other);
    SetModified(false);
}

void TLatticePnrOptions::RegisterOptions() {
    AddOption(&m_runDesignDirect, QStringLiteral("Run DesignDirect"), 0, true);
    AddOption(&m_runDesignDirectGui, QStringLiteral("Run DesignDirect GUI"), 0, true);
    RegisterPnrPaths(*this, m_execPath, m_envVariable);
}

void TLatticePnrOptions::SetDefaults(bool keepPaths) {
    if (!keepPaths)
        SetPnrPathDefaults(m_execPath, m_envVariable, QStringLiteral("$DDIRECT/ispcomp/bin"));
    // The paths were added without a built-in value, so the base call leaves them alone; that is
    // why they are set above.
    TOptionBaseClass::SetDefaults(keepPaths);
}
