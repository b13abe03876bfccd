#pragma once

#include <QString>

namespace schematic {
class SchematicScene;
}

// Writes a page of the scene to a picture file, by its extension: PNG (at
// `scale` pixels per unit), SVG or PDF. Page 0 is the page shown.
bool ExportPage(const schematic::SchematicScene& scene, int page, const QString& path, double scale,
                QString& error);
