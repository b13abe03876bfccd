#pragma once

#include <QString>
#include <QStringList>

// A message handed to the desktop's mail program for the user to complete
// and send: the program opens a new message with these parts.
struct TMailMessage {
    // Addresses; empty ones are left out.
    QStringList recipients;
    QString subject;
    QString body;
    // Paths of files to attach; only those that name an existing file count.
    QStringList attachments;
};

// The desktop's mail composer, xdg-email on the PATH; empty when there is none.
QString FindMailClient();
bool IsMailClientAvailable();

// xdg-email's arguments for the message, one argument per part: no shell
// reads them, so nothing in a subject, body or path is interpreted.
QStringList MailClientArguments(const TMailMessage& message);

// Starts the mail program detached, in the program's working directory,
// which it leaves as it is; FALSE when there is no mail program or it could
// not be started.
bool SendMail(const TMailMessage& message);
