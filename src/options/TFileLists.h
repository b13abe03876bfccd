#pragma once

#include "options/TBOOLOption.h"
#include "options/TInputFileListOption.h"
#include "options/TIntOption.h"
#include "options/TOptionBaseClass.h"
#include "options/TStringOption.h"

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
    void SetDefaults(bool flag) override;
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
    // Removing and moving change the project as adding does: the list counts
    // as modified.
    void RemoveInputFile(int index);
    // Moves record from before the record that was at to (the count: last).
    void MoveInputFile(const int& from, const int& to);
    // The tip lines of the selected records: one record's own, or those of a
    // summary of several (what they share; "None" and an empty format where
    // they differ). FALSE for an empty selection or an index outside the list.
    bool GetInputFileInfo(const QList<int>& selection, QStringList& lines) const;
    // The design files as one brace-enclosed list text.
    QString GetDesignFileListText() const { return DesignFileListText(GetInputFiles()); }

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
    // blanks; "{ path ... }" of the design files. Empty for an empty array.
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

    bool m_outputMadeUnique = false;
    bool m_outputUserSet = false;
    TOptions* m_owner;
};
