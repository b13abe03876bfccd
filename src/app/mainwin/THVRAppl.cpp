#include "app/mainwin/THVRAppl.h"

#include "app/docview/DocTemplateInstallers.h"
#include "app/docview/StandardCommandIds.h"
#include "app/docview/TDocManager.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/gui_util/FileVersion.h"
#include "app/gui_util/MemoryPool.h"
#include "app/gui_util/PathUtil.h"
#include "app/gui_util/TMessageReporter.h"
#include "app/gui_util/TModalRunner.h"
#include "app/gui_util/TWaitCursor.h"
#include "app/gui_util/TclChannels.h"
#include "app/gui_util/TclValueText.h"
#include "app/gui_util/UpdatePump.h"
#include "app/gui_util/tcleval.h"
#include "app/mainwin/CommandLineActions.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/StartupChecks.h"
#include "app/mainwin/StartupSplash.h"
#include "app/mainwin/THVRAbout.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/THalCmdLineInfo.h"
#include "app/mainwin/THelpFiles.h"
#include "app/registry/AppProfile.h"
#include "app/registry/registry.h"
#include "app/textviews/StandardTemplates.h"
#include "app/textviews/TLanguageManager.h"
#include "app/textviews/TMDIReportWin.h"
#include "app/textviews/TPendingOutput.h"
#include "app/textviews/TQsmrBlocks.h"
#include "app/textviews/TranscriptOutput.h"
#include "app/toolframe/DalToolInstallers.h"
#include "app/toolframe/EngineSelectionCallbacks.h"
#include "app/toolframe/TCrossProbeLink.h"
#include "app/toolframe/TDalContentCache.h"
#include "app/toolframe/TDalContentTool.h"
#include "app/toolframe/TDalGuiTool.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TGuiDocument.h"
#include "engine/api/zorovure.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QSplashScreen>
#include <QTimer>
#include <QUrl>
#include <cstdio>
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
const QString kManualsBookcase = QStringLiteral("_bk_halvaro.pdf");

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
    if (TCrossProbeLink::Current() == crossProbeLink.get())
        TCrossProbeLink::Install(nullptr);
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
    m_context.crossProbeLink = std::make_unique<TCrossProbeLink>();
    TCrossProbeLink::Install(m_context.crossProbeLink.get());
    OnCommandId(std_cmd::kFileNew, [this] { OnFileNew(); });
    OnCommandId(std_cmd::kFileOpen, [this] { OnFileOpen(); });
    AddHelpCommands();
}

// The About box; the video tutorial and the manuals, offered only when they
// are installed.
void THVRAppl::AddHelpCommands() {
    const auto offer = [](TCmdUI& ui, const QString& needs) {
        ui.Enable(needs.isEmpty());
        ui.SetToolTip(needs);
    };
    OnCommandId(std_cmd::kAppAbout, [this] {
        THVRAbout about(m_mainWindow);
        TModalRunner::Run(about);
    });
    OnCommandId(frame_cmd::kVideoDemo, [this] { OnVideoDemo(); });
    OnUpdateCommandId(frame_cmd::kVideoDemo, [offer](TCmdUI& ui) {
        offer(ui, THelpFiles(GetQuasmirRootVariable()).GetVideoDemoNeeds());
    });
    OnCommandId(frame_cmd::kOpenManuals, [this] { OnOpenManuals(); });
    OnUpdateCommandId(frame_cmd::kOpenManuals, [offer](TCmdUI& ui) {
        offer(ui, THelpFiles(GetQuasmirRootVariable()).GetManualNeeds(kManualsBookcase));
    });
}

THVRAppl::~THVRAppl() {
    m_idleHook.Stop();
    m_tclEvents.reset();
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
    m_startDirectory = QDir::currentPath();
    RegisterEngineHandlers();
    m_context.commandLine = std::make_unique<THalCmdLineInfo>();
    WalkCommandLine(m_arguments, *m_context.commandLine);
    SetProfileKey(QStringLiteral("Dravenor"));
    const TCommandLineVerdict verdict = ActOnCommandLine(*m_context.commandLine);
    if (!verdict.goOn) {
        m_startupExitCode = verdict.exitCode;
        return false;
    }
    ShowSplash();
    if (!CheckStartupRequirements()) {
        EndStartup(false);
        m_startupExitCode = 1;
        return false;
    }
    TWaitCursor waitCursor;
    RegisterEditorLanguages();
    m_tclEvents = std::make_unique<TTclEventBridge>();
    if (!StartFrame())
        return false;
    m_idleHook.Start();
    return true;
}

