#pragma once

#include "options/TWindowStateHost.h"

#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

// Real widgets for the main window, the transcript frame and the document
// frames; opening a document records its path and makes a frame for it.
class RecordingWindowHost : public TWindowStateHost {
public:
    RecordingWindowHost();
    ~RecordingWindowHost() override;

    QWidget* GetMainWindow() override { return &m_mainWindow; }
    QWidget* GetTranscriptFrame() override { return &m_transcript; }
    float GetSplitPercentage() override { return m_split; }
    void SetSplitPercentage(float percentage) override { m_split = percentage; }
    QList<Document> GetOpenDocuments() override;
    QWidget* OpenDocument(const QString& path) override;

    // A document that GetOpenDocuments lists.
    QWidget* AddDocument(const QString& path);
    const QStringList& Opened() const { return m_opened; }

    QWidget m_mainWindow;
    QWidget m_transcript;
    float m_split = 50.0f;

private:
    std::vector<std::pair<QString, std::unique_ptr<QWidget>>> m_documents;
    QStringList m_opened;
    TWindowStateHost* m_previous;
};
