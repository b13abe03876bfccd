// The main frame's commands on the project as a whole and on files: new,
// open and save of a project, the recent lists, running a script, saving the
// transcript's commands, the summary file and the working directory.

#include "app/docview/TCommandRouter.h"
#include "app/gui_util/FileFormat.h"
#include "app/gui_util/PathUtil.h"
#include "app/gui_util/TFileChooser.h"
#include "app/gui_util/TMessageReporter.h"
#include "app/gui_util/TclValueText.h"
#include "app/gui_util/WindowMessages.h"
#include "app/gui_util/tcleval.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/ProjectScriptCommand.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/THVRMainWinImpl.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/THVRReportView.h"
#include "engine/api/zorovure.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace {

const QString kNeedsIdle = QStringLiteral("Needs the running command to end");
const QString kNoRecentEntry = QStringLiteral("Needs an entry in the list");
// A filter is a label and a pattern split by "|", and "||" ends the list; the script filter below
// holds two such pairs.
const QString kProjectFilter = QStringLiteral("Halvaro Projects (*.hvp)|*.hvp||");
const QString kScriptFilter = QStringLiteral("TCL Files (*.tcl)|*.tcl|All Files (*.*)|*.*||");

// Why a project file cannot be opened; empty when it can.
QString ProjectFileProblem(const QString& path) {
    // isFile() is false for a folder too, so a folder is turned away here before the attempt to
    // read.
    if (!QFileInfo(path).isFile())
        return QStringLiteral("Project file %1 does not exist").arg(path);
    // The file is opened just to learn whether it can be read, and it closes when the function
    // returns.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Error: Could not read the project file \"%1\": %2")
            .arg(path, file.errorString());
    return QString();
}

// A menu shows "&" as the mnemonic mark: a path shows as it is.
QString MenuText(int position, const QString& path) {
    // Position 2 with /w/R&D.hvp gives "&2 /w/R&&D.hvp": the digit is the mnemonic and the path
    // shows a single "&". The path is filled in last, so a "%1" inside it stays plain text.
    return QStringLiteral("&%1 %2").arg(position).arg(QString(path).replace(u'&', QStringLiteral("&&")));
}

} // namespace

void THVRMainWinImpl::AddProjectCommands() {
    // The lambda is copied into each of the four update handlers below, so it may go out of scope
    // here.
    const auto whenIdle = [this](TCmdUI& ui) { ui.EnableOrNeed(IsIdle(), kNeedsIdle); };
    OnCommandId(frame_cmd::kNewProject, [this] { OnNewProject(); });
    OnCommandId(frame_cmd::kOpenProject, [this] { OnOpenProject(); });
    OnCommandId(frame_cmd::kSaveProject, [this] { SaveProject(); });
    OnCommandId(frame_cmd::kSaveProjectAs, [this] { SaveProjectAs(); });
    for (int id : {frame_cmd::kNewProject, frame_cmd::kOpenProject, frame_cmd::kSaveProject,
                   frame_cmd::kSaveProjectAs})
        OnUpdateCommandId(id, whenIdle);
    OnCommandId(frame_cmd::kRunScript, [this] { OnRunScript(); });
    OnCommandId(frame_cmd::kSaveCommandFile, [this] { OnSaveCommandFile(); });
    OnCommandId(frame_cmd::kChangeWorkingDirectory, [this] { ChangeWorkingDirectory(); });
    OnCommandId(frame_cmd::kViewSummaryFile, [this] { OpenOutputFile(QStringLiteral("sum")); });
    OnUpdateCommandId(frame_cmd::kViewSummaryFile, [this](TCmdUI& ui) {
        TFrameOptionsBridge* options = m_settings.GetBridge();
        // The reason follows the name first: without an output file the item asks for one even
        // while a command runs, and with one it waits for the command to end.
        const bool named = options && !options->GetOutputFileWithExtension(QStringLiteral("sum")).isEmpty();
        ui.EnableOrNeed(IsIdle() && named, named ? kNeedsIdle : QStringLiteral("Needs an output file"));
    });
    AddRecentCommands(frame_cmd::kRecentProjectFirst, true);
    AddRecentCommands(frame_cmd::kRecentFileFirst, false);
}

// Entry i of a list has the id first + i; only the project entries wait
// while a command runs.
void THVRMainWinImpl::AddRecentCommands(int firstId, bool projects) {
    // The lambdas below keep a reference to the member list itself, not to this local name, so it
    // holds after the function returns and they see entries added later.
    TRecentFileList& list = projects ? m_recentProjects : m_recentFiles;
    for (int i = 0; i < TRecentFileList::kShownEntries; ++i) {
        // The index counts from 0, so the third entry has the id firstId + 2 and reads index 2.
        OnCommandId(firstId + i, [this, i, projects] { projects ? OnRecentProject(i) : OnRecentFile(i); });
        OnUpdateCommandId(firstId + i, [this, i, projects, &list](TCmdUI& ui) {
            if (projects && !IsIdle())
                ui.EnableOrNeed(false, kNeedsIdle);
            else
                ui.EnableOrNeed(i < list.GetCount(), kNoRecentEntry);
        });
    }
}

