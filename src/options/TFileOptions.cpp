/*
 * Runs each whole-section operation over ten owned groups and then over the base class, which
 * holds the section's two own options. The command builders start with those own options, then let
 * a format code pick the one format group that adds its commands; the file lists supply that code
 * for the design file and for the output. The finished list goes to the engine through
 * TOptionEnvironment only when its builder succeeds. The argument builders instead return text, in
 * which every switch brings its own trailing blank so that the parts can be joined directly.
 */
#include "options/TFileOptions.h"

#include "app/gui_util/TclValueText.h"
#include "options/TOptionEnvironment.h"

namespace {

const QString kSection = QStringLiteral("File Options");

// The trailing blank separates the name from whatever BuildReadArgs appends next. A code outside
// the list gives an empty text.
QString ReadFormatName(int code) {
    switch (code) {
    case kFormatVhdl:
    case kFormatVerilog:
    case kFormatXnf:
    case kFormatEdif:
    case kFormatSdf:
    case kFormatXdb:
    case kFormatDly:
    case kFormatCtr:
        return GetFileFormatName(code) + QLatin1Char(' ');
    default:
        return QString();
    }
}

} // namespace

// The options must be registered before SetDefaults can reach them through the base class. The
// modified flag is cleared last, over the whole family, so that setting defaults does not leave a
// new object counted as changed.
TFileOptions::TFileOptions(TOptions* owner)
    : TOptionBaseClass(kSection), m_verilog(std::make_unique<TVerilogOptions>()),
      m_vhdl(std::make_unique<TVHDLOptions>()), m_edif(std::make_unique<TEDIFOptions>()),
      m_sdf(std::make_unique<TSDFOptions>()), m_xnf(std::make_unique<TXNFOptions>()),
      m_verilogOut(std::make_unique<TVerilogOutOptions>()), m_vhdlOut(std::make_unique<TVHDLOutOptions>()),
      m_edifOut(std::make_unique<TEDIFOutOptions>()), m_sdfOut(std::make_unique<TSDFOutOptions>()),
      m_fileLists(std::make_unique<TFileLists>(owner)) {
    RegisterOptions();
    SetDefaults(false);
    SetModified(false);
}

// Each group is copied into a new object, so the two instances share no group. The own options are
// registered afresh because AddOption takes the addresses of this object's members, not those of
// other.
TFileOptions::TFileOptions(const TFileOptions& other)
    : TOptionBaseClass(kSection), m_verilog(std::make_unique<TVerilogOptions>(*other.m_verilog)),
      m_vhdl(std::make_unique<TVHDLOptions>(*other.m_vhdl)),
      m_edif(std::make_unique<TEDIFOptions>(*other.m_edif)),
      m_sdf(std::make_unique<TSDFOptions>(*other.m_sdf)), m_xnf(std::make_unique<TXNFOptions>(*other.m_xnf)),
      m_verilogOut(std::make_unique<TVerilogOutOptions>(*other.m_verilogOut)),
      m_vhdlOut(std::make_unique<TVHDLOutOptions>(*other.m_vhdlOut)),
      m_edifOut(std::make_unique<TEDIFOutOptions>(*other.m_edifOut)),
      m_sdfOut(std::make_unique<TSDFOutOptions>(*other.m_sdfOut)),
      m_fileLists(std::make_unique<TFileLists>(*other.m_fileLists)) {
    RegisterOptions();
    // Only the base part is assigned here: the groups already got their values in the initializer
    // list, and this class's own AssignFrom would copy them a second time.
    TOptionBaseClass::AssignFrom(other);
    SetModified(false);
}

// The cast is unchecked, so other must be a TFileOptions. Groups are paired by position; since
// both lists come from AssignmentOrder, entry i has the same type on both sides.
void TFileOptions::AssignFrom(const TOptionBaseClass& other) {
    const auto& files = static_cast<const TFileOptions&>(other);
    const std::vector<TOptionBaseClass*> mine = AssignmentOrder();
    const std::vector<TOptionBaseClass*> theirs = files.AssignmentOrder();
    for (size_t i = 0; i < mine.size(); ++i)
        mine[i]->AssignFrom(*theirs[i]);
    TOptionBaseClass::AssignFrom(other);
}

// Differs from Family only in placing EDIF before SDF, among the input groups and again among the
// output groups.
std::vector<TOptionBaseClass*> TFileOptions::AssignmentOrder() const {
    return {m_verilog.get(),    m_vhdl.get(),    m_xnf.get(),     m_edif.get(),   m_sdf.get(),
            m_verilogOut.get(), m_vhdlOut.get(), m_edifOut.get(), m_sdfOut.get(), m_fileLists.get()};
}

