#include "app/mainwin/FrameIcons.h"

#include "app/mainwin/FrameCommands.h"

QString BundledIconPath(const QString& picture) {
    return QStringLiteral(":/toolbar/%1.svg").arg(picture);
}

QIcon MakeFrameIcon(const QString& themeName, const QString& picture) {
    const QIcon bundled = picture.isEmpty() ? QIcon() : QIcon(BundledIconPath(picture));
    return themeName.isEmpty() ? bundled : QIcon::fromTheme(themeName, bundled);
}

QIcon FrameCommandIcon(int id) {
    const TFrameCommand* command = FindFrameCommand(id);
    return command ? MakeFrameIcon(command->icon, command->picture) : QIcon();
}
