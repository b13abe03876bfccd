/*
 * Builds the main window, publishes it to the engine, the command executor and the document layer,
 * and takes it down again in stages. The constructor makes the menus, bars and document area first
 * and only then installs the frame in g_mainWin and the two host slots, through which notices and
 * commands find it. Much of the state behind the methods sits in m_impl: the busy count, the file
 * messages, the settings and the cached transcript. Closing goes through CloseFrame, which asks,
 * saves, sets the exit flag, closes the documents, withdraws the frame from the command side and
 * leaves the deletion to the event loop.
 */
#include "app/mainwin/THVRMainWin.h"

#include "app/docview/CMdiClient.h"
#include "app/docview/StandardCommandIds.h"
#include "app/docview/TCommandRouter.h"
#include "app/docview/TDocManager.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/gui_util/TExtendedHelpSetting.h"
#include "app/gui_util/TFileChooser.h"
#include "app/gui_util/TMessageReporter.h"
#include "app/gui_util/TModalRunner.h"
#include "app/gui_util/TclValueText.h"
#include "app/gui_util/tcleval.h"
#include "app/mainwin/BackgroundTile.h"
#include "app/mainwin/FrameCommands.h"
#include "app/mainwin/TActiveViewMenus.h"
#include "app/mainwin/TCaretPane.h"
#include "app/mainwin/TFrameActions.h"
#include "app/mainwin/TFrameStatusBar.h"
#include "app/mainwin/TFrameToolBars.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWinImpl.h"
#include "app/mainwin/THelpFiles.h"
#include "app/mainwin/TQsmrTipOfDay.h"
#include "app/mainwin/TWindowMenuList.h"
#include "app/registry/registry.h"
#include "app/textviews/FileMessageMarks.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/THVRReportView.h"
#include "app/textviews/THVRView.h"
#include "app/textviews/TMDIReportWin.h"
#include "app/textviews/TTCLView.h"
#include "app/textviews/TranscriptOutput.h"
#include "engine/api/zorovure.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QThread>
#include <QUrl>
#include <tcl.h>

namespace {

// Not owned. The constructor sets it and StopServingCommands clears it, so a closing frame can no
// longer be found although the object lives on until the event loop deletes it.
THVRMainWin* g_mainWin = nullptr;

// The engine reports a change of the working directory (set_working_dir, cd).
void OnEngineNotify(vorta_notify_event event, void*, int, int) {
    // The callback is a plain function and finds the frame through GetMainWin, so a notice that
    // comes on another thread, or after the frame stopped serving, is dropped.
    if (event == VORTA_NOTIFY_CWD_CHANGED)
        if (THVRMainWin* frame = GetMainWin())
            frame->SendFrameMessage(hvr_msg::kCwdChanged, 0, 0);
}

// A separator leaves its menu with the item before it when that item is
// taken out, and comes back with it.
void HideSeparatorsOfHiddenItems(QMenu& menu) {
    // Takes the visibility from the direct neighbour: in "Open, separator, Save" a hidden Open
    // hides the separator, and a shown Open brings it back. The loop starts at 1 because a leading
    // separator has no item before it, and a separator behind another separator keeps its state.
    const QList<QAction*> actions = menu.actions();
    for (qsizetype i = 1; i < actions.size(); ++i)
        if (actions[i]->isSeparator() && !actions[i - 1]->isSeparator())
            actions[i]->setVisible(actions[i - 1]->isVisible());
}

// A local static is made at the first call, so a factory can be set before any frame exists. It
// stays empty until then, which CreateFlowBar takes as "no flow bar".
TFlowBarBridge::Factory& FlowBarFactory() {
    static TFlowBarBridge::Factory factory;
    return factory;
}
} // namespace

THVRMainWin* GetMainWin() {
    // Widgets belong to the GUI thread, so a caller on another thread gets NULL even while the
    // frame is up. The application object is tested first because its thread is asked for next.
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return nullptr;
    return g_mainWin;
}

