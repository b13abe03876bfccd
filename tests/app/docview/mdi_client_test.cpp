/*
 * Tests the MDI client area: the brick pattern of its background bitmap, the ways a background is
 * given, and the cascade of its child windows. The layouts are static functions of sizes, so they
 * are checked as plain rectangles first, and a real client is then grabbed or shown to check
 * painting and window handling. A background comes either as a bitmap or from a maker that is
 * called on first need.
 */
#include "app/docview/CMdiClient.h"

#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// A 600 by 100 client with a 270 by 47 bitmap needs three rows, at y 0, 47 and 94. Tiles at the
// right and bottom may run past the client, as 540 + 270 = 810 shows. The middle row opens with a
// half tile, 135 wide, so its seams fall in the middle of the tiles above.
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
    // A default QSize is invalid (-1 by -1), so there is no step to lay tiles with and the list is
    // empty.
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

// A background made by a maker is drawn once, when it is first painted or
// measured, and looks as if it had been given at the start.
TEST(MdiClient, AMadeBackgroundIsDrawnOnceWhenFirstNeeded) {
    CMdiClient client;
    int made = 0;
    client.SetBackgroundMaker([&made] {
        ++made;
        QImage image(270, 47, QImage::Format_RGB32);
        image.fill(Qt::blue);
        return QPixmap::fromImage(image);
    });
    client.resize(400, 200);
    EXPECT_EQ(made, 0);
    // y = 60 lies in the second row of tiles (47 to 93), so the half tile is covered too. The grab
    // is the first need and runs the maker; the size asked for afterwards reuses its bitmap.
    EXPECT_EQ(client.grab().toImage().pixelColor(10, 60), QColor(Qt::blue));
    EXPECT_EQ(client.GetBackgroundSize(), QSize(270, 47));
    EXPECT_EQ(made, 1);
    // If this maker ran, the count would rise to 2, which is how the last check notices it.
    client.SetBackgroundMaker([&made] {
        ++made;
        return QPixmap();
    });
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    EXPECT_TRUE(client.SetBackgroundBitmap(QPixmap::fromImage(red)));
    EXPECT_EQ(client.GetBackgroundSize(), QSize(10, 10));
    EXPECT_EQ(made, 1) << "a bitmap given later wins over a maker not yet used";
}

// Cascaded windows stay usable: each keeps at least two thirds of the client,
// and a run that would leave the client starts again at the top left.
TEST(MdiClient, CascadeKeepsEveryWindowAUsableSize) {
    // Three windows take two steps of 30, so each is 900 - 60 = 840 by 600 - 60 = 540, and the
    // last one ends exactly at the client's corner.
    EXPECT_EQ(CMdiClient::CascadeLayout(QSize(900, 600), 3, 30),
              QList<QRect>({QRect(0, 0, 840, 540), QRect(30, 30, 840, 540), QRect(60, 60, 840, 540)}));
    const QList<QRect> many = CMdiClient::CascadeLayout(QSize(900, 600), 12, 30);
    ASSERT_EQ(many.size(), 12);
    for (const QRect& rect : many) {
        EXPECT_GE(rect.width(), 600);
        EXPECT_GE(rect.height(), 400);
        EXPECT_TRUE(QRect(0, 0, 900, 600).contains(rect)) << rect.x() << "," << rect.y();
    }
    // At the least height of 400 there are 200 pixels left for steps. The seventh window starts at
    // 180, but an eighth at 210 would end at 610, below the client.
    EXPECT_EQ(many[7].topLeft(), QPoint(0, 0)) << "seven fit, the eighth starts again";

    CMdiClient client;
    client.resize(900, 600);
    client.show();
    QList<QMdiSubWindow*> windows;
    for (int i = 0; i < 4; ++i) {
        windows.append(client.addSubWindow(new QLabel(QStringLiteral("window %1").arg(i))));
        windows.back()->show();
    }
    // A window from the middle is made active, so raising the windows in list order would leave
    // another one on top.
    client.setActiveSubWindow(windows[1]);
    client.CascadeWindows();
    for (QMdiSubWindow* window : windows) {
        EXPECT_GE(window->width(), client.viewport()->width() * 2 / 3);
        EXPECT_GE(window->height(), client.viewport()->height() * 2 / 3);
    }
    EXPECT_EQ(client.activeSubWindow(), windows[1]);
    EXPECT_EQ(client.subWindowList(QMdiArea::StackingOrder).last(), windows[1]) << "the active one on top";
}

} // namespace
