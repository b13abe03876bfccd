#include "options/TFileLists.h"

#include "app/mainwin/THVRAppl.h"
#include "options/TDeviceOptions.h"
#include "options/TOptions.h"

#include <QSet>

namespace {

const QString kSection = QStringLiteral("Files");
constexpr int kClearTechnology = 3499;
constexpr int kFirstFileTypeCommand = 9028;
// The format of each "Set File Type" command from 9028 on.
constexpr int kFormatOfCommand[] = {kFormatVhdl, kFormatVerilog, kFormatSdf, kFormatEdif,
                                    kFormatXnf,  kFormatXdb,     kFormatDly, kFormatCtr};

QString BracedPaths(const QList<TInputFile>& files, bool (*take)(const TInputFile&)) {
    QString text;
    for (const TInputFile& file : files)
        if (take(file))
            text += QLatin1Char(' ') + file.GetTclPath();
    return text.isEmpty() ? QString() : QLatin1Char('{') + text + QStringLiteral(" }");
}

} // namespace

TFileLists::TFileLists(TOptions* owner) : TOptionBaseClass(kSection), m_owner(owner) {
    m_outputFile.SetPath(true);
    m_writeConstraintFile.SetInverted(true);
    RegisterOptions();
    SetModified(false);
}

TFileLists::TFileLists(const TFileLists& other) : TOptionBaseClass(kSection), m_owner(other.m_owner) {
    m_outputFile.SetPath(true);
    m_writeConstraintFile.SetInverted(true);
    RegisterOptions();
    AssignFrom(other);
}

void TFileLists::AssignFrom(const TOptionBaseClass& other) {
    TOptionBaseClass::AssignFrom(other);
    const auto& lists = static_cast<const TFileLists&>(other);
    m_outputMadeUnique = lists.m_outputMadeUnique;
    m_outputUserSet = lists.m_outputUserSet;
    m_owner = lists.m_owner;
}

void TFileLists::RegisterOptions() {
    AddOption(&m_inputFiles, QStringLiteral("InputFile"), 0, QList<TInputFile>()).copy = TCopyRule::Value;
    AddOption(&m_outputFile, QStringLiteral("OutputFile"), 0, QString());
    AddOption(&m_runElaborate, QStringLiteral("Run Elaborate"), 0, true);
    AddOption(&m_runPreOpt, QStringLiteral("Run PreOpt"), 0, true);
    AddOption(&m_inputFormat, QStringLiteral("InputFormat"), 0, 0);
    AddOption(&m_outputFormat, QStringLiteral("OutputFormat"), 0, int(kOutputAutomatic));
    AddOption(&m_writeConstraintFile, QStringLiteral("WriteCnstrntFile"), 0, true);
    AddOption(&m_preProcess, QStringLiteral("PreProcess"), 0, true);
    AddOption(&m_writeTopOnly, QStringLiteral("WriteTopOnly"), 0, false);
    AddOption(&m_writeModules, QStringLiteral("WriteModules"), 0, false);
    AddOption(&m_downto, QStringLiteral("Downto"), 0, 0);
}

void TFileLists::SetDefaults(bool flag) {
    TOptionBaseClass::SetDefaults(flag);
    m_outputUserSet = false;
    m_outputMadeUnique = false;
}

bool TFileLists::IsMixedLanguage() const {
    QSet<int> formats;
    for (const TInputFile& file : GetInputFiles())
        if (file.IsDesignFile(true))
            formats.insert(file.GetResolvedFormat());
    return formats.size() > 1;
}

bool TFileLists::HasTimingFile() const {
    for (const TInputFile& file : GetInputFiles())
        if (file.IsTimingFile())
            return true;
    return false;
}

bool TFileLists::HasConstraintFile() const {
    for (const TInputFile& file : GetInputFiles())
        if (file.IsConstraintFile())
            return true;
    return false;
}

bool TFileLists::IsNetlistWithTiming() const {
    return !IsMixedLanguage() && GetInputFiles().size() >= 2 && HasTimingFile();
}

bool TFileLists::GetDesignFile(TInputFile& out) const {
    const QList<TInputFile>& files = GetInputFiles();
    if (!IsNetlistWithTiming()) {
        if (files.isEmpty())
            return false;
        out = files.first();
        return true;
    }
    for (const TInputFile& file : files)
        if (file.IsDesignFile(true)) {
            out = file;
            return true;
        }
    return false;
}

int TFileLists::GetDesignFileFormat() const {
    TInputFile design;
    return GetDesignFile(design) ? design.GetResolvedFormat() : 0;
}

bool TFileLists::IsDesignFileHdlOrNetlist() const {
    TInputFile design;
    return GetDesignFile(design) && design.IsDesignFile(false);
}

