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

    const QFont& FontOf(int size) const;
    double Width(const QString& text, int size) const;
    double Descent(int size) const;
    // Where the text goes when its anchor is at `at`: the advance wide and a
    // cap height tall, its bottom on the baseline.
    QRectF CapRect(const QString& text, QPointF at, TextAnchor anchor, int size) const;
    // What the text covers: the cap rectangle and the descent below it.
    QRectF Box(const QString& text, QPointF at, TextAnchor anchor, int size) const;

private:
    const QFontMetricsF& Metrics(int size) const;

    QFont font_;
    mutable QHash<int, QFont> fonts_;
    mutable QHash<int, QFontMetricsF> metrics_;
};

} // namespace schematic
