/*
 * Rotates and moves points with plain trigonometry and finds the middle of an arc, with angles in
 * radians.
 */
#include "slibconv/SlibGeometry.h"

namespace slibconv {

double rotate_x(double x, double y, double angle) {
    return std::cos(angle) * x - std::sin(angle) * y;
}

double rotate_y(double x, double y, double angle) {
    return std::sin(angle) * x + std::cos(angle) * y;
}

SlibPoint RotateAndMove(SlibPoint point, double dx, double dy, double angle) {
    return {rotate_x(point.x, point.y, angle) + dx, rotate_y(point.x, point.y, angle) + dy};
}

SlibPoint arc_midpoint(SlibPoint start, SlibPoint centre, SlibPoint end) {
    const double sx = start.x - centre.x;
    const double sy = start.y - centre.y;
    const double r = std::sqrt(sx * sx + sy * sy);
    const double a = std::atan2(sy, sx);
    // Turning the end by -a puts the start on the positive x axis, so atan2 gives the signed sweep
    // of the shorter arc. Start (0,1), centre (0,0), end (-1,0): a and sweep are 90 degrees, the
    // midpoint is (-0.71,0.71).
    const double ex = rotate_x(end.x - centre.x, end.y - centre.y, -a);
    const double ey = rotate_y(end.x - centre.x, end.y - centre.y, -a);
    const double sweep = std::atan2(ey, ex);
    const double mx = r * std::cos(sweep / 2);
    const double my = r * std::sin(sweep / 2);
    return {centre.x + rotate_x(mx, my, a), centre.y + rotate_y(mx, my, a)};
}

} // namespace slibconv
