/*
 * Looks up the mail program anew for each request and turns a message into its argument list.
 */
#include "app/gui_util/SupportMail.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString FindMailClient() {
    return QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
}

bool IsMailClientAvailable() {
    return !FindMailClient().isEmpty();
}

QStringList MailClientArguments(const TMailMessage& message) {
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), message.subject,
                          QStringLiteral("--body"), message.body};
    // Attachment paths are made absolute, so they do not depend on the directory the program works
    // in.
    for (const QString& path : message.attachments)
        if (QFileInfo(path).isFile())
            arguments << QStringLiteral("--attach") << QFileInfo(path).absoluteFilePath();
    // Addresses are plain arguments and follow all options; trimming also drops those made of
    // blanks.
    for (const QString& address : message.recipients)
        if (!address.trimmed().isEmpty())
            arguments << address.trimmed();
    return arguments;
}

bool SendMail(const TMailMessage& message) {
    const QString program = FindMailClient();
    return !program.isEmpty() && QProcess::startDetached(program, MailClientArguments(message));
}