// The frame stays busy from its making to the end of the start-up; its
// options then take what the engine holds as their defaults.
bool THVRAppl::StartFrame() {
    // The tools come first: the frame's flow bar builds pages whose design
    // pickers and constraint pages attach to them as they are made.
    if (TDalManager* tools = m_context.dalManager.get()) {
        RegisterDalContentTool(*tools);
        InstallDalTools(*tools);
    }
    m_mainWindow = new THVRMainWin();
    m_mainWindow->IncrementBusy();
    RegisterDocTemplates();
    m_mainWindow->resize(1024, 768);
    // Nobody sees the frame of a screenless script run: it is laid out and
    // kept as always, but never painted.
    if (m_context.commandLine->GetScriptCount() > 0 && TMessageReporter::IsHeadless())
        m_mainWindow->setUpdatesEnabled(false);
    m_mainWindow->show();
    m_mainWindow->GetReportDoc(false);
    RestoreWindows();
    KeepStartDirectoryForScripts();
    ReportInstallRoot();
    LoadHdlTemplates();
    m_mainWindow->RunProductSetup();
    CloseSplash(false);
    TFrameOptionsBridge* options = m_mainWindow->GetOptionsBridge();
    // The variables named on the command line win over the stored settings.
    // What the start-up itself loaded is no change of the project: a start-up
    // script that ends with "exit" is not asked to save it.
    if (options) {
        options->PushLoadedSettings();
        m_context.commandLine->ApplyEngineVariables();
        options->SetEngineGlobalsModified(false);
        options->SetModified(false);
    }
    if (TFlowBarBridge* bar = m_mainWindow->GetFlowBar())
        bar->InitBar();
    vorta_register_exec_page_cmd(&ExecFlowPage);
    if (!RunStartupCommands())
        return false;
    // A run with scripts is unattended; a screenless one cannot show the tip.
    if (m_context.commandLine->GetScriptCount() == 0 && !TMessageReporter::IsHeadless() &&
        m_mainWindow->GetShowTipOfDay())
        m_mainWindow->ShowTipOfDay();
    if (TCrossProbeLink* link = TCrossProbeLink::Current();
        link != nullptr && get_global_string("comm_socket"))
        link->InitCrossProbeSocket();
    if (options)
        options->AdoptEngineValues();
    // The page on show was filled before the start-up scripts and the project
    // set their values: it shows them now.
    if (TFlowBarBridge* bar = m_mainWindow->GetFlowBar())
        bar->RefreshActivePage(0);
    m_mainWindow->DecrementBusy();
    // Windows that grey out while busy (the flow bar) follow the end of start-up.
    m_mainWindow->SendIdleUpdateCmdUi();
    OfferStartupWizard();
    return true;
}

void THVRAppl::OfferStartupWizard() {
    if (m_context.commandLine->GetScriptCount() > 0 || TMessageReporter::IsHeadless() ||
        !m_mainWindow->GetWizardMode())
        return;
    QTimer::singleShot(0, m_mainWindow, [frame = m_mainWindow] {
        if (frame)
            frame->RunSynthesisWizard();
    });
}

// A run with start-up scripts works in the folder it was started from, not in
// the one the user settings remember: the scripts' file names and the log
// name the files there.
void THVRAppl::KeepStartDirectoryForScripts() {
    if (m_context.commandLine->GetScriptCount() > 0 && QDir::currentPath() != m_startDirectory)
        ExecuteCommand(QStringLiteral("set_working_dir ") + TclValueText(m_startDirectory), true);
}

// Nobody would see a splash screen in a run without a screen.
void THVRAppl::ShowSplash() {
    if (m_splash || TMessageReporter::IsHeadless())
        return;
    m_splash = std::make_unique<QSplashScreen>(MakeSplashPixmap(GetEngineVersionText(0)));
    m_splash->setWindowTitle(QStringLiteral("Halvaro"));
    m_splash->show();
    QCoreApplication::processEvents();
}

void THVRAppl::CloseSplash(bool abandon) {
    if (!m_splash)
        return;
    if (!abandon && m_mainWindow)
        m_splash->finish(m_mainWindow);
    m_splash.reset();
}

void THVRAppl::EndStartup(bool showPending) {
    CloseSplash(true);
    vorta_reset_IO_handler();
    vorta_reset_YAP_IO_handler();
    const QString pending = TPendingOutput::Take();
    if (showPending && !pending.isEmpty())
        TMessageReporter::Information(pending);
    if (m_mainWindow)
        m_mainWindow->DecrementBusy();
}

