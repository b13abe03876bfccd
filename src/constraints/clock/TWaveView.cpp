/*
 * Draws a clock as two pulses on a time axis. Each paint reads the three integers through
 * pointers, passes them with the widget's size to Layout, and draws the lines, points and labels
 * it returns. Layout uses no widget state, so the geometry can be computed without a window.
 * Changing the integers does not repaint by itself.
 */
#include "constraints/clock/TWaveView.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kDefaultPeriod = 100;
constexpr int kDefaultHighTime = 50;
constexpr int kGrid = 20;
const QColor kWaveColour(255, 0, 0);
constexpr int kWaveWidth = 3;

// Whole ns as text, for sums beyond the int range too.
QString TimeText(double value) {
    return QString::number(value, 'f', 0);
}

} // namespace

TWaveView::TWaveView(QWidget* parent)
    : QWidget(parent), m_period(&m_ownPeriod), m_highTime(&m_ownHighTime), m_offset(&m_ownOffset) {}

// The integers are not copied: they have to outlive the view.
TWaveView::TWaveView(const int* period, const int* highTime, const int* offset, QWidget* parent)
    : QWidget(parent), m_period(period), m_highTime(highTime), m_offset(offset) {}

void TWaveView::SetWave(int period, int highTime, int offset) {
    Q_UNUSED(highTime);
    m_ownPeriod = period;
    // Halves are cut off: a period of 25 gives a high time of 12.
    m_ownHighTime = static_cast<int>(period * 0.5);
    m_ownOffset = offset;
}

int TWaveView::ToWaveInt(double value) {
    // Tested first because clamping lets not-a-number through, and converting it to int is
    // undefined.
    if (std::isnan(value))
        return 0;
    const double limited = std::clamp(std::trunc(value), static_cast<double>(std::numeric_limits<int>::min()),
                                      static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(limited);
}

TWaveLayout TWaveView::Layout(QSize client, int period, int highTime, int offset) {
    double p = period;
    double w = highTime;
    double o = offset;
    bool labelled = p != 0.0 && w != 0.0;
    if (!labelled) {
        p = kDefaultPeriod;
        w = kDefaultHighTime;
    }
    // The drawing ends with the second pulse: offset 2, high time 4 and period 10 give a total of
    // 16.
    double total = o + w + p;
    if (total <= 0.0) {
        p = kDefaultPeriod;
        w = kDefaultHighTime;
        o = 0.0;
        total = p + w;
        labelled = false;
    }
    // Dividing before multiplying drops the remainder: a height of 95 counts as 80, which puts the
    // low level at 64, the high level at 16 and the labels at 72.
    const int hq = client.height() / kGrid * kGrid;
    const int bq = client.width() / kGrid * kGrid;
    const int low = 16 * hq / 20;
    const int high = 4 * hq / 20;
    const int textLine = 18 * hq / 20;
    const int origin = 2 * bq / 20;
    const int span = 16 * bq / 20;
    const int end = 19 * bq / 20;
    // Edges far outside the area are held a little beyond it: they stay
    // outside, and the integers never overflow.
    const double reach = std::max(client.width(), 1) * 4.0;
    // Maps a time to a pixel column. At a width of 360 the origin is 36 and the span 288, so with
    // a total of 16 time 2 falls on 72, time 6 on 144 and time 16 on 324.
    const auto x = [&](double t) {
        return static_cast<int>(std::clamp(std::ceil(origin + t / total * span), -reach, reach));
    };

    TWaveLayout layout;
    layout.timeAxis = QLine(bq / 20, low, end, low);
    layout.levelAxis = QLine(origin, hq / 20, origin, 19 * hq / 20);
    layout.wave = {{bq / 20, low},  {x(o), low},      {x(o), high},     {x(o + w), high}, {x(o + w), low},
                   {x(o + p), low}, {x(o + p), high}, {x(total), high}, {x(total), low},  {end, low}};
    if (labelled) {
        layout.labels.append({{origin, textLine}, QStringLiteral("0")});
        // At offset 0 this label would fall on the "0" of the origin.
        if (o != 0.0)
            layout.labels.append({{x(o), textLine}, TimeText(o)});
        layout.labels.append({{x(o + w), textLine}, TimeText(o + w)});
        layout.labels.append({{x(o + p), textLine}, TimeText(o + p)});
        layout.labels.append({{x(total), textLine}, TimeText(total) + QStringLiteral(" ns")});
    }
    return layout;
}

QSize TWaveView::sizeHint() const {
    return {360, 80};
}

void TWaveView::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    const TWaveLayout layout = Layout(size(), *m_period, *m_highTime, *m_offset);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    painter.drawLine(layout.timeAxis);
    painter.drawLine(layout.levelAxis);
    // Text fills its own background, so where labels overlap the later one stays readable.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    // The times stay readable where the area below the label line is
    // lower than the font.
    const int lowestTop = std::max(0, height() - painter.fontMetrics().height());
    for (const TWaveLayout::Label& label : layout.labels) {
        // With a height of 80 and a font 16 high, a label line at 72 moves up to 64.
        const QPoint topLeft(label.topLeft.x(), std::min(label.topLeft.y(), lowestTop));
        painter.drawText(QRect(topLeft, QSize(width(), height())), Qt::AlignLeft | Qt::AlignTop, label.text);
    }
    // The wave is drawn last and so lies over the axes and labels.
    painter.setPen(QPen(kWaveColour, kWaveWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPolyline(layout.wave.constData(), static_cast<int>(layout.wave.size()));
}
