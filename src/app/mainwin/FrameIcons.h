#pragma once

#include <QIcon>
#include <QString>

// A tool-bar icon for a command the icon theme has no picture of: its
// letters on a small button face.
QIcon MakeGlyphIcon(const QString& glyph);
