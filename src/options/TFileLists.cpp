/*
 * Holds a project's input files and output file as options, and turns them into Tcl list commands
 * for the engine. The Get...Command methods build text from the current list, and the Apply
 * methods run it through RunListCommands. Adding, removing or moving an input ends in
 * UpdateOutputFileName, which derives a new output name from the list unless the user has chosen
 * one. Two flags steer this: m_outputUserSet blocks the derivation, and m_outputMadeUnique records
 * that a number was added to avoid a clash. They must be set before the name is updated, since the
 * update reads them.
 */
#include "options/TFileLists.h"

#include "app/gui_util/PathUtil.h"
#include "app/gui_util/TFileChooser.h"
#include "app/gui_util/TMessageReporter.h"
#include "app/gui_util/TclValueText.h"
#include "app/mainwin/THVRAppl.h"
#include "options/TDeviceOptions.h"
#include "options/TGlobalConOptions.h"
#include "options/TOptionEnvironment.h"
#include "options/TOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

const QString kSection = QStringLiteral("Files");
// The last id of the technology command range; SetInputTechnology turns it into -1 instead of
// storing it as a technology.
constexpr int kClearTechnology = 3499;
constexpr int kFirstFileTypeCommand = 9028;
// The format of each "Set File Type" command from 9028 on.
constexpr int kFormatOfCommand[] = {kFormatVhdl, kFormatVerilog, kFormatSdf, kFormatEdif,
                                    kFormatXnf,  kFormatXdb,     kFormatDly, kFormatCtr};

// An empty file list gives empty text, but a list from which nothing is taken gives "{ }". With
// a.v and b.sdf and a test for timing files, the result is "{ b.sdf }", with full paths. The test
// is a plain function pointer, so a lambda passed here cannot capture anything.
QString BracedPaths(const QList<TInputFile>& files, bool (*take)(const TInputFile&)) {
    if (files.isEmpty())
        return QString();
    QString text = QStringLiteral("{");
    for (const TInputFile& file : files)
        if (take(file))
            text += QLatin1Char(' ') + TclListElementText(file.GetPath());
    return text + QStringLiteral(" }");
}

// Pairs of a label and its patterns, separated by "|" and closed by "||". FileFiltersBothCases
// receives the whole string, so a new entry must keep the pairing.
const char* const kInputFilters = "Input Files (*.V;*.VERI;*.H;*.VER;*.VHD;*.HDL;*.VHDL;*.VHO;*.VO;*.CTR)|"
                                  "*.V;*.VERI;*.H;*.VER;*.VO;*.VHD;*.HDL;*.VHDL;*.VHO;*.CTR|"
                                  "VHDL Files (*.VHD;*.HDL;*.VHDL)|*.VHD;*.HDL;*.VHDL|"
                                  "Verilog Files (*.V;*.VERI;*.H;*.VER)|*.V;*.VERI;*.H;*.VER|"
                                  "XDB Files (*.xdb)|*.XDB|"
                                  "Timing Files (*.sdf;*.sdo;*.dly)|*.sdf;*.sdo;*.dly|"
                                  "SDF Files (*.sdf;*.sdo)|*.sdf;*.sdo|"
                                  "DLY Files (*.dly)|*.dly|"
                                  "EDIF Files (*.edif;*.edf;*.ed*)|*.edif;*.edf;*.ed*|"
                                  "XNF Files (*.X;*.XNF)|*.X;*.XNF|"
                                  "All Files (*.*)|*.*||";

const char* const kOutputFilters = "EDIF Files (*.edif;*.edf;*.ed*)|*.edif;*.edf;*.ed*|"
                                   "XNF Files (*.X;*.XNF)|*.X;*.XNF|"
                                   "XDB Files (*.xdb)|*.XDB|"
                                   "VHDL Files (*.VHD;*.HDL;*.VHDL)|*.VHD;*.HDL;*.VHDL|"
                                   "Verilog Files (*.V;*.VERI;*.H;*.VER)|*.V;*.VERI;*.H;*.VER|"
                                   "SDF Files (*.sdf;*.sdo)|*.sdf;*.sdo|"
                                   "NCF Files (*.ncf)|*.NCF|"
                                   "Preference Files (*.lprf)|*.LPRF|"
                                   "All Files (*.*)|*.*||";