// The pointers are borrowed from the unique_ptr members and stay valid only while those keep their
// objects. A new group has to be entered here, in AssignmentOrder, in the list inside SetDefaults
// and in both constructors, or some operations will pass it by.
std::vector<TOptionBaseClass*> TFileOptions::Family() const {
    return {m_verilog.get(),    m_vhdl.get(),    m_xnf.get(),    m_sdf.get(),     m_edif.get(),
            m_verilogOut.get(), m_vhdlOut.get(), m_sdfOut.get(), m_edifOut.get(), m_fileLists.get()};
}

void TFileOptions::RegisterOptions() {
    AddOption(&m_noOpt, QStringLiteral("no opt"), 0, QString());
    AddOption(&m_searchPath, QStringLiteral("Search Path"), 0, QString());
}

void TFileOptions::SetDefaults(bool flag) {
    // The order in which the members are declared, which differs from both Family and
    // AssignmentOrder.
    const std::vector<TOptionBaseClass*> memberOrder = {
        m_verilog.get(),    m_vhdl.get(),    m_edif.get(),    m_sdf.get(),    m_xnf.get(),
        m_verilogOut.get(), m_vhdlOut.get(), m_edifOut.get(), m_sdfOut.get(), m_fileLists.get()};
    for (TOptionBaseClass* group : memberOrder)
        group->SetDefaults(flag);
    TOptionBaseClass::SetDefaults(flag);
}

bool TFileOptions::Load(const QString& file) {
    bool result = false;
    for (TOptionBaseClass* group : Family())
        result = group->Load(file) || result;
    return TOptionBaseClass::Load(file) || result;
}

void TFileOptions::Save(bool reset, const QString& file) {
    for (TOptionBaseClass* group : Family())
        group->Save(reset, file);
    TOptionBaseClass::SaveProject(reset, file);
}

void TFileOptions::SetModified(bool flag) {
    for (TOptionBaseClass* group : Family())
        group->SetModified(flag);
    TOptionBaseClass::SetModified(flag);
}

// Stops at the first modified group; the own options are asked only when no group has changed.
bool TFileOptions::IsModified() const {
    for (TOptionBaseClass* group : Family())
        if (group->IsModified())
            return true;
    return TOptionBaseClass::IsModified();
}

// The groups' results are dropped: the value returned is the base class's alone.
bool TFileOptions::ReadFromEngine() {
    for (TOptionBaseClass* group : Family())
        group->ReadFromEngine();
    m_noOpt.ReadFromEngine();
    return TOptionBaseClass::ReadFromEngine();
}

void TFileOptions::CommitDefaults() {
    for (TOptionBaseClass* group : Family())
        group->CommitDefaults();
    TOptionBaseClass::CommitDefaults();
}

void TFileOptions::CollectOptions(std::vector<TOptionBase*>& out) {
    for (TOptionBaseClass* group : Family())
        group->CollectOptions(out);
    TOptionBaseClass::CollectOptions(out);
}

// The force argument is ignored, and the result is TRUE even when one of the two steps had no
// valid command list and sent nothing.
bool TFileOptions::ApplyToEngine(bool) {
    ApplyInputCommands();
    ApplyOutputCommands();
    return true;
}

// On FALSE the list may already hold the own options' commands, since they are added before the
// format is looked at. Callers should use the list only on TRUE.
bool TFileOptions::GetInputFormatCommands(QStringList& list, int format) {
    if (!TOptionBaseClass::GetCommands(list, true))
        return false;
    switch (format) {
    case kFormatVhdl:
        return m_vhdl->GetCommands(list, true);
    case kFormatVerilog:
        return m_verilog->GetCommands(list, true);
    case kFormatEdif:
        return m_edif->GetCommands(list, true);
    case kFormatXnf:
        return m_xnf->GetCommands(list, true);
    // This format has no group to ask, so the own options' commands alone make a complete list.
    case kFormatXdb:
        return true;
    default:
        return false;
    }
}

bool TFileOptions::GetInputCommands(QStringList& list) {
    return GetInputFormatCommands(list, m_fileLists->GetDesignFileFormat());
}

bool TFileOptions::GetWriteCommands(QStringList& list, int format) {
    if (!TOptionBaseClass::GetCommands(list, true))
        return false;
    switch (format) {
    case kFormatVhdl:
        return m_vhdlOut->GetCommands(list, true);
    case kFormatVerilog:
        return m_verilogOut->GetCommands(list, true);
    case kFormatEdif:
        return m_edifOut->GetCommands(list, true);
    case kFormatSdf:
        return m_sdfOut->GetCommands(list, true);
    default:
        // One more format succeeds with just the own options' commands; any other code fails.
        return format == kFormatDly;
    }
}

bool TFileOptions::GetOutputCommands(QStringList& list) {
    return GetWriteCommands(list, m_fileLists->GetOutputFormatCode());
}

// A failed build sends nothing at all, not even the own options' commands collected before the
// failure.
void TFileOptions::ApplyInputCommands() {
    QStringList list;
    if (GetInputCommands(list))
        TOptionEnvironment::Current().ExecuteCommands(list, false);
}