int TFileLists::GetOutputFormatCode() const {
    static const int kChosen[] = {kFormatVhdl, kFormatVerilog, kFormatXnf,  kFormatEdif,
                                  kFormatSdf,  kFormatNcf,     kFormatPref, kFormatXdb};
    const int code = m_outputFormat.GetValue();
    if (code >= kOutputVhdl && code <= kOutputXdb)
        return kChosen[code - kOutputVhdl];
    if (code != kOutputAutomatic || !m_owner)
        return kFormatEdif;
    const TDeviceOptions& device = m_owner->GetDeviceOptions();
    if (!device.IsAsic())
        return device.IsCypress() ? kFormatVhdl : kFormatEdif;
    for (const TInputFile& file : GetInputFiles())
        if (file.GetResolvedFormat() != kFormatVhdl)
            return kFormatVerilog;
    return kFormatVhdl;
}

QString TFileLists::TimingFileListText(const QList<TInputFile>& files) {
    return BracedPaths(files, [](const TInputFile& file) { return file.IsTimingFile(); });
}

QString TFileLists::ConstraintFileListText(const QList<TInputFile>& files) {
    QStringList paths;
    for (const TInputFile& file : files)
        if (file.IsConstraintFile())
            paths.append(file.GetTclPath());
    return paths.join(QLatin1Char(' '));
}

QString TFileLists::DesignFileListText(const QList<TInputFile>& files) {
    return BracedPaths(files, [](const TInputFile& file) { return file.IsDesignFile(true); });
}

TInputFile TFileLists::GetInputFile(int index) const {
    return GetInputFiles().value(index);
}

QString TFileLists::GetInputLibrary(int index) const {
    return GetInputFile(index).GetLibrary();
}

void TFileLists::SetInputLibrary(int index, const QString& library) {
    if (IsInputIndex(index))
        m_inputFiles.GetArray()[index].SetLibrary(library);
}

void TFileLists::SetInputTechnology(int index, int id) {
    if (IsInputIndex(index))
        m_inputFiles.GetArray()[index].SetSourceTechnology(id == kClearTechnology ? -1 : id);
}

void TFileLists::SetInputFormat(int index, int code) {
    if (IsInputIndex(index))
        m_inputFiles.GetArray()[index].SetFormat(code);
}

void TFileLists::SetInputFormatByCommand(int index, int commandId) {
    const int offset = commandId - kFirstFileTypeCommand;
    const bool known = offset >= 0 && offset < static_cast<int>(std::size(kFormatOfCommand));
    SetInputFormat(index, known ? kFormatOfCommand[offset] : kFormatUndetermined);
}

void TFileLists::OpenInputFile(int index) const {
    if (!IsInputIndex(index))
        return;
    if (THVRAppl* application = THVRAppl::Instance())
        application->OpenDocumentFile(GetInputFiles()[index].GetPath());
}

void TFileLists::RemoveInputFile(int index) {
    if (!IsInputIndex(index))
        return;
    m_inputFiles.GetArray().removeAt(index);
    m_inputFiles.SetModified(true);
    if (GetInputFiles().isEmpty())
        m_outputUserSet = false;
}

void TFileLists::MoveInputFile(const int& from, const int& to) {
    if (!IsInputIndex(from) || to < 0 || to > GetInputFiles().size())
        return;
    QList<TInputFile>& files = m_inputFiles.GetArray();
    const TInputFile record = files.takeAt(from);
    files.insert(from < to ? to - 1 : to, record);
    m_inputFiles.SetModified(true);
}

bool TFileLists::GetInputFileInfo(const QList<int>& selection, QStringList& lines) const {
    if (selection.isEmpty())
        return false;
    for (int index : selection)
        if (!IsInputIndex(index))
            return false;
    const TInputFile first = GetInputFile(selection.first());
    if (selection.size() == 1) {
        first.GetInfoLines(lines);
        return true;
    }
    bool sameLibrary = true;
    bool sameTechnology = true;
    bool sameFormat = true;
    for (int index : selection) {
        const TInputFile& file = GetInputFiles()[index];
        sameLibrary = sameLibrary && file.GetLibrary() == first.GetLibrary();
        sameTechnology = sameTechnology && file.GetSourceTechnology() == first.GetSourceTechnology();
        sameFormat = sameFormat && file.GetResolvedFormat() == first.GetResolvedFormat();
    }
    TInputFile summary(QString(), sameTechnology ? first.GetSourceTechnology() : 0,
                       sameLibrary ? first.GetLibrary() : QString());
    summary.SetFormat(sameFormat ? first.GetResolvedFormat() : kFormatUndetermined);
    summary.GetInfoLines(lines);
    return true;
}
