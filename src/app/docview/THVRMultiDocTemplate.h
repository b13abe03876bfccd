#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QMenu;
class QWidget;
class TDocManager;
class TDocument;
class TMdiChildFrame;
class TView;

// A document template: its resource id, its document strings and how to make
// its documents, frames and views. It lists the documents it opened, matches
// file names against its extension list and opens documents in child frames
// of the main window's MDI area.
class THVRMultiDocTemplate {
public:
    // Fields of the document strings, one per line of the string.
    enum DocStringIndex {
        windowTitle = 0,
        docName = 1,
        fileNewName = 2,
        filterName = 3,
        filterExt = 4,
        regFileTypeId = 5,
        regFileTypeName = 6
    };
    // How well a file fits a template.
    enum Confidence {
        noAttempt = 0,
        maybeAttemptForeign = 1,
        maybeAttemptNative = 2,
        yesAttemptForeign = 3,
        yesAttemptNative = 4,
        yesAlreadyOpen = 5
    };

    using DocumentFactory = std::function<TDocument*()>;
    using FrameFactory = std::function<TMdiChildFrame*()>;
    using ViewFactory = std::function<TView*()>;

    THVRMultiDocTemplate(int id, const QString& docStrings, DocumentFactory newDocument,
                         FrameFactory newFrame, ViewFactory newView);
    virtual ~THVRMultiDocTemplate();
    THVRMultiDocTemplate(const THVRMultiDocTemplate&) = delete;
    THVRMultiDocTemplate& operator=(const THVRMultiDocTemplate&) = delete;

    int GetResourceId() const { return m_id; }
    // A higher layer's own document and view classes in place of the ones the
    // template was made with; the documents opened so far keep theirs.
    void SetFactories(DocumentFactory newDocument, ViewFactory newView) {
        m_newDocument = std::move(newDocument);
        m_newView = std::move(newView);
    }
    // The menus the main window shows in its menu bar while a window of
    // this template is active (the schematic viewer's, say), made once by
    // the factory as children of the parent it is given.
    using MenuFactory = std::function<QList<QMenu*>(QWidget* parent)>;
    void SetMenuFactory(MenuFactory factory) { m_newMenus = std::move(factory); }
    // The template's menus, made under parent when they do not exist (yet
    // or any more); none without a factory.
    QList<QMenu*> GetSharedMenus(QWidget* parent);

    TDocManager* GetDocManager() const { return m_manager; }
    void SetDocManager(TDocManager* manager) { m_manager = manager; }

    // The index-th line of the document strings; in the extension list a '*'
    // follows every ';' (".vhd;.vhdl" reads ".vhd;*.vhdl"). FALSE for a missing line.
    virtual bool GetDocString(QString& out, DocStringIndex index) const;
    // 5 with the document when a document of this template has exactly this
    // path; 4 when the file's extension is one of the list (letter case
    // ignored); 3 otherwise.
    virtual Confidence MatchDocType(const QString& path, TDocument*& document) const;

    // Opens a document for the path (a new untitled one for an empty path) in
    // a new frame; NULL when the document would not open.
    virtual TDocument* OpenDocumentFile(const QString& path, bool makeVisible = true);
    // A further window on an open document.
    TMdiChildFrame* CreateNewWindow(TDocument* document);

    const QList<TDocument*>& GetDocuments() const { return m_documents; }
    void AddDocument(TDocument* document);
    void RemoveDocument(TDocument* document);

private:
    TMdiChildFrame* CreateNewFrame(TDocument* document);
    void InitialUpdateFrame(TMdiChildFrame* frame, TDocument* document, bool makeVisible);
    QString NextUntitledTitle();

    int m_id;
    QString m_docStrings;
    DocumentFactory m_newDocument;
    FrameFactory m_newFrame;
    ViewFactory m_newView;
    MenuFactory m_newMenus;
    QList<QPointer<QMenu>> m_sharedMenus;
    TDocManager* m_manager = nullptr;
    QList<TDocument*> m_documents;
    int m_untitledCount = 0;
};
