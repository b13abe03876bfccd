#pragma once

#include <QWidget>

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class TFrameToolBars;

// The list of the frame's tool bars: a tick shows or hides a bar at once,
// Reset gives the chosen bar its default buttons back, and the tips switch
// turns the buttons' tool tips on or off.
class TToolBarListPage : public QWidget {
public:
    TToolBarListPage(TFrameToolBars& toolBars, QWidget* parent);

    QListWidget* GetList() const { return m_list; }
    QCheckBox* GetToolTips() const { return m_toolTips; }
    // The ticks follow the bars' visibility.
    void Refresh();
    void ResetSelected();

private:
    void OnItemChanged(QListWidgetItem* item);

    TFrameToolBars& m_toolBars;
    QListWidget* m_list;
    QCheckBox* m_toolTips;
};
