#pragma once

#include "widgets/TabLayout.h"

#include <QFontMetrics>
#include <QHash>
#include <QIcon>
#include <QWidget>

// The tab strip of a tab window: a row (tabs above or below the pages) or a
// column (on the left or right) of tabs, each with an optional 16x16 icon and
// a label. The tabs are as wide as their labels; a row that does not fit
// shrinks its widest tabs and cuts their labels with "...". Clicking an
// enabled tab activates it.
class TTabCtrl3d : public QWidget {
    Q_OBJECT
public:
    explicit TTabCtrl3d(QWidget* parent = nullptr);

    int AddTab(const QString& label, const QIcon& icon = QIcon());
    void RemoveAllTabs();
    // The tabs after it move up; the active tab stays the one it was, none
    // when it was this one.
    void RemoveTab(int index);
    int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
    QString GetLabel(int index) const;
    void SetStyle(int style);
    int GetStyle() const { return m_style; }
    void ActivateTab(int index);
    int GetActiveTab() const { return m_active; }

    // The width a tab wants, less shrink when it is wider than the standard width.
    int GetTabWidth(int index, int shrink) const;
    int GetMaxTabWidth() const;
    int GetLabelWidth(int index) const;
    // Lays the tabs out in the control's client area.
    void RecalcTabs();
    QRect GetTabRect(int index) const;
    int GetStandardWidth() const { return m_strip.standardWidth; }
    bool IsOverflowing() const { return m_strip.overflow; }
    // The label as drawn, cut to fit an overflowing row.
    QString GetDisplayLabel(int index) const;
    // Enables or disables every tab and the control.
    void EnableTabs(bool enable);

signals:
    // The user clicked an enabled tab that is not the active one.
    void tabClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

    virtual void DrawTab(QPainter& painter, int index);

private:
    struct TTabRecord {
        QString label;
        QIcon icon;
        bool enabled = true;
    };

    QList<tablayout::TTab> Tabs() const;
    tablayout::TMeasure Measure() const;
    void DrawTabShape(QPainter& painter, const QRect& rect, bool active) const;

    QList<TTabRecord> m_tabs;
    int m_style = tablayout::kTabsAbove;
    int m_active = -1;
    bool m_enabled = true;
    tablayout::TTabStrip m_strip;
    // Each label's width in the font of those metrics: a strip is laid out
    // again for every tab added, and measuring text is the costly part.
    mutable QHash<QString, int> m_labelWidths;
    mutable QFontMetrics m_measuredWith;
};
