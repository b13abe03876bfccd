/*
 * Keeps the user-wide "System" settings, together with the working directory and the open project
 * that are carried from one run to the next. Loading restores the directory before it reads the
 * options; saving writes the options, then the directory. m_saveCwd and m_currentProject are not
 * registered like the rest, so the overrides for copying, marking and collecting add them by hand.
 * Throughout, an empty file name means the user-wide settings and any other name a project's file.
 */
#include "options/TSessionOptions.h"

#include "app/gui_util/TclValueText.h"
#include "app/registry/registry.h"
#include "engine/api/zorovure.h"
#include "options/TOptionEnvironment.h"
#include "options/TOptions.h"

#include <QDir>

namespace {

const QString kSection = QStringLiteral("System");
const QString kCwd = QStringLiteral("CWD");

} // namespace

// The options are registered before defaults are applied, and the marks are cleared last so that
// the assignments made on the way do not count as changes.
TSessionOptions::TSessionOptions() : TOptionBaseClass(kSection) {
    RegisterOptions();
    SetDefaults(false);
    SetModified(false);
}

// The base is built from the section name rather than from the other object, because registration
// works with addresses of members: this object has to register its own before it takes the values.
TSessionOptions::TSessionOptions(const TSessionOptions& other) : TOptionBaseClass(kSection) {
    RegisterOptions();
    AssignFrom(other);
    SetModified(false);
}

void TSessionOptions::AssignFrom(const TOptionBaseClass& other) {
    TOptionBaseClass::AssignFrom(other);
    // Unchecked cast: the argument must really be a TSessionOptions.
    const auto& session = static_cast<const TSessionOptions&>(other);
    m_saveCwd.AssignWhole(session.m_saveCwd);
    // AssignValue goes through the option's setter and leaves the other object's flags behind,
    // whereas AssignWhole would copy them along with its default.
    m_currentProject.AssignValue(session.m_currentProject);
}

// The entry names must match those in the single-entry reads and writes below, for instance "Flow
// Tabs" in SetFlowTabs; otherwise one setting would end up in two entries.
void TSessionOptions::RegisterOptions() {
    AddOption(&m_wizardMode, QStringLiteral("WizardMode"), 1, false);
    AddOption(&m_advancedFlow, QStringLiteral("AdvancedFlow"), 1, false);
    AddOption(&m_extendedHelpText, QStringLiteral("ExtendedHelpText"), 1, true);
    AddOption(&m_autoloadStats, QStringLiteral("Autoload Stats"), 1, false);
    AddOption(&m_sounds, QStringLiteral("Sounds"), 1, true);
    AddOption(&m_autoloadProject, QStringLiteral("Autoload Project"), 1, false);
    AddOption(&m_showTipODay, QStringLiteral("ShowTipODay"), 1, true);
    AddOption(&m_currTipODay, QStringLiteral("CurrTipODay"), 1, 1);
    AddOption(&m_libraryBrowser, QStringLiteral("Library Browser"), 1, true);
    AddOption(&m_commSocket, QStringLiteral("Comm Socket"), 1, QString());
    AddOption(&m_commSocketName, QStringLiteral("Comm Socket Name"), 1, QString());
    AddOption(&m_flowTabs, QStringLiteral("Flow Tabs"), 1, true);
}

void TSessionOptions::SetDefaults(bool flag) {
    if (flag)
        return;
    TOptionBaseClass::SetDefaults(flag);
    m_saveCwd = true;
    m_currentProject = QString();
}

void TSessionOptions::SetModified(bool flag) {
    TOptionBaseClass::SetModified(flag);
    m_saveCwd.SetModified(flag);
    m_currentProject.SetModified(flag);
}

void TSessionOptions::CollectOptions(std::vector<TOptionBase*>& out) {
    TOptionBaseClass::CollectOptions(out);
    out.push_back(&m_saveCwd);
    out.push_back(&m_currentProject);
}

bool TSessionOptions::LoadGlobal(const QString& file) {
    // Can run before the options are read because it fetches "SaveCWD" itself. Only the result of
    // ReadOptions reaches the caller.
    RestoreWorkingDirectory(file);
    return ReadOptions(true, file);
}

void TSessionOptions::SaveGlobal(bool reset, const QString& file) {
    WriteOptions(true, reset, file);
    StoreWorkingDirectory(file, reset);
    // The open project, for the autoload of the next start.
    if (file.isEmpty())
        m_currentProject.WriteProfile(kSection, QStringLiteral("Current Project"), QString());
}

