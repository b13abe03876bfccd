/*
 * Takes over "file" addresses from the desktop services while it lives and lists them.
 */
#include "app/mainwin/url_recorder.h"

#include <QDesktopServices>

UrlRecorder::UrlRecorder() {
    QDesktopServices::setUrlHandler("file", this, "Open");
}

UrlRecorder::~UrlRecorder() {
    QDesktopServices::unsetUrlHandler("file");
}

void UrlRecorder::Open(const QUrl& url) {
    opened.append(url);
}
