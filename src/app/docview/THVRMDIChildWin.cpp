/*
 * Builds the caption of a document window from its numbered title, an optional suffix and a
 * modified mark, and paints the frame's background.
 */
#include "app/docview/THVRMDIChildWin.h"

#include "app/docview/TDocument.h"
#include "app/docview/TFrameHost.h"

#include <QPaintEvent>
#include <QPainter>

THVRMDIChildWin::THVRMDIChildWin() = default;

void THVRMDIChildWin::OnUpdateFrameTitle(bool addToTitle) {
    // The host refreshes its caption first, even when this frame then leaves its own unchanged.
    if (TFrameHost* host = TFrameHost::Current()) {
        host->OnUpdateFrameTitle(addToTitle);
    }
    TDocument* document = GetActiveDocument();
    if (!HasAddToTitle() || document == nullptr || !addToTitle) {
        return;
    }
    // For a modified second window with the suffix "RTL", the result is "top.vhd:2 RTL
    // (Modified)".
    QString caption = GetTitleWithNumber();
    const QString suffix = GetTitleSuffix(addToTitle);
    if (!suffix.isEmpty()) {
        caption += QLatin1Char(' ') + suffix;
    }
    if (document->IsModified()) {
        caption += QLatin1Char(' ') + GetModifiedText(true);
    }
    setWindowTitle(caption);
}

QString THVRMDIChildWin::GetModifiedText(bool modified) const {
    return modified ? QStringLiteral("(Modified)") : QString();
}

QString THVRMDIChildWin::GetTitleSuffix(bool addToTitle) const {
    (void)addToTitle;
    return QString();
}

void THVRMDIChildWin::paintEvent(QPaintEvent* event) {
    {
        // The inner block ends this painter before the base class paints, since a widget allows
        // one active painter at a time.
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
    }
    TMdiChildFrame::paintEvent(event);
}
