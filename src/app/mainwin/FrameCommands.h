#pragma once

#include <QList>
#include <QString>

// One command of the main frame's menus and tool bars.
struct TFrameCommand {
    int id;
    // Menu text with its "&" mnemonic; tool bars show it as the button's name.
    QString text;
    // What the command does (tool tip and status-bar text).
    QString tip;
    // Freedesktop icon name of a standard action: the desktop theme's icon
    // wins where one is installed.
    QString icon;
    // The bundled SVG picture (its name in the tool-bar resources): the
    // stand-in for the theme's icon, or the command's own icon.
    QString picture;
    // What the command needs while nothing in the program carries it out.
    QString needs;
};

// Every command of the frame's menus and tool bars, with its texts.
const QList<TFrameCommand>& FrameCommandTable();
// NULL for an id the table does not hold.
const TFrameCommand* FindFrameCommand(int id);

// One entry of a menu table: a command, a separator (id 0), or a submenu
// titled submenu that holds the command as its first (placeholder) item.
struct TMenuEntry {
    int id;
    QString submenu;
};

// A menu of the menu bar, its title and its entries in order.
struct TMenuTable {
    QString title;
    QList<TMenuEntry> entries;
};

// The menu bar: File, View, Tools, Window, Help.
const QList<TMenuTable>& FrameMenuTables();