// The output file's extension of each output format code.
QString OutputExtension(int format) {
    switch (format) {
    case kFormatVhdl:
        return QStringLiteral("vhd");
    case kFormatVerilog:
        return QStringLiteral("v");
    case kFormatXnf:
        return QStringLiteral("xnf");
    case kFormatSdf:
        return QStringLiteral("sdf");
    case kFormatNcf:
        return QStringLiteral("ncf");
    case kFormatPref:
        return QStringLiteral("lprf");
    case kFormatXdb:
        return QStringLiteral("xdb");
    // EDIF lands here, and so does any format without an extension of its own.
    default:
        return QStringLiteral("edf");
    }
}

// A list variable in a "set" command: its value arrives as the list text,
// and the engine's value counts as the same list whatever its spacing.
class TFileListVariable : public TStringOption {
public:
    explicit TFileListVariable(const char* name) : TStringOption(QLatin1String(name)) {}
    QString GetValueWord(const QString& text) const override { return TclListValueText(text); }
    // Compares the split elements, so "a  b" and "a b" are equal while "a b" and "b a" are not.
    bool IsSameText(const QString& a, const QString& b) const override {
        return SplitTclList(a) == SplitTclList(b);
    }
};

// "{" + a blank and each text + " }"; empty without texts. lead adds one
// blank after the brace.
QString BracedList(const QStringList& texts, bool lead) {
    // The texts must already be quoted as list elements. For a and b the result is "{ a b }", or
    // "{  a b }" with two blanks when lead is set.
    if (texts.isEmpty())
        return QString();
    QString text = lead ? QStringLiteral("{ ") : QStringLiteral("{");
    for (const QString& entry : texts)
        text += QLatin1Char(' ') + entry;
    return text + QStringLiteral(" }");
}

} // namespace

TFileLists::TFileLists(TOptions* owner) : TOptionBaseClass(kSection), m_owner(owner) {
    m_outputFile.SetPath(true);
    m_writeConstraintFile.SetInverted(true);
    RegisterOptions();
    SetModified(false);
}

// The base is built afresh and the options are registered again, because registration stores the
// addresses of this object's own members. Only then can AssignFrom bring the values over.
TFileLists::TFileLists(const TFileLists& other) : TOptionBaseClass(kSection), m_owner(other.m_owner) {
    m_outputFile.SetPath(true);
    m_writeConstraintFile.SetInverted(true);
    RegisterOptions();
    AssignFrom(other);
}

// The cast requires other to be a TFileLists. The flags behind the output name are not registered
// options, so they are copied by hand; without them a copy would overwrite a name the user chose.
// The browsing state is left out, as it matters only during a dialog.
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

// The options are reset before the lists are sent, so the engine receives the default values. With
// flag false only this object changes and the engine is not told.
void TFileLists::SetDefaults(bool flag) {
    TOptionBaseClass::SetDefaults(flag);
    m_outputUserSet = false;
    m_outputMadeUnique = false;
    m_browsing = false;
    m_browseDirectory.clear();
    if (!flag)
        return;
    ApplyInputFileList();
    ApplyControlFile();
    ApplyTimingFile();
    ApplySource();
    ApplyWorkLibrary();
}

// Counts the distinct formats of the design files. Two VHDL files give one format and false; a
// VHDL and a Verilog file give two and true.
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

// Needs at least two files, so a timing file listed alone does not count and GetDesignFile returns
// it like any other first file.
bool TFileLists::IsNetlistWithTiming() const {
    return !IsMixedLanguage() && GetInputFiles().size() >= 2 && HasTimingFile();
}

// Normally the first file stands for the design, whatever its kind. Only when a timing file
// accompanies a design in a single language is the list searched, so that a timing file at the top
// is passed over. On false, out is left unchanged.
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

// An explicit choice is looked up by its distance from kOutputVhdl, so kChosen must follow the
// order of the output codes up to kOutputXdb. An unknown code, or the automatic one without an
// owner, gives EDIF.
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
    // For an ASIC one input that is not VHDL is enough for Verilog. All inputs are examined, not
    // just design files, and an empty list gives VHDL.
    for (const TInputFile& file : GetInputFiles())
        if (file.GetResolvedFormat() != kFormatVhdl)
            return kFormatVerilog;
    return kFormatVhdl;
}

QString TFileLists::TimingFileListText(const QList<TInputFile>& files) {
    return BracedPaths(files, [](const TInputFile& file) { return file.IsTimingFile(); });
}

