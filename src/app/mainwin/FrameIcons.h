#pragma once

#include <QIcon>
#include <QString>

// The resource path of a bundled tool-bar picture (an SVG of our own).
QString BundledIconPath(const QString& picture);

// A command's icon: the desktop theme's icon of the freedesktop name where a
// theme has one, else the bundled picture; a command without a freedesktop
// name always shows its own picture. Null when the command has neither.
QIcon MakeFrameIcon(const QString& themeName, const QString& picture);

// The icon of the frame command id, for other buttons that run it; null for
// an id the command table does not hold.
QIcon FrameCommandIcon(int id);
