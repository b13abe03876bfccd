/*
 * Looks up a command id in two handler maps: without an update object the command runs, with one
 * the call only reports its state.
 */
#include "app/docview/TCmdTarget.h"

bool TCmdTarget::OnCmdMsg(int id, TCmdUI* update) {
    if (update == nullptr) {
        const auto command = m_commands.constFind(id);
        if (command == m_commands.cend()) {
            return false;
        }
        // A copy: the handler may replace the map's entries while it runs.
        const std::function<void()> handler = *command;
        handler();
        return true;
    }
    const auto updater = m_updates.constFind(id);
    if (updater != m_updates.cend()) {
        (*updater)(*update);
        return true;
    }
    // No update handler here, but the command can run, so it is reported enabled and routing stops
    // at this target.
    if (m_commands.contains(id)) {
        update->Enable(true);
        return true;
    }
    return false;
}