// Unlike the timing and design lists, the paths are joined by blanks without outer braces, and no
// match gives empty text.
QString TFileLists::ConstraintFileListText(const QList<TInputFile>& files) {
    QStringList paths;
    for (const TInputFile& file : files)
        if (file.IsConstraintFile())
            paths.append(file.GetTclPath());
    return paths.join(QLatin1Char(' '));
}

// Appends to out without clearing it and skips texts already there. The title is fetched first in
// both modes because an empty title marks a file to leave out; without byTitle the other text then
// replaces it.
void TFileLists::GetSourceTechnologies(QStringList& out, const QList<TInputFile>& files, bool byTitle) {
    for (const TInputFile& file : files) {
        QString title;
        file.GetSourceTechnology(title, true);
        if (title.isEmpty())
            continue;
        QString text = title;
        if (!byTitle)
            file.GetSourceTechnology(text, false);
        if (!out.contains(text))
            out.append(text);
    }
}

QString TFileLists::GetSourceListText() const {
    QStringList libraries;
    GetSourceTechnologies(libraries, GetInputFiles(), false);
    for (QString& library : libraries)
        library = TclListElementText(library);
    return BracedList(libraries, false);
}

// The library "work" is left out in any case of letters, while the other names are compared
// exactly, so "Lib" and "lib" both stay. Duplicates are sought in quoted form because that is what
// the list holds.
QString TFileLists::GetWorkLibraryListText() const {
    QStringList libraries;
    for (const TInputFile& file : GetInputFiles())
        if (file.GetLibrary().compare(QLatin1String("work"), Qt::CaseInsensitive) != 0 &&
            !libraries.contains(TclListElementText(file.GetLibrary())))
            libraries.append(TclListElementText(file.GetLibrary()));
    return BracedList(libraries, true);
}

// Returns true even when the option yields no command, so callers can chain it; an empty command
// is not added.
bool TFileLists::AppendListCommand(QStringList& list, const char* variable, const QString& text) {
    TFileListVariable option(variable);
    option.SetValue(text);
    const QString command = option.GetSetCommand(true);
    if (!command.isEmpty())
        list.append(command);
    return true;
}

// Timing takes precedence: when IsNetlistWithTiming holds, the timing command follows the input
// list and constraint files are not sent from here. Otherwise the control command is added only if
// there is a constraint file.
bool TFileLists::GetInputFileListCommands(QStringList& list) const {
    AppendListCommand(list, "input_file_list", GetDesignFileListText());
    if (IsNetlistWithTiming())
        return GetTimingFileCommand(list);
    return !HasConstraintFile() || GetControlFileCommand(list);
}

bool TFileLists::GetTimingFileCommand(QStringList& list) const {
    return AppendListCommand(list, "timing_file", GetTimingFileListText());
}

bool TFileLists::GetControlFileCommand(QStringList& list) const {
    return AppendListCommand(list, "control", GetControlFileListText());
}

bool TFileLists::GetSourceCommand(QStringList& list) const {
    return AppendListCommand(list, "source", GetSourceListText());
}

bool TFileLists::GetWorkLibraryCommand(QStringList& list) const {
    return AppendListCommand(list, "work_library", GetWorkLibraryListText());
}

// Takes the getter as a member pointer, so each Apply method only names its command. A getter that
// returns false stops the run.
void TFileLists::RunListCommands(bool (TFileLists::*get)(QStringList&) const, const TFileLists& lists) {
    QStringList commands;
    if ((lists.*get)(commands))
        TOptionEnvironment::Current().ExecuteCommands(commands, false);
}

void TFileLists::ApplyInputFileList() const {
    RunListCommands(&TFileLists::GetInputFileListCommands, *this);
}

void TFileLists::ApplyControlFile() const {
    RunListCommands(&TFileLists::GetControlFileCommand, *this);
}

void TFileLists::ApplyTimingFile() const {
    RunListCommands(&TFileLists::GetTimingFileCommand, *this);
}

void TFileLists::ApplySource() const {
    RunListCommands(&TFileLists::GetSourceCommand, *this);
}

void TFileLists::ApplyWorkLibrary() const {
    RunListCommands(&TFileLists::GetWorkLibraryCommand, *this);
}

