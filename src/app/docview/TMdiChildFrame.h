#pragma once

#include "app/docview/TCmdTarget.h"

#include <QList>
#include <QMdiSubWindow>
#include <functional>

class TDocument;
class THVRMultiDocTemplate;
class TView;

// What a new frame is made of: its template, its document and how to make a view.
struct TCreateContext {
    THVRMultiDocTemplate* docTemplate = nullptr;
    TDocument* document = nullptr;
    std::function<TView*()> newView;
};

// A document window inside the main window's MDI area: holds the views of one
// document, numbers itself when the document has several windows, and writes
// its caption.
class TMdiChildFrame : public QMdiSubWindow, public TCmdTarget {
public:
    TMdiChildFrame();
    ~TMdiChildFrame() override;

    // Builds the client (OnCreateClient); FALSE when that failed.
    bool Create(const TCreateContext& context);

    TView* GetActiveView() const { return m_activeView; }
    // Makes the view the active one; with notify, both views hear of it.
    void SetActiveView(TView* view, bool notify = true);
    TDocument* GetActiveDocument() const;
    const QList<TView*>& GetViews() const { return m_views; }

    int GetWindowNumber() const { return m_windowNumber; }
    void SetWindowNumber(int number) { m_windowNumber = number; }
    // The frame writes the document title into its caption (on by default).
    bool HasAddToTitle() const { return m_addToTitle; }
    void SetAddToTitle(bool addToTitle) { m_addToTitle = addToTitle; }

    // The caption: the document title and ":n" for the n-th of several windows.
    virtual void OnUpdateFrameTitle(bool addToTitle);
    // Shows the frame (restored when minimised), activates it and brings it to the top.
    virtual void ActivateFrame(int showCommand = -1);
    // Hides the frame and deletes it later.
    void DestroyLater();
    bool IsDying() const { return m_dying; }

protected:
    // Creates the views: by default one view filling the frame.
    virtual bool OnCreateClient(const TCreateContext& context);
    // Makes a view of the context for the document and lists it.
    TView* CreateView(const TCreateContext& context, QWidget* parent);
    // Takes the view off the frame's list (its widget is about to go).
    void ForgetView(TView* view);
    // The caption text, title and window number.
    QString GetTitleWithNumber() const;

    // The active view changed.
    virtual void OnActiveViewChanged() {}

    void closeEvent(QCloseEvent* event) override;

private:
    QList<TView*> m_views;
    TView* m_activeView = nullptr;
    TDocument* m_document = nullptr;
    int m_windowNumber = 0;
    bool m_addToTitle = true;
    bool m_dying = false;
};