// Members are initialized in the order of their declaration in the class, not of this list:
// m_router must stay declared before m_actions, whose constructor uses it.
THVRMainWin::THVRMainWin()
    : m_impl(std::make_unique<THVRMainWinImpl>(this)), m_router(std::make_unique<TCommandRouter>(*this)),
      m_actions(std::make_unique<TFrameActions>(*m_router, this)) {
    m_mdiClient = new CMdiClient(this);
    m_mdiClient->SetBackgroundMaker(&MakeBackgroundTile);
    setCentralWidget(m_mdiClient);
    m_statusBar = new TFrameStatusBar(this);
    setStatusBar(m_statusBar);
    // Needs m_mdiClient, which the Window menu's list refers to, and has to fill m_submenus before
    // the recent lists look for theirs.
    CreateMenus();
    m_impl->AttachRecentMenus();
    // The callback that CreateMenus gave to m_viewMenus goes through m_toolBars, which is null up
    // to this line, so no view may be activated earlier. The subWindowActivated connection is
    // therefore made further down.
    m_toolBars = new TFrameToolBars(*this, *m_actions);
    LoadBarState(kBarStateKey);
    setAcceptDrops(true);
    // A single shot with interval 0 fires once control is back in the event loop, so several
    // requests made during one command end in one update of the text views.
    m_impl->m_textViewsLater.setSingleShot(true);
    m_impl->m_textViewsLater.setInterval(0);
    connect(&m_impl->m_textViewsLater, &QTimer::timeout, this, [this] { UpdateTextViews(); });
    // From here on other code can find the frame, so the parts made above must exist by now. The
    // engine's notify callback is registered later, because it relies on this pointer.
    g_mainWin = this;
    TFrameHost::Install(this);
    TCommandHost::Install(this);
    m_impl->m_settings.CreateOwnBridge(*this);
    RefreshProjectState();
    UpdateWorkDirPane();
    vorta_register_notify(&OnEngineNotify);
    CreateFlowBar();
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this] { OnEndSession(true); });
    // The area answers NULL as well when the frame loses the focus to a
    // dialog: the window it keeps as current keeps its menus.
    auto* caret =
        new TCaretPane(m_mdiClient, [bar = QPointer<TFrameStatusBar>(m_statusBar)](const QString& text) {
            // The QPointer turns null when the status bar is deleted, so a late caret report
            // during the teardown is dropped.
            if (bar)
                bar->SetPaneText(TFrameStatusBar::LineColumn, text);
        });
    connect(m_mdiClient, &QMdiArea::subWindowActivated, this, [this, caret](QMdiSubWindow* window) {
        m_viewMenus->OnSubWindowActivated(window ? window : m_mdiClient->currentSubWindow());
        caret->OnSubWindowActivated(window ? window : m_mdiClient->currentSubWindow());
        UpdateCommandUi();
    });
}

THVRMainWin::~THVRMainWin() {
    // The document windows go after the members that follow their activation.
    disconnect(m_mdiClient, nullptr, this, nullptr);
    // The slot is cleared only while it still holds this frame, so a frame installed later is not
    // thrown out. The document layer keeps its host through the whole closing, while the command
    // side loses it earlier, in StopServingCommands.
    if (TFrameHost::Current() == this)
        TFrameHost::Install(nullptr);
    StopServingCommands();
}

// Runs at the end of CloseFrame and again in the destructor. Both tests compare with this frame,
// so the second run does nothing and the engine callback is unregistered once.
void THVRMainWin::StopServingCommands() {
    if (TCommandHost::Current() == this)
        TCommandHost::Install(nullptr);
    if (g_mainWin == this) {
        g_mainWin = nullptr;
        vorta_unregister_notify(&OnEngineNotify);
    }
}

