/*
 * Builds a document window and ties its life to its document. Create runs OnCreateClient, which
 * gets a view through CreateView, puts its widget in the frame and makes it active; the document
 * for captions and closing is then found through that view. Closing asks the document first, and
 * the views leave it only in the destructor. m_dying marks a frame on its way out, so that it is
 * neither destroyed twice nor asked about again.
 */
#include "app/docview/TMdiChildFrame.h"

#include "app/docview/TDocument.h"
#include "app/docview/TFrameHost.h"
#include "app/docview/TView.h"

#include <QCloseEvent>
#include <QMdiArea>

TMdiChildFrame::TMdiChildFrame() {
    setAttribute(Qt::WA_DeleteOnClose);
}

TMdiChildFrame::~TMdiChildFrame() {
    m_dying = true;
    // A copy keeps the loop valid should m_views change meanwhile. The view widgets still exist
    // here, as Qt deletes child widgets only in the base destructor.
    const QList<TView*> views = m_views;
    for (TView* view : views) {
        if (TDocument* document = view->GetDocument()) {
            document->RemoveView(view);
        }
    }
}

// A frame joins the client area before it holds its views, so it starts as
// small as it can be; a new document window takes three quarters of the
// client area instead, as the platform's new windows do.
bool TMdiChildFrame::Create(const TCreateContext& context) {
    m_document = context.document;
    if (!OnCreateClient(context)) {
        return false;
    }
    const QSize hint = sizeHint();
    // A client area of 1200 x 800 gives 900 x 600, enlarged to the hint where that is bigger. A
    // frame already at least as big as the hint keeps its size.
    if (width() < hint.width() || height() < hint.height()) {
        QMdiArea* area = mdiArea();
        resize(area != nullptr ? (area->viewport()->size() * 3 / 4).expandedTo(hint) : hint);
    }
    return true;
}

bool TMdiChildFrame::OnCreateClient(const TCreateContext& context) {
    TView* view = CreateView(context, nullptr);
    if (view == nullptr) {
        return false;
    }
    setWidget(view->GetWidget());
    SetActiveView(view, false);
    return true;
}

TView* TMdiChildFrame::CreateView(const TCreateContext& context, QWidget* parent) {
    if (!context.newView) {
        return nullptr;
    }
    TView* view = context.newView();
    if (view == nullptr) {
        return nullptr;
    }
    if (parent != nullptr) {
        view->GetWidget()->setParent(parent);
    }
    m_views.append(view);
    if (context.document != nullptr) {
        context.document->AddView(view);
    }
    return view;
}

void TMdiChildFrame::ForgetView(TView* view) {
    m_views.removeOne(view);
    if (m_activeView == view) {
        m_activeView = nullptr;
    }
}

void TMdiChildFrame::SetActiveView(TView* view, bool notify) {
    if (view == m_activeView) {
        return;
    }
    TView* former = m_activeView;
    m_activeView = view;
    // Runs after m_activeView is set, so that a caption written from here uses the new view; it
    // runs without notify too.
    OnActiveViewChanged();
    if (!notify) {
        return;
    }
    if (former != nullptr) {
        former->OnActivateView(false, view, former);
    }
    if (view != nullptr) {
        view->OnActivateView(true, view, former);
    }
}

TDocument* TMdiChildFrame::GetActiveDocument() const {
    if (m_activeView != nullptr) {
        return m_activeView->GetDocument();
    }
    return m_views.isEmpty() ? nullptr : m_views.first()->GetDocument();
}

QString TMdiChildFrame::GetTitleWithNumber() const {
    TDocument* document = GetActiveDocument();
    QString caption = document != nullptr ? document->GetTitle() : QString();
    if (m_windowNumber > 0) {
        caption += QStringLiteral(":%1").arg(m_windowNumber);
    }
    return caption;
}

void TMdiChildFrame::OnUpdateFrameTitle(bool addToTitle) {
    if (TFrameHost* host = TFrameHost::Current()) {
        host->OnUpdateFrameTitle(addToTitle);
    }
    if (m_addToTitle && addToTitle && GetActiveDocument() != nullptr) {
        setWindowTitle(GetTitleWithNumber());
    }
}

void TMdiChildFrame::ActivateFrame(int showCommand) {
    (void)showCommand;
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    if (QMdiArea* area = mdiArea()) {
        area->setActiveSubWindow(this);
    }
    raise();
}

void TMdiChildFrame::DestroyLater() {
    if (m_dying) {
        return;
    }
    // Set before hide, so that a close event ahead of the deferred deletion passes without asking
    // the document.
    m_dying = true;
    hide();
    deleteLater();
}

void TMdiChildFrame::closeEvent(QCloseEvent* event) {
    TDocument* document = GetActiveDocument();
    if (m_dying || document == nullptr) {
        QMdiSubWindow::closeEvent(event);
        return;
    }
    if (!document->CanCloseFrame(this)) {
        event->ignore();
        return;
    }
    // This frame still counts, as its views stay attached until it is destroyed: 1 means the last
    // window, so the document closes too; at 2 only the window goes.
    if (document->GetFrames().size() == 1) {
        document->OnCloseDocument();
    }
    QMdiSubWindow::closeEvent(event);
}
