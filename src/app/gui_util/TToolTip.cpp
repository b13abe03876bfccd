/*
 * Shows a tip at a given screen rectangle after an optional delay. ShowLines and ShowText store
 * the content, ask for a repaint if it changed, and go through ShowAfterDelay to Place, either
 * directly or from timerEvent. Place makes the final decision to show or hide, and paintEvent
 * draws from the stored content.
 */
#include "app/gui_util/TToolTip.h"

#include "app/gui_util/TextMeasure.h"

#include <QCursor>
#include <QPainter>
#include <QTimerEvent>

namespace {

// Without an owner the rectangle is empty and contains no point, so a delayed tip then hides.
QRect OwnerScreenRect(const QWidget* owner) {
    return owner ? QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size()) : QRect();
}

// The right and bottom edges are exclusive: 10, 20, 110, 40 give a size of 100 by 20.
QRect FromEdges(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

void TToolTipCtrl::AddWindowTool(QWidget* window, const QString& text) {
    if (window)
        window->setToolTip(text);
}

TToolTip::TToolTip() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
    // The tip must not take the keyboard focus from the window being worked in.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

bool TToolTip::Create(QWidget* owner) {
    m_owner = owner;
    m_ownerRect = OwnerScreenRect(owner);
    if (owner)
        setFont(owner->font());
    resize(0, 0);
    return true;
}

void TToolTip::Invalidate() {
    ++m_repaintRequests;
    update();
}

void TToolTip::ShowLines(int left, int top, int right, int bottom, const QStringList& lines,
                         bool highlighted) {
    m_multiLine = true;
    if (lines != m_lines || highlighted != m_highlighted) {
        // With the single text cleared, a later ShowText of the same non-empty text counts as a
        // change and repaints.
        m_text.clear();
        m_highlighted = highlighted;
        m_lines = lines;
        Invalidate();
    }
    m_position = FromEdges(left, top, right, bottom);
    ShowAfterDelay();
}

void TToolTip::ShowText(int left, int top, int right, int bottom, const QString& text, bool highlighted) {
    m_multiLine = false;
    if (text != m_text || highlighted != m_highlighted) {
        m_text = text;
        m_highlighted = highlighted;
        Invalidate();
    }
    m_position = FromEdges(left, top, right, bottom);
    ShowAfterDelay();
}

void TToolTip::ShowAfterDelay() {
    if (m_delay == 0) {
        Place();
        return;
    }
    if (m_timerRunning)
        killTimer(m_timer);
    m_timer = startTimer(static_cast<int>(m_delay));
    m_timerRunning = true;
}

void TToolTip::Hide() {
    if (m_timerRunning)
        killTimer(m_timer);
    m_timerRunning = false;
    hide();
}

void TToolTip::timerEvent(QTimerEvent* event) {
    if (!m_timerRunning || event->timerId() != m_timer)
        return;
    // Qt timers repeat, so this one is stopped after its first shot. m_timer keeps its number,
    // which Place tests.
    killTimer(m_timer);
    m_timerRunning = false;
    Place();
}

void TToolTip::Place() {
    // The cursor is checked once a delay timer has been started; a tip that has only been shown
    // without delay skips the test.
    if (m_timer != 0 && !OwnerScreenRect(m_owner).contains(QCursor::pos())) {
        Hide();
        return;
    }
    if (geometry() != m_position)
        setGeometry(m_position);
    raise();
    show();
}

void TToolTip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFont font = m_owner ? m_owner->font() : GetGuiFont();
    painter.setFont(font);
    if (m_highlighted) {
        painter.fillRect(rect(), palette().color(QPalette::Highlight));
        painter.setPen(palette().color(QPalette::HighlightedText));
    } else {
        painter.fillRect(rect(), QColor(255, 255, 204));
        painter.setPen(palette().color(QPalette::ToolTipText));
    }
    const QFontMetrics metrics(font);
    // Some fonts report a negative leading, which would make the lines overlap.
    const int lineHeight = metrics.height() + std::max(0, metrics.leading());
    if (!m_multiLine) {
        painter.drawText(QPoint(1, -1 + metrics.ascent()), m_text);
        return;
    }
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].contains(QLatin1String("----"))) {
            const int y = (i + 1) * lineHeight - lineHeight / 2 - 1;
            painter.drawLine(1, y, width() - 2, y);
        } else {
            painter.drawText(QRect(1, -1 + i * lineHeight, width(), lineHeight), Qt::TextExpandTabs,
                             m_lines[i]);
        }
    }
}