// The menu bar from the menu tables.
void THVRMainWin::CreateMenus() {
    QAction* windowMenu = nullptr;
    for (const TMenuTable& table : FrameMenuTables()) {
        QMenu* menu = menuBar()->addMenu(table.title);
        // The Window menu is known by its title, ampersand included. If no table has exactly this
        // title, windowMenu stays null and no list of open windows is made.
        if (table.title == QLatin1String("&Window"))
            windowMenu = menu->menuAction();
        for (const TMenuEntry& entry : table.entries) {
            // Id 0 stands for a separator in the tables.
            if (entry.id == 0) {
                menu->addSeparator();
                continue;
            }
            // An entry that names a submenu gets a new one, with its own action as the first item.
            // The submenu is stored under the entry's id, so GetSubmenu finds it by that command.
            QMenu* target = menu;
            if (!entry.submenu.isEmpty()) {
                target = menu->addMenu(entry.submenu);
                m_submenus.insert(entry.id, target);
                RefreshWhenShown(*target);
            }
            target->addAction(m_actions->Action(entry.id));
        }
        RefreshWhenShown(*menu);
    }
    // The open windows follow the Window menu's commands; made after the
    // commands' own refresh, which knows nothing of them.
    if (windowMenu)
        m_windowList = new TWindowMenuList(*windowMenu->menu(), *m_mdiClient);
    // A document window's own menus stand before the Window menu.
    m_viewMenus = std::make_unique<TActiveViewMenus>(*menuBar(), windowMenu, *m_router,
                                                     [this](bool restore) { UpdateFileToolBar(restore); });
}

// A menu asks for its commands' states as it opens and shows their tips
// (what a disabled one needs).
void THVRMainWin::RefreshWhenShown(QMenu& menu) {
    menu.setToolTipsVisible(true);
    // The captured reference stays valid as long as the connection, because the menu itself is the
    // sender.
    connect(&menu, &QMenu::aboutToShow, this, [this, &menu] {
        // The states come first: the separators copy the visibility that this update may just have
        // changed.
        m_router->UpdateActions(menu.actions());
        HideSeparatorsOfHiddenItems(menu);
    });
}

QAction* THVRMainWin::GetAction(int id) const {
    return m_actions->Action(id);
}

QMenu* THVRMainWin::GetSubmenu(int placeholderId) const {
    return m_submenus.value(placeholderId, nullptr);
}

QList<QMenu*> THVRMainWin::GetViewMenus() const {
    return m_viewMenus->GetMenus();
}

void THVRMainWin::UpdateCommandUi() {
    m_actions->UpdateAll();
}

void THVRMainWin::SetFlowBarFactory(TFlowBarBridge::Factory factory) {
    FlowBarFactory() = std::move(factory);
}

// The bar docks on the left (or right) with the size it needs.
void THVRMainWin::CreateFlowBar() {
    if (!FlowBarFactory())
        return;
    m_flowBar = FlowBarFactory()(*this);
    // m_flowDock is a QPointer and GetFlowBar tests it, so once the dock is destroyed the bar
    // counts as gone too. The same holds when the factory returned no bar or the bar has no dock.
    m_flowDock = m_flowBar ? m_flowBar->GetDockWidget() : nullptr;
    if (!m_flowDock)
        return;
    m_flowDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    addDockWidget(Qt::LeftDockWidgetArea, m_flowDock);
    // The width is set in the dock layout, so the dock has to be placed there first.
    resizeDocks({m_flowDock}, {m_flowBar->GetRequiredSize().width()}, Qt::Horizontal);
    m_flowDock->show();
}

void THVRMainWin::RebuildFlowTabs() {
    if (TFlowBarBridge* bar = GetFlowBar())
        bar->RebuildPhysicalTabs();
}

