/*
 * Collects the input files, the search path and the settings of a read, and builds the commands
 * that carry it out. The controls work on the shared options: an edit is stored there first, then
 * SetModified marks the page changed and refreshes the buttons. GetCommands sends the settings to
 * the engine and writes the read script from the options, followed by the pre-optimization lines
 * if these are wanted. The same page serves in the flow bar and in a sheet, where it sets itself
 * up on its first activation and controls the Next button.
 */
#include "flow/pages/TFileInWiz.h"

#include "app/docview/StandardCommandIds.h"
#include "app/gui_util/PathUtil.h"
#include "app/gui_util/TExpPropSheet.h"
#include "app/gui_util/TFileChooser.h"
#include "app/gui_util/TclValueText.h"
#include "app/gui_util/WindowMessages.h"
#include "app/mainwin/FrameIcons.h"
#include "flow/base/FlowIds.h"
#include "flow/base/TFlowBar.h"
#include "flow/commands/TReadScript.h"
#include "flow/pages/FileListMenu.h"
#include "flow/pages/TPreOptimize.h"
#include "flow/pages/TWorkingDirectoryRow.h"
#include "options/TDeviceOptions.h"
#include "options/TFSMOptions.h"
#include "options/TFileListBox.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TOptions.h"
#include "options/TPreOptOptions.h"
#include "options/TRuntimeOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The choosers' buttons show the picture of File > Open.
void ShowOpenPicture(QWidget* button) {
    // The cast is unchecked, so the widget must be a button. Both callers pass controls made by
    // AddButton.
    static_cast<QAbstractButton*>(button)->setIcon(FrameCommandIcon(std_cmd::kFileOpen));
}

} // namespace

TFileInWiz::TFileInWiz(TOptions* options, bool full, TPreOptimize* preOptimize, QWidget* parent)
    : TFlowPage(QStringLiteral("Input Files"), parent), m_options(options), m_full(full),
      m_preOptimize(preOptimize) {
    BuildControls();
    // Qt delivers drag and drop events only to widgets that accept drops; without this
    // dragEnterEvent and dropEvent would not be called for the page.
    setAcceptDrops(true);
}

void TFileInWiz::BuildControls() {
    auto* layout = new QVBoxLayout(Body());
    m_workingDirectory = new TWorkingDirectoryRow(this, Body());
    RegisterControl(kWorkingDirectory, m_workingDirectory->GetButton());
    RegisterControl(kWorkingDirectoryLabel, m_workingDirectory->GetLabel());
    layout->addWidget(m_workingDirectory);

    m_fileList = new TFileListBox(Body());
    m_fileList->setMinimumHeight(90);
    RegisterControl(kFileList, m_fileList);
    layout->addWidget(m_fileList, 1);
    auto* fileButtons = new QHBoxLayout;
    AddButton(fileButtons, kSelectFiles, QStringLiteral("Select Files"));
    fileButtons->addStretch();
    layout->addLayout(fileButtons);

    auto* searchTitle = new QHBoxLayout;
    searchTitle->addWidget(new QLabel(QStringLiteral("Input File Search Path:"), Body()));
    searchTitle->addStretch();
    // Bound to no option: the box is read directly when a directory is added, and its state is not
    // stored.
    AddCheck(searchTitle, kAddBefore, QStringLiteral("Add Before"), nullptr);
    layout->addLayout(searchTitle);
    auto* searchRow = new QHBoxLayout;
    m_searchPath = new QLineEdit(Body());
    RegisterControl(kSearchPath, m_searchPath);
    searchRow->addWidget(m_searchPath, 1);
    AddButton(searchRow, kAddSearchDirectory, QStringLiteral("..."))
        ->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addLayout(searchRow);
    if (m_options) {
        Bindings().Bind(m_searchPath, &m_options->GetFileOptions().m_searchPath);
        // textEdited reports typing only. With textChanged, filling the field from the options
        // would count as a change by the user.
        connect(m_searchPath, &QLineEdit::textEdited, this, &TFileInWiz::OnControlChanged);
    }

    // The encoding's radios beside the switches of the read.
    auto* settings = new QHBoxLayout;
    m_encoding = AddEnumRadios(settings, QStringLiteral("Encoding Style:"),
                               {{kBinary, QStringLiteral("Binary")},
                                {kOnehot, QStringLiteral("Onehot")},
                                {kTwohot, QStringLiteral("Twohot")},
                                {kRandom, QStringLiteral("Random")},
                                {kGray, QStringLiteral("Gray")},
                                {kAuto, QStringLiteral("Auto")}},
                               m_options ? m_options->GetFSMOptions().m_encoding.get() : nullptr);
    auto* switches = new QVBoxLayout;
    TFileLists* lists = m_options ? &m_options->GetFileOptions().GetFileLists() : nullptr;
    AddCheck(switches, kResourceSharing, QStringLiteral("Resource Sharing"),
             m_options ? m_options->GetRuntimeOptions().m_resourceSharing.get() : nullptr);
    AddCheck(switches, kRunElaborate, QStringLiteral("Run Elaborate"),
             lists ? &lists->m_runElaborate : nullptr);
    AddCheck(switches, kRunPreOpt, QStringLiteral("Run Pre-Optimization"),
             lists ? &lists->m_runPreOpt : nullptr);
    switches->addStretch();
    settings->addLayout(switches, 1);
    layout->addLayout(settings);

    // A removal or a move in the list changes what is read.
    connect(m_fileList, &TFileListBox::parentCommand, this, [this] { OnListChanged(); });
    connect(m_fileList, &TFileListBox::leftButtonUp, this, [this] { OnListChanged(); });
}

