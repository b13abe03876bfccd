#include "app/docview/CMdiClient.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

TEST(MdiClient, TilesEverySecondRowFromTheRightHalfOfTheBitmap) {
    const auto tiles = CMdiClient::TileLayout(QSize(600, 100), QSize(270, 47));
    QList<QRect> targets;
    for (const auto& tile : tiles) {
        targets.append(tile.target);
    }
    EXPECT_EQ(targets,
              QList<QRect>({QRect(0, 0, 270, 47), QRect(270, 0, 270, 47), QRect(540, 0, 270, 47),
                            QRect(0, 47, 135, 47), QRect(135, 47, 270, 47), QRect(405, 47, 270, 47),
                            QRect(0, 94, 270, 47), QRect(270, 94, 270, 47), QRect(540, 94, 270, 47)}));
    EXPECT_EQ(tiles[3].source, QRect(135, 0, 135, 47)) << "the right half";
    EXPECT_EQ(tiles[4].source, QRect(0, 0, 270, 47));
    EXPECT_TRUE(CMdiClient::TileLayout(QSize(600, 100), QSize()).isEmpty());
}

TEST(MdiClient, ABackgroundWithoutSizeIsRefusedAndPaintingDrawsTheTiles) {
    CMdiClient client;
    EXPECT_FALSE(client.SetBackgroundBitmap(QStringLiteral("/nonexistent/background.bmp")));
    QImage image(270, 47, QImage::Format_RGB32);
    image.fill(Qt::red);
    EXPECT_TRUE(client.SetBackgroundBitmap(QPixmap::fromImage(image)));
    EXPECT_EQ(client.GetBackgroundSize(), QSize(270, 47));
    client.resize(400, 200);
    const QImage painted = client.grab().toImage();
    EXPECT_EQ(painted.pixelColor(10, 10), QColor(Qt::red));
}

} // namespace
