/*
 * Sorts a mouse drag into one of eight compass directions and builds the event name under which
 * its binding is looked up.
 */
#include "widgets/schematic/StrokeClassifier.h"

#include <QLineF>
#include <cmath>

namespace schematic {

QString StrokeDirection(QPointF from, QPointF to) {
    if (QLineF(from, to).length() < kStrokeThreshold)
        return {};
    static const char* const kDirections[] = {"E", "NE", "N", "NW", "W", "SW", "S", "SE"};
    const double angle = std::atan2(-(to.y() - from.y()), to.x() - from.x()) * 180.0 / M_PI;
    // Adding 22.5 centres each sector on its direction; 360 keeps the sum positive. Straight down,
    // -90 gives 292.5 / 45, sector 6, S.
    const int sector = static_cast<int>(std::floor((angle + 22.5 + 360.0) / 45.0)) % 8;
    return QLatin1String(kDirections[sector]);
}

QString StrokeEvent(const QString& direction, bool shift, int button) {
    return (shift ? QStringLiteral("shift-") : QString()) + QStringLiteral("stroke-") + direction + u'-' +
           QString::number(button);
}

} // namespace schematic
