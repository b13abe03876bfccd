/*
 * Lays out two views in a vertical splitter and carries the upper row's share through resizes.
 * OnCreateClient builds both rows or neither, and m_creating keeps the percentage methods idle
 * until it ends. resizeEvent measures the share before the base class handles the event, then
 * hands it to SetSplitPercentage, which applies the limits. A row number is also an index into the
 * frame's view list, so the views must be listed in row order.
 */
#include "app/docview/TSplitChildFrame.h"

#include "app/docview/TDocument.h"
#include "app/docview/TFrameHost.h"
#include "app/docview/TView.h"

#include <QSplitter>
#include <algorithm>
#include <cmath>
#include <memory>

TSplitChildFrame::TSplitChildFrame() = default;

bool TSplitChildFrame::OnCreateClient(const TCreateContext& context) {
    m_creating = true;
    // Owned here until setWidget takes it over; on failure it is deleted on return, along with the
    // views already added to it.
    auto splitter = std::make_unique<QSplitter>(Qt::Vertical);
    m_splitter = splitter.get();
    m_splitter->setChildrenCollapsible(false);
    // A height of 487 gives 48 * 8 = 384 for the upper row and 48 for the lower, by integer
    // division.
    const int upper = (height() / 10) * 8;
    m_requestedHeights[0] = upper;
    m_requestedHeights[1] = upper / 8;
    bool created = true;
    for (int row = 0; row < 2 && created; ++row) {
        TView* view = CreatePaneView(row, context);
        created = view != nullptr;
        if (created)
            m_splitter->addWidget(view->GetWidget());
    }
    if (created) {
        m_splitter->setSizes({m_requestedHeights[0], m_requestedHeights[1]});
        setWidget(splitter.release());
        SetActiveView(GetViews().first(), false);
    } else {
        // The views made so far go with the splitter that holds them.
        for (TView* view : QList<TView*>(GetViews()))
            ForgetView(view);
        // Cleared because the splitter is about to be deleted; ClientHeight and the percentage
        // methods test for null.
        m_splitter = nullptr;
    }
    m_creating = false;
    return created;
}

TView* TSplitChildFrame::CreatePaneView(int row, const TCreateContext& context) {
    (void)row;
    return CreateView(context, nullptr);
}

QString TSplitChildFrame::GetPaneCaption(int row) const {
    (void)row;
    TDocument* document = GetActiveDocument();
    return document != nullptr ? document->GetTitle() : QString();
}

int TSplitChildFrame::ClientHeight() const {
    return m_splitter != nullptr ? m_splitter->height() : 0;
}

double TSplitChildFrame::GetSplitPercentage() const {
    const int total = ClientHeight();
    if (m_creating || m_splitter == nullptr || total == 0) {
        return 0.0;
    }
    return static_cast<double>(m_splitter->sizes().value(0) * 100 / total);
}

void TSplitChildFrame::SetSplitPercentage(float percentage) {
    const int total = ClientHeight();
    if (m_creating || m_splitter == nullptr || total == 0) {
        return;
    }
    const double clamped = std::clamp(static_cast<double>(percentage), 20.0, 80.0);
    // With 500 pixels, a 5 pixel handle and 80 percent, upper is 400 + 5 = 405 and lower 90. That
    // is under 100, so the missing 10 come off the upper row: 395 and 100.
    int upper = std::abs(static_cast<int>(std::trunc(total * clamped * 0.01 + 5.0)));
    // What the lower row is left with, the handle between them taken off.
    const int lower = std::max(0, total - m_splitter->handleWidth() - upper);
    if (lower >= MinimumLowerRowHeight) {
        m_splitter->setSizes({upper, lower});
        return;
    }
    upper = std::max(0, upper + lower - MinimumLowerRowHeight);
    m_splitter->setSizes({upper, MinimumLowerRowHeight});
}

void TSplitChildFrame::SetActivePane(int row) {
    const QList<TView*>& views = GetViews();
    if (row < 0 || row >= views.size()) {
        return;
    }
    SetActiveView(views[row]);
    // SetActiveView returns early for the view already active, so the caption is refreshed here in
    // either case.
    OnUpdateFrameTitle(true);
}

int TSplitChildFrame::GetActivePane() const {
    // With no active view indexOf gives -1, which counts as row 0.
    return std::max(0, static_cast<int>(GetViews().indexOf(GetActiveView())));
}

void TSplitChildFrame::OnUpdateFrameTitle(bool addToTitle) {
    if (TFrameHost* host = TFrameHost::Current()) {
        host->OnUpdateFrameTitle(addToTitle);
    }
    if (!HasAddToTitle() || GetActiveDocument() == nullptr || !addToTitle) {
        return;
    }
    QString caption = GetPaneCaption(GetActivePane());
    if (GetWindowNumber() > 0) {
        caption += QStringLiteral(":%1").arg(GetWindowNumber());
    }
    setWindowTitle(caption);
}

void TSplitChildFrame::resizeEvent(QResizeEvent* event) {
    // The share of the rows as they are laid out now: the splitter may have
    // taken its new height already. Before its first layout the rows asked
    // for at creation give it.
    double percentage = 0.0;
    if (!m_creating && m_splitter != nullptr) {
        const QList<int> sizes = m_splitter->sizes();
        const int laidOut = sizes.value(0) + sizes.value(1) + m_splitter->handleWidth();
        const int requested = m_requestedHeights[0] + m_requestedHeights[1];
        if (ClientHeight() > 0 && sizes.value(0) > 0) {
            percentage = static_cast<double>(sizes.value(0) * 100 / laidOut);
        } else if (requested > 0) {
            // The requested heights stand 8 to 1, so 384 and 48 give 88.9 percent, which
            // SetSplitPercentage then cuts to 80.
            percentage = 100.0 * m_requestedHeights[0] / requested;
        }
    }
    TMdiChildFrame::resizeEvent(event);
    if (percentage > 0.0) {
        SetSplitPercentage(static_cast<float>(percentage));
    }
    OnUpdateFrameTitle(true);
}
