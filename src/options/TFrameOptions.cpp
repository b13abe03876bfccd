/*
 * Gives a main frame its option aggregate and forwards the frame's requests to it. Construction
 * puts the technology catalogue, the window-state host and the help-text setting in place before
 * the aggregate is made, and destruction takes the aggregate down before them. Whether user
 * settings were loaded is remembered: LoadUserSettings records it and PushLoadedSettings depends
 * on it, so the load has to come first.
 */
#include "options/TFrameOptions.h"

#include "app/gui_util/TclValueText.h"
#include "options/TGlobalConOptions.h"
#include "options/TOptionEnvironment.h"
#include "options/TOptions.h"
#include "options/TSessionOptions.h"
#include "options/TWindowOptions.h"

// Members are initialised in the order the header declares them, so m_options has to stay declared
// after the others it relies on: TOptions is built with all three installed. What each Install
// returns is kept for the destructor to put back.
TFrameOptions::TFrameOptions(THVRMainWin& frame)
    : m_catalogue(TDeviceCatalogue::Process()), m_host(frame),
      m_previousHost(TWindowStateHost::Install(&m_host)),
      m_previousHelpSetting(TExtendedHelpSetting::Install(this)), m_options(std::make_unique<TOptions>()) {}

TFrameOptions::~TFrameOptions() {
    // The options go first, while the host and the help setting are still installed; left to the
    // member destructors they would outlive both.
    m_options.reset();
    // The earlier setting comes back only if this one is still current, so one installed since by
    // another frame stays in place. The host below follows the same rule.
    if (TExtendedHelpSetting::Current() == this)
        TExtendedHelpSetting::Install(m_previousHelpSetting);
    if (TWindowStateHost::Current() == &m_host)
        TWindowStateHost::Install(m_previousHost);
}

void TFrameOptions::InstallFactory() {
    THVRMainWin::SetOptionsBridgeFactory(
        [](THVRMainWin& frame) { return std::make_unique<TFrameOptions>(frame); });
}

void TFrameOptions::SetTechnologyFromLibrary(const QString& library) {
    m_options->SetTechnologyFromLibrary(library, 0);
}

void TFrameOptions::AddInputFile(const QString& files, const QString& library, bool quiet) {
    const QStringList paths = SplitTclList(files);
    // When the split yields nothing, the text itself is taken as one path.
    for (const QString& path : paths.isEmpty() ? QStringList{files} : paths)
        m_options->AddInputFile(path, library, quiet);
}

void TFrameOptions::ReadFromEngine() {
    m_options->ReadFromEngine();
}

bool TFrameOptions::LoadUserSettings() {
    m_userSettingsLoaded = m_options->LoadUserSettings();
    return m_userSettingsLoaded;
}

void TFrameOptions::SaveUserSettings(bool reset) {
    m_options->SaveUserSettings(reset);
}

bool TFrameOptions::GetSaveWin() {
    return m_options->GetWindowOptions().IsSaveWin();
}

bool TFrameOptions::GetWizardMode() {
    return m_options->GetWizardMode();
}

bool TFrameOptions::GetLibraryBrowser() {
    return m_options->GetSessionOptions().m_libraryBrowser.GetBool();
}

void TFrameOptions::ToggleLibraryBrowser() {
    m_options->GetSessionOptions().ToggleLibraryBrowser();
}

void TFrameOptions::SetEngineGlobalsModified(bool flag) {
    m_options->SetEngineGlobalsModified(flag);
}

void TFrameOptions::PushLoadedSettings() {
    QStringList commands;
    // Without a successful load the list stays empty and nothing is sent to the engine.
    if (m_userSettingsLoaded)
        m_options->GetUserSettingsCommands(commands);
    if (!commands.isEmpty())
        TOptionEnvironment::Current().ExecuteCommands(commands, true);
}

void TFrameOptions::AdoptEngineValues() {
    m_options->ReadFromEngine();
    m_options->CommitDefaults();
    // Cleared last, so that nothing the two steps before may have marked counts as a change.
    m_options->SetModified(false);
}

bool TFrameOptions::GetExtendedHelpText() const {
    return m_options->GetExtendedHelpText();
}

void TFrameOptions::SetExtendedHelpText(bool on) {
    m_options->SetExtendedHelpText(on);
}

bool TFrameOptions::IsModified() {
    return m_options->IsModified();
}

void TFrameOptions::SetModified(bool modified) {
    m_options->SetModified(modified);
}

QString TFrameOptions::GetCurrentProject() {
    return m_options->GetCurrentProject();
}

void TFrameOptions::SetCurrentProject(const QString& path) {
    m_options->SetCurrentProject(path);
}

void TFrameOptions::SetDefaults() {
    m_options->SetDefaults(true);
}

bool TFrameOptions::LoadProject(const QString& path) {
    return m_options->LoadProject(path);
}

bool TFrameOptions::SaveProject() {
    // With no current project there is no file to write to: the result is false and the aggregate
    // isn't asked.
    return !m_options->GetCurrentProject().isEmpty() && m_options->SaveProject();
}

void TFrameOptions::ApplyToEngine(bool force) {
    m_options->ApplyToEngine(force);
}

QString TFrameOptions::GetOutputFile() {
    return m_options->GetOutputFile();
}

QString TFrameOptions::GetOutputFileWithExtension(const QString& extension) {
    return m_options->GetOutputFileWithExtension(extension);
}

void TFrameOptions::SetConstraintFile(const QString& path) {
    m_options->GetGlobalConOptions().SetConstraintFile(path);
}

bool TFrameOptions::GetShowTipOfDay() {
    return m_options->GetShowTipOfDay();
}

void TFrameOptions::SetShowTipOfDay(bool show) {
    m_options->SetShowTipOfDay(show);
}

int TFrameOptions::GetCurrentTipOfDay() {
    return m_options->GetCurrentTipOfDay();
}

void TFrameOptions::SetCurrentTipOfDay(int tip) {
    m_options->SetCurrentTipOfDay(tip);
}
