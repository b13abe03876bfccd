#include "app/mainwin/FrameIcons.h"

QString BundledIconPath(const QString& picture) {
    return QStringLiteral(":/toolbar/%1.svg").arg(picture);
}

QIcon MakeFrameIcon(const QString& themeName, const QString& picture) {
    const QIcon bundled = picture.isEmpty() ? QIcon() : QIcon(BundledIconPath(picture));
    return themeName.isEmpty() ? bundled : QIcon::fromTheme(themeName, bundled);
}
