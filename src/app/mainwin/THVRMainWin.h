#pragma once

#include "app/docview/TFrameHost.h"
#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/TFileMessageIndex.h"
#include "app/mainwin/TFlowBarBridge.h"
#include "app/mainwin/TFrameOptionsBridge.h"
#include "app/mainwin/TFrameSettings.h"

#include <QDockWidget>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <memory>

class CMdiClient;
class QAction;
class QMenu;
class TActiveViewMenus;
class TCommandRouter;
class TFrameActions;
class TFrameStatusBar;
class TWindowMenuList;
class TFrameToolBars;
class THVRMainWinImpl;
class THVRReportDoc;
class TTCLView;
class TMDIReportWin;

// The one main window. It presents: the menus (built from the command
// tables), the ten tool bars, the status bar and the MDI client in which the
// document windows live; its commands go through the command router. What it
// holds lives in its implementation object (the busy state, the file
// messages, the stored settings, the cached transcript document and console
// view) and is reached through the members below. The Tcl interpreter is the
// process's own (GetProcessInterpreter), shared by every frame. The frame is
// the document/view layer's host and the command executor's: it installs
// itself as both when it is made.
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
    // The visible bar shows or hides the pages' help texts as the user chose.
    void ApplyExtendedHelp();
    // The synthesis wizard (command 41034); nothing without the dialogs.
    void RunSynthesisWizard();
    // The option "WizardMode": the wizard opens when the program starts.
    bool GetWizardMode() const;

    // The user-wide settings and the window placement; TRUE when all loaded.
    bool RestoreUserSettings();
    // The user-wide settings and, when "SaveWin" is on, the bar state.
    void SaveSettings(bool reset);
    static inline const QString& kBarStateKey = TFrameSettings::kBarStateKey;
    // The tool bars' buttons and tips switch, then the window's bar state.
    void LoadBarState(const QString& key);
    void SaveBarState(const QString& key);
    TFrameToolBars& GetToolBars() { return *m_toolBars; }
    // While a schematic view is active the File tool bar offers no Save.
    void UpdateFileToolBar(bool restore);

    // The caption "Dravenor- Halvaro Grade 3", with " - " and the project's
    // file name while a project is named; the flow bar's page shows the
    // project's data again.
    void RefreshProjectState();
    void SetCaption(const QString& caption);
    // Opens a project file; FALSE when it could not be read.
    bool OpenProject(const QString& path);
    // The tip of the day from the install root's tip file, starting at the
    // tip after the one shown last; whether it shows at start-up.
    void ShowTipOfDay();
    bool GetShowTipOfDay() const;
    // After "clean_all" ran in the console: the frame's side of a new project.
    void ResetAfterCleanAll();
    // The path goes first in the recent-file list.
    void AddRecentFile(const QString& path);
    // The directory chooser; on OK the engine changes to the chosen folder.
    // The pane and the flow bar's active page show the working directory,
    // whether or not the user picked one.
    void ChangeWorkingDirectory();
    // Opens a file or a web address with the desktop's program for it.
    static bool OpenInBrowser(const QString& target);
    // The help command (57670) that follows opens the guide at this topic:
    // the window that asks for help names its own.
    void SetHelpTopic(const QString& topic);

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
    TFrameStatusBar* GetStatusBar() const { return m_statusBar; }
    // The Window menu's list of open windows; owned by the menu.
    TWindowMenuList* GetWindowMenuList() const { return m_windowList; }
    // Pane 2 shows the working directory when it changed.
    void UpdateWorkDirPane();
    void UpdateTextViews() override;
    void UpdateTextViewsLater() override;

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
    bool IsClosing() const override;
    bool RunProductSetup();

    QMdiArea* GetMdiArea() override;
    TCmdTarget* GetMainFrameTarget() override;
    TCmdTarget* GetApplicationTarget() override;
    TDocument* OpenDocumentFile(const QString& path) override;
    bool OpenDocumentAtLine(const QString& path, int line) override;
    CMdiClient* GetMdiClient() const { return m_mdiClient; }
    TCommandRouter& GetCommandRouter() { return *m_router; }
    THVRMainWinImpl* GetImpl() const { return m_impl.get(); }

    // Command states may have changed (busy periods, notices): the frame's
    // commands ask for their states, and every window below the frame gets the
    // idle-update message and refreshes what it enables.
    void SendIdleUpdateCmdUi();
    // The menus' and tool bars' commands ask for their states and tips.
    void UpdateCommandUi();
    // The action of a command of the frame's tables; NULL for another id.
    QAction* GetAction(int id) const;
    // The submenu whose first (placeholder) item is the command, NULL when
    // there is none: the recent lists fill theirs.
    QMenu* GetSubmenu(int placeholderId) const;
    // The menus the active document window's view put into the menu bar.
    QList<QMenu*> GetViewMenus() const;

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
    // The caption is the frame's own: a maximized document window does not
    // add its title to it.
    void changeEvent(QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    // Files dropped on the frame open as documents.
    void dropEvent(QDropEvent* e) override;

private:
    void CreateMenus();
    void RefreshWhenShown(QMenu& menu);
    // Unless the options changed, "Are you sure you want to exit?"; else the
    // project may be saved first. FALSE keeps the frame open.
    bool AskToClose();
    void CreateFlowBar();
    // From now on GetMainWin and the command executor find no frame.
    void StopServingCommands();

    std::unique_ptr<THVRMainWinImpl> m_impl;
    std::unique_ptr<TCommandRouter> m_router;
    std::unique_ptr<TFrameActions> m_actions;
    std::unique_ptr<TActiveViewMenus> m_viewMenus;
    TWindowMenuList* m_windowList = nullptr;
    CMdiClient* m_mdiClient = nullptr;
    TFrameStatusBar* m_statusBar = nullptr;
    TFrameToolBars* m_toolBars = nullptr;
    QHash<int, QMenu*> m_submenus;
    QString m_caption;
    TFlowBarBridge* m_flowBar = nullptr;
    QPointer<QDockWidget> m_flowDock;
    bool m_closing = false;
};

// The running main frame, NULL when there is none (or it is closing).
THVRMainWin* GetMainWin();
