/*
 * Paints a tiled background behind the child frames, passes frame activation on to the views, and
 * cascades the open windows. The bitmap is either set directly or made by a stored function on
 * first use; painting and measuring both go through Background(), which settles which one applies.
 * Tile and cascade geometry come from static functions that work on sizes alone, and the painting
 * and window code apply their results.
 */
#include "app/docview/CMdiClient.h"

#include "app/docview/TMdiChildFrame.h"
#include "app/docview/TView.h"

#include <QMdiSubWindow>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <utility>

CMdiClient::CMdiClient(QWidget* parent) : QMdiArea(parent) {
    connect(this, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow* window) { OnFrameActivated(window); });
}

void CMdiClient::OnFrameActivated(QMdiSubWindow* window) {
    // Repeated signals for the same window stop here. The QPointer turns null when its window is
    // destroyed, so a deleted frame is never asked for its view.
    if (window == m_activeFrame.data()) {
        return;
    }
    auto* former = dynamic_cast<TMdiChildFrame*>(m_activeFrame.data());
    auto* frame = dynamic_cast<TMdiChildFrame*>(window);
    // Stored before the views are called, so an activation they trigger in turn is compared with
    // the new frame.
    m_activeFrame = window;
    TView* deactivated = former != nullptr && !former->IsDying() ? former->GetActiveView() : nullptr;
    TView* activated = frame != nullptr ? frame->GetActiveView() : nullptr;
    // The old view hears first, then the new one. Both get the same pair, in which either pointer
    // may be null.
    if (deactivated != nullptr) {
        deactivated->OnActivateView(false, activated, deactivated);
    }
    if (activated != nullptr) {
        activated->OnActivateView(true, activated, deactivated);
    }
}

bool CMdiClient::SetBackgroundBitmap(const QString& path) {
    return SetBackgroundBitmap(QPixmap(path));
}

bool CMdiClient::SetBackgroundBitmap(const QPixmap& bitmap) {
    setUpdatesEnabled(false);
    // Drops a pending maker, which would otherwise replace this bitmap at the next paint.
    m_maker = nullptr;
    m_bitmap = bitmap;
    setUpdatesEnabled(true);
    viewport()->update();
    return m_bitmap.width() != 0 && m_bitmap.height() != 0;
}

void CMdiClient::SetBackgroundMaker(std::function<QPixmap()> maker) {
    m_maker = std::move(maker);
    m_bitmap = QPixmap();
    viewport()->update();
}

const QPixmap& CMdiClient::Background() const {
    // The exchange empties m_maker before the call, so the maker runs once even if it returns a
    // null pixmap.
    if (m_maker)
        m_bitmap = std::exchange(m_maker, nullptr)();
    return m_bitmap;
}

QList<CMdiClient::Tile> CMdiClient::TileLayout(const QSize& client, const QSize& bitmap) {
    QList<Tile> tiles;
    const int width = bitmap.width();
    const int height = bitmap.height();
    if (width <= 0 || height <= 0) {
        return tiles;
    }
    // For a 250 by 100 client and a 100 by 50 bitmap, row 0 has tiles at x = 0, 100 and 200; row 1
    // has a half tile at 0 and whole ones at 50 and 150.
    const int half = width / 2;
    for (int row = 0, y = 0; y < client.height(); ++row, y += height) {
        int x = 0;
        if (row % 2 == 1) {
            tiles.append({QRect(0, y, width - half, height), QRect(half, 0, width - half, height)});
            x = half;
        }
        for (; x < client.width(); x += width) {
            tiles.append({QRect(x, y, width, height), QRect(0, 0, width, height)});
        }
    }
    return tiles;
}

void CMdiClient::paintEvent(QPaintEvent* event) {
    QMdiArea::paintEvent(event);
    const QPixmap& bitmap = Background();
    if (bitmap.isNull()) {
        return;
    }
    QPainter painter(viewport());
    for (const Tile& tile : TileLayout(viewport()->size(), bitmap.size())) {
        painter.drawPixmap(tile.target, bitmap, tile.source);
    }
}

QList<QRect> CMdiClient::CascadeLayout(const QSize& client, int count, int step) {
    QList<QRect> rects;
    if (count <= 0 || step <= 0)
        return rects;
    // With a 900 by 600 client and step 30, 5 windows get 780 by 480. For 20 windows the
    // two-thirds floor applies: 600 by 400, and perRun is min(300 / 30, 200 / 30) + 1 = 7, so the
    // eighth window is back at offset 0.
    const int width = std::max(client.width() - step * (count - 1), client.width() * 2 / 3);
    const int height = std::max(client.height() - step * (count - 1), client.height() * 2 / 3);
    // Windows that would leave the client start again at the top left.
    const int perRun =
        std::max(1, std::min((client.width() - width) / step, (client.height() - height) / step) + 1);
    for (int i = 0; i < count; ++i) {
        const int offset = (i % perRun) * step;
        rects.append(QRect(offset, offset, width, height));
    }
    return rects;
}

void CMdiClient::CascadeWindows() {
    QMdiSubWindow* active = activeSubWindow();
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : subWindowList())
        if (!window->isHidden() && !window->isMinimized())
            windows.append(window);
    if (windows.isEmpty())
        return;
    // The active window goes last, so it ends on top.
    if (windows.removeOne(active))
        windows.append(active);
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.first()) + 4;
    const QList<QRect> rects = CascadeLayout(viewport()->size(), static_cast<int>(windows.size()), step);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        // A maximized window is restored first, so that the cascade geometry applies to its normal
        // state.
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(rects[i]);
        // Raising in list order stacks each window above the one before it.
        windows[i]->raise();
    }
    if (active)
        setActiveSubWindow(active);
}
