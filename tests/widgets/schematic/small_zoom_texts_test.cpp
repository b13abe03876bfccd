// A connector's text keeps off its arrows at every zoom: it is drawn in the
// font it was measured in, whatever font the window drawn on has (a missing
// face falls back by the style the window's font asks for), and glyphs
// rendered at a few pixels stay within the room measured for them.

#include "widgets/schematic/layout/Drawing.h"
#include "widgets/schematic/layout/GraphBuilder.h"
#include "widgets/schematic/layout/TextMeasure.h"
#include "widgets/schematic/scene/PagePainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace schematic_test {
namespace {

using schematic::DrawnSymbol;
using schematic::Module;
using schematic::NodeKind;
using schematic::PaintOptions;
using schematic::Properties;
using schematic::Sheet;
using schematic::SheetMarks;
using schematic::SymbolGeometry;
using schematic::TextMeasure;

struct ZoomedText {
    const char* name;
    bool incoming;      // an incoming connector's text ends at its arrows
    const char* family; // the drawing's font
    bool fixedWindow;   // the window's font a fixed-pitch one
};

const ZoomedText kZoomedTexts[] = {
    {"IncomingProportional", true, "Arial", false},        {"IncomingFixedPitch", true, "Courier New", false},
    {"IncomingOnAFixedPitchWindow", true, "Arial", true},  {"OutgoingProportional", false, "Arial", false},
    {"OutgoingOnAFixedPitchWindow", false, "Arial", true},
};

// The window's font for as long as it lives, as a schematic window sets its own.
class WindowFont {
public:
    explicit WindowFont(bool fixedPitch) : before_(QGuiApplication::font()) {
        if (!fixedPitch)
            return;
        QFont font(QStringLiteral("Courier New"), 10);
        font.setStyleHint(QFont::TypeWriter);
        QGuiApplication::setFont(font);
    }
    ~WindowFont() { QGuiApplication::setFont(before_); }

private:
    QFont before_;
};

class SmallZoomTexts : public ::testing::TestWithParam<ZoomedText> {};

// The columns the connector's text covers when drawn alone at `scale`, its
// origin at device x `originX`.
std::pair<int, int> ConnectorTextColumns(const SymbolGeometry& geometry, const Properties& properties,
                                         double scale, double originX) {
    Sheet sheet;
    DrawnSymbol symbol;
    symbol.kind = NodeKind::OffPage;
    auto textOnly = std::make_shared<SymbolGeometry>(geometry);
    textOnly->outline = QPainterPath();
    textOnly->fill = QPainterPath();
    symbol.geometry = textOnly;
    symbol.bounds = geometry.bounds;
    symbol.body = geometry.body;
    sheet.symbols << symbol;
    QImage image(1200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(originX, 50);
        painter.scale(scale, scale);
        PaintOptions options;
        options.scale = scale;
        PaintSheet(painter, sheet, Module(QStringLiteral("top")), properties, SheetMarks(), options);
    }
    int first = image.width(), last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// The text of a connector drawn at every zoom from the smallest that shows
// it up to full size, at 10 and 12 units.
TEST_P(SmallZoomTexts, AConnectorsTextStaysOffItsArrowsAtEveryZoom) {
    const ZoomedText& c = GetParam();
    const WindowFont window(c.fixedWindow);
    Properties properties;
    properties.SetFont(QFont(QString::fromLatin1(c.family), 10));
    const TextMeasure measure{properties.Font()};
    const double originX = 600.3;
    for (int size : {10, 12}) {
        const auto geometry = schematic::OffPageGeometry(QStringLiteral("u_blink_count[2] (page 4)"),
                                                         c.incoming, false, size, measure);
        for (double scale = 4.0 / size; scale <= 1.0; scale += 0.02) {
            const auto [first, last] = ConnectorTextColumns(*geometry, properties, scale, originX);
            ASSERT_LE(first, last) << "no text drawn at " << scale;
            // The device columns the arrows begin in, on the text's side.
            if (c.incoming)
                EXPECT_LT(last, static_cast<int>(std::floor(originX + geometry->body.left() * scale)))
                    << "size " << size << " at " << scale;
            else
                EXPECT_GT(first, static_cast<int>(std::floor(originX + geometry->body.right() * scale)))
                    << "size " << size << " at " << scale;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Connectors, SmallZoomTexts, ::testing::ValuesIn(kZoomedTexts),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace schematic_test
