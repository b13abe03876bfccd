#pragma once

#include "app/gui_util/WindowMessages.h"

#include <QSize>
#include <QString>
#include <functional>

class QDockWidget;
class THVRMainWin;

// What the frame asks of its flow bar. The bar lives in a higher layer, which
// registers a factory at start-up; each frame makes its bar when it is made
// and holds it as a child window (the dock window owns the bar).
class TFlowBarBridge {
public:
    using Factory = std::function<TFlowBarBridge*(THVRMainWin&)>;

    virtual ~TFlowBarBridge() = default;

    // The dock window "FlowTabs".
    virtual QDockWidget* GetDockWidget() = 0;
    // Once during start-up, after the bar and its pages exist.
    virtual void InitBar() = 0;
    // The size the bar needs docked.
    virtual QSize GetRequiredSize() = 0;
    // Where the flow tabs stand: on top, or on the left.
    virtual bool AreFlowTabsOnTop() const = 0;
    virtual void SetFlowTabsOnTop(bool top) = 0;
    // Commands 9043 (advanced) and 40059 (basic): the bar hides when it shows
    // that mode already, else it takes the mode and shows.
    virtual void ShowMode(bool advanced) = 0;
    // Whether the bar holds the advanced tabs rather than Quick Setup.
    virtual bool ShowsAdvancedTabs() = 0;
    // After a change of technology: the Physical tab of the new vendor.
    virtual void RebuildPhysicalTabs() = 0;
    virtual void SetExtendedHelpText(bool on) = 0;
    // Message 1313: the active page shows its data again, unless it is the
    // page that sent the message.
    virtual void RefreshActivePage(WPARAM sender) = 0;
    // Message 1315: the working directory changed.
    virtual void WorkingDirectoryChanged() = 0;
    // The active page's dialog values go to the settings (before a project
    // save); FALSE when the page refused them.
    virtual bool ApplyActivePage() = 0;
    // A project was opened or a new workspace started.
    virtual void ResetGlobalConstraints() = 0;
    virtual void RefreshQuickSetup() = 0;
    // The engine runs a flow page by name, or the read or run flow; 0 on success.
    virtual int ExecutePage(const QString& name, bool read, bool run, bool activate) = 0;
};
