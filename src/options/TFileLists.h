#pragma once

#include "options/TBOOLOption.h"
#include "options/TInputFileListOption.h"
#include "options/TIntOption.h"
#include "options/TOptionBaseClass.h"
#include "options/TStringOption.h"

#include <QMap>
#include <functional>

class TOptions;

// Section "Files": the project's input files, its output file and the run
// and write settings that go with them.
class TFileLists : public TOptionBaseClass {
public:
    // Values of "OutputFormat": automatic, or the format chosen.
    enum OutputFormat {
        kOutputAutomatic,
        kOutputVhdl,
        kOutputVerilog,
        kOutputXnf,
        kOutputEdif,
        kOutputSdf,
        kOutputNcf,
        kOutputPref,
        kOutputXdb
    };

    explicit TFileLists(TOptions* owner);
    TFileLists(const TFileLists& other);
    TFileLists& operator=(const TFileLists& other) {
        AssignFrom(other);
        return *this;
    }

    void RegisterOptions() override;
    // With flag, the five list variables are then sent to the engine.
    void SetDefaults(bool flag) override;
    // The group's own read-back, then the constraint and timing files the
    // engine names (each that exists) join the list.
    bool ReadFromEngine() override;
    // The input list replaced, the output file through its setter, the other
    // options whole, and the output flags and the owner.
    void AssignFrom(const TOptionBaseClass& other) override;

    void SetOwner(TOptions* owner) { m_owner = owner; }
    TOptions* GetOwner() const { return m_owner; }
    const QList<TInputFile>& GetInputFiles() const { return m_inputFiles.GetValue(); }
    QString GetOutputFile() const { return m_outputFile.GetValue(); }

    // The records one by one. Indexes outside the list read an empty record
    // and change nothing. The per-record setters leave the modified flag.
    TInputFile GetInputFile(int index) const;
    QString GetInputLibrary(int index) const;
    void SetInputLibrary(int index, const QString& library);
    // A technology identifier (a technology menu command); 3499 clears it.
    void SetInputTechnology(int index, int id);
    void SetInputFormat(int index, int code);
    // The format a "Set File Type" command (9028 to 9035) names; others give 1.
    void SetInputFormatByCommand(int index, int commandId);
    // Opens the file in a document window of the application.
    void OpenInputFile(int index) const;
    // Adds an existing file (its full path) in the library; a file already
    // listed (the same file: exact names, links resolved) only takes the
    // library, with a warning when warn. A constraint file becomes the
    // constraint file chosen by the user. TRUE when the list grew.
    bool AddInputFile(const QString& path, const QString& library, bool warn);
    // Removing and moving change the project as adding does: the list counts
    // as modified. The output name is derived again.
    void RemoveInputFile(int index);
    // Moves record from before the record that was at to (the count: last).
    void MoveInputFile(const int& from, const int& to);
    // The tip lines of the selected records: one record's own, or those of a
    // summary of several (what they share; "None" and an empty format where
    // they differ). FALSE for an empty selection or an index outside the list.
    bool GetInputFileInfo(const QList<int>& selection, QStringList& lines) const;
    // The records by library + "_" + format name ("work_VHDL"), in list order.
    bool GroupInputFilesByFormat(QMap<QString, QList<TInputFile>>& groups) const;
    // The dialog that adds input files ("Set Input File(s):"), opening in the
    // current directory, which it leaves alone.
    void BrowseInputFiles();
    // The dialog that chooses the output file ("Set Output File:").
    void BrowseOutputFile();

    // The output file. Refused with a message when the user names an input
    // file; a derived name (quiet) that is one gets a free "_<n>" variant.
    // The constraint file and the place-and-route groups follow.
    void SetOutputFile(const QString& path, bool quiet);
    // The output name from the design file, unless the user chose one.
    void UpdateOutputFileName();
    // The output name from a base name with the output format's extension,
    // made unique; force derives it even when the user chose one.
    void SetOutputFileFromBase(const QString& base, bool force);
    // "quasmir.his" for "his"; the output file with the extension for an FPGA
    // or CPLD target; else empty.
    QString GetOutputFileWithExtension(const QString& extension) const;

