#pragma once

#include <QObject>
#include <QString>

class THVRMainWin;

// What the application owns besides the frame: output buffered before the
// transcript exists and the exit flag (the tool registry, command line and
// document templates join it later).
struct THVRApplContext {
    QString pendingOutput;
    int exitFlag = 0;
};

// The application object: prepares the engine, then builds the main frame
// with its transcript and console and runs the product set-up.
class THVRAppl : public QObject {
public:
    THVRAppl();
    ~THVRAppl() override;

    // FALSE ends the program.
    bool InitInstance();
    THVRMainWin* GetMainWindow() const { return m_mainWindow; }

    static THVRAppl* Instance();
    // The engine's output, status and update handlers.
    static void RegisterEngineHandlers();
    static void AppendPendingOutput(const QString& text);
    static QString GetPendingOutput();
    static void ClearPendingOutput();
    static void SetExitFlag(int flag);
    static int GetExitFlag();

private:
    static void ReportInstallRoot();
    static THVRApplContext& Context();

    THVRApplContext m_context;
    THVRMainWin* m_mainWindow = nullptr;
};

// TRUE from the end of the start-up checks until the application ends.
bool IsAppInitialized();
void SetAppInitialized(bool initialized);
