#include "app/mainwin/THVRAppl.h"

#include "app/docview/TDocManager.h"
#include "app/docview/THVRMDIChildWin.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/docview/THVRTemplateStrings.h"
#include "app/gui_util/FileVersion.h"
#include "app/gui_util/MemoryPool.h"
#include "app/gui_util/TMessageReporter.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/UpdatePump.h"
#include "app/registry/AppProfile.h"
#include "app/registry/registry.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/THVRReportView.h"
#include "app/textviews/TMDIReportWin.h"
#include "app/textviews/TPlainTextDoc.h"
#include "app/textviews/TPlainTextView.h"
#include "app/textviews/TranscriptOutput.h"
#include "app/toolframe/EngineSelectionCallbacks.h"
#include "app/toolframe/TDalContentCache.h"
#include "app/toolframe/TDalContentTool.h"
#include "app/toolframe/TDalGuiTool.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TGuiDocument.h"
#include "engine/api/zorovure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <cstdio>
#include <tcl.h>

namespace {
THVRAppl* g_application = nullptr;
bool g_appInitialized = false;
// Output before an application object exists still needs a home.
THVRApplContext& FallbackContext() {
    static THVRApplContext context;
    return context;
}

// The idle call from which posted tool messages and Tcl file events are handled.
constexpr int kIdleWorkCount = 100;

const char* const kVersionKeys[] = {"FileVersion", "ProductVersion", "SpecialBuild", "Comments"};
// One line per field: engine value, then executable value.
const char* const kVersionLineFormats[] = {
    "       FileVersion->\t%36s\t\t=>\t%s\n",
    "ProductVersion->\t%34s\t\t=>\t%s\n",
    "     SpecialBuild->\t%34s\t\t=>\t%s\n",
    "        Comments->\t%24s\t\t=>\t%s\n",
};

QString FormatVersionLine(const char* format, const QString& engine, const QString& executable) {
    const QByteArray first = engine.toUtf8();
    const QByteArray second = executable.toUtf8();
    const int size = std::snprintf(nullptr, 0, format, first.constData(), second.constData());
    QByteArray line(size + 1, '\0');
    std::snprintf(line.data(), line.size(), format, first.constData(), second.constData());
    line.chop(1);
    return QString::fromUtf8(line);
}

// The document strings' file-type templates: the generic text documents and
// views serve every template but History until their own classes exist.
std::unique_ptr<THVRMultiDocTemplate> MakeTextTemplate(int id, bool readOnly) {
    return std::make_unique<THVRMultiDocTemplate>(
        id, THVRTemplateStrings::ForId(id), [readOnly] { return new TPlainTextDoc(readOnly); },
        [] { return new THVRMDIChildWin; }, [] { return new TPlainTextView; });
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
    g_appInitialized = false;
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
    m_mainWindow = new THVRMainWin();
    m_mainWindow->IncrementBusy();
    if (TDalManager* tools = m_context.dalManager.get())
        RegisterDalContentTool(*tools);
    RegisterDocTemplates();
    m_mainWindow->LoadBarState(THVRMainWin::kBarStateKey);
    m_mainWindow->resize(1024, 768);
    m_mainWindow->show();
    m_mainWindow->GetReportDoc(false);
    RestoreWindows();
    ReportInstallRoot();
    m_mainWindow->RunProductSetup();
    if (TFrameOptionsBridge* options = m_mainWindow->GetOptionsBridge()) {
        options->PushLoadedSettings();
        options->SetEngineGlobalsModified(false);
        options->AdoptEngineValues();
    }
    m_mainWindow->DecrementBusy();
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
    using namespace THVRTemplateStrings;
    for (int id : StandardIds()) {
        if (id == History) {
            m_context.historyTemplate = manager.AddDocTemplate(std::make_unique<THVRMultiDocTemplate>(
                id, ForId(id), [] { return new THVRReportDoc; }, [] { return new TMDIReportWin; },
                [] { return new THVRReportView; }));
        } else {
            manager.AddDocTemplate(MakeTextTemplate(id, id == ReportFiles || id == LogFiles));
        }
    }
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

// The tools' documents ask through the registry; every other document asks
// itself, so no changed text is lost at exit.
bool THVRAppl::SaveAllModified() {
    if (m_context.exitFlag != 0)
        return true;
    if (m_context.dalManager && !m_context.dalManager->SaveAllModified())
        return false;
    if (!m_context.docManager)
        return true;
    for (TDocument* document : m_context.docManager->GetDocuments())
        if (dynamic_cast<TGuiDocument*>(document) == nullptr && !document->SaveModified())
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

bool THVRAppl::CheckStartupRequirements() {
    if (!CheckEngineVersion(DefaultVersionFieldReader()))
        return false;
    CheckInstallRoot();
    SetAppInitialized(true);
    return true;
}

THVRAppl::VersionFieldReader THVRAppl::DefaultVersionFieldReader() {
    return [](bool engine, const QString& key) {
        return GetFileVersionString(
            engine ? QStringLiteral("zorovure_d") : QCoreApplication::applicationFilePath(), key);
    };
}

QString THVRAppl::FormatVersionMismatch(const VersionFieldReader& reader) {
    QString text =
        QStringLiteral("Warning: The Vorta Core DLL's version is not equal to Halvaro's version.\n\n");
    text += QStringLiteral(
        "                           VORTA Core Shared Library Version  \t=>  Halvaro Executable "
        "Version\n");
    text += QString(27, QLatin1Char(' ')) + QString(68, QLatin1Char('=')) + QLatin1Char('\n');
    for (int i = 0; i < 4; ++i) {
        const QString key = QString::fromLatin1(kVersionKeys[i]);
        text += FormatVersionLine(kVersionLineFormats[i], reader(true, key), reader(false, key));
    }
    return text + QStringLiteral("\n\nPress OK to continue (not recommended), or Cancel to exit");
}

bool THVRAppl::CheckEngineVersion(const VersionFieldReader& reader) {
    bool equal = true;
    for (const char* key : kVersionKeys)
        equal = equal && reader(true, QString::fromLatin1(key)) == reader(false, QString::fromLatin1(key));
    if (equal)
        return true;
    const auto answer = TMessageReporter::Ask(TMessageReporter::Kind::Error, FormatVersionMismatch(reader),
                                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel,
                                              nullptr, QStringLiteral("Error!"));
    return answer == QMessageBox::Ok;
}

void THVRAppl::CheckInstallRoot(const QString& executablePath) {
    if (GetQuasmirRootVariable().isNull()) {
        const QString root = DetectInstallRoot(executablePath);
        const QByteArray line =
            QStringLiteral(
                "Warning: QUASMIR variable was not set or has been corrupted.  Setting to \"%1\"\n")
                .arg(root)
                .toUtf8();
        util_printf("%s", line.constData());
        SetQuasmirRootVariable(root);
    }
    // The engine library and the tools it starts take the root from the
    // process environment; give them the one the store holds.
    const QString root = GetQuasmirRootVariable();
    if (!root.isEmpty())
        qputenv("QUASMIR", QFile::encodeName(root));
}

void THVRAppl::ReportInstallRoot() {
    QString root = GetQuasmirRootVariable();
    root.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (root.isEmpty())
        util_printf("%s", "WARNING, system variable QUASMIR not set\r\n");
    else
        util_printf("Info: system variable QUASMIR set to \"%s\"\r\n", root.toUtf8().constData());
}

void THVRAppl::AppendPendingOutput(const QString& text) {
    Context().pendingOutput += text;
}

QString THVRAppl::GetPendingOutput() {
    return Context().pendingOutput;
}

void THVRAppl::ClearPendingOutput() {
    Context().pendingOutput.clear();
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

bool IsAppInitialized() {
    return g_appInitialized;
}

void SetAppInitialized(bool initialized) {
    g_appInitialized = initialized;
}

THVRApplContext& THVRAppl::Context() {
    return g_application ? g_application->m_context : FallbackContext();
}