void THVRMainWin::ApplyExtendedHelp() {
    const TExtendedHelpSetting* setting = TExtendedHelpSetting::Current();
    TFlowBarBridge* bar = GetFlowBar();
    // A hidden bar is skipped, so a changed choice reaches it by this route only when the method
    // is called again while the bar shows.
    if (setting && bar && bar->GetDockWidget()->isVisible())
        bar->SetExtendedHelpText(setting->GetExtendedHelpText());
}

Tcl_Interp* THVRMainWin::GetInterp() const {
    return m_impl->GetInterp();
}

TOptions* THVRMainWin::GetOptions() const {
    TFrameOptionsBridge* options = m_impl->m_settings.GetBridge();
    return options ? options->GetOptions() : nullptr;
}

void THVRMainWin::SetOptionsBridge(TFrameOptionsBridge* bridge) {
    m_impl->m_settings.SetBridge(bridge);
}

TFrameOptionsBridge* THVRMainWin::GetOptionsBridge() const {
    return m_impl->m_settings.GetBridge();
}

void THVRMainWin::SetOptionsBridgeFactory(OptionsBridgeFactory factory) {
    TFrameSettings::SetBridgeFactory(std::move(factory));
}

bool THVRMainWin::RestoreUserSettings() {
    return m_impl->m_settings.Restore();
}

void THVRMainWin::SaveSettings(bool reset) {
    m_impl->m_settings.Save(reset, *this);
}

void THVRMainWin::LoadBarState(const QString& key) {
    m_toolBars->LoadState(key);
}

void THVRMainWin::SaveBarState(const QString& key) {
    m_toolBars->SaveState(key);
}

void THVRMainWin::UpdateFileToolBar(bool restore) {
    m_toolBars->UpdateFileToolBar(restore);
}

void THVRMainWin::RefreshProjectState() {
    m_impl->RefreshProjectState();
}

bool THVRMainWin::OpenProject(const QString& path) {
    return m_impl->OpenProject(path);
}

// The next showing starts at the tip after the one the user saw last.
void THVRMainWin::ShowTipOfDay() {
    TFrameOptionsBridge* options = GetOptionsBridge();
    // Without tips no dialog opens and the stored position and the show option stay as they are.
    const QStringList tips = TQsmrTipOfDay::ReadTips(THelpFiles(GetQuasmirRootVariable()).GetTipFile());
    if (tips.isEmpty())
        return;
    TQsmrTipOfDay dialog(tips, options ? options->GetCurrentTipOfDay() : 0,
                         options && options->GetShowTipOfDay(), this);
    TModalRunner::Run(dialog);
    if (!options)
        return;
    options->SetShowTipOfDay(dialog.GetShowAtStartup());
    // Leaving the dialog at tip 4 stores 5. A number past the last tip is not wrapped here; the
    // dialog gets it as it is at the next showing.
    options->SetCurrentTipOfDay(dialog.GetCurrentTip() + 1);
}

bool THVRMainWin::GetShowTipOfDay() const {
    TFrameOptionsBridge* options = GetOptionsBridge();
    return options && options->GetShowTipOfDay();
}

void THVRMainWin::ResetAfterCleanAll() {
    m_impl->ResetAfterCleanAll();
}

void THVRMainWin::AddRecentFile(const QString& path) {
    m_impl->AddRecentFile(path);
}

void THVRMainWin::ChangeWorkingDirectory() {
    m_impl->ChangeWorkingDirectory();
}

void THVRMainWin::SetHelpTopic(const QString& topic) {
    m_impl->m_helpTopic = topic;
}

bool THVRMainWin::OpenInBrowser(const QString& target) {
    // With AssumeLocalFile, a bare name such as "notes.txt" is taken as a file in the working
    // directory even when it does not exist, rather than as a host name. Input with a web scheme
    // stays a web address.
    return QDesktopServices::openUrl(QUrl::fromUserInput(target, QDir::currentPath(), QUrl::AssumeLocalFile));
}

int THVRMainWin::GetBusyCount() const {
    return m_impl->m_busy.GetCount();
}

