#pragma once

#include "app/docview/TFrameHost.h"

#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <tcl.h>

class CMdiClient;
class QLabel;
class QMenu;
class TCommandRouter;
class THVRMainWinImpl;
class THVRReportDoc;
class TTCLView;
class TOptions;
class TMDIReportWin;

// What the frame asks of the option aggregate. The aggregate lives in a higher
// layer, which registers a factory for its bridge; each frame makes one and
// owns it. A bridge that keeps no settings leaves the optional calls alone.
class TFrameOptionsBridge {
public:
    virtual ~TFrameOptionsBridge() = default;
    virtual TOptions* GetOptions() = 0;
    virtual void SetTechnologyFromLibrary(const QString& library) = 0;
    virtual void AddInputFile(const QString& files, const QString& library, bool quiet) = 0;
    virtual void ReadFromEngine() = 0;
    // The user-wide settings with the window placement; TRUE when all loaded.
    virtual bool LoadUserSettings() { return false; }
    virtual void SaveUserSettings(bool reset) { Q_UNUSED(reset); }
    // Whether the window state ("SaveWin") is kept at exit.
    virtual bool GetSaveWin() { return false; }
    virtual void SetEngineGlobalsModified(bool flag) { Q_UNUSED(flag); }
    // After product set-up: the loaded settings that differ from what the
    // engine holds are sent to it quietly, so the read-back at the end of
    // start-up keeps them rather than the engine's own defaults.
    virtual void PushLoadedSettings() {}
    // End of start-up: the values the engine holds become the defaults and
    // nothing counts as changed.
    virtual void AdoptEngineValues() {}
};

// The one main window. Thin: the implementation object holds the interpreter,
// the busy counter and the cached transcript document and console view. It is
// the document/view layer's host: the child frames live in its MDI client,
// and its menu commands go through the command router.
class THVRMainWin : public QMainWindow, public TFrameHost {
    Q_OBJECT
public:
    THVRMainWin();
    ~THVRMainWin() override;

    Tcl_Interp* GetInterp() const;
    TOptions* GetOptions() const;
    // Puts a bridge (not owned) in place of the frame's own; nullptr gives the
    // frame's own back.
    void SetOptionsBridge(TFrameOptionsBridge* bridge);
    TFrameOptionsBridge* GetOptionsBridge() const;
    // Every frame made afterwards creates its option bridge with it.
    using OptionsBridgeFactory = std::function<std::unique_ptr<TFrameOptionsBridge>(THVRMainWin&)>;
    static void SetOptionsBridgeFactory(OptionsBridgeFactory factory);

    // The user-wide settings and the window placement; TRUE when all loaded.
    bool RestoreUserSettings();
    // The user-wide settings and, when "SaveWin" is on, the bar state.
    void SaveSettings(bool reset);
    static inline const QString kBarStateKey = QStringLiteral("G3-BarState\\");
    void LoadBarState(const QString& key);
    void SaveBarState(const QString& key);

    int GetBusyCount() const;
    void IncrementBusy();
    void DecrementBusy();

    // The transcript document; with noCreate FALSE it is opened when none is.
    THVRReportDoc* GetReportDoc(bool noCreate);
    TTCLView* GetConsoleView();
    TMDIReportWin* GetHistoryFrame();
    void ShowReportWindow();
    bool FocusTclView();

    void SetStatusText(int pane, const QString& text);
    QString GetStatusText(int pane) const;
    void UpdateTextViews();

    void AddInputFile(const QString& files, const QString& library, bool quiet);
    void SetTechnologyFromLibrary(const QString& library);
    // The messages that transcript lines recorded for a source file.
    struct TFileMessage {
        int line;
        QString message;
    };
    void AddFileMessage(const QString& file, int line, const QString& message);
    void RemoveFileMessages(const QString& file);
    QList<TFileMessage> GetFileMessages(const QString& file) const;

    // Closing; a forced close skips the questions. Called by "exit" from inside
    // a running command: the window goes away only after the command returned.
    void CloseFrame(bool force);
    // The desktop session ends: the user-wide settings are kept, nothing is asked.
    void OnEndSession(bool ending);
    bool IsClosing() const;
    bool RunProductSetup();

    QMdiArea* GetMdiArea() override;
    TCmdTarget* GetMainFrameTarget() override;
    TCmdTarget* GetApplicationTarget() override;
    bool OpenDocumentAtLine(const QString& path, int line) override;
    CMdiClient* GetMdiClient() const { return m_mdiClient; }
    TCommandRouter& GetCommandRouter() { return *m_router; }
    THVRMainWinImpl* GetImpl() const { return m_impl.get(); }

    // Command states may have changed (busy periods, notices): every window
    // below the frame gets the idle-update message and refreshes what it enables.
    void SendIdleUpdateCmdUi();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CreateMenus();
    QMenu* AddMenu(const QString& title, const QList<QPair<int, QString>>& commands);

    std::unique_ptr<THVRMainWinImpl> m_impl;
    std::unique_ptr<TCommandRouter> m_router;
    CMdiClient* m_mdiClient = nullptr;
    QLabel* m_statusPane = nullptr;
    bool m_closing = false;
};

// The running main frame, NULL when there is none (or it is closing).
THVRMainWin* GetMainWin();
