#include "app/mainwin/THVRMainWin.h"

#include "app/docview/CMdiClient.h"
#include "app/docview/FileCommandIds.h"
#include "app/docview/TCommandRouter.h"
#include "app/docview/TDocManager.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/gui_util/TMessageReporter.h"
#include "app/gui_util/tcleval.h"
#include "app/mainwin/BackgroundTile.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWinImpl.h"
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
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QThread>
#include <tcl.h>

namespace {
THVRMainWin* g_mainWin = nullptr;

TFlowBarBridge::Factory& FlowBarFactory() {
    static TFlowBarBridge::Factory factory;
    return factory;
}
} // namespace

THVRMainWin* GetMainWin() {
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return nullptr;
    return g_mainWin;
}

THVRMainWin::THVRMainWin()
    : m_impl(std::make_unique<THVRMainWinImpl>(this)), m_router(std::make_unique<TCommandRouter>(*this)) {
    setWindowTitle(QStringLiteral("Halvaro"));
    m_mdiClient = new CMdiClient(this);
    m_mdiClient->SetBackgroundBitmap(MakeBackgroundTile());
    setCentralWidget(m_mdiClient);
    m_statusPane = new QLabel(this);
    statusBar()->addWidget(m_statusPane, 1);
    // Commands nobody handles stay enabled, as the frame always had them.
    m_router->SetAutoMenuEnable(false);
    CreateMenus();
    g_mainWin = this;
    TFrameHost::Install(this);
    TCommandHost::Install(this);
    m_impl->m_settings.CreateOwnBridge(*this);
    CreateFlowBar();
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this] { OnEndSession(true); });
}

THVRMainWin::~THVRMainWin() {
    if (TFrameHost::Current() == this)
        TFrameHost::Install(nullptr);
    StopServingCommands();
}

void THVRMainWin::StopServingCommands() {
    if (TCommandHost::Current() == this)
        TCommandHost::Install(nullptr);
    if (g_mainWin == this)
        g_mainWin = nullptr;
}

void THVRMainWin::CreateMenus() {
    AddMenu(QStringLiteral("&File"), {{frame_cmd::kFileNew, QStringLiteral("&New")},
                                      {frame_cmd::kFileOpen, QStringLiteral("&Open...")},
                                      {file_cmd::kFileClose, QStringLiteral("&Close")},
                                      {file_cmd::kFileSave, QStringLiteral("&Save")},
                                      {file_cmd::kFileSaveAs, QStringLiteral("Save &As...")},
                                      {0, QString()},
                                      {frame_cmd::kAppExit, QStringLiteral("E&xit")}});
    AddMenu(QStringLiteral("&Tools"), {{frame_cmd::kDesignBrowser, QStringLiteral("&Design Browser")},
                                       {frame_cmd::kSchematicInBrowser,
                                        QStringLiteral("&Enable Schematic Viewing in Design Browser")}});
    AddMenu(QStringLiteral("&Window"), {{frame_cmd::kWindowCascade, QStringLiteral("&Cascade")},
                                        {frame_cmd::kWindowTileHorz, QStringLiteral("&Tile")}});
}

// A menu of routed commands (id 0: a separator); it asks for their states
// each time it opens.
QMenu* THVRMainWin::AddMenu(const QString& title, const QList<QPair<int, QString>>& commands) {
    QMenu* menu = menuBar()->addMenu(title);
    for (const auto& [id, text] : commands) {
        if (id == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = TCommandRouter::CreateAction(id, text, menu);
        m_router->Connect(action);
        menu->addAction(action);
    }
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { m_router->UpdateActions(menu->actions()); });
    return menu;
}

void THVRMainWin::SetFlowBarFactory(TFlowBarBridge::Factory factory) {
    FlowBarFactory() = std::move(factory);
}

// The bar docks on the left (or right) with the size it needs.
void THVRMainWin::CreateFlowBar() {
    if (!FlowBarFactory())
        return;
    m_flowBar = FlowBarFactory()(*this);
    m_flowDock = m_flowBar ? m_flowBar->GetDockWidget() : nullptr;
    if (!m_flowDock)
        return;
    m_flowDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    addDockWidget(Qt::LeftDockWidgetArea, m_flowDock);
    resizeDocks({m_flowDock}, {m_flowBar->GetRequiredSize().width()}, Qt::Horizontal);
    m_flowDock->show();
}

