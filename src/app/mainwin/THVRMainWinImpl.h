#pragma once

#include "app/docview/TCmdTarget.h"
#include "app/gui_util/TFileMessageIndex.h"
#include "app/gui_util/WindowMessages.h"
#include "app/mainwin/TBusyState.h"
#include "app/mainwin/TFrameSettings.h"

#include <QPointer>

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
    bool OpenProject(const QString& path);
    // Saves the project under its name; FALSE when it has none or the file
    // could not be written.
    bool SaveProject();
    // Retires the design contents before a design change: the content tool
    // hears of it and every schematic document is marked out of date (and
    // closed when asked).
    void ResetDesignViews(bool closeSchematics);
    // Command 40158 ("A tools->Settings has been done") to every view of
    // every open document.
    void BroadcastSettingsApplied();

    TBusyState m_busy;
    TFileMessageIndex m_fileMessages;
    TFrameSettings m_settings;
    QPointer<THVRReportDoc> m_reportDoc;
    QPointer<TTCLView> m_consoleView;

private:
    void AddCommandHandlers();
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
    // The flow bar's modes and the pages' help texts.
    void AddFlowBarCommands();
    void OnFlowTabs(bool advanced);
    void OnExtendedHelp();

    THVRMainWin* m_owner;
    Tcl_Interp* m_interp;
};