QString TFileInWiz::GetHelpText() const {
    return QStringLiteral("Click Working Directory -> Set Working Directory to establish ") +
           QStringLiteral(" a path. Click Open files -> Set Input File(s) to open a file. ") +
           QStringLiteral(" Click LMB on file name to open file information. ") +
           QStringLiteral(" Click RMB on file name to open pulldown with more file choices.") +
           QStringLiteral(" Double click LMB on file name to open Scribon.") +
           QStringLiteral(" Use Windows drag and drop attributes to arrange files. ") +
           QStringLiteral(" Use all defaults.") + QStringLiteral(" ");
}

bool TFileInWiz::OnInitDialog() {
    TFlowPage::OnInitDialog();
    if (m_options)
        m_fileList->SetFileLists(&m_options->GetFileOptions().GetFileLists());
    // Only the visibility depends on this. The options behind the two switches keep their values
    // while hidden, and GetCommands goes by those values.
    const bool switches = m_full && IsInFlowBar();
    ShowControl(kRunElaborate, switches);
    ShowControl(kRunPreOpt, switches);
    return true;
}

bool TFileInWiz::InitPage() {
    ShowOpenPicture(GetControl(kSelectFiles));
    ShowOpenPicture(GetControl(kAddSearchDirectory));
    return LoadFromOptions();
}

// Fills the page from the options. The list box has to be filled before UpdateWizardButtons runs,
// because that counts its entries.
bool TFileInWiz::LoadFromOptions() {
    if (!m_options)
        return false;
    m_workingDirectory->Refresh();
    UpdateData(false);
    UpdateWizardButtons();
    return true;
}

bool TFileInWiz::OnSetActive() {
    // The flag makes the set-up happen once. Later activations in the sheet only refresh the
    // buttons and whatever the base class does.
    if (IsInSheet() && m_firstActivation) {
        m_firstActivation = false;
        InitPage();
    }
    TFlowPage::OnSetActive();
    UpdateWizardButtons();
    return true;
}

// The tool tip repeats the whole search path, which can be longer than the field shows. It is set
// after the exchange, so that it shows the text just loaded.
void TFileInWiz::DoDataExchange(bool save) {
    TFlowPage::DoDataExchange(save);
    m_fileList->DoDataExchange(save);
    m_searchPath->setToolTip(m_searchPath->text());
    m_workingDirectory->Refresh();
}

void TFileInWiz::OnControlChanged() {
    // The options must be stored before SetModified runs, since that leads to UpdateWizardButtons,
    // which reads the Run Elaborate option. The other way round, Run Pre-Optimization would follow
    // the previous state of the switch.
    UpdateData(true);
    SetModified(true);
}