void THVRMainWin::RebuildFlowTabs() {
    if (TFlowBarBridge* bar = GetFlowBar())
        bar->RebuildPhysicalTabs();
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
    TFrameSettings::LoadBarState(*this, key);
}

void THVRMainWin::SaveBarState(const QString& key) {
    TFrameSettings::SaveBarState(*this, key);
}

int THVRMainWin::GetBusyCount() const {
    return m_impl->m_busy.GetCount();
}

void THVRMainWin::IncrementBusy() {
    m_impl->m_busy.Increment();
}

void THVRMainWin::DecrementBusy() {
    m_impl->m_busy.Decrement();
}

THVRReportDoc* THVRMainWin::GetReportDoc(bool noCreate) {
    if (m_impl->m_reportDoc)
        return m_impl->m_reportDoc;
    THVRMultiDocTemplate* history = THVRAppl::GetHistoryTemplate();
    if (!history)
        return nullptr;
    for (TDocument* document : history->GetDocuments())
        if (auto* report = dynamic_cast<THVRReportDoc*>(document); report && !report->IsClosing())
            return report;
    if (!noCreate && !m_closing)
        m_impl->m_reportDoc = dynamic_cast<THVRReportDoc*>(history->OpenDocumentFile(QString(), true));
    return m_impl->m_reportDoc;
}

TTCLView* THVRMainWin::GetConsoleView() {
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
    GetReportDoc(false);
    if (TMDIReportWin* frame = GetHistoryFrame())
        frame->ActivateFrame();
}

bool THVRMainWin::FocusTclView() {
    if (TTCLView* console = GetConsoleView())
        console->setFocus();
    return true;
}

void THVRMainWin::SetStatusText(int pane, const QString& text) {
    if (pane != 0)
        return;
    m_statusPane->setText(text);
    m_statusPane->repaint();
}

QString THVRMainWin::GetStatusText(int pane) const {
    return pane == 0 ? m_statusPane->text() : QString();
}

void THVRMainWin::UpdateTextViews() {
    if (THVRReportDoc* doc = GetReportDoc(true))
        doc->UpdateAllViews();
    if (TDocManager* documents = THVRAppl::GetDocManager())
        for (TDocument* document : documents->GetDocuments())
            if (!dynamic_cast<THVRReportDoc*>(document))
                document->UpdateAllViews(nullptr);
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
    if (m_closing)
        return;
    if (!force && TMessageReporter::Question(QStringLiteral("Are you sure you want to exit?"),
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton,
                                             this) != QMessageBox::Yes)
        return;
    THVRAppl* application = THVRAppl::Instance();
    if (application && !application->SaveAllModified())
        return;
    if (!force)
        ClearCommandQueue();
    SaveSettings(false);
    THVRAppl::SetExitFlag(1);
    m_closing = true;
    if (TDocManager* documents = THVRAppl::GetDocManager())
        documents->CloseAllDocuments();
    StopServingCommands();
    hide();
    deleteLater();
}

void THVRMainWin::OnEndSession(bool ending) {
    if (ending)
        m_impl->m_settings.SaveUserSettings();
}

bool THVRMainWin::IsClosing() const {
    return m_closing;
}

bool THVRMainWin::RunProductSetup() {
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
    if (line != -1)
        if (auto* view = dynamic_cast<THVRView*>(document->GetFirstView()))
            view->SelectLine(line);
    return true;
}

void THVRMainWin::SendIdleUpdateCmdUi() {
    const QList<QWidget*> descendants = findChildren<QWidget*>();
    for (QWidget* widget : descendants)
        SendHvrMessage(widget, hvr_msg::kIdleUpdateCmdUi, 1, 0);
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
    e->ignore();
    if (GetBusyCount() > 0) {
        TMessageReporter::Information(
            QStringLiteral("You can not close the tool while it is running.  Please hit stop before closing"),
            this);
        return;
    }
    CloseFrame(false);
}
