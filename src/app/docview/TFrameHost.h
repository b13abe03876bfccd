#pragma once

#include "app/gui_util/TInstalledService.h"

#include <QStringList>

class QMdiArea;
class QString;
class TCmdTarget;
class TDocument;

// What the document/view layer needs of the main window: the MDI area its child
// frames live in and the two last targets of command routing. The main frame
// implements it and installs itself when it is created.
class TFrameHost : public TInstalledService<TFrameHost> {
public:
    virtual ~TFrameHost() = default;

    virtual QMdiArea* GetMdiArea() = 0;
    // The main frame's own command target, offered a command after the child frame.
    virtual TCmdTarget* GetMainFrameTarget() = 0;
    // The application's command target, offered a command last.
    virtual TCmdTarget* GetApplicationTarget() = 0;
    // The main frame refreshes its own caption; child frames call this before theirs.
    virtual void OnUpdateFrameTitle(bool addToTitle) { (void)addToTitle; }
    // Opens a file the way the application opens any (through the tools, else
    // the best template); the document, or NULL.
    virtual TDocument* OpenDocumentFile(const QString& path) {
        (void)path;
        return nullptr;
    }
    // Opens a file in a text window and, unless the line is -1, selects that line.
    virtual bool OpenDocumentAtLine(const QString& path, int line) {
        (void)path;
        (void)line;
        return false;
    }
    // Files dropped on a document window open as if dropped on the main window.
    virtual void OnDropFiles(const QStringList& paths) {
        for (const QString& path : paths) {
            OpenDocumentAtLine(path, -1);
        }
    }
};
