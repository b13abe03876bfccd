/*
 * Chooses the output netlist file, its format and what is written, then builds the write command.
 * The checks and radios edit the file lists directly, but the file name is exchanged by hand:
 * DoDataExchange splits it into folder and name, and m_edited records whether the user typed in
 * the field. A typed name is stored on a save or on leaving the field, and a new format makes the
 * options derive the name afresh. In a wizard, finishing saves the page and then asks the flow's
 * owner to run.
 */
#include "flow/pages/TG3Write.h"

#include "app/gui_util/PathUtil.h"
#include "app/gui_util/TExpPropSheet.h"
#include "app/gui_util/WindowMessages.h"
#include "flow/base/FlowIds.h"
#include "flow/commands/WriteCommand.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TOptions.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kFilename = 11056;
constexpr int kBrowse = 11069;
constexpr int kXnf = 11063;
constexpr int kTopOnly = 11067;
constexpr int kConstraintFile = 11068;
constexpr int kPreProcess = 11137;
constexpr int kWriteModules = 11070;

} // namespace

TG3Write::TG3Write(TOptions* options, QWidget* parent)
    : TFlowPage(QStringLiteral("Output Files"), parent), m_options(options) {
    BuildControls();
}

// Null when the page has no options; callers test for that before they use the lists.
TFileLists* TG3Write::Lists() const {
    return m_options ? &m_options->GetFileOptions().GetFileLists() : nullptr;
}

void TG3Write::BuildControls() {
    TFileLists* lists = Lists();
    auto* layout = new QVBoxLayout(Body());
    auto* file = new QHBoxLayout;
    auto* form = new QFormLayout;
    // Tied to no option, because the text is split and stored by DoDataExchange and
    // OnFileEditDone.
    m_edit = AddEdit(form, kFilename, QStringLiteral("Filename:"), nullptr);
    file->addLayout(form, 1);
    AddButton(file, kBrowse, QStringLiteral("..."));
    layout->addLayout(file);
    m_formats = AddRadios(layout, QStringLiteral("Format:"),
                          {{11059, QStringLiteral("Auto")},
                           {11060, QStringLiteral("VHDL")},
                           {11061, QStringLiteral("Verilog")},
                           {kXnf, QStringLiteral("XNF")},
                           {11062, QStringLiteral("EDIF")},
                           {11064, QStringLiteral("SDF")},
                           {11081, QStringLiteral("NCF")},
                           {11065, QStringLiteral("Preference")},
                           {11134, QStringLiteral("XDB")}},
                          lists ? &lists->m_outputFormat : nullptr);
    AddCheck(layout, kTopOnly, QStringLiteral("Write only the top level of hierarchy to file"),
             lists ? &lists->m_writeTopOnly : nullptr);
    AddCheck(layout, kConstraintFile, QStringLiteral("Write vendor constraints file"),
             lists ? &lists->m_writeConstraintFile : nullptr);
    AddCheck(layout, kPreProcess, QStringLiteral("Pre-Process netlist"),
             lists ? &lists->m_preProcess : nullptr);
    AddCheck(layout, kWriteModules, QStringLiteral("Write modules"),
             lists ? &lists->m_writeModules : nullptr);
    AddRadios(layout, QStringLiteral("Downto:"),
              {{11150, QStringLiteral("Technology Cells")}, {11149, QStringLiteral("Primitives")}},
              lists ? &lists->m_downto : nullptr, true);
    layout->addStretch();
    // Qt emits textEdited for typing but not for setText, so loading the field does not mark it as
    // edited.
    connect(m_edit, &QLineEdit::textEdited, this, &TG3Write::OnFileEdited);
    connect(m_edit, &QLineEdit::editingFinished, this, &TG3Write::OnFileEditDone);
    connect(m_formats, &QButtonGroup::idClicked, this, &TG3Write::OnFormatChosen);
}

// An empty name gives an empty path even when there is a directory, so a folder alone never passes
// for a file. Either slash at the end counts as a separator: "out" and "a.v" give "out/a.v", and
// "out/" gives the same.
QString TG3Write::ComposePath(const QString& directory, const QString& name) {
    if (name.isEmpty())
        return QString();
    if (directory.isEmpty())
        return name;
    const bool separated = directory.endsWith(QLatin1Char('/')) || directory.endsWith(QLatin1Char('\\'));
    return directory + (separated ? QString() : QStringLiteral("/")) + name;
}

// The folder keeps its separator, so a file in "/" stays there.
void TG3Write::SplitPath(const QString& path) {
    m_directory = GetDirectoryPart(path, QChar(), true);
    m_fileName = GetFileName(path);
}

QString TG3Write::GetHelpText() const {
    return QStringLiteral("Click -> Filename folder ->Set Output File and to select an ") +
           QStringLiteral(" output netlist file for place-and-route. Use default format for ") +
           QStringLiteral(" your displayed output netlist file.  ");
}

bool TG3Write::OnInitDialog() {
    TFlowPage::OnInitDialog();
    m_edited = false;
    return true;
}

