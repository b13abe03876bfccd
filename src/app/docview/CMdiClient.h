#pragma once

#include <QList>
#include <QMdiArea>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <functional>

// The main window's MDI client area: the child frames live here, and a tiled
// bitmap is painted behind them, every second row shifted by half a bitmap.
// When another frame becomes active, the active views of the two frames hear
// of it (OnActivateView).
class CMdiClient : public QMdiArea {
public:
    // One tile: where it goes in the client and which part of the bitmap it shows.
    struct Tile {
        QRect target;
        QRect source;
    };

    explicit CMdiClient(QWidget* parent = nullptr);

    // Loads the background; TRUE when the bitmap has a non-zero size. A bitmap
    // that cannot be read leaves no background (size 0 by 0).
    bool SetBackgroundBitmap(const QString& path);
    bool SetBackgroundBitmap(const QPixmap& bitmap);
    // The background drawn by maker when it is first painted or measured: a
    // client nobody sees (a run without a screen) never draws it.
    void SetBackgroundMaker(std::function<QPixmap()> maker);
    QSize GetBackgroundSize() const { return Background().size(); }

    // The tiles for a client of that size: rows of the bitmap's height from the
    // top; rows 2, 4, ... start with the right half of the bitmap at x = 0 and
    // go on with whole bitmaps from half a width on; tiles are drawn while
    // their left edge is inside the width and their top inside the height.
    static QList<Tile> TileLayout(const QSize& client, const QSize& bitmap);

    // Window > Cascade: the open windows overlapping, each one title bar
    // below and right of the one before, all of one size that leaves each
    // at least two thirds of the client (Qt's own cascade shrinks them to
    // their smallest size). The active window ends on top.
    void CascadeWindows();
    // The geometries of count cascaded windows in a client of that size.
    static QList<QRect> CascadeLayout(const QSize& client, int count, int step);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnFrameActivated(QMdiSubWindow* window);
    const QPixmap& Background() const;

    mutable QPixmap m_bitmap;
    mutable std::function<QPixmap()> m_maker;
    QPointer<QMdiSubWindow> m_activeFrame;
};
