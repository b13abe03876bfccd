/*
 * Stands in as the window state host for as long as it lives, and puts the previous host back when
 * destroyed, so nested instances must end in reverse order.
 */
#include "recording_window_host.h"

RecordingWindowHost::RecordingWindowHost() : m_previous(TWindowStateHost::Install(this)) {
    m_mainWindow.setGeometry(10, 20, 300, 200);
    m_transcript.setGeometry(30, 40, 200, 100);
}

RecordingWindowHost::~RecordingWindowHost() {
    TWindowStateHost::Install(m_previous);
}

QList<TWindowStateHost::Document> RecordingWindowHost::GetOpenDocuments() {
    QList<Document> documents;
    for (const auto& [path, frame] : m_documents)
        documents.append({path, frame.get()});
    return documents;
}

// As the framework does, an open document is not opened twice.
QWidget* RecordingWindowHost::OpenDocument(const QString& path) {
    // The path is recorded before the search, so asking twice for an open document lists it twice.
    m_opened.append(path);
    for (const auto& [open, frame] : m_documents)
        if (open == path)
            return frame.get();
    return AddDocument(path);
}

QWidget* RecordingWindowHost::AddDocument(const QString& path) {
    // The vector owns each frame by pointer, so returned frames stay valid when it grows.
    m_documents.emplace_back(path, std::make_unique<QWidget>());
    return m_documents.back().second.get();
}
