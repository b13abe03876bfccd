#pragma once

#include "app/docview/TCmdTarget.h"
#include "app/gui_util/AppInitialized.h"
#include "app/gui_util/TTclEventBridge.h"
#include "app/mainwin/TIdleHook.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class QSplashScreen;
class TDalContentCache;
class TDalManager;
class TDocManager;
class TDocument;
class THVRMainWin;
class THVRMultiDocTemplate;
class TCrossProbeLink;
class THalCmdLineInfo;

// What the application owns besides the frame: the exit flag, the command-line
// record, the store of design contents, the tool registry, the document
// templates and the History template among them, and the link to the outside
// cross-probe tool.
struct THVRApplContext {
    THVRApplContext();
    ~THVRApplContext();

    int exitFlag = 0;
    std::unique_ptr<THalCmdLineInfo> commandLine;
    std::unique_ptr<TDalContentCache> contentCache;
    std::unique_ptr<TDalManager> dalManager;
    std::unique_ptr<TDocManager> docManager;
    std::unique_ptr<TCrossProbeLink> crossProbeLink;
    THVRMultiDocTemplate* historyTemplate = nullptr;
};

// The application object: prepares the engine, runs the start-up (command
// line, checks, main frame, templates, transcript, product set-up, start-up
// scripts), at idle delivers posted tool messages and Tcl file events, and
// opens files through the tools and the templates. IsAppInitialized and
// SetAppInitialized come with it.
class THVRAppl : public QObject, public TCmdTarget {
public:
    THVRAppl();
    ~THVRAppl() override;

    // The words after the program name; the start-up walks them.
    void SetCommandLine(const QStringList& arguments) { m_arguments = arguments; }
    // FALSE ends the program, with the status GetStartupExitCode.
    bool InitInstance();
    // 0 after help, a registry action or a start-up script's exit; 1 when the
    // start-up failed or the user declined to go on.
    int GetStartupExitCode() const { return m_startupExitCode; }
    // Ends the tool registry and the documents; the exit code.
    int ExitInstance();
    THVRMainWin* GetMainWindow() const;

    // Idle call number idleCount (from 1) of an idle period: TRUE asks for
    // more. The first call brings the frame's command states up to date; from
    // the 100th call on, one posted tool message is delivered and the waiting
    // Tcl file events are processed; then FALSE.
    bool OnIdle(int idleCount);

    // Through the tools first, then the best matching template. A web page
    // (".htm...") shows in the desktop's browser and opens as text as well.
    TDocument* OpenDocumentFile(const QString& path);
    TDocument* OpenFileThroughTools(const QString& path);
    bool DoPromptFileName(QString& name, const QString& title, bool open, THVRMultiDocTemplate* docTemplate);
    // Every modified document may save; FALSE when one was cancelled.
    bool SaveAllModified();
    void OnFileNew();
    // Asks for a file and opens it; the working directory stays as it was.
    void OnFileOpen();
    // The video tutorial of the install root, its data passed by full path.
    void OnVideoDemo();
    // Help > Open Manuals Bookcase.
    void OnOpenManuals();
    // Opens a manual of the install root's doc folder; FALSE when it is
    // missing or nothing on the desktop shows PDF files.
    bool OpenManualPdf(const QString& name);

    static THVRAppl* Instance();
    // The engine's output, status and update handlers.
    static void RegisterEngineHandlers();
    static void SetExitFlag(int flag);
    static int GetExitFlag();
    static THVRMultiDocTemplate* GetHistoryTemplate();
    static TDocManager* GetDocManager();

private:
    void AddHelpCommands();
    void AddRecentFile(const QString& path) const;
    // From the splash window to the running frame; FALSE ends the program.
    bool StartFrame();
    void KeepStartDirectoryForScripts();
    void ShowSplash();
    // The normal close waits for the frame to show; abandon closes at once.
    void CloseSplash(bool abandon);
    // A start-up that ends early: the splash goes, the engine's output goes
    // back to the standard streams, and the pending output is shown when asked.
    void EndStartup(bool showPending);
    void RegisterDocTemplates();
    void RestoreWindows();
    // The project and the scripts of the command line; FALSE when a script
    // ended the program.
    bool RunStartupCommands();
    // The failed start-up script's error, with its line, on standard error.
    void ReportScriptError() const;
    // Without start-up scripts and with "WizardMode" on, the synthesis wizard
    // opens as the first thing the running frame does: after the start-up's
    // read-back of the engine's values, which would undo the wizard's choices,
    // and once the frame is no longer busy, so the wizard's run can start. A
    // run without a screen never opens it.
    void OfferStartupWizard();
    static THVRApplContext& Context();

    THVRApplContext m_context;
    QPointer<THVRMainWin> m_mainWindow;
    std::unique_ptr<QSplashScreen> m_splash;
    QStringList m_arguments;
    QString m_startDirectory;
    int m_startupExitCode = 0;
    TIdleHook m_idleHook;
    // Tcl's timers and file events, served from the start-up scripts on.
    std::unique_ptr<TTclEventBridge> m_tclEvents;
};
