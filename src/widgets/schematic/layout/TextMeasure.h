#pragma once

#include "widgets/schematic/model/Symbol.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRectF>
#include <QString>

namespace schematic {

// Measures texts as the painter draws them: in the drawing's font at a
// pixel size of `size` units, so that the layout reserves what is drawn.
class TextMeasure {
public:
    explicit TextMeasure(const QFont& font = QFont()) : font_(font) {}

    const QFont& FontOf(int size) const { return At(size).font; }
    double Width(const QString& text, int size) const;
    double Descent(int size) const;
    // Where the text goes when its anchor is at `at`: the advance wide and a
    // cap height tall, its bottom on the baseline.
    QRectF CapRect(const QString& text, QPointF at, TextAnchor anchor, int size) const;
    // What the text covers: the cap rectangle and the descent below it.
    QRectF Box(const QString& text, QPointF at, TextAnchor anchor, int size) const;

private:
    // The font at one size and its metrics.
    struct Sized {
        QFont font;
        QFontMetricsF metrics;
    };
    const Sized& At(int size) const;

    QFont font_;
    mutable QHash<int, Sized> sizes_;
};

} // namespace schematic
