/*
 * Keeps a file's whole text in memory; opening and saving do the file work first and call the base
 * class only when that succeeded.
 */
#include "app/textviews/TPlainTextDoc.h"

#include "app/gui_util/TMessageReporter.h"

#include <QFile>

bool TPlainTextDoc::OnNewDocument() {
    m_text.clear();
    return TDocument::OnNewDocument();
}

bool TPlainTextDoc::OnOpenDocument(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        TMessageReporter::Error(QStringLiteral("Error: Could not open file \"%1\".").arg(path));
        return false;
    }
    m_text = QString::fromUtf8(file.readAll());
    return TDocument::OnOpenDocument(path);
}

bool TPlainTextDoc::OnSaveDocument(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(m_text.toUtf8()) < 0) {
        TMessageReporter::Error(QStringLiteral("Error: Could not write file \"%1\".").arg(path));
        return false;
    }
    return TDocument::OnSaveDocument(path);
}

void TPlainTextDoc::SetText(const QString& text) {
    // Text equal to the stored text is dropped here, so a view that reports unchanged text does
    // not mark the document as modified.
    if (text == m_text)
        return;
    m_text = text;
    SetModifiedFlag(true);
}