void THVRMainWinImpl::AttachRecentMenus() {
    // The lists are read when a menu is about to show, so entries added meanwhile appear without
    // further calls. The menu is the connection's context object, which ends the connection with
    // the menu. A list whose submenu is not found is skipped.
    for (auto [firstId, list] : {std::pair{frame_cmd::kRecentProjectFirst, &m_recentProjects},
                                 std::pair{frame_cmd::kRecentFileFirst, &m_recentFiles}})
        if (QMenu* menu = m_owner->GetSubmenu(firstId))
            QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu, firstId = firstId, list = list] {
                FillRecentMenu(menu, firstId, *list);
            });
}

// The entries shown before go; an empty list shows the grayed placeholder.
void THVRMainWinImpl::FillRecentMenu(QMenu* menu, int firstId, const TRecentFileList& list) {
    const QList<QAction*> shown = menu->actions();
    // The loop walks a copy, since removing an action changes the menu's own list. Only actions
    // the menu owns are deleted; the placeholder is taken from the frame and has to survive for
    // the next time the list is empty.
    for (QAction* action : shown) {
        menu->removeAction(action);
        if (action->parent() == menu)
            action->deleteLater();
    }
    // The placeholder is the frame's action for entry 0. Its update handler finds 0 < 0 false and
    // greys it with the reason.
    if (list.GetCount() == 0)
        menu->addAction(m_owner->GetAction(firstId));
    for (int i = 0; i < TRecentFileList::kShownEntries && i < list.GetCount(); ++i) {
        QAction* action =
            TCommandRouter::CreateAction(firstId + i, MenuText(i + 1, list.GetEntries()[i]), menu);
        // The tip takes the path as stored, without the doubled "&" of the menu text.
        TCommandRouter::SetTips(action, list.GetEntries()[i], QString());
        m_owner->GetCommandRouter().Connect(action);
        menu->addAction(action);
    }
    // The states are asked for last, once the new actions are connected and in the menu, so the
    // menu opens with them right.
    m_owner->GetCommandRouter().UpdateActions(menu->actions());
}

void THVRMainWinImpl::AddRecentProject(const QString& path) {
    m_recentProjects.Add(path);
}

void THVRMainWinImpl::AddRecentFile(const QString& path) {
    m_recentFiles.Add(path);
}

void THVRMainWinImpl::OnRecentProject(int index) {
    QString path;
    m_recentProjects.Get(path, index);
    // After the report the user gets the file chooser, to pick another project in place of the
    // missing one.
    if (!QFileInfo(path).isFile()) {
        TMessageReporter::Error(QStringLiteral("Project file %1 does not exist").arg(path), m_owner);
        OnOpenProject();
        return;
    }
    OpenProject(path);
}

// A missing file is reported by the document opening.
void THVRMainWinImpl::OnRecentFile(int index) {
    QString path;
    if (!m_recentFiles.Get(path, index))
        return;
    m_owner->OpenDocumentAtLine(path, -1);
    AddRecentFile(path);
}

// Call it after SetCurrentProject, because the caption is built from the name the bridge holds. A
// hidden flow bar is not refreshed.
void THVRMainWinImpl::RefreshProjectState() {
    UpdateFrameTitle();
    if (TFlowBarBridge* bar = m_owner->GetFlowBar(); bar && bar->GetDockWidget()->isVisible())
        bar->RefreshActivePage(0);
}

void THVRMainWinImpl::OnOpenProject() {
    TFileRequest request;
    request.title = QStringLiteral("Open Project");
    request.directory = QDir::currentPath();
    request.filters = FileFiltersBothCases(kProjectFilter);
    const QStringList chosen = TFileChooser::Ask(request, m_owner);
    if (!chosen.isEmpty())
        OpenProject(chosen.first());
}

// The path is made absolute first: loading the project changes the working
// directory, and the companion script lies beside the file.
bool THVRMainWinImpl::OpenProject(const QString& path) {
    TFrameOptionsBridge* options = m_settings.GetBridge();
    if (!options)
        return false;
    const QString project = QFileInfo(path).absoluteFilePath();
    // The file is checked before the first change, so a failed open leaves the present project,
    // its views and the recent list untouched.
    if (const QString problem = ProjectFileProblem(project); !problem.isEmpty()) {
        TMessageReporter::Error(problem, m_owner);
        return false;
    }
    AddRecentProject(project);
    // The reset has to come before LoadProject: it sets the options to their defaults and would
    // wipe out the settings just loaded.
    ResetFlowPages();
    options->SetCurrentProject(project);
    options->LoadProject(project);
    RefreshProjectState();
    // The mark is cleared after the load and the page refresh, so changes they make do not leave a
    // freshly opened project asking to be saved. The script comes last and finds its project
    // through the name set above; its outcome does not alter the result.
    options->SetModified(false);
    RestoreProjectScript();
    return true;
}