bool THVRAppl::RunStartupCommands() {
    const THalCmdLineInfo& info = *m_context.commandLine;
    QStringList commands;
    info.GetStartupCommands(commands);
    const QString project = info.GetProjectFile();
    // The project's name is the one typed where the program started, whatever
    // working directory the user settings restored meanwhile.
    if (!project.isEmpty())
        m_mainWindow->OpenProject(QDir(m_startDirectory).absoluteFilePath(project));
    for (const QString& command : commands) {
        const bool ran = ExecuteCommand(command, false);
        if (m_context.exitFlag != 0) {
            m_startupExitCode = GetExitStatus();
            return false;
        }
        // Nobody would see the transcript: the run ends, saying why.
        if (!ran && TMessageReporter::IsHeadless()) {
            ReportScriptError();
            m_mainWindow->CloseFrame(true);
            m_startupExitCode = 1;
            return false;
        }
    }
    if (!commands.isEmpty() || !project.isEmpty())
        PostHvrMessage(m_mainWindow, hvr_msg::kRefreshSchematics, 0, 0);
    return true;
}

void THVRAppl::ReportScriptError() const {
    Tcl_Interp* interp = m_mainWindow->GetInterp();
    const char* info = interp ? Tcl_GetVar(interp, "errorInfo", TCL_GLOBAL_ONLY) : nullptr;
    std::fprintf(stderr, "Error: %s\n", info ? info : "the start-up script failed");
    std::fflush(stderr);
}

THVRMainWin* THVRAppl::GetMainWindow() const {
    return m_mainWindow;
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
    m_mainWindow->RefreshProjectState();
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

// The framework's own idle work, at the first call: the tool bars' and menus'
// commands follow what changed since.
bool THVRAppl::OnIdle(int idleCount) {
    if (idleCount == 1 && m_mainWindow)
        m_mainWindow->UpdateCommandUi();
    if (idleCount < kIdleWorkCount)
        return true;
    if (TDalManager* tools = m_context.dalManager.get())
        tools->ProcessQueue(idleCount);
    while (Tcl_DoOneEvent(TCL_FILE_EVENTS | TCL_DONT_WAIT) != 0) {
    }
    return false;
}

TDocument* THVRAppl::OpenDocumentFile(const QString& path) {
    if (TDocument* document = OpenFileThroughTools(path))
        return document;
    return m_context.docManager ? m_context.docManager->OpenDocumentFile(path) : nullptr;
}

// Every file opened here goes first in the recent-file list, whether or not
// a tool took it.
TDocument* THVRAppl::OpenFileThroughTools(const QString& path) {
    if (GetFileExtension(path).startsWith(QLatin1String("htm"))) {
        AddRecentFile(path);
        THVRMainWin::OpenInBrowser(path);
        return nullptr;
    }
    TDalManager* tools = m_context.dalManager.get();
    if (!tools)
        return nullptr;
    auto* tool = dynamic_cast<TDalGuiTool*>(tools->OpenFile(path));
    AddRecentFile(path);
    return tool ? tool->GetDocument() : nullptr;
}

void THVRAppl::AddRecentFile(const QString& path) const {
    if (m_mainWindow)
        m_mainWindow->AddRecentFile(path);
}

void THVRAppl::OnVideoDemo() {
    const QString root = GetQuasmirRootVariable();
    if (root.isEmpty()) {
        util_printf("%s", "WARNING, system variable QUASMIR not set. Unable to run Video Demo\r\n");
        return;
    }
    const THelpFiles files(root);
    for (const QString& path : {files.GetVideoDemoProgram(), files.GetVideoDemoData()}) {
        if (!QFileInfo(path).isFile()) {
            TMessageReporter::Error(
                QStringLiteral("Video Demo file %1 does not exist. \r\nUnable to run Video Demo").arg(path));
            return;
        }
    }
    QProcess::startDetached(files.GetVideoDemoProgram(), {files.GetVideoDemoData()},
                            QFileInfo(files.GetVideoDemoProgram()).absolutePath());
}

void THVRAppl::OnOpenManuals() {
    OpenManualPdf(kManualsBookcase);
}

bool THVRAppl::OpenManualPdf(const QString& name) {
    const QString root = GetQuasmirRootVariable();
    if (root.isEmpty()) {
        util_printf("%s", "WARNING, system variable QUASMIR not set. Unable to launch PDF file\r\n");
        return false;
    }
    const QString file = THelpFiles(root).GetManual(name);
    if (!FileExists(file)) {
        TMessageReporter::Error(QStringLiteral("PDF File %1 does not exist.").arg(file));
        return false;
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        return true;
    TMessageReporter::Error(
        QStringLiteral("Unable to display PDF file since there is no viewer associated with "
                       "it\r\n. You can download Adobe Acrobat reader from ") +
        GetProfileString(QStringLiteral("Help"), QStringLiteral("PdfReaderAddress"),
                         QStringLiteral("https://get.adobe.com/reader/")));
    return false;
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
