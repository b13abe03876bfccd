/*
 * Shows a line's recorded message as a tooltip shortly after the pointer enters the line. Mouse
 * moves store the position and start a one-shot timer when the line changes; the timeout finds the
 * line again from that position and asks the message index for its text.
 */
#include "app/textviews/THVREditView.h"

#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/TFileMessageIndex.h"
#include "app/textviews/LineMarkers.h"
#include "app/textviews/TEditController.h"
#include "app/textviews/THVRDoc.h"

#include <QMouseEvent>
#include <QToolTip>

THVREditView::THVREditView(QWidget* parent) : THVRView(parent) {
    // Without tracking, Qt reports moves only while a button is held.
    viewport()->setMouseTracking(true);
    m_tooltipTimer.setSingleShot(true);
    m_tooltipTimer.setInterval(kTooltipDelayMs);
    connect(&m_tooltipTimer, &QTimer::timeout, this, &THVREditView::ShowTooltip);
}

std::unique_ptr<TController> THVREditView::CreateController() {
    return std::make_unique<TEditController>(this);
}

QString THVREditView::GetLineTooltip(int line) const {
    const THVRDoc* document = GetDocument();
    const TCommandHost* host = GetCommandHost();
    TFileMessageIndex* index = host ? const_cast<TCommandHost*>(host)->GetFileMessageIndex() : nullptr;
    if (!document || !index || line < 0)
        return QString();
    const QStringList* messages = index->Lookup(document->GetPathName(), line + 1);
    return messages ? PickTooltipText(*messages) : QString();
}

// Moving onto another line hides the tip and asks again after the delay.
void THVREditView::mouseMoveEvent(QMouseEvent* e) {
    m_pointer = e->pos();
    const int line = LineAt(m_pointer);
    // Moves within a line leave the timer alone, while each new line restarts it, so sweeping over
    // several lines shows a tip only 200 ms after the last change.
    if (line != m_tooltipLine) {
        QToolTip::hideText();
        m_tooltipLine = line;
        if (line >= 0)
            m_tooltipTimer.start();
        else
            m_tooltipTimer.stop();
    }
    THVRView::mouseMoveEvent(e);
}

void THVREditView::leaveEvent(QEvent* e) {
    m_tooltipTimer.stop();
    // Forgetting the line makes a return to it count as a change.
    m_tooltipLine = -1;
    THVRView::leaveEvent(e);
}

void THVREditView::ShowTooltip() {
    const QString text = GetLineTooltip(LineAt(m_pointer));
    if (text.isEmpty())
        return;
    QToolTip::showText(viewport()->mapToGlobal(m_pointer), text, viewport(), QRect(), kTooltipShowMs);
}
