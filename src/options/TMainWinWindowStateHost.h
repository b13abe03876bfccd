#pragma once

#include "options/TWindowStateHost.h"

class THVRMainWin;

// The main frame's windows for the "WindowState" section: the frame itself,
// the transcript frame with its split, and the open text documents.
class TMainWinWindowStateHost : public TWindowStateHost {
public:
    explicit TMainWinWindowStateHost(THVRMainWin& frame) : m_frame(frame) {}

    QWidget* GetMainWindow() override;
    QWidget* GetTranscriptFrame() override;
    float GetSplitPercentage() override;
    void SetSplitPercentage(float percentage) override;
    QList<Document> GetOpenDocuments() override;
    QWidget* OpenDocument(const QString& path) override;

private:
    THVRMainWin& m_frame;
};
