#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Records the file addresses the program hands to the desktop while it lives.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder();
    ~UrlRecorder() override;
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url);
};