bool TSessionOptions::AutoloadProject(TOptions& options) {
    if (!m_autoloadProject.GetBool())
        return true;
    // Reread here because this option is not registered; the entry comes from the user-wide
    // settings, where SaveGlobal puts it.
    m_currentProject.ReadProfile(kSection, QStringLiteral("Current Project"), QString());
    if (!m_currentProject.IsEmpty())
        options.LoadProject(m_currentProject);
    return true;
}

// "SaveCWD" matters only for the user-wide settings: when it is off, the result is empty even if a
// "CWD" entry exists. A project's directory is returned regardless. The user-wide call also
// refreshes m_saveCwd from the settings.
QString TSessionOptions::GetStoredWorkingDirectory(const QString& file) {
    const bool projectMode = !file.isEmpty();
    if (!projectMode)
        m_saveCwd.ReadProfile(kSection, QStringLiteral("SaveCWD"), QString());
    TStringOption cwd;
    cwd.ReadProfile(kSection, kCwd, file);
    if (!projectMode && !m_saveCwd.GetBool())
        return QString();
    return cwd;
}

bool TSessionOptions::RestoreWorkingDirectory(const QString& file) {
    const QString dir = GetStoredWorkingDirectory(file);
    if (dir.isEmpty())
        return true;
    // The process gets the path as stored, the engine a copy with forward slashes, because Tcl
    // treats a backslash as an escape: C:\work is sent as C:/work.
    QString engineDir = dir;
    engineDir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QDir::setCurrent(dir);
    TOptionEnvironment::Current().ExecuteCommand(QStringLiteral("set_working_dir ") + TclValueText(engineDir),
                                                 true);
    return true;
}

// A reset stores the demo directory and takes precedence over "SaveCWD". Otherwise a user-wide
// save with "SaveCWD" off stores an empty text, which replaces an earlier directory, and the
// remaining cases store the current one.
void TSessionOptions::StoreWorkingDirectory(const QString& file, bool reset) {
    if (file.isEmpty())
        m_saveCwd.WriteProfile(kSection, QStringLiteral("SaveCWD"), QString());
    TStringOption cwd;
    if (reset)
        cwd = GetQuasmirRootVariable() + QStringLiteral("/demo");
    else if (file.isEmpty() && !m_saveCwd.GetBool())
        cwd = QString();
    else
        cwd = QDir::currentPath();
    cwd.WriteProfile(kSection, kCwd, file);
}

// With reread set, the stored entry replaces the value in memory, including a change not yet
// saved.
bool TSessionOptions::GetAdvancedFlow(bool reread) {
    if (reread)
        m_advancedFlow.ReadProfile(kSection, QStringLiteral("AdvancedFlow"), QString());
    return m_advancedFlow.GetBool();
}

// Writes its entry at once instead of waiting for SaveGlobal, so a later reread sees the new
// value.
void TSessionOptions::SetAdvancedFlow(bool value) {
    m_advancedFlow = value;
    m_advancedFlow.WriteProfile(kSection, QStringLiteral("AdvancedFlow"), QString());
}

bool TSessionOptions::GetShowTipOfDay() {
    m_showTipODay.ReadProfile(kSection, QStringLiteral("ShowTipODay"), QString());
    return m_showTipODay.GetBool();
}

int TSessionOptions::GetCurrentTipOfDay() {
    m_currTipODay.ReadProfile(kSection, QStringLiteral("CurrTipODay"), QString());
    return m_currTipODay;
}

void TSessionOptions::SetShowTipOfDay(bool value) {
    m_showTipODay = value;
    m_showTipODay.WriteProfile(kSection, QStringLiteral("ShowTipODay"), QString());
}

void TSessionOptions::SetCurrentTipOfDay(int value) {
    m_currTipODay = value;
    m_currTipODay.WriteProfile(kSection, QStringLiteral("CurrTipODay"), QString());
}

// Returns the new state. Only the value in memory changes here, unlike SetFlowTabs, which also
// writes its entry.
bool TSessionOptions::ToggleLibraryBrowser() {
    m_libraryBrowser.Toggle();
    return m_libraryBrowser.GetBool();
}

void TSessionOptions::SetFlowTabs(bool value) {
    m_flowTabs = value;
    m_flowTabs.WriteProfile(kSection, QStringLiteral("Flow Tabs"), QString());
}

// st_gen points name at the key of each table entry in turn; the null argument skips the entry's
// value. The generator has to be released after the walk.
void SetAllEngineGlobalsModified(bool flag) {
    st_generator* generator = glob_var_init_gen();
    char* name = nullptr;
    while (st_gen(generator, &name, nullptr))
        set_global_modified(name, flag ? 1 : 0);
    st_free_gen(generator);
}