// Two kinds of input have different needs. A netlist with timing needs a library name and its
// input list is not looked at, so three listed files without a library are not ready. Anything
// else needs at least one input file.
bool TFileInWiz::IsReadyToRead() {
    if (!m_options)
        return false;
    if (!m_options->IsNetlistWithTiming())
        return !m_options->GetFileOptions().GetFileLists().GetInputFiles().isEmpty();
    return !m_options->GetDeviceOptions().GetLibraryName().isEmpty();
}

bool TFileInWiz::GetRunButton(int style, QString& caption, int& commandId) {
    if (style == 1)
        return false;
    caption = QStringLiteral("Read");
    // The physical style sends a read command of its own; the other styles that have a button run
    // the page in the general way.
    commandId = style == flow_id::kStylePhysical ? flow_id::kRead : flow_id::kRunPage;
    return true;
}

bool TFileInWiz::ApplyToEngine(bool force) {
    if (!m_options)
        return false;
    // The file lists are sent on a forced apply only, while the encoding and file options are
    // passed on each time along with the flag.
    if (force) {
        const TFileLists& lists = m_options->GetFileOptions().GetFileLists();
        lists.ApplyInputFileList();
        lists.ApplyControlFile();
        lists.ApplyTimingFile();
        lists.ApplySource();
        lists.ApplyWorkLibrary();
    }
    m_options->GetFSMOptions().ApplyToEngine(force);
    return m_options->GetFileOptions().ApplyToEngine(force);
}

bool TFileInWiz::GetCommands(QStringList& out) {
    out.clear();
    if (!IsReadyToRead())
        return false;
    // The settings have to be in the engine before the caller runs the lines. The runtime and
    // pre-optimization options are sent here only, as ApplyToEngine leaves them out.
    m_options->GetFileOptions().ApplyToEngine(false);
    m_options->GetRuntimeOptions().ApplyToEngine(false);
    m_options->GetPreOptOptions().ApplyToEngine(false);
    m_options->GetFSMOptions().ApplyToEngine(false);
    TReadScript(*m_options).Build(out);
    const TFileLists& lists = m_options->GetFileOptions().GetFileLists();
    // Pre-optimization needs an elaborated design, so both switches must be on, and a netlist with
    // timing skips it. If its lines cannot be built, the read is still returned without them.
    if (m_preOptimize && !m_options->IsNetlistWithTiming() && lists.m_runElaborate.GetBool() &&
        lists.m_runPreOpt.GetBool()) {
        QStringList lines;
        if (m_preOptimize->BuildCommands(lines, true))
            out.append(lines);
    }
    return true;
}

void TFileInWiz::OnBeforeCommands() {
    TFlowBar::PrepareRead(m_options);
}

// The delay report's choices follow the design read.
void TFileInWiz::OnAfterCommands() {
    if (QObject* owner = GetFlowOwner())
        SendHvrMessage(owner, flow_id::kRefreshDelayReport, 0, 0);
    UpdateFlowButtons();
}

QString TFileInWiz::GetInputText() const {
    return m_fileList->GetInputFileListText();
}

// Marking the page unmodified stops after the page flag. A real change also drops m_designRead,
// since an earlier read no longer matches what the page shows.
void TFileInWiz::SetModified(bool modified) {
    SetPageModified(modified);
    if (!modified)
        return;
    m_designRead = false;
    UpdateWizardButtons();
}

// In a wizard, Next waits for a file to read.
void TFileInWiz::UpdateWizardButtons() {
    TExpPropSheet* sheet = GetSheet();
    // The buttons belong to the whole sheet, so only its active page may set them. With an empty
    // list box just Back is offered; one file is enough to add Next.
    if (sheet && sheet->GetPage(sheet->GetActiveIndex()) == this)
        sheet->SetWizardButtons(m_fileList->GetCount() != 0
                                    ? TExpPropSheet::kWizBack | TExpPropSheet::kWizNext
                                    : TExpPropSheet::kWizBack);
    // Mirrors the condition in GetCommands, where pre-optimization is skipped unless Run Elaborate
    // is on.
    const bool elaborate = m_options && m_options->GetFileOptions().GetFileLists().m_runElaborate.GetBool();
    EnableControl(kRunPreOpt, elaborate);
}