// Must be paired with DecrementBusy: while the count is above 0, closeEvent refuses to close the
// window.
void THVRMainWin::IncrementBusy() {
    m_impl->m_busy.Increment();
}

void THVRMainWin::DecrementBusy() {
    m_impl->m_busy.Decrement();
}

// Tries the cached document, then a transcript the History template already has open, and only
// then opens a new one. Callers must expect NULL even with noCreate FALSE: there may be no
// template, the opening may fail, or the frame may be closing.
THVRReportDoc* THVRMainWin::GetReportDoc(bool noCreate) {
    if (m_impl->m_reportDoc)
        return m_impl->m_reportDoc;
    THVRMultiDocTemplate* history = THVRAppl::GetHistoryTemplate();
    if (!history)
        return nullptr;
    for (TDocument* document : history->GetDocuments())
        if (auto* report = dynamic_cast<THVRReportDoc*>(document); report && !report->IsClosing())
            return report;
    // Without the m_closing test, a request made while the documents are being closed would open a
    // fresh transcript.
    if (!noCreate && !m_closing)
        m_impl->m_reportDoc = dynamic_cast<THVRReportDoc*>(history->OpenDocumentFile(QString(), true));
    return m_impl->m_reportDoc;
}

TTCLView* THVRMainWin::GetConsoleView() {
    // Asking for the console opens the transcript when there is none, so this is no mere query.
    if (!m_impl->m_consoleView)
        if (THVRReportDoc* doc = GetReportDoc(false))
            m_impl->m_consoleView = doc->GetConsoleView();
    return m_impl->m_consoleView;
}

TMDIReportWin* THVRMainWin::GetHistoryFrame() {
    THVRReportDoc* doc = GetReportDoc(true);
    TView* view = doc ? doc->GetFirstView() : nullptr;
    return view ? dynamic_cast<TMDIReportWin*>(view->GetParentFrame()) : nullptr;
}

void THVRMainWin::ShowReportWindow() {
    // Called only for its effect: GetHistoryFrame does not open a transcript, so one has to exist
    // before it looks.
    GetReportDoc(false);
    if (TMDIReportWin* frame = GetHistoryFrame())
        frame->ActivateFrame();
}

bool THVRMainWin::FocusTclView() {
    if (TTCLView* console = GetConsoleView())
        console->setFocus();
    // TRUE also when there was no console to focus, so the result does not tell whether the focus
    // moved.
    return true;
}

void THVRMainWin::SetStatusText(int pane, const QString& text) {
    m_statusBar->SetPaneText(pane, text);
}

QString THVRMainWin::GetStatusText(int pane) const {
    return m_statusBar->GetPaneText(pane);
}

void THVRMainWin::UpdateWorkDirPane() {
    m_statusBar->UpdateWorkDirPane();
}

void THVRMainWin::UpdateTextViews() {
    // This pass does the work of a postponed one, so a waiting timer is stopped.
    m_impl->m_textViewsLater.stop();
    if (THVRReportDoc* doc = GetReportDoc(true))
        doc->UpdateAllViews();
    // The transcript was updated above by its own call, so report documents are skipped here.
    if (TDocManager* documents = THVRAppl::GetDocManager())
        for (TDocument* document : documents->GetDocuments())
            if (!dynamic_cast<THVRReportDoc*>(document))
                document->UpdateAllViews(nullptr);
}

void THVRMainWin::UpdateTextViewsLater() {
    // A waiting update is left alone; starting the timer again would only postpone it.
    if (!m_impl->m_textViewsLater.isActive())
        m_impl->m_textViewsLater.start();
}

void THVRMainWin::AddInputFile(const QString& files, const QString& library, bool quiet) {
    if (TFrameOptionsBridge* options = GetOptionsBridge())
        options->AddInputFile(files, library, quiet);
}

void THVRMainWin::SetTechnologyFromLibrary(const QString& library) {
    if (TFrameOptionsBridge* options = GetOptionsBridge())
        options->SetTechnologyFromLibrary(library);
}