void TG3Write::DoDataExchange(bool save) {
    TFileLists* lists = Lists();
    if (lists && !save) {
        SplitPath(lists->GetOutputFile());
        m_edit->setText(lists->GetOutputFile());
        m_edit->setToolTip(lists->GetOutputFile());
    } else if (lists && m_edited) {
        // Reached on a save only after typing, so a save caused by another control leaves the
        // stored file as it is. The flag is not cleared here but when the page is set up or
        // activated.
        SplitPath(m_edit->text());
        lists->SetOutputFile(GetComposedPath(), true);
    }
    TFlowPage::DoDataExchange(save);
}

// In a wizard this is the last step: Back or Finish.
bool TG3Write::OnSetActive() {
    m_edited = false;
    // The sheet's buttons are set only while this page is the one it shows.
    TExpPropSheet* sheet = GetSheet();
    if (sheet && sheet->GetPage(sheet->GetActiveIndex()) == this)
        sheet->SetWizardButtons(TExpPropSheet::kWizBack | TExpPropSheet::kWizFinish);
    // Done before the base activation, which then already finds the format corrected.
    OfferXnf();
    return TFlowPage::OnSetActive();
}

// The flow runs without applying a flow-bar page: the wizard's pages hold
// the choices.
bool TG3Write::OnWizardFinish() {
    // The controls must be saved before the message goes out, or the flow would run with the
    // earlier choices.
    UpdateData(true);
    if (QObject* owner = GetFlowOwner())
        SendHvrMessage(owner, flow_id::kRunFlow, 1, 0);
    return true;
}

void TG3Write::OfferXnf() {
    TFileLists* lists = Lists();
    if (!lists)
        return;
    // XNF is offered for this one manufacturer, compared without regard to case. For others a
    // stored XNF choice falls back to automatic before its radio is disabled, so the disabled
    // format cannot remain the chosen one.
    const bool xilinx =
        m_options->GetManufacturer().compare(QLatin1String("xilinx"), Qt::CaseInsensitive) == 0;
    if (!xilinx && lists->m_outputFormat.GetValue() == TFileLists::kOutputXnf)
        lists->m_outputFormat = TFileLists::kOutputAutomatic;
    EnableControl(kXnf, xilinx);
}

bool TG3Write::LoadFromOptions() {
    UpdateData(false);
    return true;
}

bool TG3Write::IsReadyToRun() {
    TFileLists* lists = Lists();
    // This is where an empty output file is caught; GetCommands tests only that there are lists.
    return lists && !lists->GetOutputFile().isEmpty();
}

bool TG3Write::GetRunButton(int, QString& caption, int& commandId) {
    return PageRunButton(QStringLiteral("Write"), caption, commandId);
}

bool TG3Write::ApplyToEngine(bool force) {
    TFileLists* lists = Lists();
    if (!lists)
        return true;
    // The output file and the constraint switch are applied on their own first, but the result
    // returned is that of the file options alone. A page without options counts as applied.
    lists->m_outputFile.Apply(force);
    lists->m_writeConstraintFile.Apply(force);
    return m_options->GetFileOptions().ApplyToEngine(force);
}

bool TG3Write::GetCommands(QStringList& out) {
    out.clear();
    TFileLists* lists = Lists();
    if (!lists)
        return false;
    // Brings the engine's file options up to date before the write line is built from the same
    // lists.
    m_options->GetFileOptions().ApplyToEngine(false);
    out.append(BuildWriteCommand(*lists));
    return true;
}

void TG3Write::OnBeforeCommands() {
    // Saves the controls first, so that the options applied next are those now on the page.
    UpdateData(true);
    ApplyToEngine(false);
}

bool TG3Write::OnCommand(int id) {
    if (id != kBrowse)
        return TFlowPage::OnCommand(id);
    OnBrowse();
    return true;
}

void TG3Write::OnFileEdited() {
    m_edited = true;
    OnControlChanged();
}

// Leaving the edit sets what was typed as the user's choice: an input file
// is refused with a message.
void TG3Write::OnFileEditDone() {
    OnControlChanged();
    TFileLists* lists = Lists();
    // Qt also reports the end of editing when the field merely loses focus, hence the test for
    // typing. An empty path is not stored from here.
    if (lists && m_edited && !GetComposedPath().isEmpty())
        lists->SetOutputFile(GetComposedPath(), false);
}

// The output file takes the extension of the chosen format.
void TG3Write::OnFormatChosen() {
    if (!m_options)
        return;
    // The order matters: the save stores the new format and any typed name, the options then
    // derive the file from them, and the load shows the result and splits it again into folder and
    // name.
    UpdateData(true);
    m_options->SetOutputFileFromBase(GetComposedPath(), true);
    UpdateData(false);
    SetPageModified(true);
    m_edit->selectAll();
}

void TG3Write::OnBrowse() {
    TFileLists* lists = Lists();
    if (!lists)
        return;
    lists->BrowseOutputFile();
    // Loading again brings the field, the folder and the name in line with the output file the
    // lists now hold.
    UpdateData(false);
    SetPageModified(true);
}
