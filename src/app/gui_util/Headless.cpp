/*
 * Formats a question and its answer as two lines and flushes them to standard error at once.
 */
#include "app/gui_util/Headless.h"

#include <QCoreApplication>
#include <cstdio>

void WriteHeadlessAnswer(const QString& heading, const QString& text, const QString& answer) {
    const QString title = heading.isEmpty() ? QCoreApplication::applicationName() : heading;
    // A single arg call fills all three places, so a "%1" inside the texts stays as it is.
    const QByteArray line = QStringLiteral("%1: %2\n  [%3]\n").arg(title, text, answer).toLocal8Bit();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
}