// Both variables are read before any file is added, so a failed read adds none of their files. The
// result of AddInputFile is ignored: paths that do not exist or are already listed add no entry.
bool TFileLists::ReadFromEngine() {
    if (!TOptionBaseClass::ReadFromEngine())
        return false;
    TFileListVariable control("control");
    TFileListVariable timing("timing_file");
    if (!control.ReadFromEngine() || !timing.ReadFromEngine())
        return false;
    for (const TFileListVariable* variable : {&control, &timing})
        for (const QString& path : SplitTclList(variable->GetValue()))
            AddInputFile(path, QStringLiteral("work"), false);
    return true;
}

// The list is both input and output: its first entry is the output file, which must be read before
// clear() discards it. False means that there is no owner or that the device and its option group
// have no such files.
bool TFileLists::GetSkedraFiles(QStringList& files) const {
    const QString output = files.value(0);
    files.clear();
    if (!m_owner)
        return false;
    const TDeviceOptions& device = m_owner->GetDeviceOptions();
    const int group = device.GetPnrOptionGroup();
    if (device.IsXilinx() && group == 2) {
        files << ChangeExtension(output, QStringLiteral("xdb"))
              << ChangeExtension(ChangeExtension(output, QString()).chopped(1) + QStringLiteral("_out"),
                                 QStringLiteral("dly"));
    } else if (device.IsAltera() && group == 1) {
        const QString resynthesis = GetDirectoryPart(output, QChar(), true) +
                                    QStringLiteral("resynthesis/dravenor/") + GetFileName(output);
        files << ChangeExtension(resynthesis, QStringLiteral("vqo"))
              << ChangeExtension(resynthesis, QStringLiteral("sdo"));
    }
    return !files.isEmpty();
}

bool TFileLists::AddSkedraFile(const QString& path) {
    if (AddInputFile(path, QStringLiteral("work"), false))
        return true;
    TOptionEnvironment::Current().PrintLine(
        QStringLiteral("Error: Skedra file \"%1\" not found.  Skedra files can not be updated.").arg(path));
    return false;
}

bool TFileLists::PrepareSkedraRun() {
    // Taken before the inputs change, because each file added below may derive a new output name
    // and replace this one.
    const QString output = GetOutputFile();
    QStringList files{output};
    if (!GetSkedraFiles(files))
        return false;
    QList<TInputFile>& inputs = m_inputFiles.GetArray();
    // Only constraint files survive; the files of the coming run replace all other inputs.
    inputs.erase(std::remove_if(inputs.begin(), inputs.end(),
                                [](const TInputFile& file) { return !file.IsConstraintFile(); }),
                 inputs.end());
    // Added from last to first, so the timing file (dly or sdo) ends up ahead of the netlist (xdb
    // or vqo) in the input list.
    for (qsizetype i = files.size() - 1; i >= 0; --i)
        if (!AddSkedraFile(files[i]))
            return false;
    // Forced, so the earlier output name is the base again even if the user had set it.
    SetOutputFileFromBase(output, true);
    return true;
}

QString TFileLists::DesignFileListText(const QList<TInputFile>& files) {
    return BracedPaths(files, [](const TInputFile& file) { return file.IsDesignFile(true); });
}

// An index out of range gives a default-constructed record, so callers need no check of their own.
TInputFile TFileLists::GetInputFile(int index) const {
    return GetInputFiles().value(index);
}

QString TFileLists::GetInputLibrary(int index) const {
    return GetInputFile(index).GetLibrary();
}

// Every change of an entry is a change of the project, as removing and
// moving one are.
void TFileLists::ChangeInputFile(int index, const std::function<void(TInputFile&)>& change) {
    if (!IsInputIndex(index))
        return;
    TInputFile& record = m_inputFiles.GetArray()[index];
    const TInputFile before = record;
    change(record);
    // The library is compared separately, so a change of library alone marks the project modified
    // whatever the record's operator== covers. Setting a value the entry already has marks
    // nothing.
    if (!(record == before) || record.GetLibrary() != before.GetLibrary())
        m_inputFiles.SetModified(true);
}

void TFileLists::SetInputLibrary(int index, const QString& library) {
    ChangeInputFile(index, [&](TInputFile& record) { record.SetLibrary(library); });
}

void TFileLists::SetInputTechnology(int index, int id) {
    ChangeInputFile(
        index, [&](TInputFile& record) { record.SetSourceTechnology(id == kClearTechnology ? -1 : id); });
}

