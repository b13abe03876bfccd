#pragma once

#include <QString>

namespace schematic {
class SchematicScene;
}

// Writes a page of the scene to a picture file, by its extension: PNG (at
// `scale` pixels per unit; 0 picks a readable scale of at most 4000 pixels
// a side), SVG or PDF. Page 0 is the page shown.
bool ExportPage(const schematic::SchematicScene& scene, int page, const QString& path, double scale,
                QString& error);
