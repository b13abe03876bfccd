#pragma once

#include "app/docview/TCmdTarget.h"
#include "app/mainwin/TIdleHook.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class TDalContentCache;
class TDalManager;
class TDocManager;
class TDocument;
class THVRMainWin;
class THVRMultiDocTemplate;

// What the application owns besides the frame: output buffered before the
// transcript exists, the exit flag, the store of design contents, the tool
// registry, the document templates and the History template among them.
struct THVRApplContext {
    THVRApplContext();
    ~THVRApplContext();

    QString pendingOutput;
    int exitFlag = 0;
    std::unique_ptr<TDalContentCache> contentCache;
    std::unique_ptr<TDalManager> dalManager;
    std::unique_ptr<TDocManager> docManager;
    THVRMultiDocTemplate* historyTemplate = nullptr;
};

// The application object: prepares the engine, checks what the program needs,
// builds the main frame with its transcript and console, runs the product
// set-up, and at idle delivers posted tool messages and Tcl file events.
class THVRAppl : public QObject, public TCmdTarget {
public:
    // One of the four version fields of the engine library (engine TRUE) or
    // of the executable.
    using VersionFieldReader = std::function<QString(bool engine, const QString& key)>;

    THVRAppl();
    ~THVRAppl() override;

    // FALSE ends the program.
    bool InitInstance();
    // Ends the tool registry and the documents; the exit code.
    int ExitInstance();
    THVRMainWin* GetMainWindow() const { return m_mainWindow; }

    // Idle call number idleCount (from 1) of an idle period: TRUE asks for
    // more. From the 100th call on, one posted tool message is delivered and
    // the waiting Tcl file events are processed; then FALSE.
    bool OnIdle(int idleCount);

    // Through the tools first, then the best matching template.
    TDocument* OpenDocumentFile(const QString& path);
    bool DoPromptFileName(QString& name, const QString& title, bool open, THVRMultiDocTemplate* docTemplate);
    // Every modified document may save; FALSE when one was cancelled.
    bool SaveAllModified();
    void OnFileNew();
    // Asks for a file and opens it; the working directory stays as it was.
    void OnFileOpen();

    static THVRAppl* Instance();
    // The engine's output, status and update handlers.
    static void RegisterEngineHandlers();
    static void AppendPendingOutput(const QString& text);
    static QString GetPendingOutput();
    static void ClearPendingOutput();
    static void SetExitFlag(int flag);
    static int GetExitFlag();
    static THVRMultiDocTemplate* GetHistoryTemplate();
    static TDocManager* GetDocManager();

    // The start-up checks: FALSE when the program is to end.
    static bool CheckStartupRequirements();
    // Passes silently when the engine library and the executable carry the
    // same four version fields; else asks whether to go on.
    static bool CheckEngineVersion(const VersionFieldReader& reader);
    static VersionFieldReader DefaultVersionFieldReader();
    // The text that shows the differing version fields.
    static QString FormatVersionMismatch(const VersionFieldReader& reader);
    // Finds and stores the install root when none is known; always passes.
    static void CheckInstallRoot(const QString& executablePath = QString());
    // The install root as the transcript's first lines report it.
    static void ReportInstallRoot();

private:
    void RegisterDocTemplates();
    void RestoreWindows();
    static THVRApplContext& Context();

    THVRApplContext m_context;
    THVRMainWin* m_mainWindow = nullptr;
    TIdleHook m_idleHook;
};

// TRUE from the end of the start-up checks until the application ends.
bool IsAppInitialized();
void SetAppInitialized(bool initialized);