void TFileLists::SetInputFormat(int index, int code) {
    ChangeInputFile(index, [&](TInputFile& record) { record.SetFormat(code); });
}

// The command's distance from 9028 is the index into kFormatOfCommand: 9031 gives 3, which is
// EDIF, and 9034 gives 6, which is DLY. Ids outside the table set the format to undetermined.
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

// True only when a new entry was appended; an empty path, a missing file and a path already listed
// all give false. The path is made absolute and cleaned before the comparison, so with /p as the
// current folder "src/../a.vhd" matches a listed /p/a.vhd.
bool TFileLists::AddInputFile(const QString& path, const QString& library, bool warn) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return false;
    TInputFile record(QDir::cleanPath(info.absoluteFilePath()), 0, library);
    for (TInputFile& listed : m_inputFiles.GetArray())
        if (IsSamePath(listed.GetPath(), record.GetPath())) {
            if (warn)
                TMessageReporter::Warning(QStringLiteral("Warning: %1 is already in the input file list.")
                                              .arg(record.GetFileName()));
            // Adding a listed file again moves it to the given library. The comparison must come
            // before SetLibrary, or the change would go unnoticed.
            if (listed.GetLibrary() != library)
                m_inputFiles.SetModified(true);
            listed.SetLibrary(library);
            return false;
        }
    m_inputFiles.SetModified(true);
    m_inputFiles.GetArray().append(record);
    if (record.IsConstraintFile() && m_owner)
        m_owner->GetGlobalConOptions().SetConstraintFile(record.GetPath());
    // Comes after the append, because the name is derived from the list as it now stands.
    UpdateOutputFileName();
    return true;
}

void TFileLists::RemoveInputFile(int index) {
    if (!IsInputIndex(index))
        return;
    m_inputFiles.GetArray().removeAt(index);
    m_inputFiles.SetModified(true);
    // Once the list is empty the user's choice of output no longer holds. The flag must fall
    // before the update, which would otherwise return early and keep the old name.
    if (GetInputFiles().isEmpty())
        m_outputUserSet = false;
    UpdateOutputFileName();
}

// The target is a gap counted before the entry is taken out, from 0 to the number of files. With
// a, b, c, d, moving 1 to 4 inserts at 3 and gives a, c, d, b; moving 3 to 0 needs no correction
// and gives d, a, b, c.
void TFileLists::MoveInputFile(const int& from, const int& to) {
    if (!IsInputIndex(from) || to < 0 || to > GetInputFiles().size())
        return;
    QList<TInputFile>& files = m_inputFiles.GetArray();
    const TInputFile record = files.takeAt(from);
    files.insert(from < to ? to - 1 : to, record);
    m_inputFiles.SetModified(true);
    UpdateOutputFileName();
}

// The key is the library and the format name joined by an underscore. Within a group the files
// keep their list order, while the map orders the groups by key.
bool TFileLists::GroupInputFilesByFormat(QMap<QString, QList<TInputFile>>& groups) const {
    groups.clear();
    for (const TInputFile& file : GetInputFiles())
        groups[file.GetLibrary() + QLatin1Char('_') + file.GetFormatName()].append(file);
    return true;
}

void TFileLists::BrowseInputFiles() {
    TFileRequest request;
    request.mode = TFileRequest::Mode::OpenMany;
    request.title = QStringLiteral("Set Input File(s):");
    request.directory = QDir::currentPath();
    request.filters = FileFiltersBothCases(QLatin1String(kInputFilters));
    // The folder is noted before the dialog opens, and DerivedBase uses it while files are being
    // added, so the output name stays there even if the current folder changes meanwhile.
    m_browseDirectory = request.directory;
    m_browsing = true;
    for (const QString& path : TFileChooser::Ask(request))
        AddInputFile(path, QStringLiteral("work"), true);
    m_browsing = false;
    m_browseDirectory.clear();
}

void TFileLists::BrowseOutputFile() {
    const QString output = GetOutputFile();
    TFileRequest request;
    request.mode = TFileRequest::Mode::Save;
    request.title = QStringLiteral("Set Output File:");
    const QString directory = GetDirectoryPart(output);
    request.directory = directory.isEmpty() ? QDir::currentPath() : directory;
    request.fileName = GetFileNamePart(output);
    request.defaultSuffix = QStringLiteral("edf");
    request.filters = FileFiltersBothCases(QLatin1String(kOutputFilters));
    const QStringList chosen = TFileChooser::Ask(request);
    if (chosen.isEmpty())
        return;
    if (chosen.first() != output)
        m_outputUserSet = true;
    SetOutputFile(chosen.first(), false);
}

