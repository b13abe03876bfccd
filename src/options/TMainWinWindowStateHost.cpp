/*
 * Gives the window state code access to the main frame, the transcript and the open documents.
 * Documents are reported as a path with the frame of their first view, and OpenDocument turns such
 * a path back into a frame. A window, manager or application that does not exist gives a null
 * pointer, a zero split or an empty list instead of a failure.
 */
#include "options/TMainWinWindowStateHost.h"

#include "app/docview/TDocManager.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/docview/TView.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/TMDIReportWin.h"

namespace {

QWidget* FirstViewFrame(TDocument* document) {
    // Accepts a null document, so OpenDocument can pass on the result of a failed open directly.
    TView* view = document ? document->GetFirstView() : nullptr;
    return view ? view->GetParentFrame() : nullptr;
}

} // namespace

QWidget* TMainWinWindowStateHost::GetMainWindow() {
    return &m_frame;
}

QWidget* TMainWinWindowStateHost::GetTranscriptFrame() {
    return m_frame.GetHistoryFrame();
}

float TMainWinWindowStateHost::GetSplitPercentage() {
    TMDIReportWin* history = m_frame.GetHistoryFrame();
    // With no transcript frame the split reads as 0, and setting it does nothing.
    return history ? static_cast<float>(history->GetSplitPercentage()) : 0.0f;
}

void TMainWinWindowStateHost::SetSplitPercentage(float percentage) {
    if (TMDIReportWin* history = m_frame.GetHistoryFrame())
        history->SetSplitPercentage(percentage);
}

// The transcript is never listed.
QList<TWindowStateHost::Document> TMainWinWindowStateHost::GetOpenDocuments() {
    QList<Document> documents;
    TDocManager* manager = THVRAppl::GetDocManager();
    if (!manager)
        return documents;
    // A document is listed when it is a THVRDoc but not a THVRReportDoc, has a path and has a view
    // with a frame. One without a path could not be opened again by OpenDocument.
    for (THVRMultiDocTemplate* docTemplate : manager->GetTemplates())
        for (TDocument* document : docTemplate->GetDocuments())
            if (dynamic_cast<THVRDoc*>(document) && !dynamic_cast<THVRReportDoc*>(document) &&
                !document->GetPathName().isEmpty())
                if (QWidget* frame = FirstViewFrame(document))
                    documents.append({document->GetPathName(), frame});
    return documents;
}

QWidget* TMainWinWindowStateHost::OpenDocument(const QString& path) {
    THVRAppl* application = THVRAppl::Instance();
    return application ? FirstViewFrame(application->OpenDocumentFile(path)) : nullptr;
}
