#pragma once

#include "app/mainwin/TToolBarLayout.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QAction;
class QMainWindow;
class QToolBar;
class TFrameActions;

// The frame's ten tool bars: made in the table's order in the top dock area,
// each named by its bar id, titled and filled from the layout, the hidden
// ones hidden. Their buttons, the tips switch and the window's bar state are
// kept under one profile key.
class TFrameToolBars : public QObject {
public:
    TFrameToolBars(QMainWindow& window, const TFrameActions& actions);

    QToolBar* Bar(int barId) const { return m_bars.value(barId, nullptr); }
    QList<QToolBar*> Bars() const;
    TToolBarLayout& GetLayout() { return m_layout; }
    const TFrameActions& GetActions() const { return m_actions; }
    // The bar shows the buttons the layout holds for it now.
    void ApplyLayout(int barId);
    void ResetBar(int barId);
    void SetShowToolTips(bool show);

    // The layout, then the window's bar state; without a stored state the
    // defaults stay.
    void LoadState(const QString& key);
    void SaveState(const QString& key) const;

    // While a schematic is active the "File Toolbar" offers New, Open and
    // Print: restore FALSE hides its third button (Save); TRUE shows it again,
    // with the Print button after it.
    void UpdateFileToolBar(bool restore);

    // With the tips switched off the buttons' tool-tip events stop here.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The buttons' tool tips pass the tips switch.
    void WatchButtons(QToolBar& bar);

    QMainWindow& m_window;
    const TFrameActions& m_actions;
    TToolBarLayout m_layout;
    QHash<int, QToolBar*> m_bars;
    QPointer<QAction> m_hiddenFileButton;
};