// The quiet flag separates derived names from chosen ones. A chosen path that equals an input is
// refused with a warning and the old output stays; a derived one gets a unique name instead. Only
// a chosen path sets m_outputUserSet, and an empty path clears it so that names are derived again.
void TFileLists::SetOutputFile(const QString& path, bool quiet) {
    if (path.isEmpty()) {
        m_outputFile = QString();
        m_outputUserSet = false;
    } else {
        QString absolute = MakeAbsolutePathFromCwd(path);
        for (const TInputFile& file : GetInputFiles()) {
            if (!IsSamePath(file.GetPath(), absolute))
                continue;
            if (!quiet) {
                TMessageReporter::Warning(QStringLiteral("Can not set output file to an input file: ") +
                                          GetFileNamePart(absolute));
                return;
            }
            int counter = 0;
            m_outputMadeUnique = MakeUniqueFileName(absolute, counter);
        }
        m_outputFile = absolute;
        if (!quiet)
            m_outputUserSet = true;
    }
    if (m_owner)
        m_owner->FollowOutputFile();
}

// For VHDL or mixed languages the last file names the output, otherwise the first. The folder is
// the browsing or current one, not the file's own: a.vhd and top.vhd, with /p current, give
// /p/top.vhd, whose extension the caller replaces.
QString TFileLists::DerivedBase() const {
    TInputFile design;
    if (!GetDesignFile(design))
        return QString();
    const bool last = design.GetResolvedFormat() == kFormatVhdl || IsMixedLanguage();
    const TInputFile& record = last ? GetInputFiles().last() : GetInputFiles().first();
    const QString directory =
        m_browsing && !m_browseDirectory.isEmpty() ? m_browseDirectory : QDir::currentPath();
    return directory + QLatin1Char('/') + record.GetFileName();
}

void TFileLists::UpdateOutputFileName() {
    SetOutputFileFromBase(DerivedBase(), false);
}

void TFileLists::SetOutputFileFromBase(const QString& base, bool force) {
    if (!force && m_outputUserSet)
        return;
    QString path = base.isEmpty() ? DerivedBase() : base;
    if (GetInputFiles().isEmpty() || path.isEmpty()) {
        m_outputFile = QString();
        return;
    }
    // A name made unique before loses its number; it keeps its folder.
    if (force && m_outputMadeUnique) {
        QString name = path;
        RemoveNumberSuffix(name);
        path = GetDirectoryPart(path, QChar(), true) + name;
    }
    path = ChangeExtension(path, OutputExtension(GetOutputFormatCode()));
    // The output file of an earlier run keeps its name.
    int counter = 0;
    // Must be decided before MakeUniqueFileName, which may alter path. If the output already is
    // /p/top.edf, deriving /p/top.edf again keeps it instead of adding a number.
    const bool current = IsSamePath(path, GetOutputFile());
    m_outputMadeUnique = !current && MakeUniqueFileName(path, counter);
    // Quiet, so the derived name does not count as the user's choice, yet it is still checked
    // against the inputs.
    SetOutputFile(path, true);
}

// The history file has a fixed name without a folder. Other extensions replace that of the output
// file, but only for an FPGA or CPLD; without an owner or for other devices the result is empty.
QString TFileLists::GetOutputFileWithExtension(const QString& extension) const {
    if (extension == QLatin1String("his"))
        return QStringLiteral("quasmir.his");
    const bool programmable =
        m_owner && (m_owner->GetDeviceOptions().IsFpga() || m_owner->GetDeviceOptions().IsCpld());
    return programmable ? ChangeExtension(GetOutputFile(), extension) : QString();
}

// All indexes are checked before anything is written, so a bad or empty selection returns false
// with lines unchanged.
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
    // The summary record carries only what all selected files share. Two VHDL files in the
    // libraries work and ip keep their format but get an empty library; differing technologies
    // become 0 and differing formats undetermined.
    TInputFile summary(QString(), sameTechnology ? first.GetSourceTechnology() : 0,
                       sameLibrary ? first.GetLibrary() : QString());
    summary.SetFormat(sameFormat ? first.GetResolvedFormat() : kFormatUndetermined);
    summary.GetInfoLines(lines);
    return true;
}
