#include "app/gui_util/Headless.h"

#include <QGuiApplication>
#include <cstdio>

bool IsHeadlessPlatform() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return true;
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

void WriteHeadlessAnswer(const QString& caption, const QString& text, const QString& answer) {
    const QString title = caption.isEmpty() ? QCoreApplication::applicationName() : caption;
    const QByteArray line = QStringLiteral("%1: %2\n  [%3]\n").arg(title, text, answer).toLocal8Bit();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
}
