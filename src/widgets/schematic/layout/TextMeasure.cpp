#include "widgets/schematic/layout/TextMeasure.h"

#include "widgets/schematic/layout/SymbolGeometry.h"

#include <algorithm>

namespace schematic {

namespace {

// The cap height, near enough, as a share of the ascent.
constexpr double kCapShare = 0.8;

} // namespace

const QFont& TextMeasure::FontOf(int size) const {
    auto found = fonts_.find(size);
    if (found == fonts_.end()) {
        QFont font = font_;
        font.setPixelSize(std::max(1, size));
        // Every attribute its own, so a painter does not fill one in from the
        // window's font (a missing face would fall back by the window's style
        // hint) and draw another font than the one measured.
        font.setResolveMask(QFont::AllPropertiesResolved);
        found = fonts_.insert(size, font);
    }
    return *found;
}

const QFontMetricsF& TextMeasure::Metrics(int size) const {
    auto found = metrics_.find(size);
    if (found == metrics_.end())
        found = metrics_.insert(size, QFontMetricsF(FontOf(size)));
    return *found;
}

double TextMeasure::Width(const QString& text, int size) const {
    return Metrics(size).horizontalAdvance(text);
}

double TextMeasure::Descent(int size) const {
    return Metrics(size).descent();
}

QRectF TextMeasure::CapRect(const QString& text, QPointF at, TextAnchor anchor, int size) const {
    const QFontMetricsF& metrics = Metrics(size);
    return AnchoredRect(at, anchor, metrics.horizontalAdvance(text), metrics.ascent() * kCapShare);
}

QRectF TextMeasure::Box(const QString& text, QPointF at, TextAnchor anchor, int size) const {
    return CapRect(text, at, anchor, size).adjusted(0, 0, 0, Descent(size));
}

} // namespace schematic
