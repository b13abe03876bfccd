/*
 * Appends groups of entries to a menu that the caller passes in. The command groups go through
 * AddCommand, which stores a numeric id as the action's data; the name entry bypasses it and
 * carries no id. No action is connected here, so whoever shows the menu has to read the id from
 * the chosen action.
 */
#include "design/ContentMenus.h"

#include "app/toolframe/CrossProbing.h"

#include <QAction>
#include <QMenu>

namespace content_menu {

QAction* AddCommand(QMenu& menu, const QString& text, int id) {
    QAction* action = menu.addAction(text);
    action->setData(id);
    return action;
}

void AddCrossProbeCommands(QMenu& menu, const QString& corbelText, bool connectToPort) {
    AddCommand(menu, QStringLiteral("&Trace to HDL Source"), kTraceToHdlSource);
    AddCommand(menu, corbelText, kTraceToCorbel);
    if (connectToPort) {
        AddCommand(menu, QStringLiteral("&Connect To Port"), kConnectToPort);
    }
    // An empty tool name drops this entry, so a call adds between two and four.
    const QString tool = GetCrossProbeToolName();
    if (!tool.isEmpty()) {
        AddCommand(menu, QStringLiteral("Trace to ") + tool, kTraceToCrossProbeTool);
    }
}

void AddNameEntry(QMenu& menu, const QString& text) {
    menu.addSeparator();
    menu.addAction(text)->setEnabled(false);
}

void AddGroupCommands(QMenu& menu) {
    AddCommand(menu, QStringLiteral("&Group"), kGroup);
    AddCommand(menu, QStringLiteral("&Ungroup"), kUngroup);
    AddCommand(menu, QStringLiteral("Ungroup &All Levels"), kUngroupAll);
}

void AddMarkCommands(QMenu& menu) {
    AddCommand(menu, QStringLiteral("Unmap"), kUnmap);
    AddCommand(menu, QStringLiteral("&Noopt"), kNoopt);
    AddCommand(menu, QStringLiteral("&Don't Touch"), kDontTouch);
}

} // namespace content_menu
