#include "app/mainwin/THVRAppl.h"

#include "app/docview/DocTemplateInstallers.h"
#include "app/docview/TDocManager.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/gui_util/MemoryPool.h"
#include "app/gui_util/UpdatePump.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/StartupChecks.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/registry/AppProfile.h"
#include "app/textviews/StandardTemplates.h"
#include "app/textviews/TLanguageManager.h"
#include "app/textviews/TMDIReportWin.h"
#include "app/textviews/TQsmrBlocks.h"
#include "app/textviews/TranscriptOutput.h"
#include "app/toolframe/DalToolInstallers.h"
#include "app/toolframe/EngineSelectionCallbacks.h"
#include "app/toolframe/TDalContentCache.h"
#include "app/toolframe/TDalContentTool.h"
#include "app/toolframe/TDalGuiTool.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TGuiDocument.h"
#include "engine/api/zorovure.h"

#include <QDir>
#include <QScreen>
#include <tcl.h>

namespace {
THVRAppl* g_application = nullptr;
// Calls before an application object exists still need a context.
THVRApplContext& FallbackContext() {
    static THVRApplContext context;
    return context;
}

// The idle call from which posted tool messages and Tcl file events are handled.
constexpr int kIdleWorkCount = 100;

// The engine runs a flow page (or the read or run flow) through the frame's bar.
int ExecFlowPage(const char* page, int read, int run, int activate) {
    THVRMainWin* frame = GetMainWin();
    TFlowBarBridge* bar = frame ? frame->GetFlowBar() : nullptr;
    return bar ? bar->ExecutePage(QString::fromUtf8(page), read != 0, run != 0, activate != 0) : 1;
}
} // namespace

THVRApplContext::THVRApplContext() = default;
THVRApplContext::~THVRApplContext() {
    // Tools close their documents: the registry goes before the templates.
    dalManager.reset();
    docManager.reset();
}

THVRAppl::THVRAppl() : m_idleHook([this](int idleCount) { return OnIdle(idleCount); }) {
    g_application = this;
    InstallMemoryErrorHandler();
    PushMemoryPool();
    vorta_init_mem_and_stdhandles(stdin, stdout, stderr);
    RegisterEngineSelectionCallbacks();
    m_context.contentCache = std::make_unique<TDalContentCache>();
    TDalContentCache::Install(m_context.contentCache.get());
    m_context.dalManager = std::make_unique<TDalManager>();
    OnCommandId(frame_cmd::kFileNew, [this] { OnFileNew(); });
    OnCommandId(frame_cmd::kFileOpen, [this] { OnFileOpen(); });
}

THVRAppl::~THVRAppl() {
    m_idleHook.Stop();
    SetAppInitialized(false);
    vorta_reset_IO_handler();
    vorta_reset_YAP_IO_handler();
    if (TDalContentCache::Current() == m_context.contentCache.get())
        TDalContentCache::Install(nullptr);
    if (g_application == this)
        g_application = nullptr;
}

THVRAppl* THVRAppl::Instance() {
    return g_application;
}

void THVRAppl::RegisterEngineHandlers() {
    util_set_IO_handler(&TranscriptIOHandler);
    util_set_YAP_IO_handler(&StatusIOHandler);
    vorta_util_set_IO_handler(&TranscriptIOHandler);
    vorta_util_set_YAP_IO_handler(&StatusIOHandler);
    vorta_util_register_update_handler(&UpdatePump);
}

bool THVRAppl::InitInstance() {
    RegisterEngineHandlers();
    SetProfileKey(QStringLiteral("Dravenor"));
    if (!CheckStartupRequirements())
        return false;
    RegisterEditorLanguages();
    m_mainWindow = new THVRMainWin();
    m_mainWindow->IncrementBusy();
    if (TDalManager* tools = m_context.dalManager.get()) {
        RegisterDalContentTool(*tools);
        InstallDalTools(*tools);
    }
    RegisterDocTemplates();
    m_mainWindow->LoadBarState(THVRMainWin::kBarStateKey);
    m_mainWindow->resize(1024, 768);
    m_mainWindow->show();
    m_mainWindow->GetReportDoc(false);
    RestoreWindows();
    ReportInstallRoot();
    LoadHdlTemplates();
    m_mainWindow->RunProductSetup();
    if (TFrameOptionsBridge* options = m_mainWindow->GetOptionsBridge()) {
        options->PushLoadedSettings();
        options->SetEngineGlobalsModified(false);
        options->AdoptEngineValues();
    }
    if (TFlowBarBridge* bar = m_mainWindow->GetFlowBar())
        bar->InitBar();
    vorta_register_exec_page_cmd(&ExecFlowPage);
    m_mainWindow->DecrementBusy();
    // Windows that grey out while busy (the flow bar) follow the end of start-up.
    m_mainWindow->SendIdleUpdateCmdUi();
    m_idleHook.Start();
    return true;
}

