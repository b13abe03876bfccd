#pragma once

#include "app/textviews/THVRView.h"

#include <QPoint>
#include <QTimer>

// The source editor: a text view whose tooltip shows the message recorded
// for the line under the pointer (its first error, else warning, else
// information), and whose controller offers the line's messages and the HDL
// templates in its context menu.
class THVREditView : public THVRView {
    Q_OBJECT
public:
    static constexpr int kTooltipDelayMs = 200;
    static constexpr int kTooltipShowMs = 2000;

    explicit THVREditView(QWidget* parent = nullptr);

    // The tooltip of a model line (from 0); empty when it has no message.
    QString GetLineTooltip(int line) const;

protected:
    std::unique_ptr<TController> CreateController() override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void ShowTooltip();

    QTimer m_tooltipTimer;
    QPoint m_pointer;
    int m_tooltipLine = -1;
};
