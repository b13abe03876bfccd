#pragma once

#include "app/gui_util/TExtendedHelpSetting.h"
#include "app/mainwin/THVRMainWin.h"
#include "options/TDeviceCatalogue.h"
#include "options/TMainWinWindowStateHost.h"

#include <memory>

// The option aggregate of one main frame, owned for the frame's life, with
// the frame's windows installed as the window-state host, the aggregate as
// the help-text setting and the program's technology catalogue as the one
// the options ask meanwhile.
class TFrameOptions : public TFrameOptionsBridge, public TExtendedHelpSetting {
public:
    explicit TFrameOptions(THVRMainWin& frame);
    ~TFrameOptions() override;
    TFrameOptions(const TFrameOptions&) = delete;
    TFrameOptions& operator=(const TFrameOptions&) = delete;

    // Every main frame made from now on gets its own.
    static void InstallFactory();

    TOptions* GetOptions() override { return m_options.get(); }
    // The engine loaded a target library: its technology becomes the target.
    void SetTechnologyFromLibrary(const QString& library) override;
    // Each file of a Tcl list of paths joins the input files.
    void AddInputFile(const QString& files, const QString& library, bool quiet) override;
    void ReadFromEngine() override;
    bool LoadUserSettings() override;
    void SaveUserSettings(bool reset) override;
    bool GetSaveWin() override;
    bool GetWizardMode() override;
    bool GetLibraryBrowser() override;
    void ToggleLibraryBrowser() override;
    void SetEngineGlobalsModified(bool flag) override;
    void PushLoadedSettings() override;
    void AdoptEngineValues() override;
    bool IsModified() override;
    void SetModified(bool modified) override;
    QString GetCurrentProject() override;
    void SetCurrentProject(const QString& path) override;
    void SetDefaults() override;
    bool LoadProject(const QString& path) override;
    bool SaveProject() override;
    void ApplyToEngine(bool force) override;
    QString GetOutputFile() override;
    QString GetOutputFileWithExtension(const QString& extension) override;
    void SetConstraintFile(const QString& path) override;
    bool GetExtendedHelpText() const override;
    bool GetShowTipOfDay() override;
    void SetShowTipOfDay(bool show) override;
    int GetCurrentTipOfDay() override;
    void SetCurrentTipOfDay(int tip) override;
    void SetExtendedHelpText(bool on) override;

private:
    TDeviceCatalogue::Installation m_catalogue;
    TMainWinWindowStateHost m_host;
    TWindowStateHost* m_previousHost;
    TExtendedHelpSetting* m_previousHelpSetting;
    std::unique_ptr<TOptions> m_options;
    bool m_userSettingsLoaded = false;
};
