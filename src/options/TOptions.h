#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TAltPnrOptions;
class TDeviceOptions;
class TElabOptions;
class TFSMOptions;
class TFileOptions;
class TGlobalConOptions;
class TLatticePnrOptions;
class TModGenOptions;
class TOptionBase;
class TOptionBaseClass;
class TPreOptOptions;
class TQuartusPnrOptions;
class TReportAreaOptions;
class TReportOptions;
class TRuntimeOptions;
class TSchViewOpts;
class TSessionOptions;
class TWindowOptions;
class TXiPnrOptions;

// The aggregate of all seventeen option groups: bulk operations over them in
// fixed orders, the user settings and the project file, and the accessors
// through which the frame and the pages read and change single settings.
class TOptions {
public:
    TOptions();
    TOptions(const TOptions& other);
    TOptions& operator=(const TOptions& other);
    virtual ~TOptions();

    virtual void SetDefaults(bool flag);
    void SetModified(bool flag);
    bool IsModified() const;
    bool ReadFromEngine();
    void ApplyToEngine(bool force);
    // The "set" commands of the groups the user settings hold, for the
    // values that differ from the engine's.
    void GetUserSettingsCommands(QStringList& out);
    void CommitDefaults();

    // User settings and project files.
    void SetCurrentProject(const QString& path);
    QString GetCurrentProject() const;
    bool LoadProject(const QString& path);
    bool SaveProject();
    // Writes into a copy of the project file and puts it in place only when
    // every write succeeded; a failure is reported, the old file stays whole
    // and the modified flags stay as they were.
    bool SaveProjectFile(const QString& path);
    bool LoadUserSettings();
    void SaveUserSettings(bool reset);

    // System group.
    bool GetWizardMode() const;
    bool GetAdvancedFlow();
    void SetAdvancedFlow(bool value);
    bool GetShowTipOfDay();
    int GetCurrentTipOfDay();
    void SetShowTipOfDay(bool value);
    void SetCurrentTipOfDay(int value);
    bool GetExtendedHelpText() const;
    void SetExtendedHelpText(bool value);
    bool GetFlowTabs() const;
    void SetFlowTabs(bool value);
    bool ShouldAutoloadStats() const;
    void SetEngineGlobalsModified(bool flag);

    // Technology.
    QString GetManufacturer() const;
    QString GetFamily() const;
    // A change of technology: the output name first, then the flow tabs and
    // the groups that depend on the technology.
    void SetTechnology(const QString& manufacturer, const QString& family);
    void ReapplyTechnology();
    // The technology of a library name (mapChoice 0; the engine's
    // load_target_library notice) or of a title; TRUE when one has it.
    bool SetTechnologyFromLibrary(const QString& key, int mapChoice);

    // Files.
    QString GetOutputFile() const;
    void SetOutputFile(const QString& path, bool quiet);
    QString GetOutputFileWithExtension(const QString& extension) const;
    // The output name derived again, then what follows it.
    void UpdateOutputFileName();
    void SetOutputFileFromBase(const QString& base, bool force);
    // After the output file changed: the constraint file derived from it and
    // the place-and-route groups' simulation format from the design file.
    void FollowOutputFile();
    bool AddInputFile(const QString& path, const QString& library, bool warn);
    void BrowseInputFiles();
    bool PrepareSkedraRun();
    bool IsMixedLanguage() const;
    bool IsNetlistWithTiming() const;
    bool IsDesignFileHdlOrNetlist() const;
    bool IsReadyToRun() const;

    // Runtime.
    int GetRunIntegratedPnr() const;
    int GetRunSkedra() const;
    void SetOptimizeMode(int mode);
    int GetOptimizeMode() const;
    int GetOptimizeModeCount() const { return 4; }
    QString GetOptimizeSummary() const;

    // Group replacement from a copy that a settings page edited.
    void SetSchViewOpts(const TSchViewOpts& group);
    void SetWindowOptions(const TWindowOptions& group);
    void SetSessionOptions(const TSessionOptions& group);
    void SetXiPnrOptions(const TXiPnrOptions& group);
    void SetAltPnrOptions(const TAltPnrOptions& group);
    void SetQuartusPnrOptions(const TQuartusPnrOptions& group);
    void SetLatticePnrOptions(const TLatticePnrOptions& group);

    // Appends "do_ip " + target + " " + optimize + " " + output arguments + " ".
    bool BuildDoIpCommand(QStringList& list) const;

    TDeviceOptions& GetDeviceOptions() const { return *m_device; }
    TXiPnrOptions& GetXiPnrOptions() const { return *m_xiPnr; }
    TAltPnrOptions& GetAltPnrOptions() const { return *m_altPnr; }
    TQuartusPnrOptions& GetQuartusPnrOptions() const { return *m_quartusPnr; }
    TLatticePnrOptions& GetLatticePnrOptions() const { return *m_latticePnr; }
    TReportOptions& GetReportOptions() const { return *m_report; }
    TSchViewOpts& GetSchViewOpts() const { return *m_schView; }
    TReportAreaOptions& GetReportAreaOptions() const { return *m_reportArea; }
    TElabOptions& GetElabOptions() const { return *m_elab; }
    TWindowOptions& GetWindowOptions() const { return *m_window; }
    TRuntimeOptions& GetRuntimeOptions() const { return *m_runtime; }
    TSessionOptions& GetSessionOptions() const { return *m_session; }
    TGlobalConOptions& GetGlobalConOptions() const { return *m_globalCon; }
    TFileOptions& GetFileOptions() const { return *m_fileOptions; }
    TFSMOptions& GetFSMOptions() const { return *m_fsm; }
    TModGenOptions& GetModGenOptions() const { return *m_modGen; }
    TPreOptOptions& GetPreOptOptions() const { return *m_preOpt; }

private:
    // Groups in member order.
    std::vector<TOptionBaseClass*> Groups() const;
    std::vector<TOptionBaseClass*> UserSettingsGroups() const;
    std::vector<TOptionBase*> AllOptions();
    bool WriteProjectFile(const QString& file);
    void ReportSkippedEntries(const QString& path);
    void ReportSettingsNotes();

    std::unique_ptr<TDeviceOptions> m_device;
    std::unique_ptr<TXiPnrOptions> m_xiPnr;
    std::unique_ptr<TAltPnrOptions> m_altPnr;
    std::unique_ptr<TQuartusPnrOptions> m_quartusPnr;
    std::unique_ptr<TLatticePnrOptions> m_latticePnr;
    std::unique_ptr<TReportOptions> m_report;
    std::unique_ptr<TSchViewOpts> m_schView;
    std::unique_ptr<TReportAreaOptions> m_reportArea;
    std::unique_ptr<TElabOptions> m_elab;
    std::unique_ptr<TWindowOptions> m_window;
    std::unique_ptr<TRuntimeOptions> m_runtime;
    std::unique_ptr<TSessionOptions> m_session;
    std::unique_ptr<TGlobalConOptions> m_globalCon;
    std::unique_ptr<TFileOptions> m_fileOptions;
    std::unique_ptr<TFSMOptions> m_fsm;
    std::unique_ptr<TModGenOptions> m_modGen;
    std::unique_ptr<TPreOptOptions> m_preOpt;
};
