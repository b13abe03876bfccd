/*
 * Creates documents of one kind together with their frames and views, and keeps the list of those
 * that are open. Three factories supply the objects; opening runs in a fixed order: document,
 * frame, contents, path, then the views' first update. Documents and template know each other, and
 * a document takes itself off the list when it closes. The newline-separated description string
 * supplies the default title and the extensions used to match files.
 */
#include "app/docview/THVRMultiDocTemplate.h"

#include "app/docview/TDocument.h"
#include "app/docview/TFrameHost.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/docview/TView.h"

#include <QMdiArea>
#include <QMenu>
#include <QStringList>

THVRMultiDocTemplate::THVRMultiDocTemplate(int id, const QString& docStrings, DocumentFactory newDocument,
                                           FrameFactory newFrame, ViewFactory newView)
    : m_id(id), m_docStrings(docStrings), m_newDocument(std::move(newDocument)),
      m_newFrame(std::move(newFrame)), m_newView(std::move(newView)) {}

THVRMultiDocTemplate::~THVRMultiDocTemplate() {
    for (const QPointer<QMenu>& menu : m_sharedMenus)
        delete menu.data();
    // The documents are deleted from a copy, with their template pointer cleared first, so that
    // their destructors do not call back into this half-destroyed template.
    const QList<TDocument*> documents = m_documents;
    m_documents.clear();
    for (TDocument* document : documents) {
        document->SetDocTemplate(nullptr);
        delete document;
    }
}

QList<QMenu*> THVRMultiDocTemplate::GetSharedMenus(QWidget* parent) {
    QList<QMenu*> menus;
    for (const QPointer<QMenu>& menu : m_sharedMenus)
        if (menu)
            menus.append(menu);
    // The guarded pointers turn null when a menu is deleted elsewhere, so equal sizes mean that
    // the whole set is still alive. An empty set does not count, and the factory is asked again.
    if (menus.size() == m_sharedMenus.size() && !menus.isEmpty())
        return menus;
    // A menu went with its parent: the set is made again.
    for (QMenu* menu : menus)
        delete menu;
    m_sharedMenus.clear();
    menus = m_newMenus ? m_newMenus(parent) : QList<QMenu*>();
    for (QMenu* menu : menus)
        m_sharedMenus.append(menu);
    return menus;
}

bool THVRMultiDocTemplate::GetDocString(QString& out, DocStringIndex index) const {
    const QStringList fields = m_docStrings.split(QLatin1Char('\n'));
    out.clear();
    // The strings may have fewer fields than the index asks for; the output is then empty and the
    // answer false.
    if (index >= fields.size()) {
        return false;
    }
    out = fields[index];
    if (index == filterExt) {
        // A list such as ".vhd;.vhdl" becomes ".vhd;*.vhdl", the form that MatchDocType splits at
        // ";*" to get ".vhd" and ".vhdl" back.
        out.replace(QStringLiteral(";"), QStringLiteral(";*"));
    }
    return true;
}

THVRMultiDocTemplate::Confidence THVRMultiDocTemplate::MatchDocType(const QString& path,
                                                                    TDocument*& document) const {
    document = nullptr;
    for (TDocument* open : m_documents) {
        // An exact text comparison, so the caller must pass the path in the same normalized form
        // that the document stores.
        if (open->GetPathName() == path) {
            document = open;
            return yesAlreadyOpen;
        }
    }
    QString extensions;
    if (!GetDocString(extensions, filterExt) || extensions.isEmpty()) {
        // A template without extensions still accepts the file as foreign, so it can serve as a
        // fallback when no other template matches natively.
        return yesAttemptForeign;
    }
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) {
        return yesAttemptForeign;
    }
    // The dot stays in, as the entries have it too: "top.VHD" gives ".VHD", which matches ".vhd"
    // because case is ignored.
    const QString extension = path.mid(dot);
    for (const QString& entry : extensions.split(QStringLiteral(";*"))) {
        if (extension.compare(entry, Qt::CaseInsensitive) == 0) {
            return yesAttemptNative;
        }
    }
    return yesAttemptForeign;
}

QString THVRMultiDocTemplate::NextUntitledTitle() {
    QString name;
    GetDocString(name, docName);
    if (name.isEmpty()) {
        name = QStringLiteral("Untitled");
    }
    // The counter rises before use and is not reset, so the titles run "Untitled1", "Untitled2"
    // even after earlier documents are closed.
    return name + QString::number(++m_untitledCount);
}

TDocument* THVRMultiDocTemplate::OpenDocumentFile(const QString& path, bool makeVisible) {
    TDocument* document = m_newDocument ? m_newDocument() : nullptr;
    if (document == nullptr) {
        return nullptr;
    }
    // Registered before the frame exists, because CreateNewFrame hands the document to the views
    // and a failure below relies on OnCloseDocument to unregister and delete it.
    AddDocument(document);
    TMdiChildFrame* frame = CreateNewFrame(document);
    if (frame == nullptr) {
        document->OnCloseDocument();
        return nullptr;
    }
    // A new document gets its default title first, so that it may name itself.
    if (path.isEmpty()) {
        document->SetTitle(NextUntitledTitle());
    }
    const bool opened = path.isEmpty() ? document->OnNewDocument() : document->OnOpenDocument(path);
    if (!opened) {
        document->OnCloseDocument();
        return nullptr;
    }
    // The path is set only after a successful open, so while OnOpenDocument runs the document does
    // not yet know it, other than through its argument.
    if (!path.isEmpty()) {
        document->SetPathName(path);
    }
    // The views get their first update only now, when the document has its contents and title.
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

TMdiChildFrame* THVRMultiDocTemplate::CreateNewWindow(TDocument* document) {
    TMdiChildFrame* frame = CreateNewFrame(document);
    // A failed frame leaves the document open with the windows it already has.
    if (frame != nullptr) {
        InitialUpdateFrame(frame, document, true);
    }
    return frame;
}

TMdiChildFrame* THVRMultiDocTemplate::CreateNewFrame(TDocument* document) {
    TMdiChildFrame* frame = m_newFrame ? m_newFrame() : nullptr;
    if (frame == nullptr) {
        return nullptr;
    }
    TFrameHost* host = TFrameHost::Current();
    QMdiArea* area = host != nullptr ? host->GetMdiArea() : nullptr;
    if (area != nullptr) {
        // The frame joins the MDI area before Create builds its contents; without a host or area
        // it is created on its own.
        area->addSubWindow(frame);
    }
    if (!frame->Create(TCreateContext{this, document, m_newView})) {
        frame->DestroyLater();
        return nullptr;
    }
    return frame;
}

void THVRMultiDocTemplate::InitialUpdateFrame(TMdiChildFrame* frame, TDocument* document, bool makeVisible) {
    for (TView* view : frame->GetViews()) {
        view->OnInitialUpdate();
    }
    if (makeVisible) {
        frame->ActivateFrame();
    }
    // A further window changes the numbering: the first frame goes from 0 to 1 and the new one
    // gets 2.
    document->UpdateFrameCounts();
}

void THVRMultiDocTemplate::AddDocument(TDocument* document) {
    if (!m_documents.contains(document)) {
        m_documents.append(document);
    }
    document->SetDocTemplate(this);
}

void THVRMultiDocTemplate::RemoveDocument(TDocument* document) {
    // Only takes the document off the list, and does nothing if it is not there; the deletion is
    // left to the caller.
    m_documents.removeOne(document);
}