void THVRMainWinImpl::RestoreProjectScript() {
    if (TFrameOptionsBridge* options = m_settings.GetBridge())
        ExecuteCommand(BuildRestoreProjectScriptCommand(m_interp, options->GetCurrentProject()), false);
}

bool THVRMainWinImpl::SaveProject() {
    TFrameOptionsBridge* options = m_settings.GetBridge();
    if (!options)
        return false;
    // SaveProjectAs sets a name and calls this function again, which then gets past this test, so
    // the two do not go round in circles.
    if (options->GetCurrentProject().isEmpty())
        return SaveProjectAs();
    // The visible flow page hands over its edits first; otherwise the file would be written
    // without them.
    ApplyActivePage();
    if (!options->SaveProject())
        return false;
    options->SetModified(false);
    if (!SaveProjectScript()) {
        // The project file is written by now but its script is not. Marking the project modified
        // again makes AskToSaveWorkspace ask once more, and the recent list is left alone.
        options->SetModified(true);
        return false;
    }
    AddRecentProject(options->GetCurrentProject());
    return true;
}

// The bridge must exist, since it is used here without a test; SaveProject has made sure of it
// before calling.
bool THVRMainWinImpl::SaveProjectScript() {
    const QString project = m_settings.GetBridge()->GetCurrentProject();
    if (ExecuteCommand(BuildSaveProjectScriptCommand(m_interp, project), false))
        return true;
    TMessageReporter::Error(
        QStringLiteral("Error: Could not save the project script \"%1\"; the transcript says why.")
            .arg(ChangeExtension(project, QStringLiteral("scr"))),
        m_owner);
    return false;
}

// A save that fails keeps the name the project had.
bool THVRMainWinImpl::SaveProjectAs() {
    TFrameOptionsBridge* options = m_settings.GetBridge();
    if (!options)
        return false;
    const QString previous = options->GetCurrentProject();
    QString proposal = previous;
    if (proposal.isEmpty()) {
        // Without a project the name comes from the output file: /w/out/adder.edf proposes
        // adder.hvp. That is a bare name, so the chooser starts in the current directory and not
        // in /w/out. A project at /w/p.hvp proposes its own folder and name.
        const QString output = options->GetOutputFile();
        proposal = output.isEmpty() ? QStringLiteral("unsaved_project.hvp")
                                    : ChangeExtension(QFileInfo(output).fileName(), QStringLiteral("hvp"));
    }
    TFileRequest request;
    request.mode = TFileRequest::Mode::Save;
    request.title = QStringLiteral("Save Workspace As");
    request.directory =
        QFileInfo(proposal).isAbsolute() ? QFileInfo(proposal).absolutePath() : QDir::currentPath();
    request.fileName = QFileInfo(proposal).fileName();
    request.filters = FileFiltersBothCases(kProjectFilter);
    request.defaultSuffix = QStringLiteral("hvp");
    const QStringList chosen = TFileChooser::Ask(request, m_owner);
    if (chosen.isEmpty())
        return false;
    // The new name must be set before SaveProject runs, which would otherwise find none and ask
    // again. It is made absolute, so a later change of the working directory does not move it.
    options->SetCurrentProject(QFileInfo(chosen.first()).absoluteFilePath());
    UpdateFrameTitle();
    if (SaveProject())
        return true;
    // The caption already shows the new name, so it is rebuilt after the old one is put back.
    options->SetCurrentProject(previous);
    UpdateFrameTitle();
    return false;
}

void THVRMainWinImpl::ApplyActivePage() {
    if (TFlowBarBridge* bar = m_owner->GetFlowBar(); bar && bar->GetDockWidget()->isVisible())
        bar->ApplyActivePage();
}

