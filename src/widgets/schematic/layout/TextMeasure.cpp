#include "widgets/schematic/layout/TextMeasure.h"

#include "widgets/schematic/layout/SymbolGeometry.h"

#include <algorithm>

namespace schematic {

namespace {

// The cap height, near enough, as a share of the ascent.
constexpr double kCapShare = 0.8;

} // namespace

const TextMeasure::Sized& TextMeasure::At(int size) const {
    auto found = sizes_.find(size);
    if (found == sizes_.end()) {
        QFont font = font_;
        font.setPixelSize(std::max(1, size));
        // Every attribute its own, so a painter does not fill one in from the
        // window's font (a missing face would fall back by the window's style
        // hint) and draw another font than the one measured.
        font.setResolveMask(QFont::AllPropertiesResolved);
        found = sizes_.insert(size, Sized{font, QFontMetricsF(font)});
    }
    return *found;
}

double TextMeasure::Width(const QString& text, int size) const {
    return At(size).metrics.horizontalAdvance(text);
}

double TextMeasure::Descent(int size) const {
    return At(size).metrics.descent();
}

QRectF TextMeasure::CapRect(const QString& text, QPointF at, TextAnchor anchor, int size) const {
    const QFontMetricsF& metrics = At(size).metrics;
    return AnchoredRect(at, anchor, metrics.horizontalAdvance(text), metrics.ascent() * kCapShare);
}

QRectF TextMeasure::Box(const QString& text, QPointF at, TextAnchor anchor, int size) const {
    return CapRect(text, at, anchor, size).adjusted(0, 0, 0, Descent(size));
}

} // namespace schematic
