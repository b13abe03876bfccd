#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QTransform>

namespace schematic {

// The mapping between sheet units and the pixels of a window: a scale
// (pixels per unit, at most Maxzoom) and the unit point at the window's
// centre.
class Viewport {
public:
    void SetClientSize(QSize size) { client_ = size; }
    void SetMaxZoom(double maxZoom) { maxZoom_ = maxZoom > 0 ? maxZoom : 1.0; }

    double Scale() const { return scale_; }
    QPointF Center() const { return center_; }
    void SetView(double scale, QPointF center);

    // The whole rectangle in the window with a small margin.
    void Fit(const QRectF& units);
    // Zoom by steps (positive in, negative out) about a window point, or
    // about the centre. Limited to [the scale fitting `limits`/4, Maxzoom].
    void ZoomSteps(int steps, const QRectF& limits, const QPointF* aboutPixel = nullptr);
    // The scale a zoom to `units` would give, and that zoom.
    double ScaleFor(const QRectF& units) const;
    void CenterOn(QPointF units) { center_ = units; }

    QPointF ToUnits(QPointF pixel) const;
    QPointF ToPixels(QPointF units) const;
    QRectF VisibleUnits() const;
    QTransform Transform() const;

    static constexpr double kStep = 1.4142135623730951;

private:
    double Clamp(double scale) const;

    QSize client_{800, 600};
    double scale_ = 1.0;
    double maxZoom_ = 6.0;
    QPointF center_;
};

} // namespace schematic
