/*
 * Paints one small pixmap from a vertical gradient and centred text; like any QPixmap work, it
 * needs a running GUI application.
 */
#include "app/mainwin/BackgroundTile.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

QPixmap MakeBackgroundTile() {
    QPixmap tile(270, 47);
    QPainter painter(&tile);
    QLinearGradient ground(0, 0, 0, tile.height());
    ground.setColorAt(0.0, QColor(0x5f, 0x6f, 0x86));
    ground.setColorAt(1.0, QColor(0x55, 0x64, 0x7a));
    // A new QPixmap has undefined contents, so this fill must cover all of it.
    painter.fillRect(tile.rect(), ground);
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(24);
    font.setBold(true);
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(QColor(0x6e, 0x80, 0x99));
    painter.drawText(tile.rect(), Qt::AlignCenter, QStringLiteral("Halvaro"));
    return tile;
}