void THVRMainWin::AddFileMessage(const QString& path, int line, const QString& message) {
    m_impl->m_fileMessages.Add(path, line, message);
}

void THVRMainWin::RemoveFileMessages(const QString& path) {
    if (!m_impl->m_fileMessages.Remove(path))
        return;
    // Runs after the reports left the index, so that the documents are marked again from what
    // remains.
    if (TDocManager* documents = THVRAppl::GetDocManager())
        RemarkFileMessages(*documents, path);
}

void THVRMainWin::ClearAllFileMessages() {
    m_impl->m_fileMessages.Clear();
    if (TDocManager* documents = THVRAppl::GetDocManager())
        ClearFileMessageMarks(*documents);
}

TFileMessageIndex* THVRMainWin::GetFileMessageIndex() {
    return &m_impl->m_fileMessages;
}

const TFileMessageIndex::LineMessages* THVRMainWin::GetFileMessages(const QString& path) const {
    return m_impl->m_fileMessages.GetFileMessages(path);
}

const QStringList* THVRMainWin::LookupFileMessages(const QString& path, int line) const {
    return m_impl->m_fileMessages.Lookup(path, line);
}

// The window itself goes away only when control is back in the event loop:
// "exit" runs inside a command, and the command's frames are still on the stack.
void THVRMainWin::CloseFrame(bool force) {
    // A second request, such as one raised while the documents close, ends here.
    if (m_closing)
        return;
    if (!force && !AskToClose())
        return;
    THVRAppl* application = THVRAppl::Instance();
    // This also runs for a forced close, and a cancelled save keeps the frame open: force skips
    // only AskToClose.
    if (application && !application->SaveAllModified())
        return;
    // A forced close can come from inside a running command and leaves the queue alone.
    if (!force)
        ClearCommandQueue();
    // Saved while the bars and the documents are still in place, before the closing changes them.
    SaveSettings(false);
    THVRAppl::SetExitFlag(1);
    // Set before the documents close, so that nothing they trigger opens a new transcript or
    // starts a second closing.
    m_closing = true;
    if (TDocManager* documents = THVRAppl::GetDocManager())
        documents->CloseAllDocuments();
    // Comes after the documents, so that code run by their closing can still find the frame
    // through GetMainWin.
    StopServingCommands();
    hide();
    deleteLater();
}

