// The clock drawing: its layout to the pixel for the worked example, the
// cases that have no clock or no room, values that would overflow, and the
// whole picture against its golden image.

#include "common/golden_image.h"
#include "constraints/clock/TWaveView.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using Label = TWaveLayout::Label;

QImage Paint(TWaveView& view, QSize size) {
    view.resize(size);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    view.render(&image);
    return image;
}

bool IsRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// The first and last column of each red run along a row.
QList<QPair<int, int>> RedRuns(const QImage& image, int y) {
    QList<QPair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        if (!IsRed(image.pixel(x, y)))
            continue;
        if (!runs.isEmpty() && runs.last().second == x - 1)
            runs.last().second = x;
        else
            runs.append({x, x});
    }
    return runs;
}

TEST(WaveView, LaysOutTheWorkedExample) {
    const TWaveLayout layout = TWaveView::Layout({300, 200}, 10, 5, 2);
    EXPECT_EQ(layout.timeAxis, QLine(15, 160, 285, 160));
    EXPECT_EQ(layout.levelAxis, QLine(30, 10, 30, 190));
    const QList<QPoint> wave = {{15, 160},  {59, 160}, {59, 40},  {129, 40},  {129, 160},
                                {200, 160}, {200, 40}, {270, 40}, {270, 160}, {285, 160}};
    EXPECT_EQ(layout.wave, wave);
    const QList<Label> labels = {
        {{30, 180}, "0"}, {{59, 180}, "2"}, {{129, 180}, "7"}, {{200, 180}, "12"}, {{270, 180}, "17 ns"}};
    EXPECT_EQ(layout.labels, labels);
}

TEST(WaveView, DrawsTheWorkedExampleToThePixel) {
    TWaveView view;
    view.SetWave(10, -1, 2);
    const QImage image = Paint(view, {300, 200});
    // The four edges, 3 pixels wide around their columns, between the levels.
    const QList<QPair<int, int>> edges = {{58, 60}, {128, 130}, {199, 201}, {269, 271}};
    EXPECT_EQ(RedRuns(image, 100), edges);
    // High from the first rising edge to the falling one, at y = 40.
    EXPECT_TRUE(IsRed(image.pixel(100, 40)));
    EXPECT_FALSE(IsRed(image.pixel(100, 36)));
    EXPECT_EQ(image.pixel(30, 100), qRgb(0, 0, 0));        // the level axis
    EXPECT_EQ(image.pixel(290, 160), qRgb(255, 255, 255)); // past the time axis
    EXPECT_EQ(image.pixel(100, 100), qRgb(255, 255, 255));
    // Each edge time is written from its column on the label line.
    for (int x : {30, 59, 129, 200, 270}) {
        bool ink = false;
        for (int dx = 0; dx < 8 && !ink; ++dx)
            for (int y = 180; y < 196 && !ink; ++y)
                ink = qGray(image.pixel(x + dx, y)) < 128;
        EXPECT_TRUE(ink) << "no label at x = " << x;
    }
    EXPECT_TRUE(halvaro_test::MatchesGoldenImage(
        image, QStringLiteral(HALVARO_TEST_DATA_DIR "/golden/wave_10_5_2.png"), 64, 0.004));
}

TEST(WaveView, ViewOnOutsideValuesDrawsTheirCurrentValues) {
    int period = 0, highTime = 0, offset = 0;
    TWaveView view(&period, &highTime, &offset);
    EXPECT_EQ(RedRuns(Paint(view, {300, 200}), 100).size(), 4); // no clock: the 100/50 wave
    period = 10;
    highTime = 5;
    offset = 2;
    view.SetWave(40, -1, 0); // the outside values stay what is drawn
    EXPECT_EQ(RedRuns(Paint(view, {300, 200}), 100).first(), qMakePair(58, 60));
}

// The ten points of a wave from its ends, levels and four edges.
QList<QPoint> Wave(int start, int end, int low, int high, const QList<int>& edges) {
    return {{start, low},    {edges[0], low},  {edges[0], high}, {edges[1], high}, {edges[1], low},
            {edges[2], low}, {edges[2], high}, {edges[3], high}, {edges[3], low},  {end, low}};
}

