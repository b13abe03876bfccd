#pragma once

#include "options/TBOOLOption.h"
#include "options/TIntOption.h"
#include "options/TOptionBaseClass.h"
#include "options/TStringOption.h"

class TOptions;

// Section "System": the user-wide preferences, the open project's path and
// the working directory kept as the entry "CWD".
class TSessionOptions : public TOptionBaseClass {
public:
    TSessionOptions();
    TSessionOptions(const TSessionOptions& other);
    TSessionOptions& operator=(const TSessionOptions& other) {
        AssignFrom(other);
        return *this;
    }

    // With the flag set nothing changes.
    void SetDefaults(bool flag) override;
    // The registered options, "SaveCWD" whole and "Current Project" by value.
    void AssignFrom(const TOptionBaseClass& other) override;
    void SetModified(bool flag) override;
    void RegisterOptions() override;
    bool LoadGlobal(const QString& file) override;
    void SaveGlobal(bool reset, const QString& file) override;
    void CollectOptions(std::vector<TOptionBase*>& out) override;

    // With "Autoload Project" on, loads the project named by the settings'
    // "Current Project". Always TRUE.
    bool AutoloadProject(TOptions& options);
    QString GetStoredWorkingDirectory(const QString& file);
    bool RestoreWorkingDirectory(const QString& file);
    void StoreWorkingDirectory(const QString& file, bool reset);

    bool GetAdvancedFlow(bool reread);
    void SetAdvancedFlow(bool value);
    bool GetShowTipOfDay();
    int GetCurrentTipOfDay();
    void SetShowTipOfDay(bool value);
    void SetCurrentTipOfDay(int value);
    void SetExtendedHelpText(bool value) { m_extendedHelpText = value; }
    bool ToggleLibraryBrowser();
    void SetFlowTabs(bool value);

    TBOOLOption m_wizardMode;
    TBOOLOption m_advancedFlow;
    TBOOLOption m_extendedHelpText;
    TBOOLOption m_saveCwd;
    TBOOLOption m_autoloadStats;
    TBOOLOption m_sounds;
    TStringOption m_currentProject;
    TBOOLOption m_autoloadProject;
    TBOOLOption m_showTipODay;
    TIntOption m_currTipODay;
    TBOOLOption m_libraryBrowser;
    TStringOption m_commSocket{QStringLiteral("comm_socket")};
    TStringOption m_commSocketName{QStringLiteral("cross_probe_tool_name")};
    TBOOLOption m_flowTabs;
};

// Walks every engine global and sets its modified mark to the flag.
void SetAllEngineGlobalsModified(bool flag);