void TFileOptions::ApplyOutputCommands() {
    QStringList list;
    if (GetOutputCommands(list))
        TOptionEnvironment::Current().ExecuteCommands(list, false);
}

// The && chain fixes the order and stops at the first FALSE, leaving the commands gathered so far
// in the list. The base class's GetCommands runs twice, once inside each of the last two steps.
bool TFileOptions::GetReadCommands(QStringList& list) {
    return m_fileLists->GetInputFileListCommands(list) && m_fileLists->GetSourceCommand(list) &&
           m_fileLists->GetWorkLibraryCommand(list) && GetInputCommands(list) && GetOutputCommands(list);
}

// An empty text, from an unset option or a format not listed, makes BuildReadArgs leave out
// "-design".
QString TFileOptions::GetTopDesign(int format) const {
    switch (format) {
    case kFormatVhdl:
        return m_vhdl->Text(TVHDLOptions::kTopModule);
    case kFormatVerilog:
        return m_verilog->Text(TVerilogOptions::kTopModule);
    case kFormatEdif:
        return m_edif->Text(TEDIFOptions::kDesign);
    default:
        return QString();
    }
}

// Adds a brace only on the side that lacks one: "WIDTH=8" becomes "{ WIDTH=8 }" and "{ WIDTH=8"
// becomes "{ WIDTH=8 }". Trimming comes first, so outer blanks cannot hide a brace that is there.
// A blank option stays empty, which tells BuildReadArgs to omit the switch.
QString TFileOptions::GetBracedGenerics(bool vhdl) const {
    QString text = vhdl ? m_vhdl->Text(TVHDLOptions::kGeneric).GetValue()
                        : m_verilog->Text(TVerilogOptions::kParameters).GetValue();
    text = text.trimmed();
    if (text.isEmpty())
        return text;
    if (!text.startsWith(QLatin1Char('{')))
        text = QStringLiteral("{ ") + text;
    if (!text.endsWith(QLatin1Char('}')))
        text += QStringLiteral(" }");
    return text;
}

// Format, library and file kind are taken from the first file alone, the others adding only their
// paths, so the files passed should agree in all three. Quoting aside, a VHDL file in library
// "lib1" with entity "top" gives "-format VHDL -work lib1 -design top " and then the path list,
// all after one leading blank.
QString TFileOptions::BuildReadArgs(const QList<TInputFile>& files) const {
    QString text = QStringLiteral(" ");
    if (files.isEmpty())
        return text;
    const TInputFile& first = files.first();
    if (first.GetFormat() != kFormatUndetermined)
        text += QStringLiteral("-format ") + ReadFormatName(first.GetFormat());
    // The switches below follow the resolved format, so they also appear when the format was
    // undetermined and "-format" was left out.
    const int format = first.GetResolvedFormat();
    // "work" in any letter case counts as the default library and, like an empty name, gives no
    // "-work".
    if (!first.GetLibrary().isEmpty() &&
        first.GetLibrary().compare(QLatin1String("work"), Qt::CaseInsensitive) != 0)
        text += QStringLiteral("-work ") + TclValueText(first.GetLibrary()) + QLatin1Char(' ');
    const QString top = GetTopDesign(format);
    if (!top.isEmpty())
        text += QStringLiteral("-design ") + TclValueText(top) + QLatin1Char(' ');
    if (format == kFormatVhdl) {
        const QString generics = GetVhdlGenerics();
        const QString arch = m_vhdl->Text(TVHDLOptions::kArch);
        if (!arch.isEmpty())
            text += QStringLiteral("-architecture ") + TclValueText(arch) + QLatin1Char(' ');
        if (!generics.isEmpty())
            text += QStringLiteral("-generics ") + TclValueText(generics) + QLatin1Char(' ');
    } else if (format == kFormatVerilog) {
        const QString parameters = GetVerilogParameters();
        if (!parameters.isEmpty())
            text += QStringLiteral("-parameters ") + TclValueText(parameters) + QLatin1Char(' ');
    }
    if (first.IsTimingFile())
        text += TFileLists::TimingFileListText(files);
    else if (first.IsConstraintFile())
        text += TFileLists::ConstraintFileListText(files);
    else
        text += TFileLists::DesignFileListText(files);
    return text;
}

// No blank is needed after the path, because the text from BuildReadArgs starts with one even for
// an empty file list.
QString TFileOptions::BuildOutputArgs() const {
    return QStringLiteral("-output ") + TclPathText(GetOutputFile()) +
           BuildReadArgs(m_fileLists->GetInputFiles());
}

// Of the ten groups, only the SDF output settings are passed the technology.
void TFileOptions::SetTechnology(const QString& manufacturer, const QString& family) {
    m_sdfOut->SetTechnologyDefaults(manufacturer, family);
}
