// Small schematics drawn as pictures and compared with golden pictures, with
// a tolerance for font rendering. SCHEMATIC_UPDATE_GOLDEN=1 writes the
// golden pictures anew (look at them before committing).

#include "SchematicSession.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace schematic_test {
namespace {

constexpr int kPictureWidth = 1400;
// A pixel differs when a colour channel moves this much; pictures match when
// at most this share of pixels differ.
constexpr int kChannelTolerance = 64;
constexpr double kDifferingShare = 0.004;

struct Picture {
    const char* name;
    const char* fixture;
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

double DifferingShare(const QImage& a, const QImage& b) {
    long long differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::max({std::abs(qRed(rowA[x]) - qRed(rowB[x])),
                                    std::abs(qGreen(rowA[x]) - qGreen(rowB[x])),
                                    std::abs(qBlue(rowA[x]) - qBlue(rowB[x]))});
            differing += d > kChannelTolerance;
        }
    }
    return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

class GoldenPictures : public ::testing::TestWithParam<Picture> {};

TEST_P(GoldenPictures, MatchTheGoldenPicture) {
    Session session;
    session.document.Props().SetValue(schematic::PropertyId::Fitpage, 1);
    QString failure;
    ASSERT_TRUE(session.RunFixture(QString::fromUtf8(GetParam().fixture), &failure)) << failure.toStdString();
    const QImage picture = Render(session);
    const QString golden = QStringLiteral(HALVARO_TEST_DATA_DIR "/golden/%1.png").arg(GetParam().name);
    if (qEnvironmentVariableIsSet("SCHEMATIC_UPDATE_GOLDEN")) {
        ASSERT_TRUE(picture.save(golden));
        GTEST_SKIP() << "golden picture written: " << golden.toStdString();
    }
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "no golden picture " << golden.toStdString();
    ASSERT_EQ(picture.size(), expected.size());
    const double share = DifferingShare(picture, expected);
    if (share > kDifferingShare) {
        const QString actual = QStringLiteral(HALVARO_BINARY_DIR "/%1-actual.png").arg(GetParam().name);
        picture.save(actual);
        ADD_FAILURE() << share * 100 << "% of the pixels differ; the picture drawn is "
                      << actual.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Schematics, GoldenPictures,
                         ::testing::Values(Picture{"counter", "counter.nlv"}, Picture{"fifo", "fifo.nlv"},
                                           Picture{"state_machine", "traffic.nlv"},
                                           Picture{"open_box", "hier_top.nlv"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace schematic_test
