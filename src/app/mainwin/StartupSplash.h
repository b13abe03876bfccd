#pragma once

#include <QPixmap>
#include <QString>

// The picture of the splash window shown while the program starts: the
// product name and the engine's version, drawn in code.
QPixmap MakeSplashPixmap(const QString& versionText);
