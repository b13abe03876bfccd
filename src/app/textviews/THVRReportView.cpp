/*
 * Displays the transcript, follows its end as lines arrive and keeps editing keys away from the
 * editor. The document's updates reach OnUpdate, which compares the model's flushed line count
 * with the one last shown. The mouse handlers show an hourglass while a command runs, refresh the
 * frame title on a left press and give left double-clicks to the controller.
 */
#include "app/textviews/THVRReportView.h"

#include "app/docview/TMdiChildFrame.h"
#include "app/gui_util/tcleval.h"
#include "app/textviews/THVRReportDoc.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

THVRReportView::THVRReportView(QWidget* parent) : THVRView(parent) {
    viewport()->setMouseTracking(true);
}

std::unique_ptr<TController> THVRReportView::CreateController() {
    return std::make_unique<TReportController>(this);
}

TReportController* THVRReportView::GetController() {
    // The unchecked cast holds because CreateController makes a TReportController.
    return static_cast<TReportController*>(THVRView::GetController());
}

THVRReportDoc* THVRReportView::GetReportDocument() const {
    return dynamic_cast<THVRReportDoc*>(GetDocument());
}

void THVRReportView::OnUpdate(TView* sender, long hint, void* hintObject) {
    THVRView::OnUpdate(sender, hint, hintObject);
    const THVRReportDoc* doc = GetReportDocument();
    if (!doc)
        return;
    const int flushed = doc->GetModel()->GetFlushedLineCount();
    // Going from 120 to 135 lines jumps to the end. A cleared transcript stores the smaller count
    // without scrolling, so the next lines count as growth again.
    const bool grown = flushed > m_shownLines;
    m_shownLines = flushed;
    if (grown)
        SendScintilla(SCI_DOCUMENTEND);
}

void THVRReportView::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Collapses the selection at the caret, which stays where it is.
        SendScintilla(SCI_SETEMPTYSELECTION, SendScintilla(SCI_GETCURRENTPOS));
        return;
    }
    if (IsViewingKey(e))
        THVRView::keyPressEvent(e);
}

void THVRReportView::inputMethodEvent(QInputMethodEvent* e) {
    e->accept();
}

// The editor sets its own pointer on every move; the hourglass goes over it.
void THVRReportView::mouseMoveEvent(QMouseEvent* e) {
    THVRView::mouseMoveEvent(e);
    if (IsCommandRunning()) {
        // Saved only once per running command, so a later move cannot store the hourglass as the
        // pointer to restore.
        if (!m_savedCursor)
            m_savedCursor = viewport()->cursor();
        viewport()->setCursor(Qt::WaitCursor);
    } else if (m_savedCursor) {
        viewport()->setCursor(*m_savedCursor);
        m_savedCursor.reset();
    }
}

void THVRReportView::mousePressEvent(QMouseEvent* e) {
    THVRView::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        if (TMdiChildFrame* frame = GetParentFrame())
            frame->OnUpdateFrameTitle(true);
}

void THVRReportView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        THVRView::mouseDoubleClickEvent(e);
        return;
    }
    // The base class is not called for the left button, so its own double-click handling does not
    // run.
    GetController()->OnLButtonDblClk(e->pos());
}
