/*
 * Paints the splash picture from back to front: gradient, border, title, then the two smaller
 * lines. Being a QPixmap, it needs the GUI application object to exist first.
 */
#include "app/mainwin/StartupSplash.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
constexpr int kWidth = 420;
constexpr int kHeight = 220;
} // namespace

QPixmap MakeSplashPixmap(const QString& versionText) {
    QPixmap pixmap(kWidth, kHeight);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, kHeight);
    ground.setColorAt(0.0, QColor(0x2f, 0x4a, 0x6d));
    ground.setColorAt(1.0, QColor(0x14, 0x22, 0x36));
    painter.fillRect(pixmap.rect(), ground);
    painter.setPen(QColor(0x9f, 0xc3, 0xe8));
    // Qt draws the outline at the rectangle's full width and height, so without the -1 the right
    // and bottom edges would fall at 420 and 220, past the last pixels 419 and 219.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));

    QFont title = painter.font();
    title.setPixelSize(48);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 40, kWidth, 70), Qt::AlignCenter, QStringLiteral("Halvaro"));

    QFont line = painter.font();
    line.setPixelSize(15);
    // The font is copied from the painter, which still holds the bold title font.
    line.setBold(false);
    painter.setFont(line);
    painter.setPen(QColor(0xd6, 0xe4, 0xf2));
    painter.drawText(QRect(0, 112, kWidth, 24), Qt::AlignCenter, QStringLiteral("Grade 3 logic synthesis"));
    painter.setPen(QColor(0x9f, 0xc3, 0xe8));
    painter.drawText(QRect(0, kHeight - 44, kWidth, 24), Qt::AlignCenter,
                     QStringLiteral("Version %1").arg(versionText));
    return pixmap;
}
