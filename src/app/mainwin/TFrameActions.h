#pragma once

#include <QHash>
#include <QList>

class QAction;
class QObject;
class TCommandRouter;

// One action per command of the frame's command table, shared by the menus
// and the tool bars: its text, tips and icon (the theme's, else our bundled
// picture), its triggering routed through the command router.
class TFrameActions {
public:
    TFrameActions(TCommandRouter& router, QObject* owner);

    // NULL for an id the command table does not hold.
    QAction* Action(int id) const { return m_actions.value(id, nullptr); }
    // Every action asks the router for its state and tip.
    void UpdateAll();

private:
    TCommandRouter& m_router;
    QHash<int, QAction*> m_actions;
};
