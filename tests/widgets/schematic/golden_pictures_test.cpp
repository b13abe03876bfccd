// Small schematics drawn as pictures and compared with golden pictures, with
// a tolerance for font rendering (HALVARO_UPDATE_GOLDEN=1 writes them anew);
// one shows a selection and a highlight in their colours.

#include "SchematicSession.h"
#include "common/golden_image.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace schematic_test {
namespace {

constexpr int kPictureWidth = 1400;
// Font rendering differs between machines more than the usual tolerance.
constexpr int kChannelTolerance = 64;
constexpr double kDifferingShare = 0.004;

struct Picture {
    const char* name;
    const char* fixture;
    QStringList after = {}; // commands run once the fixture is shown
};

void PrintTo(const Picture& picture, std::ostream* os) {
    *os << picture.name;
}

QImage Render(const Session& session) {
    const schematic::Sheet& sheet = *session.scene.CurrentSheet();
    const QRect frame = sheet.frame.united(sheet.content);
    const QSize size(kPictureWidth, kPictureWidth * frame.height() / frame.width());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    session.scene.Print(painter, QRect(QPoint(0, 0), size), 1);
    return image;
}

class GoldenPictures : public ::testing::TestWithParam<Picture> {};

TEST_P(GoldenPictures, MatchTheGoldenPicture) {
    Session session;
    session.document.Props().SetValue(schematic::PropertyId::Fitpage, 1);
    QString failure;
    ASSERT_TRUE(session.RunFixture(QString::fromUtf8(GetParam().fixture), &failure)) << failure.toStdString();
    ASSERT_TRUE(session.RunAll(GetParam().after, &failure)) << failure.toStdString();
    const QString golden =
        QStringLiteral(HALVARO_TEST_DATA_DIR "/schematic/golden/%1.png").arg(GetParam().name);
    EXPECT_TRUE(
        halvaro_test::MatchesGoldenImage(Render(session), golden, kChannelTolerance, kDifferingShare));
}

INSTANTIATE_TEST_SUITE_P(
    Schematics, GoldenPictures,
    ::testing::Values(Picture{"counter", "counter.nlv"}, Picture{"fifo", "fifo.nlv"},
                      Picture{"state_machine", "traffic.nlv"}, Picture{"open_box", "hier_top.nlv"},
                      Picture{"selected_and_highlighted",
                              "counter.nlv",
                              {"selection -itemized {inst $12} {net $3_Y}",
                               "highlight -itemized -noupdate -append  {inst $2}", "highlight -update"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace schematic_test