bool THVRMainWin::AskToClose() {
    TFrameOptionsBridge* options = GetOptionsBridge();
    // Changed options bring the save question in place of the plain exit question, so the user
    // answers one or the other. Without an option bridge the plain one is asked.
    if (options && options->IsModified()) {
        switch (TMessageReporter::Question(
            QStringLiteral("Project settings have changed.\nDo you want to save the project?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton, this)) {
        case QMessageBox::Yes:
            // Unattended, nobody can name the project or answer again: a save
            // that cannot happen must not keep an unseen window open for good.
            return m_impl->SaveProject() || TMessageReporter::Current().AnswersUnattended();
        case QMessageBox::No:
            return true;
        // Cancel, or a box dismissed without a choice, keeps the frame open.
        default:
            return false;
        }
    }
    return TMessageReporter::Question(QStringLiteral("Are you sure you want to exit?"),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton,
                                      this) == QMessageBox::Yes;
}

void THVRMainWin::OnEndSession(bool ending) {
    if (ending)
        m_impl->m_settings.SaveUserSettings();
}

bool THVRMainWin::IsClosing() const {
    return m_closing;
}

bool THVRMainWin::RunProductSetup() {
    // The raised count makes closeEvent refuse while the set-up runs. The result is TRUE even
    // after a failure, which is reported and does not stop the start-up.
    IncrementBusy();
    if (Tcl_Interp* interp = GetInterp())
        if (SetupSemiAuto(interp) != 0)
            TMessageReporter::Error(QStringLiteral("Error: Product initialization failed: %1\n")
                                        .arg(QString::fromUtf8(Tcl_GetStringResult(interp))),
                                    this);
    DecrementBusy();
    return true;
}

QMdiArea* THVRMainWin::GetMdiArea() {
    return m_mdiClient;
}

TCmdTarget* THVRMainWin::GetMainFrameTarget() {
    return m_impl.get();
}

TCmdTarget* THVRMainWin::GetApplicationTarget() {
    return THVRAppl::Instance();
}

TDocument* THVRMainWin::OpenDocumentFile(const QString& path) {
    THVRAppl* application = THVRAppl::Instance();
    return application ? application->OpenDocumentFile(path) : nullptr;
}

bool THVRMainWin::OpenDocumentAtLine(const QString& path, int line) {
    TDocument* document = OpenDocumentFile(path);
    if (!document)
        return false;
    // Line -1 opens the document without moving to a line. A first view of another kind is not
    // moved either, and the result is still TRUE, since it speaks only of the opening.
    if (line != -1)
        if (auto* view = dynamic_cast<THVRView*>(document->GetFirstView()))
            view->SelectLine(line);
    return true;
}

void THVRMainWin::SendIdleUpdateCmdUi() {
    m_impl->m_commandUi.RefreshNow();
}

TTranscriptSink* THVRMainWin::GetTranscript(bool noCreate) {
    return GetReportDoc(noCreate);
}

TConsoleRecorder* THVRMainWin::GetConsole() {
    return GetConsoleView();
}

void THVRMainWin::WriteTranscript(const QString& text) {
    WriteTranscriptOutput(text);
}

LRESULT THVRMainWin::SendFrameMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
    return SendHvrMessage(this, message, wParam, lParam);
}

bool THVRMainWin::event(QEvent* e) {
    // The sender reads its answer from the event object, so the result is written there, and only
    // when OnWndMsg handled the message. TRUE is returned either way, which keeps these events
    // from QMainWindow.
    if (e->type() == THVRMessageEvent::EventType()) {
        auto* message = static_cast<THVRMessageEvent*>(e);
        LRESULT result = 0;
        if (m_impl->OnWndMsg(message->Message(), message->WParam(), message->LParam(), &result))
            message->SetResult(result);
        return true;
    }
    return QMainWindow::event(e);
}

void THVRMainWin::closeEvent(QCloseEvent* e) {
    // Ignored even when the close goes through: an accepted event would let Qt close the window
    // itself, while CloseFrame hides and deletes it in its own order.
    e->ignore();
    // The busy test stands here and not in CloseFrame, so "exit", which runs inside a command, can
    // still close the frame.
    if (GetBusyCount() > 0) {
        TMessageReporter::Information(
            QStringLiteral("You can not close the tool while it is running.  Please hit stop before closing"),
            this);
        return;
    }
    CloseFrame(false);
}

void THVRMainWin::SetCaption(const QString& caption) {
    // Stored before the title is set: setWindowTitle calls changeEvent at once, which would put
    // the old caption back if m_caption still held it.
    m_caption = caption;
    setWindowTitle(caption);
}

void THVRMainWin::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // Setting the title here raises the same event again; that time the two texts are equal and
    // the recursion ends.
    if (e->type() == QEvent::WindowTitleChange && windowTitle() != m_caption)
        setWindowTitle(m_caption);
}

void THVRMainWin::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void THVRMainWin::dropEvent(QDropEvent* e) {
    THVRAppl* application = THVRAppl::Instance();
    if (!application)
        return;
    // The drag is accepted for URLs of any kind, so web addresses are sorted out here. The files
    // open one by one, and one that fails does not stop the rest.
    for (const QUrl& url : e->mimeData()->urls())
        if (url.isLocalFile())
            application->OpenDocumentFile(url.toLocalFile());
    e->acceptProposedAction();
}
