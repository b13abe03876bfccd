#pragma once

#include "options/TFileLists.h"
#include "options/TFormatOptions.h"
#include "options/TOptionBaseClass.h"
#include "options/TStringOption.h"

#include <memory>

// Section "File Options": owns the nine format groups and the file lists and
// runs load, save, defaults and read-back over the whole family; builds the
// read and output arguments of the engine's commands.
class TFileOptions : public TOptionBaseClass {
public:
    explicit TFileOptions(TOptions* owner);
    TFileOptions(const TFileOptions& other);
    TFileOptions& operator=(const TFileOptions& other) {
        AssignFrom(other);
        return *this;
    }

    void RegisterOptions() override;
    void SetDefaults(bool flag) override;
    bool Load(const QString& file) override;
    void Save(bool reset, const QString& file) override;
    void SetModified(bool flag) override;
    bool IsModified() const override;
    bool ReadFromEngine() override;
    void CommitDefaults() override;
    bool ApplyToEngine(bool force) override;
    void CollectOptions(std::vector<TOptionBase*>& out) override;
    // The nine format groups and the file lists, then the two own options.
    void AssignFrom(const TOptionBaseClass& other) override;

    bool GetInputFormatCommands(QStringList& list, int format);
    bool GetInputCommands(QStringList& list);
    bool GetWriteCommands(QStringList& list, int format);
    bool GetOutputCommands(QStringList& list);
    void ApplyInputCommands();
    void ApplyOutputCommands();
    // What the flow's read step sends first: the file lists' input file list,
    // source and work library, then the input and output format commands;
    // FALSE at the first step that fails.
    bool GetReadCommands(QStringList& list);

    QString BuildReadArgs(const QList<TInputFile>& files) const;
    QString BuildOutputArgs() const;
    QString GetTopDesign(int format) const;
    QString GetBracedGenerics(bool vhdl) const;
    QString GetVhdlGenerics() const { return GetBracedGenerics(true); }
    QString GetVerilogParameters() const { return GetBracedGenerics(false); }
    void SetTechnology(const QString& manufacturer, const QString& family);

    TFileLists& GetFileLists() const { return *m_fileLists; }
    QString GetOutputFile() const { return m_fileLists->GetOutputFile(); }

    std::unique_ptr<TVerilogOptions> m_verilog;
    std::unique_ptr<TVHDLOptions> m_vhdl;
    std::unique_ptr<TEDIFOptions> m_edif;
    std::unique_ptr<TSDFOptions> m_sdf;
    std::unique_ptr<TXNFOptions> m_xnf;
    std::unique_ptr<TVerilogOutOptions> m_verilogOut;
    std::unique_ptr<TVHDLOutOptions> m_vhdlOut;
    std::unique_ptr<TEDIFOutOptions> m_edifOut;
    std::unique_ptr<TSDFOutOptions> m_sdfOut;
    std::unique_ptr<TFileLists> m_fileLists;
    TStringOption m_noOpt{QStringLiteral("noopt")};
    TStringOption m_searchPath{QStringLiteral("hdl_input_location")};

private:
    // The ten owned groups in the order of load, save and read-back.
    std::vector<TOptionBaseClass*> Family() const;
    std::vector<TOptionBaseClass*> AssignmentOrder() const;
};
