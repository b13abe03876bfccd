#include "app/mainwin/FrameIcons.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap DrawGlyph(const QString& glyph, int size, bool enabled) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor face = enabled ? QColor(0x3b, 0x6e, 0xa5) : QColor(0xb4, 0xb9, 0xbf);
    painter.setPen(face.darker(130));
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1.0, size - 1.0), size / 5.0, size / 5.0);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(glyph.size() <= 1 ? size * 11 / 16 : glyph.size() == 2 ? size / 2 : size * 3 / 8);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
    return pixmap;
}

} // namespace

QIcon MakeGlyphIcon(const QString& glyph) {
    QIcon icon;
    for (int size : {16, 24, 32}) {
        icon.addPixmap(DrawGlyph(glyph, size, true), QIcon::Normal);
        icon.addPixmap(DrawGlyph(glyph, size, false), QIcon::Disabled);
    }
    return icon;
}
