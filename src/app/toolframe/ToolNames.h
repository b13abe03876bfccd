#pragma once

#include <QString>

// The names under which the tool factories register; tools are found and
// created by them.
inline const QString kSchematicViewerTool = QStringLiteral("Schematic Viewer");
