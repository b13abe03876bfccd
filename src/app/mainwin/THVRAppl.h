#pragma once

#include "app/docview/TCmdTarget.h"
#include "app/gui_util/AppInitialized.h"
#include "app/mainwin/TIdleHook.h"

#include <QObject>
#include <QString>
#include <memory>

class TDalContentCache;
class TDalManager;
class TDocManager;
class TDocument;
class THVRMainWin;
class THVRMultiDocTemplate;

// What the application owns besides the frame: the exit flag, the store of
// design contents, the tool registry, the document templates and the History
// template among them.
struct THVRApplContext {
    THVRApplContext();
    ~THVRApplContext();

    int exitFlag = 0;
    std::unique_ptr<TDalContentCache> contentCache;
    std::unique_ptr<TDalManager> dalManager;
    std::unique_ptr<TDocManager> docManager;
    THVRMultiDocTemplate* historyTemplate = nullptr;
};

// The application object: prepares the engine, runs the start-up (checks,
// main frame, templates, transcript, product set-up), at idle delivers posted
// tool messages and Tcl file events, and opens files through the tools and
// the templates. IsAppInitialized and SetAppInitialized come with it.
class THVRAppl : public QObject, public TCmdTarget {
public:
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
    static void SetExitFlag(int flag);
    static int GetExitFlag();
    static THVRMultiDocTemplate* GetHistoryTemplate();
    static TDocManager* GetDocManager();

private:
    void RegisterDocTemplates();
    void RestoreWindows();
    static THVRApplContext& Context();

    THVRApplContext m_context;
    THVRMainWin* m_mainWindow = nullptr;
    TIdleHook m_idleHook;
};
