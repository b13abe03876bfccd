#pragma once

#include "app/gui_util/TInstalledService.h"

#include <QList>
#include <QString>

class QWidget;

// The windows whose state the "WindowState" section keeps: the main frame
// installs one; without it there are no windows to place.
class TWindowStateHost : public TInstalledService<TWindowStateHost> {
public:
    struct Document {
        QString path;
        QWidget* frame;
    };

    virtual ~TWindowStateHost() = default;

    virtual QWidget* GetMainWindow() = 0;
    // The transcript frame, NULL when it does not exist.
    virtual QWidget* GetTranscriptFrame() = 0;
    virtual float GetSplitPercentage() = 0;
    virtual void SetSplitPercentage(float percentage) = 0;
    // The open text documents with a path, the transcript left out, in
    // template order, each with the frame of its first view.
    virtual QList<Document> GetOpenDocuments() = 0;
    // Opens a document; the frame of its first view, NULL when it cannot be opened.
    virtual QWidget* OpenDocument(const QString& path) = 0;
};
