#pragma once

#include <cmath>

namespace slibconv {

struct SlibPoint {
    double x = 0;
    double y = 0;
};

// What the nearness tests and the extents of one conversion depend on.
struct SlibGeometry {
    double delta = 0.051;
    double pin_reach = 0.5; // default_pin_length / scale: how far a pin without a pin line reaches

    bool is_near(double a, double b) const { return std::fabs(a - b) <= delta; }
    bool is_near(SlibPoint a, SlibPoint b) const { return is_near(a.x, b.x) && is_near(a.y, b.y); }
};

double rotate_x(double x, double y, double angle);
double rotate_y(double x, double y, double angle);
// The point rotated counter-clockwise by angle about the origin, then moved.
SlibPoint RotateAndMove(SlibPoint point, double dx, double dy, double angle);

// The point halfway along the shorter arc from start to end about centre; the
// radius is the start's distance from the centre.
SlibPoint arc_midpoint(SlibPoint start, SlibPoint centre, SlibPoint end);

} // namespace slibconv
