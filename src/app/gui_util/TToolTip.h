#pragma once

#include <QRect>
#include <QStringList>
#include <QWidget>

// Adds window tools to a tooltip: the tip shows while the mouse is over the
// window itself.
class TToolTipCtrl {
public:
    static void AddWindowTool(QWidget* window, const QString& text);
};

// A timed tip window showing one line or several lines (a line holding "----"
// is drawn as a rule). Every show request restarts the delay, so of quick
// requests only the last shows; a request that changes neither the content
// nor the highlight repaints nothing. A tip whose delay ran out while the
// cursor has left the owner hides instead.
class TToolTip : public QWidget {
public:
    TToolTip();

    bool Create(QWidget* owner);
    void SetDelay(unsigned milliseconds) { m_delay = milliseconds; }
    void ShowLines(int left, int top, int right, int bottom, const QStringList& lines, bool highlighted);
    void ShowText(int left, int top, int right, int bottom, const QString& text, bool highlighted);
    void Hide();

    // Content changes that asked for a repaint (for the owner's bookkeeping
    // and tests).
    int RepaintRequests() const { return m_repaintRequests; }

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Invalidate();
    void ShowAfterDelay();
    void Place();

    QWidget* m_owner = nullptr;
    QRect m_ownerRect;
    QString m_text;
    bool m_highlighted = false;
    QStringList m_lines;
    bool m_multiLine = false;
    unsigned m_delay = 0;
    int m_timer = 0;
    bool m_timerRunning = false;
    QRect m_position;
    int m_repaintRequests = 0;
};
