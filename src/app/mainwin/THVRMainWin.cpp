#include "app/mainwin/THVRMainWin.h"

#include "app/gui_util/TMessageReporter.h"
#include "app/gui_util/tcleval.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWinImpl.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/TMDIReportWin.h"
#include "app/textviews/TTCLView.h"
#include "engine/api/zorovure.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>
#include <QThread>

namespace {
THVRMainWin* g_mainWin = nullptr;
} // namespace

THVRMainWin* GetMainWin() {
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return nullptr;
    return g_mainWin;
}

THVRMainWin::THVRMainWin() : m_impl(std::make_unique<THVRMainWinImpl>(this)) {
    setWindowTitle(QStringLiteral("Halvaro"));
    m_mdiArea = new QMdiArea(this);
    setCentralWidget(m_mdiArea);
    m_statusPane = new QLabel(this);
    statusBar()->addWidget(m_statusPane, 1);
    g_mainWin = this;
}

THVRMainWin::~THVRMainWin() {
    if (g_mainWin == this)
        g_mainWin = nullptr;
}

Tcl_Interp* THVRMainWin::GetInterp() const {
    return m_impl->GetInterp();
}

TOptions* THVRMainWin::GetOptions() const {
    return m_impl->m_options ? m_impl->m_options->GetOptions() : nullptr;
}

void THVRMainWin::SetOptionsBridge(TFrameOptionsBridge* bridge) {
    m_impl->m_options = bridge;
}

TFrameOptionsBridge* THVRMainWin::GetOptionsBridge() const {
    return m_impl->m_options;
}

int THVRMainWin::GetBusyCount() const {
    return m_impl->m_busyCount;
}

void THVRMainWin::IncrementBusy() {
    ++m_impl->m_busyCount;
}

void THVRMainWin::DecrementBusy() {
    if (m_impl->m_busyCount > 0)
        --m_impl->m_busyCount;
}

THVRReportDoc* THVRMainWin::GetReportDoc(bool noCreate) {
    if (!m_impl->m_reportDoc && !noCreate && !m_closing)
        OpenReportDocument();
    return m_impl->m_reportDoc;
}

void THVRMainWin::OpenReportDocument() {
    auto* doc = new THVRReportDoc(this);
    m_impl->m_reportDoc = doc;
    auto* frame = new TMDIReportWin(doc);
    m_impl->m_historyFrame = frame;
    m_mdiArea->addSubWindow(frame);
    doc->InitModel();
    frame->show();
}

TTCLView* THVRMainWin::GetConsoleView() {
    if (!m_impl->m_consoleView)
        if (THVRReportDoc* doc = GetReportDoc(false))
            m_impl->m_consoleView = doc->GetConsoleView();
    return m_impl->m_consoleView;
}

TMDIReportWin* THVRMainWin::GetHistoryFrame() {
    return GetReportDoc(true) ? m_impl->m_historyFrame : nullptr;
}

void THVRMainWin::ShowReportWindow() {
    GetReportDoc(false);
    if (TMDIReportWin* frame = m_impl->m_historyFrame) {
        m_mdiArea->setActiveSubWindow(frame);
        frame->raise();
    }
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
}

void THVRMainWin::AddInputFile(const QString& files, const QString& library, bool quiet) {
    if (m_impl->m_options)
        m_impl->m_options->AddInputFile(files, library, quiet);
}

void THVRMainWin::SetTechnologyFromLibrary(const QString& library) {
    if (m_impl->m_options)
        m_impl->m_options->SetTechnologyFromLibrary(library);
}

void THVRMainWin::AddFileMessage(const QString& file, int line, const QString& message) {
    m_impl->m_fileMessages[file].append({line, message});
}

void THVRMainWin::RemoveFileMessages(const QString& file) {
    m_impl->m_fileMessages.remove(file);
}

QList<THVRMainWin::TFileMessage> THVRMainWin::GetFileMessages(const QString& file) const {
    return m_impl->m_fileMessages.value(file);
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
    if (!force)
        ClearCommandQueue();
    THVRAppl::SetExitFlag(1);
    m_closing = true;
    if (g_mainWin == this)
        g_mainWin = nullptr;
    hide();
    deleteLater();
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

QMdiArea* THVRMainWin::GetMdiArea() const {
    return m_mdiArea;
}

void THVRMainWin::SendIdleUpdateCmdUi() {
    const QList<QWidget*> descendants = findChildren<QWidget*>();
    for (QWidget* widget : descendants)
        SendHvrMessage(widget, hvr_msg::kIdleUpdateCmdUi, 1, 0);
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
