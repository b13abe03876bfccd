#pragma once

#include <QString>

class TOptions;

// What the frame asks of the option aggregate. The aggregate lives in a higher
// layer, which registers a factory for its bridge; each frame makes one and
// owns it. A bridge that keeps no settings leaves the optional calls alone.
class TFrameOptionsBridge {
public:
    virtual ~TFrameOptionsBridge() = default;
    virtual TOptions* GetOptions() = 0;
    virtual void SetTechnologyFromLibrary(const QString& library) = 0;
    virtual void AddInputFile(const QString& files, const QString& library, bool quiet) = 0;
    virtual void ReadFromEngine() = 0;
    // The user-wide settings with the window placement; TRUE when all loaded.
    virtual bool LoadUserSettings() { return false; }
    virtual void SaveUserSettings(bool reset) { Q_UNUSED(reset); }
    // Whether the window state ("SaveWin") is kept at exit.
    virtual bool GetSaveWin() { return false; }
    virtual void SetEngineGlobalsModified(bool flag) { Q_UNUSED(flag); }
    // Whether a setting changed since the project was opened or saved.
    virtual bool IsModified() { return false; }
    virtual void SetModified(bool modified) { Q_UNUSED(modified); }
    // The project file in use, empty while the project has no name.
    virtual QString GetCurrentProject() { return QString(); }
    virtual void SetCurrentProject(const QString& path) { Q_UNUSED(path); }
    // Every setting back to its default (a new or another project).
    virtual void SetDefaults() {}
    // Reads the project file's settings and its working directory; FALSE
    // when it could not be read.
    virtual bool LoadProject(const QString& path) {
        Q_UNUSED(path);
        return false;
    }
    // Saves the project under its name; FALSE (with nothing asked) while the
    // project has no name, or when the file could not be written (reported;
    // the old file stays whole and the modified flags stay as they were).
    virtual bool SaveProject() { return false; }
    // The option "WizardMode": the synthesis wizard opens at start-up.
    virtual bool GetWizardMode() { return false; }
    // Every setting with an engine variable to the engine; forced, whatever
    // the engine holds.
    virtual void ApplyToEngine(bool force) { Q_UNUSED(force); }
    // The output file with its extension changed; empty while none is named.
    virtual QString GetOutputFile() { return QString(); }
    virtual QString GetOutputFileWithExtension(const QString& extension) {
        Q_UNUSED(extension);
        return QString();
    }
    // A sourced constraint file becomes the user's constraint file.
    virtual void SetConstraintFile(const QString& path) { Q_UNUSED(path); }
    // The option "Library Browser" (schematic viewing in the design browser).
    virtual bool GetLibraryBrowser() { return false; }
    virtual void ToggleLibraryBrowser() {}
    // The tip of the day: whether it shows at start-up, and the number of the
    // tip it shows next; both kept in the user's settings.
    virtual bool GetShowTipOfDay() { return false; }
    virtual void SetShowTipOfDay(bool show) { Q_UNUSED(show); }
    virtual int GetCurrentTipOfDay() { return 0; }
    virtual void SetCurrentTipOfDay(int tip) { Q_UNUSED(tip); }
    // After product set-up: the loaded settings that differ from what the
    // engine holds are sent to it quietly, so the read-back at the end of
    // start-up keeps them rather than the engine's own defaults.
    virtual void PushLoadedSettings() {}
    // End of start-up: the values the engine holds become the defaults and
    // nothing counts as changed.
    virtual void AdoptEngineValues() {}
};
