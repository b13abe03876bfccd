#pragma once

#include <QAction>
#include <QMenu>
#include <QStringList>

// A menu as text: items by title, "----" for a separator, a submenu's items
// after its title and indented by two blanks.
inline QStringList MenuOutline(const QMenu& menu, const QString& indent = QString()) {
    QStringList lines;
    for (const QAction* action : menu.actions()) {
        lines << indent + (action->isSeparator() ? QStringLiteral("----") : action->text());
        if (action->menu())
            lines << MenuOutline(*action->menu(), indent + QStringLiteral("  "));
    }
    return lines;
}
