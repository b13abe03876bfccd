/*
 * Turns the command table into one shared QAction per id, connected to the router at creation and
 * kept by id for later lookup and state updates.
 */
#include "app/mainwin/TFrameActions.h"

#include "app/docview/TCommandRouter.h"
#include "app/mainwin/FrameCommands.h"
#include "app/mainwin/FrameIcons.h"

#include <QAction>

TFrameActions::TFrameActions(TCommandRouter& router, QObject* owner) : m_router(router) {
    for (const TFrameCommand& command : FrameCommandTable()) {
        QAction* action = TCommandRouter::CreateAction(command.id, command.text, owner);
        TCommandRouter::SetTips(action, command.tip, command.needs);
        action->setIcon(MakeFrameIcon(command.icon, command.picture));
        m_router.Connect(action);
        m_actions.insert(command.id, action);
    }
}

void TFrameActions::UpdateAll() {
    // as_const keeps the loop from detaching, and so copying, a shared hash.
    for (QAction* action : std::as_const(m_actions))
        m_router.UpdateAction(action);
}