    // The list texts of the engine variables: the design files, the timing
    // files ("{ path ... }"), the constraint files (joined by blanks), the
    // source technologies' libraries and the libraries other than "work"
    // ("{ ... }", each once in the order first met; empty without any).
    QString GetDesignFileListText() const { return DesignFileListText(GetInputFiles()); }
    QString GetTimingFileListText() const { return TimingFileListText(GetInputFiles()); }
    QString GetControlFileListText() const { return ConstraintFileListText(GetInputFiles()); }
    static void GetSourceTechnologies(QStringList& out, const QList<TInputFile>& files, bool byTitle);
    QString GetSourceListText() const;
    QString GetWorkLibraryListText() const;
    // Each appends its "set" command when the engine holds another text.
    bool GetInputFileListCommands(QStringList& list) const;
    bool GetTimingFileCommand(QStringList& list) const;
    bool GetControlFileCommand(QStringList& list) const;
    bool GetSourceCommand(QStringList& list) const;
    bool GetWorkLibraryCommand(QStringList& list) const;
    void ApplyInputFileList() const;
    void ApplyControlFile() const;
    void ApplyTimingFile() const;
    void ApplySource() const;
    void ApplyWorkLibrary() const;

    // Timing closure: the files that replace the non-constraint inputs.
    bool GetSkedraFiles(QStringList& files) const;
    bool AddSkedraFile(const QString& path);
    bool PrepareSkedraRun();

    // The design (top) file: the first design file of a netlist with timing,
    // else the first record.
    bool GetDesignFile(TInputFile& out) const;
    // Its resolved format code; 0 without one.
    int GetDesignFileFormat() const;
    bool IsDesignFileHdlOrNetlist() const;
    bool IsMixedLanguage() const;
    bool HasTimingFile() const;
    bool HasConstraintFile() const;
    bool IsNetlistWithTiming() const;
    // The format code the output format option selects; automatic follows
    // the technology and the input files.
    int GetOutputFormatCode() const;

    // "{ path ... }" of the timing files; the constraint files' paths joined by
    // blanks (each a word of its own in a command); "{ path ... }" of the
    // design files. Empty for an empty array.
    static QString TimingFileListText(const QList<TInputFile>& files);
    static QString ConstraintFileListText(const QList<TInputFile>& files);
    static QString DesignFileListText(const QList<TInputFile>& files);

    TInputFileListOption m_inputFiles{QStringLiteral("input_file_list")};
    TStringOption m_outputFile{QStringLiteral("output_file")};
    TBOOLOption m_runElaborate;
    TBOOLOption m_runPreOpt;
    TIntOption m_inputFormat;
    TIntOption m_outputFormat;
    TBOOLOption m_writeConstraintFile{QStringLiteral("novendor_constraint_file")};
    TBOOLOption m_preProcess;
    TBOOLOption m_writeTopOnly;
    TBOOLOption m_writeModules;
    TIntOption m_downto;

private:
    bool IsInputIndex(int index) const { return index >= 0 && index < GetInputFiles().size(); }
    // Applies change to the entry; a real change marks the list modified.
    void ChangeInputFile(int index, const std::function<void(TInputFile&)>& change);
    // The design file's directory-and-name base of the output name; empty
    // without a design file.
    QString DerivedBase() const;
    // Appends the "set" command of a list variable when the engine holds
    // another text; TRUE.
    static bool AppendListCommand(QStringList& list, const char* variable, const QString& text);
    static void RunListCommands(bool (TFileLists::*get)(QStringList&) const, const TFileLists& lists);

    QString m_browseDirectory;
    bool m_browsing = false;
    bool m_outputMadeUnique = false;
    bool m_outputUserSet = false;
    TOptions* m_owner;
};
