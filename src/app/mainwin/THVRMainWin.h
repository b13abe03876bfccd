#pragma once

#include "app/docview/TFrameHost.h"
#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/TFileMessageIndex.h"
#include "app/mainwin/TFlowBarBridge.h"
#include "app/mainwin/TFrameOptionsBridge.h"
#include "app/mainwin/TFrameSettings.h"

#include <QDockWidget>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <memory>

class CMdiClient;
class QLabel;
class QMenu;
class TCommandRouter;
class THVRMainWinImpl;
class THVRReportDoc;
class TTCLView;
class TMDIReportWin;

// The one main window. It presents: the menus, the status bar and the MDI
// client in which the document windows live; its menu commands go through
// the command router. What it holds lives in its implementation object (the
// busy state, the file messages, the stored settings, the cached transcript
// document and console view) and is reached through the members below. The
// Tcl interpreter is the process's own (GetProcessInterpreter), shared by
// every frame. The frame is the document/view layer's host and the command
// executor's: it installs itself as both when it is made.
class THVRMainWin : public QMainWindow, public TFrameHost, public TCommandHost {
    Q_OBJECT
public:
    THVRMainWin();
    ~THVRMainWin() override;

    Tcl_Interp* GetInterp() const override;
    TOptions* GetOptions() const;
    // Puts a bridge (not owned) in place of the frame's own; nullptr gives the
    // frame's own back.
    void SetOptionsBridge(TFrameOptionsBridge* bridge);
    TFrameOptionsBridge* GetOptionsBridge() const;
    // Every frame made afterwards creates its option bridge with it.
    using OptionsBridgeFactory = TFrameSettings::BridgeFactory;
    static void SetOptionsBridgeFactory(OptionsBridgeFactory factory);

    // Every frame made afterwards makes its flow bar with it and docks it on the left.
    static void SetFlowBarFactory(TFlowBarBridge::Factory factory);
    // The frame's flow bar, NULL when there is none.
    TFlowBarBridge* GetFlowBar() const { return m_flowDock ? m_flowBar : nullptr; }
    // After a change of technology: the bar shows the new vendor's Physical tab.
    void RebuildFlowTabs();

    // The user-wide settings and the window placement; TRUE when all loaded.
    bool RestoreUserSettings();
    // The user-wide settings and, when "SaveWin" is on, the bar state.
    void SaveSettings(bool reset);
    static inline const QString& kBarStateKey = TFrameSettings::kBarStateKey;
    void LoadBarState(const QString& key);
    void SaveBarState(const QString& key);

    // Open busy periods; start-up raises the count without a message.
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
    void UpdateTextViews() override;

    void AddInputFile(const QString& files, const QString& library, bool quiet) override;
    void SetTechnologyFromLibrary(const QString& library) override;

    // The reports that transcript lines recorded for source files.
    void AddFileMessage(const QString& path, int line, const QString& message) override;
    // Forgets the file's reports; its open documents lose their markers and
    // take those that are left.
    void RemoveFileMessages(const QString& path) override;
    // Forgets every report; every open text document but the transcript
    // loses its markers.
    void ClearAllFileMessages();
    TFileMessageIndex* GetFileMessageIndex() override;
    const TFileMessageIndex::LineMessages* GetFileMessages(const QString& path) const;
    const QStringList* LookupFileMessages(const QString& path, int line) const;

    // Closing; a forced close skips the questions. Called by "exit" from inside
    // a running command: the window goes away only after the command returned.
    void CloseFrame(bool force) override;
    // The desktop session ends: the user-wide settings are kept, nothing is asked.
    void OnEndSession(bool ending);
    bool IsClosing() const;
    bool RunProductSetup();

    QMdiArea* GetMdiArea() override;
    TCmdTarget* GetMainFrameTarget() override;
    TCmdTarget* GetApplicationTarget() override;
    TDocument* OpenDocumentFile(const QString& path) override;
    bool OpenDocumentAtLine(const QString& path, int line) override;
    CMdiClient* GetMdiClient() const { return m_mdiClient; }
    TCommandRouter& GetCommandRouter() { return *m_router; }
    THVRMainWinImpl* GetImpl() const { return m_impl.get(); }

    // Command states may have changed (busy periods, notices): every window
    // below the frame gets the idle-update message and refreshes what it enables.
    void SendIdleUpdateCmdUi();

    // The command executor's view of the frame.
    TTranscriptSink* GetTranscript(bool noCreate) override;
    TConsoleRecorder* GetConsole() override;
    void WriteTranscript(const QString& text) override;
    LRESULT SendFrameMessage(unsigned message, WPARAM wParam, LPARAM lParam) override;
    void SetStatusText(const QString& text) override { SetStatusText(0, text); }
    QString GetStatusText() const override { return GetStatusText(0); }

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CreateMenus();
    void CreateFlowBar();
    QMenu* AddMenu(const QString& title, const QList<QPair<int, QString>>& commands);
    // From now on GetMainWin and the command executor find no frame.
    void StopServingCommands();

    std::unique_ptr<THVRMainWinImpl> m_impl;
    std::unique_ptr<TCommandRouter> m_router;
    CMdiClient* m_mdiClient = nullptr;
    QLabel* m_statusPane = nullptr;
    TFlowBarBridge* m_flowBar = nullptr;
    QPointer<QDockWidget> m_flowDock;
    bool m_closing = false;
};

// The running main frame, NULL when there is none (or it is closing).
THVRMainWin* GetMainWin();