// The stored placement of the frame and the transcript, or on a first start
// the frame over most of the screen with the transcript maximized in it.
void THVRAppl::RestoreWindows() {
    const bool restored = m_mainWindow->RestoreUserSettings();
    if (restored) {
        m_mainWindow->ShowReportWindow();
    } else {
        const QRect screen = m_mainWindow->screen()->availableGeometry();
        const int share = screen.height() < 1200 ? 98 : 80;
        const int width = screen.width() * share / 100;
        const int height = screen.height() * share / 100;
        m_mainWindow->showNormal();
        m_mainWindow->setGeometry(screen.x() + screen.width() - width, screen.y() + screen.height() - height,
                                  width, height);
    }
    TMDIReportWin* history = m_mainWindow->GetHistoryFrame();
    if (!history)
        return;
    if (!restored)
        history->showMaximized();
    history->ActivateConsolePane();
}

int THVRAppl::ExitInstance() {
    m_idleHook.Stop();
    SetAppInitialized(false);
    m_context.dalManager.reset();
    if (m_context.docManager)
        m_context.docManager->CloseAllDocuments();
    FreeTemplates();
    return 0;
}

// The templates live as long as the application; a second frame (tests make
// several) finds them in place.
void THVRAppl::RegisterDocTemplates() {
    if (m_context.docManager)
        return;
    m_context.docManager = std::make_unique<TDocManager>();
    TDocManager& manager = *m_context.docManager;
    manager.SetPromptFileName(
        [this](QString& name, const QString& title, bool open, THVRMultiDocTemplate* docTemplate) {
            return DoPromptFileName(name, title, open, docTemplate);
        });
    m_context.historyTemplate = RegisterStandardTemplates(manager);
    InstallDocTemplates(manager);
    if (TDalManager* tools = m_context.dalManager.get()) {
        tools->SetDocManager(&manager);
        tools->AddDocTemplates(manager);
    }
}

bool THVRAppl::OnIdle(int idleCount) {
    if (idleCount < kIdleWorkCount)
        return true;
    if (TDalManager* tools = m_context.dalManager.get())
        tools->ProcessQueue(idleCount);
    while (Tcl_DoOneEvent(TCL_FILE_EVENTS | TCL_DONT_WAIT) != 0) {
    }
    return false;
}

TDocument* THVRAppl::OpenDocumentFile(const QString& path) {
    if (TDalManager* tools = m_context.dalManager.get())
        if (auto* tool = dynamic_cast<TDalGuiTool*>(tools->OpenFile(path)))
            if (TDocument* document = tool->GetDocument())
                return document;
    return m_context.docManager ? m_context.docManager->OpenDocumentFile(path) : nullptr;
}

bool THVRAppl::DoPromptFileName(QString& name, const QString& title, bool open,
                                THVRMultiDocTemplate* docTemplate) {
    TDalManager* tools = m_context.dalManager.get();
    return tools != nullptr && tools->DoPromptFileName(name, title, open, docTemplate);
}

// The tools' documents ask through the registry; every other document (the
// text windows among them) asks itself, so no changed text is lost at exit.
bool THVRAppl::SaveAllModified() {
    if (m_context.exitFlag != 0)
        return true;
    if (m_context.dalManager && !m_context.dalManager->SaveAllModified())
        return false;
    if (!m_context.docManager)
        return true;
    for (TDocument* document : m_context.docManager->GetDocuments())
        if (auto* tool = dynamic_cast<TGuiDocument*>(document);
            (!tool || !tool->GetTool()) && !document->SaveModified())
            return false;
    return true;
}

void THVRAppl::OnFileNew() {
    if (!m_context.docManager)
        return;
    for (THVRMultiDocTemplate* docTemplate : m_context.docManager->GetTemplates()) {
        QString name;
        docTemplate->GetDocString(name, THVRMultiDocTemplate::fileNewName);
        if (name.compare(QLatin1String("Input Files"), Qt::CaseInsensitive) == 0) {
            docTemplate->OpenDocumentFile(QString(), true);
            return;
        }
    }
}

void THVRAppl::OnFileOpen() {
    const QString directory = QDir::currentPath();
    if (TDalManager* tools = m_context.dalManager.get())
        tools->FileOpen();
    QDir::setCurrent(directory);
}

void THVRAppl::SetExitFlag(int flag) {
    Context().exitFlag = flag;
}

int THVRAppl::GetExitFlag() {
    return Context().exitFlag;
}

THVRMultiDocTemplate* THVRAppl::GetHistoryTemplate() {
    return Context().historyTemplate;
}

TDocManager* THVRAppl::GetDocManager() {
    return Context().docManager.get();
}

THVRApplContext& THVRAppl::Context() {
    return g_application ? g_application->m_context : FallbackContext();
}
