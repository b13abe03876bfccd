#pragma once

#include <QList>

class QAction;
class QObject;
class QString;
class TCmdTarget;
class TCmdUI;
class TFrameHost;
class TView;

// Offers menu commands to the active view, its document, its child frame, the
// main frame and the application, in that order; the first handler wins.
// Update requests go the same way and set the action's enabled and checked state.
class TCommandRouter {
public:
    explicit TCommandRouter(TFrameHost& host) : m_host(host) {}

    // A new action carrying the command id.
    static QAction* CreateAction(int id, const QString& text, QObject* parent);
    // The command id an action carries, 0 when it carries none.
    static int GetCommandId(const QAction* action);
    static void SetCommandId(QAction* action, int id);
    // What the action does, and what it needs while nobody handles it: the
    // tips it shows unless its update handler gives one.
    static void SetTips(QAction* action, const QString& tip, const QString& needs);

    // The targets in the order a command is offered to them.
    QList<TCmdTarget*> GetTargets() const;
    // The same from a given view on (its context menu's commands): the view,
    // its document, its frame, then the installed host's main frame and
    // application, when there is a host.
    static QList<TCmdTarget*> GetTargetsFrom(TView* view);
    static bool RouteCommandFrom(TView* view, int id);
    // The action's state as the view's targets give it; a command nobody
    // handles stays enabled (its text is all it shows).
    static void UpdateActionFrom(TView* view, QAction* action);
    // TRUE when some target handled the command.
    bool RouteCommand(int id);
    // TRUE when some target has an update or command handler for it.
    bool RouteUpdate(int id, TCmdUI& ui);

    // The action's triggering runs its command through the router.
    void Connect(QAction* action);
    // Asks the targets for the action's state and tip. A command nobody
    // handles is disabled only while automatic disabling is on; TRUE when a
    // target handles it.
    bool UpdateAction(QAction* action);
    void UpdateActions(const QList<QAction*>& actions);
    void SetAutoMenuEnable(bool enable) { m_autoMenuEnable = enable; }

private:
    // Enabled, check and text as the update left them.
    static void ApplyState(QAction* action, const TCmdUI& ui);

    TFrameHost& m_host;
    bool m_autoMenuEnable = true;
};
