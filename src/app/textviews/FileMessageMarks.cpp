/*
 * Brings the line markers of open text documents in step with the messages recorded for their
 * files. Documents are matched to files through TFileMessageIndex::FileKey, and those selected go
 * through Remark, which clears, marks or does both and then updates the views.
 */
#include "app/textviews/FileMessageMarks.h"

#include "app/docview/TDocManager.h"
#include "app/gui_util/TFileMessageIndex.h"
#include "app/textviews/TController.h"
#include "app/textviews/THVRReportDoc.h"

namespace {

QList<THVRDoc*> TextDocuments(TDocManager& documents) {
    QList<THVRDoc*> found;
    for (TDocument* document : documents.GetDocuments())
        if (auto* text = dynamic_cast<THVRDoc*>(document);
            text && !dynamic_cast<THVRReportDoc*>(document) && !text->IsClosing())
            found.append(text);
    return found;
}

void Remark(THVRDoc& document, bool clear, bool mark) {
    TController* controller = document.GetFirstViewController();
    if (!controller)
        return;
    // Clearing must come first, or it would wipe the marks just made.
    if (clear)
        controller->ClearAllLineMarkers();
    if (mark)
        controller->MarkMessageLines();
    // The qualified name calls the base class version directly, bypassing any override in THVRDoc
    // or its subclasses.
    document.TDocument::UpdateAllViews(nullptr);
}

} // namespace

QList<THVRDoc*> FindFileDocuments(TDocManager& documents, const QString& key) {
    QList<THVRDoc*> found;
    for (THVRDoc* document : TextDocuments(documents))
        if (!document->GetPathName().isEmpty() && TFileMessageIndex::FileKey(document->GetPathName()) == key)
            found.append(document);
    return found;
}

void MarkChangedFileMessages(TDocManager& documents, TFileMessageIndex& index) {
    for (const QString& key : index.TakeChangedFiles())
        for (THVRDoc* document : FindFileDocuments(documents, key))
            Remark(*document, false, true);
}

void RemarkFileMessages(TDocManager& documents, const QString& path) {
    for (THVRDoc* document : FindFileDocuments(documents, TFileMessageIndex::FileKey(path)))
        Remark(*document, true, true);
}

void ClearFileMessageMarks(TDocManager& documents) {
    for (THVRDoc* document : TextDocuments(documents))
        Remark(*document, true, false);
}
