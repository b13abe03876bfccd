#pragma once

#include "app/docview/TCmdTarget.h"
#include "app/gui_util/TFileMessageIndex.h"
#include "app/gui_util/WindowMessages.h"
#include "app/mainwin/TBusyState.h"
#include "app/mainwin/TCommandUiRefresh.h"
#include "app/mainwin/TFrameSettings.h"
#include "app/mainwin/TRecentFileList.h"

#include <QPointer>
#include <QTimer>

class QMenu;
struct Tcl_Interp;
class THVRMainWin;
class THVRReportDoc;
class TTCLView;

// The state behind the main frame and the handlers of its private messages
// and menu commands: the busy state, the file messages, the stored settings,
// the cached transcript document and console view, and the interpreter the
// frame runs its commands in (the process's).
class THVRMainWinImpl : public TCmdTarget {
public:
    explicit THVRMainWinImpl(THVRMainWin* owner);
    ~THVRMainWinImpl() override;
    THVRMainWinImpl(const THVRMainWinImpl&) = delete;
    THVRMainWinImpl& operator=(const THVRMainWinImpl&) = delete;

    Tcl_Interp* GetInterp() const { return m_interp; }

    // Message 0x2EEC: wParam 1 opens a busy period, 0 closes one; a message
    // this object sent itself only answers the count.
    int OnBusy(WPARAM on, LPARAM sender);
    // TRUE when the message is one of the frame's private messages.
    bool OnWndMsg(unsigned message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    void UpdateFrameTitle();
    // The caption, then the flow bar's pages show the project's data.
    void RefreshProjectState();

    // Opens a project file: checked first (a missing or unreadable file is
    // reported and nothing changes), then first in the recent list, the
    // views and settings reset, the file's settings loaded and the engine's
    // companion script restored. FALSE when the file could not be read.
    bool OpenProject(const QString& path);
    // Saves the project and its companion script under its name, asking for
    // one when it has none. FALSE when cancelled or when anything could not
    // be written (reported; the project stays modified, so closing asks again).
    bool SaveProject();
    bool SaveProjectAs();
    // After "clean_all" ran in the console: the frame's side of a new project.
    void ResetAfterCleanAll();
    // The directory chooser; on OK the engine changes to the folder.
    void ChangeWorkingDirectory();
    // Opens the current output file with the extension as a document.
    void OpenOutputFile(const QString& extension);

    void AddRecentProject(const QString& path);
    void AddRecentFile(const QString& path);
    bool GetRecentProject(QString& out, int index) const { return m_recentProjects.Get(out, index); }
    bool GetRecentFile(QString& out, int index) const { return m_recentFiles.Get(out, index); }
    int GetRecentProjectCount() const { return m_recentProjects.GetCount(); }
    int GetRecentFileCount() const { return m_recentFiles.GetCount(); }
    // The Recent Projects and Recent Files submenus show their lists when
    // they open.
    void AttachRecentMenus();
    // Retires the design contents before a design change: the content tool
    // hears of it and every schematic document is marked out of date (and
    // closed when asked).
    void ResetDesignViews(bool closeSchematics);
    // Command 40158 ("A tools->Settings has been done") to every view of
    // every open document.
    void BroadcastSettingsApplied();
    // Message 0x2EEE: every open schematic shown anew; FALSE without a tool registry.
    bool RefreshSchematics();

    TBusyState m_busy;
    // The frame's commands ask for their states, and every window below the
    // frame gets the idle-update message and refreshes what it enables.
    TCommandUiRefresh m_commandUi;
    TFileMessageIndex m_fileMessages;
    // The text views catch up with what the commands of this event-loop turn
    // wrote, once at its end.
    QTimer m_textViewsLater;
    TFrameSettings m_settings;
    QPointer<THVRReportDoc> m_reportDoc;
    QPointer<TTCLView> m_consoleView;
    // The topic of the next help command; empty for the guide's top.
    QString m_helpTopic;

private:
    void AddCommandHandlers();
    void RefreshCommandStates();
    void OnNotice(WPARAM notice);
    // Options read back from the engine after a command it ran.
    void OnEngineCommandDone();
    // Command 40073 goes on to the active window when that is not the frame.
    void PassOpenListFile();
    void OnToolBarDialog();
    void OnInterrupt();
    void RefreshFlowPage(WPARAM sender);
    // The Tools commands of the design browser and the focused tree's sort.
    void AddToolCommands();
    void AddCrossProbeCommands();
    void OnDesignBrowser();
    void OnBrowserSort();
    // The schematic views of the present design: RTL, gates, critical path.
    void AddSchematicCommands();
    void OnViewCriticalPath();
    void OnVariableEditor();
    // The Help commands: tip of the day, the guide, the support e-mail and
    // the maker's web page.
    void AddHelpCommands();
    void OnSupportEmail();
    // The synthesis wizard and the Options sheet.
    void AddDialogCommands();
    void OnOptions();
    // The project and file commands.
    void AddProjectCommands();
    void AddRecentCommands(int firstId, bool projects);
    bool IsIdle() const { return m_busy.GetCount() == 0; }
    void FillRecentMenu(QMenu* menu, int firstId, const TRecentFileList& list);
    void OnNewProject();
    void OnOpenProject();
    void OnRecentProject(int index);
    void OnRecentFile(int index);
    void OnRunScript();
    void OnSaveCommandFile();
    // Step one of a new project: FALSE when the user cancelled or the save failed.
    bool AskToSaveWorkspace();
    void CleanAll();
    void ResetFlowPages();
    void ApplyActivePage();
    void RestoreProjectScript();
    bool SaveProjectScript();
    // The flow bar's modes and the pages' help texts.
    void AddFlowBarCommands();
    void OnFlowTabs(bool advanced);
    void OnExtendedHelp();

    THVRMainWin* m_owner;
    Tcl_Interp* m_interp;
    TRecentFileList m_recentProjects{QStringLiteral("Recent Project List"), QStringLiteral("Project")};
    TRecentFileList m_recentFiles{QStringLiteral("Recent File List"), QStringLiteral("File")};
};