bool THVRMainWinImpl::AskToSaveWorkspace() {
    TFrameOptionsBridge* options = m_settings.GetBridge();
    // With no bridge or no changes there is nothing to save and the caller may go on without a
    // question.
    if (!options || !options->IsModified())
        return true;
    switch (TMessageReporter::Question(QStringLiteral("Save this workspace before starting a new one?"),
                                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                       QMessageBox::NoButton, m_owner)) {
    case QMessageBox::Yes:
        // A save that fails or is cancelled counts as a cancel, so the caller stops before it
        // discards the work.
        return SaveProject();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void THVRMainWinImpl::OnNewProject() {
    TFrameOptionsBridge* options = m_settings.GetBridge();
    if (!options || !AskToSaveWorkspace())
        return;
    // The question comes before this point because nothing from here on can be called off. The
    // views are retired and the engine emptied first, then the frame's own state follows.
    CleanAll();
    ResetFlowPages();
    options->SetCurrentProject(QString());
    RefreshProjectState();
    // Unlike ResetAfterCleanAll, this path also pushes the defaults to the engine. The modified
    // mark is cleared after that, so the new project starts out unchanged.
    options->SetDefaults();
    options->ApplyToEngine(true);
    options->SetModified(false);
    Global_Var_Reset();
    ChangeWorkingDirectory();
}

// The engine has already emptied its design: nothing is sent to it and the
// settings are pushed nowhere.
void THVRMainWinImpl::ResetAfterCleanAll() {
    TFrameOptionsBridge* options = m_settings.GetBridge();
    if (!options || !AskToSaveWorkspace())
        return;
    // The name is cleared before RefreshProjectState, which then shows the bare caption.
    // Cancelling the question above leaves the frame's views and settings as they are.
    ResetDesignViews(true);
    ResetFlowPages();
    options->SetCurrentProject(QString());
    RefreshProjectState();
    options->SetModified(false);
    Global_Var_Reset();
    ChangeWorkingDirectory();
}

void THVRMainWinImpl::CleanAll() {
    // The views are told before the engine drops the design they show.
    ResetDesignViews(true);
    ExecuteCommand(QStringLiteral("clean_all"), false);
}

void THVRMainWinImpl::ResetFlowPages() {
    ResetDesignViews(true);
    // The defaults are set even when the flow bar is hidden; only the refresh of its pages depends
    // on its being visible.
    if (TFrameOptionsBridge* options = m_settings.GetBridge())
        options->SetDefaults();
    if (TFlowBarBridge* bar = m_owner->GetFlowBar(); bar && bar->GetDockWidget()->isVisible()) {
        bar->ResetGlobalConstraints();
        bar->RefreshQuickSetup();
    }
}

// Whether or not a folder was chosen, the pane and the flow page show the
// engine's working directory.
void THVRMainWinImpl::ChangeWorkingDirectory() {
    TFileRequest request;
    request.mode = TFileRequest::Mode::Directory;
    request.directory = QDir::currentPath();
    const QStringList chosen = TFileChooser::Ask(request);
    // The folder passes through TclValueText because Tcl would split a raw path with a space into
    // two arguments.
    if (!chosen.isEmpty())
        ExecuteCommand(QStringLiteral("set_working_dir ") + TclValueText(chosen.first()), false);
    m_owner->UpdateWorkDirPane();
    if (TFlowBarBridge* bar = m_owner->GetFlowBar())
        bar->WorkingDirectoryChanged();
}

void THVRMainWinImpl::OnRunScript() {
    TFileRequest request;
    request.title = QStringLiteral("Run Script");
    request.directory = QDir::currentPath();
    request.filters = FileFiltersBothCases(kScriptFilter);
    // value(0) gives an empty string for an empty list, so a cancelled chooser ends here.
    const QString path = TFileChooser::Ask(request).value(0);
    if (path.isEmpty())
        return;
    const bool sourced = ExecuteCommand(QStringLiteral("source ") + TclValueText(path), false);
    TFrameOptionsBridge* options = m_settings.GetBridge();
    // The script is noted as the constraint file only if it ran through and its format resolves to
    // kFormatCtr.
    if (sourced && options && ResolveFileFormat(path, kFormatUndetermined) == kFormatCtr)
        options->SetConstraintFile(path);
    // The frame gets this even if the script failed, since commands before the error may have
    // changed options. With lParam 0 it rereads the options and refreshes the flow page.
    if (GetMainWin())
        SendHvrMessage(m_owner, hvr_msg::kOptionsFromTcl, 0, 0);
}

void THVRMainWinImpl::OnSaveCommandFile() {
    THVRReportDoc* transcript = m_owner->GetReportDoc(false);
    // A missing transcript, a first view of another class or a view without a controller each give
    // null, and the command then does nothing.
    auto* view = transcript ? dynamic_cast<THVRReportView*>(transcript->GetFirstView()) : nullptr;
    if (TReportController* controller = view ? view->GetController() : nullptr)
        controller->OnSaveCommandFile();
}

void THVRMainWinImpl::OpenOutputFile(const QString& extension) {
    TFrameOptionsBridge* options = m_settings.GetBridge();
    // The name is derived as in the update handler of the summary command. Without a bridge or an
    // output file the path is empty and no document is opened.
    const QString path = options ? options->GetOutputFileWithExtension(extension) : QString();
    if (!path.isEmpty())
        m_owner->OpenDocumentFile(path);
}
