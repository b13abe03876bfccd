#pragma once

#include <QAction>
#include <QMenu>
#include <QStringList>

// A menu's entries as text, "-" for a separator, a popup's entries after its
// title and " >"; withData adds "=" and each command's number, and " (grey)"
// to a disabled entry.
inline QStringList MenuEntries(const QMenu* menu, bool withData = false) {
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            entries << QStringLiteral("-");
        else if (action->menu())
            entries << action->text() + QStringLiteral(" >") << MenuEntries(action->menu(), withData);
        else if (withData)
            entries << action->text() + QLatin1Char('=') + action->data().toString() +
                           (action->isEnabled() ? QString() : QStringLiteral(" (grey)"));
        else
            entries << action->text();
    }
    return entries;
}

// The action of a command number in the menu or its popups.
inline QAction* FindMenuAction(const QMenu* menu, int id) {
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->data().toInt() == id)
            return action;
        if (action->menu())
            if (QAction* found = FindMenuAction(action->menu(), id))
                return found;
    }
    return nullptr;
}
