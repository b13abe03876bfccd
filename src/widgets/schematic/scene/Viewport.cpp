/*
 * Maps between sheet units and window pixels with a scale and the unit point at the window's
 * centre. SetView, Fit and ZoomSteps change that pair, while the conversions and Transform only
 * read it, so these agree as long as they share the same client size. The client size and the
 * largest zoom feed the limits, so both belong in place before a fit or a zoom.
 */
#include "widgets/schematic/scene/Viewport.h"

#include <algorithm>
#include <cmath>

namespace schematic {

namespace {

// Pixels kept free round a fitted rectangle.
constexpr double kFitMargin = 8.0;
// The smallest scale, whatever the drawing.
constexpr double kMinScale = 1e-4;

} // namespace

void Viewport::SetView(double scale, QPointF center) {
    scale_ = Clamp(scale);
    center_ = center;
}

double Viewport::Clamp(double scale) const {
    if (!std::isfinite(scale) || scale <= 0)
        return 1.0;
    return std::clamp(scale, kMinScale, maxZoom_);
}

double Viewport::ScaleFor(const QRectF& units) const {
    const double w = std::max(1.0, client_.width() - 2 * kFitMargin);
    const double h = std::max(1.0, client_.height() - 2 * kFitMargin);
    if (units.width() <= 0 || units.height() <= 0)
        return Clamp(1.0);
    // The tighter side decides: in an 800 by 600 window a rectangle of 1568 by 584 gives 784/1568
    // = 0.5 and 584/584 = 1, so the scale is 0.5.
    return Clamp(std::min(w / units.width(), h / units.height()));
}

void Viewport::Fit(const QRectF& units) {
    scale_ = ScaleFor(units);
    center_ = units.center();
}

void Viewport::ZoomSteps(int steps, const QRectF& limits, const QPointF* aboutPixel) {
    // Including the current scale keeps a view that is already below the limit from jumping
    // inwards on a step out.
    const double lowest = std::min(ScaleFor(limits) / 4, scale_);
    const double target = std::clamp(scale_ * std::pow(kStep, steps), std::max(kMinScale, lowest), maxZoom_);
    if (aboutPixel) {
        const QPointF fixed = ToUnits(*aboutPixel);
        scale_ = target;
        const QPointF moved = ToUnits(*aboutPixel);
        // Changing the scale alone moves another unit point under the pixel; shifting the centre
        // by the difference brings the first one back.
        center_ += fixed - moved;
        return;
    }
    scale_ = target;
}

QPointF Viewport::ToUnits(QPointF pixel) const {
    return center_ + (pixel - QPointF(client_.width() / 2.0, client_.height() / 2.0)) / scale_;
}

QPointF Viewport::ToPixels(QPointF units) const {
    return (units - center_) * scale_ + QPointF(client_.width() / 2.0, client_.height() / 2.0);
}

QRectF Viewport::VisibleUnits() const {
    return QRectF(ToUnits(QPointF(0, 0)), ToUnits(QPointF(client_.width(), client_.height())));
}

QTransform Viewport::Transform() const {
    QTransform transform;
    // Qt applies the last call to a point first, so the centre is subtracted, then scaled, then
    // moved to the middle, as in ToPixels.
    transform.translate(client_.width() / 2.0, client_.height() / 2.0);
    transform.scale(scale_, scale_);
    transform.translate(-center_.x(), -center_.y());
    return transform;
}

} // namespace schematic
