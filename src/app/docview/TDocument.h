#pragma once

#include "app/docview/TCmdTarget.h"

#include <QList>
#include <QObject>
#include <QString>

class THVRMultiDocTemplate;
class TMdiChildFrame;
class TView;

// A document: owns its model, lists the views that show it, knows its path,
// title and modified flag. Documents are deleted later, never while they may
// be on the stack. Every document answers the File menu's Close, Save and
// Save As.
class TDocument : public QObject, public TCmdTarget {
public:
    TDocument();
    ~TDocument() override;

    const QString& GetTitle() const { return m_title; }
    virtual void SetTitle(const QString& title);
    const QString& GetPathName() const { return m_pathName; }
    // Stores the path; the title becomes its file-name part.
    virtual void SetPathName(const QString& path, bool addToRecentList = true);

    THVRMultiDocTemplate* GetDocTemplate() const { return m_template; }
    void SetDocTemplate(THVRMultiDocTemplate* docTemplate) { m_template = docTemplate; }

    virtual bool IsModified() const { return m_modified; }
    // Stores the flag and refreshes the captions of the document's frames.
    virtual void SetModifiedFlag(bool modified = true);

    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const QString& path);
    virtual bool OnSaveDocument(const QString& path);
    // Closes every frame of the document and deletes it later.
    virtual void OnCloseDocument();
    // Asks through the message reporter whether to save a modified document:
    // Yes saves, No discards, Cancel answers FALSE.
    virtual bool SaveModified();
    // Saves under the path name, asking for a name when there is none.
    bool DoFileSave();
    // Saves under the path; an empty path asks for a name.
    virtual bool DoSave(const QString& path);
    // File Close: the document closes when it may (SaveModified).
    virtual void OnFileClose();
    // FALSE when closing this frame, the document's last one, was refused.
    virtual bool CanCloseFrame(TMdiChildFrame* frame);

    const QList<TView*>& GetViews() const { return m_views; }
    TView* GetFirstView() const { return m_views.isEmpty() ? nullptr : m_views.first(); }
    void AddView(TView* view);
    // Removing the last view closes the document.
    void RemoveView(TView* view);
    // Every view but the sender gets OnUpdate with the hint.
    void UpdateAllViews(TView* sender, long hint = 0, void* hintObject = nullptr);
    // Numbers the frames (1, 2, ... when there are several, 0 for one) and
    // refreshes their captions.
    void UpdateFrameCounts();
    // The distinct frames of the views, in view order.
    QList<TMdiChildFrame*> GetFrames() const;
    bool IsClosing() const { return m_closing; }

private:
    QString m_title;
    QString m_pathName;
    THVRMultiDocTemplate* m_template = nullptr;
    bool m_modified = false;
    bool m_closing = false;
    QList<TView*> m_views;
};
