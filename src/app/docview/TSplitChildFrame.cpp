#include "app/docview/TSplitChildFrame.h"

#include "app/docview/TDocument.h"
#include "app/docview/TFrameHost.h"
#include "app/docview/TView.h"

#include <QSplitter>
#include <algorithm>
#include <cmath>

TSplitChildFrame::TSplitChildFrame() = default;

bool TSplitChildFrame::OnCreateClient(const TCreateContext& context) {
    m_creating = true;
    m_splitter = new QSplitter(Qt::Vertical);
    m_splitter->setChildrenCollapsible(false);
    const int upper = (height() / 10) * 8;
    m_requestedHeights[0] = upper;
    m_requestedHeights[1] = upper / 8;
    bool created = true;
    for (int row = 0; row < 2 && created; ++row) {
        TView* view = CreatePaneView(row, context);
        if (view == nullptr) {
            created = false;
            break;
        }
        m_splitter->addWidget(view);
    }
    if (created) {
        m_splitter->setSizes({m_requestedHeights[0], m_requestedHeights[1]});
        setWidget(m_splitter);
        SetActiveView(GetViews().first(), false);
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
    OnUpdateFrameTitle(true);
}

int TSplitChildFrame::GetActivePane() const {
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
    const double percentage = GetSplitPercentage();
    TMdiChildFrame::resizeEvent(event);
    if (percentage > 0.0) {
        SetSplitPercentage(static_cast<float>(percentage));
    }
    OnUpdateFrameTitle(true);
}
