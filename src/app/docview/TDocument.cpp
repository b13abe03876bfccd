/*
 * Keeps a document's title, path and modified flag in step with the views and frames that show it.
 * Views and document point at each other; the frames are not stored but derived from the views
 * when needed. File commands lead through SaveModified and DoSave to the virtual OnSaveDocument,
 * and closing by command or by losing the last view ends in OnCloseDocument. That method detaches
 * views, frames and template before it schedules the deletion.
 */
#include "app/docview/TDocument.h"

#include "app/docview/StandardCommandIds.h"
#include "app/docview/TDocManager.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/docview/TView.h"
#include "app/gui_util/TMessageReporter.h"

TDocument::TDocument() {
    OnCommandId(std_cmd::kFileClose, [this] { OnFileClose(); });
    OnCommandId(std_cmd::kFileSave, [this] { DoFileSave(); });
    OnCommandId(std_cmd::kFileSaveAs, [this] { DoSave(QString()); });
}

TDocument::~TDocument() {
    // Views are still attached here when the document is deleted directly, as the template's
    // destructor does; clearing their pointers keeps them from reaching a dead document.
    for (TView* view : m_views) {
        view->m_document = nullptr;
    }
    if (m_template != nullptr) {
        m_template->RemoveDocument(this);
    }
}

void TDocument::SetTitle(const QString& title) {
    m_title = title;
    UpdateFrameCounts();
}

void TDocument::SetPathName(const QString& path, bool addToRecentList) {
    (void)addToRecentList;
    m_pathName = path;
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole text; "/p/top.vhd" gives
    // "top.vhd".
    SetTitle(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
}

void TDocument::SetModifiedFlag(bool modified) {
    // An unchanged flag returns early, which spares the frames a caption refresh on repeated
    // calls.
    if (m_modified == modified) {
        return;
    }
    m_modified = modified;
    UpdateFrameCounts();
}

bool TDocument::OnNewDocument() {
    SetModifiedFlag(false);
    return true;
}

bool TDocument::OnOpenDocument(const QString& path) {
    (void)path;
    SetModifiedFlag(false);
    return true;
}

bool TDocument::OnSaveDocument(const QString& path) {
    (void)path;
    SetModifiedFlag(false);
    return true;
}

void TDocument::OnCloseDocument() {
    // Guards against re-entry: removing the last view also leads here, and a second pass would
    // tear the document down again.
    if (m_closing) {
        return;
    }
    m_closing = true;
    // The frames must be collected before the views are cleared, since GetFrames derives them from
    // the view list.
    const QList<TMdiChildFrame*> frames = GetFrames();
    for (TView* view : m_views) {
        view->m_document = nullptr;
    }
    m_views.clear();
    for (TMdiChildFrame* frame : frames) {
        frame->DestroyLater();
    }
    if (m_template != nullptr) {
        m_template->RemoveDocument(this);
        // With the template cleared, the destructor that runs later does not call RemoveDocument a
        // second time.
        m_template = nullptr;
    }
    deleteLater();
}

bool TDocument::SaveModified() {
    if (!IsModified()) {
        return true;
    }
    const QString name = m_pathName.isEmpty() ? m_title : m_pathName;
    const auto answer = TMessageReporter::Ask(
        TMessageReporter::Kind::Question, QStringLiteral("Save changes to %1?").arg(name),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Cancel) {
        return false;
    }
    if (answer == QMessageBox::Yes) {
        // A failed or cancelled save counts as a refusal too, so the caller does not go on to
        // close a document with unsaved changes.
        return DoFileSave();
    }
    return true;
}

bool TDocument::DoFileSave() {
    return DoSave(m_pathName);
}

bool TDocument::DoSave(const QString& path) {
    QString name = path;
    if (name.isEmpty()) {
        TDocManager* manager = m_template != nullptr ? m_template->GetDocManager() : nullptr;
        // The title serves as the suggested name in the prompt, which replaces it with the user's
        // choice.
        name = m_title;
        if (manager == nullptr ||
            !manager->DoPromptFileName(name, QStringLiteral("Save As"), false, m_template)) {
            return false;
        }
    }
    if (!OnSaveDocument(name)) {
        return false;
    }
    // The new path and title are taken over only after the save succeeded; a failure leaves the
    // old ones in place.
    SetPathName(name);
    return true;
}

void TDocument::OnFileClose() {
    if (SaveModified()) {
        OnCloseDocument();
    }
}

bool TDocument::CanCloseFrame(TMdiChildFrame* frame) {
    const QList<TMdiChildFrame*> frames = GetFrames();
    // While another frame still shows the document, closing this one loses nothing, so no question
    // is asked.
    if (frames.size() > 1 && frames.contains(frame)) {
        return true;
    }
    return SaveModified();
}

void TDocument::AddView(TView* view) {
    if (m_views.contains(view)) {
        return;
    }
    m_views.append(view);
    view->m_document = this;
}

void TDocument::RemoveView(TView* view) {
    if (!m_views.removeOne(view)) {
        return;
    }
    view->m_document = nullptr;
    if (m_views.isEmpty()) {
        OnCloseDocument();
        return;
    }
    // The remaining frames are renumbered: when one of two goes, the other returns to number 0.
    UpdateFrameCounts();
}

void TDocument::UpdateAllViews(TView* sender, long hint, void* hintObject) {
    // A copy: a view may close while it updates.
    const QList<TView*> views = m_views;
    for (TView* view : views) {
        // Membership is checked in the live list before the pointer is used, because an earlier
        // view's update may have removed this one.
        if (view != sender && m_views.contains(view)) {
            view->OnUpdate(sender, hint, hintObject);
        }
    }
}

QList<TMdiChildFrame*> TDocument::GetFrames() const {
    QList<TMdiChildFrame*> frames;
    for (TView* view : m_views) {
        TMdiChildFrame* frame = view->GetParentFrame();
        if (frame != nullptr && !frame->IsDying() && !frames.contains(frame)) {
            frames.append(frame);
        }
    }
    return frames;
}

void TDocument::UpdateFrameCounts() {
    const QList<TMdiChildFrame*> frames = GetFrames();
    const int count = static_cast<int>(frames.size());
    for (int i = 0; i < count; ++i) {
        frames[i]->SetWindowNumber(count > 1 ? i + 1 : 0);
        frames[i]->OnUpdateFrameTitle(true);
    }
}