struct Case {
    const char* what;
    QSize size;
    int period, highTime, offset;
    QList<QPoint> wave;
    QStringList labels;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class WaveCases : public ::testing::TestWithParam<Case> {};

TEST_P(WaveCases, LaysOutAndPaints) {
    const Case& c = GetParam();
    const TWaveLayout layout = TWaveView::Layout(c.size, c.period, c.highTime, c.offset);
    EXPECT_EQ(layout.wave, c.wave);
    QStringList labels;
    for (const Label& label : layout.labels)
        labels << label.text;
    EXPECT_EQ(labels, c.labels);
    int period = c.period, highTime = c.highTime, offset = c.offset;
    TWaveView view(&period, &highTime, &offset);
    Paint(view, c.size);
}

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// On 300 x 200: the wave from 15 to 285, low at 160, high at 40.
QList<QPoint> Wave300(const QList<int>& edges) {
    return Wave(15, 285, 160, 40, edges);
}
// "No clock": 100/50 over a span of 150.
const QList<QPoint> kNoClock = Wave300({30, 110, 190, 270});

INSTANTIATE_TEST_SUITE_P(
    Edges, WaveCases,
    ::testing::Values(
        Case{"offset 0: no label at the first rising edge",
             {300, 200},
             10,
             5,
             0,
             Wave300({30, 110, 190, 270}),
             {"0", "5", "10", "15 ns"}},
        Case{"period 0: no clock, the offset as read", {300, 200}, 0, 0, 7, Wave300({41, 118, 194, 270}), {}},
        Case{"high time 0: no clock", {300, 200}, 10, 0, 0, kNoClock, {}},
        Case{"offset -15 with 10/5: no span, no clock", {300, 200}, 10, 5, -15, kNoClock, {}},
        Case{"negative period: no clock", {300, 200}, -40, 5, 0, kNoClock, {}},
        Case{"narrower than 20 pixels: every x is 0",
             {19, 200},
             10,
             5,
             2,
             Wave(0, 0, 160, 40, {0, 0, 0, 0}),
             {"0", "2", "7", "12", "17 ns"}},
        Case{"lower than 20 pixels: every y is 0",
             {300, 12},
             10,
             5,
             2,
             Wave(15, 285, 0, 0, {59, 129, 200, 270}),
             {"0", "2", "7", "12", "17 ns"}},
        Case{"the largest values: sums beyond int",
             {300, 200},
             kMax,
             kMax,
             kMax,
             Wave300({110, 190, 190, 270}),
             {"0", "2147483647", "4294967294", "4294967294", "6442450941 ns"}},
        Case{"a tiny span far from the edges: held beyond the area",
             {300, 200},
             kMax,
             1,
             kMin + 1,
             Wave300({-1200, -1200, 30, 270}),
             {"0", "-2147483647", "-2147483646", "0", "1 ns"}}));

TEST(WaveView, ValuesInNsBecomeWaveIntegers) {
    EXPECT_EQ(TWaveView::ToWaveInt(2.9), 2);
    EXPECT_EQ(TWaveView::ToWaveInt(-2.9), -2);
    EXPECT_EQ(TWaveView::ToWaveInt(0.4), 0);
    EXPECT_EQ(TWaveView::ToWaveInt(2147483647.0), kMax);
    EXPECT_EQ(TWaveView::ToWaveInt(1e12), kMax);
    EXPECT_EQ(TWaveView::ToWaveInt(-1e12), kMin);
    EXPECT_EQ(TWaveView::ToWaveInt(std::numeric_limits<double>::infinity()), kMax);
    EXPECT_EQ(TWaveView::ToWaveInt(std::nan("")), 0);
}

TEST(WaveView, SetWaveHalvesThePeriodForTheHighTime) {
    TWaveView view;
    view.SetWave(7, -1, 1);
    // 7 -> high time 3 (truncated): edges at x(1), x(4), x(8), x(11) of T = 11.
    const QImage image = Paint(view, {300, 200});
    EXPECT_EQ(RedRuns(image, 100).size(), 4);
    EXPECT_EQ(RedRuns(image, 100).first().first + 1, static_cast<int>(std::ceil(30 + 1.0 / 11 * 240)));
}

} // namespace
