#pragma once

#include <QPointF>
#include <QString>

namespace schematic {

// Pixels a drag must cover before it counts as a stroke.
constexpr double kStrokeThreshold = 10.0;

// The compass direction of a drag from `from` to `to` in window pixels (y
// down): "N", "NE", "E", "SE", "S", "SW", "W", "NW"; empty for a drag
// shorter than the stroke threshold.
QString StrokeDirection(QPointF from, QPointF to);

// "stroke-N-1", "shift-stroke-SE-1", ...
QString StrokeEvent(const QString& direction, bool shift, int button = 1);

} // namespace schematic
