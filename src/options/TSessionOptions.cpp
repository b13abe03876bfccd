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

TSessionOptions::TSessionOptions()
    : TOptionBaseClass(kSection), m_commSocket(QStringLiteral("comm_socket")),
      m_commSocketName(QStringLiteral("cross_probe_tool_name")) {
    RegisterOptions();
    SetDefaults(false);
    SetModified(false);
}

TSessionOptions::TSessionOptions(const TSessionOptions& other)
    : TOptionBaseClass(kSection), m_commSocket(QStringLiteral("comm_socket")),
      m_commSocketName(QStringLiteral("cross_probe_tool_name")) {
    RegisterOptions();
    *this = other;
    SetModified(false);
}

TSessionOptions& TSessionOptions::operator=(const TSessionOptions& other) {
    m_wizardMode = other.m_wizardMode;
    m_advancedFlow = other.m_advancedFlow;
    m_extendedHelpText = other.m_extendedHelpText;
    m_saveCwd = other.m_saveCwd;
    m_autoloadStats = other.m_autoloadStats;
    m_sounds = other.m_sounds;
    m_currentProject = other.m_currentProject;
    m_autoloadProject = other.m_autoloadProject;
    m_showTipODay = other.m_showTipODay;
    m_currTipODay = other.m_currTipODay;
    m_libraryBrowser = other.m_libraryBrowser;
    m_commSocket = other.m_commSocket;
    m_commSocketName = other.m_commSocketName;
    m_flowTabs = other.m_flowTabs;
    return *this;
}

void TSessionOptions::RegisterOptions() {
    AddOption(&m_wizardMode, QStringLiteral("WizardMode"), 1);
    AddOption(&m_advancedFlow, QStringLiteral("AdvancedFlow"), 1);
    AddOption(&m_extendedHelpText, QStringLiteral("ExtendedHelpText"), 1);
    AddOption(&m_autoloadStats, QStringLiteral("Autoload Stats"), 1);
    AddOption(&m_sounds, QStringLiteral("Sounds"), 1);
    AddOption(&m_autoloadProject, QStringLiteral("Autoload Project"), 1);
    AddOption(&m_showTipODay, QStringLiteral("ShowTipODay"), 1);
    AddOption(&m_currTipODay, QStringLiteral("CurrTipODay"), 1);
    AddOption(&m_libraryBrowser, QStringLiteral("Library Browser"), 1);
    AddOption(&m_commSocket, QStringLiteral("Comm Socket"), 1);
    AddOption(&m_commSocketName, QStringLiteral("Comm Socket Name"), 1);
    AddOption(&m_flowTabs, QStringLiteral("Flow Tabs"), 1);
}

void TSessionOptions::SetDefaults(bool flag) {
    if (flag)
        return;
    m_wizardMode = false;
    m_advancedFlow = false;
    m_extendedHelpText = true;
    m_saveCwd = true;
    m_autoloadStats = false;
    m_sounds = true;
    m_currentProject = QString();
    m_autoloadProject = false;
    m_showTipODay = true;
    m_currTipODay = 1;
    m_libraryBrowser = true;
    m_commSocket = QString();
    m_commSocketName = QString();
    m_flowTabs = true;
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
    m_currentProject.ReadProfile(kSection, QStringLiteral("Current Project"), QString());
    if (!m_currentProject.IsEmpty())
        options.LoadProject(m_currentProject);
    return true;
}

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
    QString engineDir = dir;
    engineDir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QDir::setCurrent(dir);
    TOptionEnvironment::Current().ExecuteCommand(QStringLiteral("set_working_dir ") + TclValueText(engineDir),
                                                 true);
    return true;
}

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

bool TSessionOptions::GetAdvancedFlow(bool reread) {
    if (reread)
        m_advancedFlow.ReadProfile(kSection, QStringLiteral("AdvancedFlow"), QString());
    return m_advancedFlow.GetBool();
}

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

bool TSessionOptions::ToggleLibraryBrowser() {
    m_libraryBrowser.Toggle();
    return m_libraryBrowser.GetBool();
}

void TSessionOptions::SetFlowTabs(bool value) {
    m_flowTabs = value;
    m_flowTabs.WriteProfile(kSection, QStringLiteral("Flow Tabs"), QString());
}

void SetAllEngineGlobalsModified(bool flag) {
    st_generator* generator = glob_var_init_gen();
    char* name = nullptr;
    while (st_gen(generator, &name, nullptr))
        set_global_modified(name, flag ? 1 : 0);
    st_free_gen(generator);
}