bool TFileInWiz::OnCommand(int id) {
    switch (id) {
    case kSelectFiles:
        OnSelectFiles();
        return true;
    case kAddSearchDirectory:
        OnAddSearchDirectory();
        return true;
    default:
        // The list box is asked before the base class, and the first one to handle the command
        // ends the search.
        return PassToFileList(id) || TFlowPage::OnCommand(id);
    }
}

// Two answers are kept apart: the return value tells whether the list took the command, and
// changed whether its contents differ now. A command can be handled without marking the page
// modified.
bool TFileInWiz::PassToFileList(int id) {
    bool changed = false;
    if (!PassCommandToFileList(m_fileList, id, changed))
        return false;
    if (changed)
        OnListChanged();
    return true;
}

void TFileInWiz::OnSelectFiles() {
    if (!m_options)
        return;
    m_options->BrowseInputFiles();
    // Brings the newly chosen files into the list box, whose count then decides about the Next
    // button.
    UpdateData(false);
    UpdateWizardButtons();
    m_workingDirectory->Refresh();
    SetModified(true);
}

void TFileInWiz::OnListChanged() {
    SetModified(true);
}

void TFileInWiz::OnAddSearchDirectory() {
    TFileRequest request;
    request.mode = TFileRequest::Mode::Directory;
    request.title = QStringLiteral("Set directory to be added to include path");
    request.directory = QDir::currentPath();
    const QStringList chosen = TFileChooser::Ask(request, this);
    // An empty answer or a path that is no directory leaves the search path as it was.
    if (!chosen.isEmpty() && IsDirectory(chosen.first()))
        AddSearchDirectory(chosen.first());
}

// The search path is a Tcl list: a directory with a blank or a bracket is
// one element of it.
void TFileInWiz::AddSearchDirectory(const QString& directory) {
    if (!m_options)
        return;
    TStringOption& searchPath = m_options->GetFileOptions().m_searchPath;
    const QString element = TclListElementText(ConvertPathSeparators(directory));
    const QString old = searchPath.GetValue();
    // With "lib1 lib2" stored, adding lib3 gives "lib3 lib1 lib2" if Add Before is checked and
    // "lib1 lib2 lib3" if not. A directory that is in the path already is added once more.
    const auto* addBefore = static_cast<QCheckBox*>(GetControl(kAddBefore));
    if (old.isEmpty())
        searchPath.SetValue(element);
    else if (addBefore->isChecked())
        searchPath.SetValue(element + QLatin1Char(' ') + old);
    else
        searchPath.SetValue(old + QLatin1Char(' ') + element);
    // The order matters: the new path is shown first and the controls are stored afterwards.
    // Storing first would write the old text of the field over the directory just added.
    UpdateData(false);
    UpdateData(true);
    SetModified(true);
}

// Web addresses and other URLs that are not local files are passed over without a message. Each
// local file is entered under the library name work, in the order of the drop.
void TFileInWiz::AddDroppedFiles(const QList<QUrl>& urls) {
    if (!m_options)
        return;
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            m_options->AddInputFile(url.toLocalFile(), QStringLiteral("work"), false);
    UpdateData(false);
    SetModified(true);
}

void TFileInWiz::dragEnterEvent(QDragEnterEvent* event) {
    // Takes any drag that carries URLs; whether they are local files is sorted out in
    // AddDroppedFiles.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TFileInWiz::dropEvent(QDropEvent* event) {
    AddDroppedFiles(event->mimeData()->urls());
    event->acceptProposedAction();
}

// The callbacks lead to the same handlers as the button and the list box, so a choice from the
// menu refreshes and marks the page in the same way.
void TFileInWiz::AddFileMenuItems(QMenu* menu, const QPoint& globalPoint) {
    AddFileListMenuItems(
        menu, m_fileList, globalPoint, [this] { OnCommand(kSelectFiles); }, [this] { OnListChanged(); });
}

void TFileInWiz::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    AddFileMenuItems(&menu, event->globalPos());
    ExecWithBarMenu(menu, event->globalPos());
}
