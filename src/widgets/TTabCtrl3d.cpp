/*
 * Holds the tab records and draws and hit-tests them from one computed layout, m_strip. Changes to
 * the tabs, style, active tab, size or font go through RecalcTabs, which replaces the whole strip
 * and schedules a repaint; painting and mouse handling only read it. Text is measured through
 * Measure, which caches label widths. A click only emits tabClicked, and the receiver decides
 * whether to call ActivateTab.
 */
#include "widgets/TTabCtrl3d.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace tablayout;

namespace {

constexpr int kLabelIndent = 6;
// How far an icon pushes the label along in a row: the label then starts 6 + 19 = 25 pixels from
// the tab's left edge.
constexpr int kIconRoom = 19;

} // namespace

TTabCtrl3d::TTabCtrl3d(QWidget* parent) : QWidget(parent), m_measuredWith(font()) {}

int TTabCtrl3d::AddTab(const QString& label, const QIcon& icon) {
    // A new tab takes the control's current state, so one added after EnableTabs(false) starts
    // disabled.
    m_tabs.append({label, icon, m_enabled});
    RecalcTabs();
    return GetTabCount() - 1;
}

void TTabCtrl3d::RemoveAllTabs() {
    m_tabs.clear();
    m_active = -1;
    RecalcTabs();
}

void TTabCtrl3d::RemoveTab(int index) {
    if (index < 0 || index >= GetTabCount())
        return;
    m_tabs.removeAt(index);
    // The index must keep naming the same tab: with tab 3 active, removing tab 1 makes it 2.
    if (m_active == index)
        m_active = -1;
    else if (m_active > index)
        --m_active;
    RecalcTabs();
}

QString TTabCtrl3d::GetLabel(int index) const {
    return index >= 0 && index < GetTabCount() ? m_tabs[index].label : QString();
}

void TTabCtrl3d::SetStyle(int style) {
    m_style = style;
    RecalcTabs();
}

void TTabCtrl3d::ActivateTab(int index) {
    // An index of -1 is accepted and leaves no tab active. Activating the current tab again skips
    // the layout.
    if (index < -1 || index >= GetTabCount() || index == m_active)
        return;
    m_active = index;
    RecalcTabs();
}

QList<TTab> TTabCtrl3d::Tabs() const {
    QList<TTab> tabs;
    for (const TTabRecord& tab : m_tabs)
        tabs.append({tab.label, !tab.icon.isNull()});
    return tabs;
}

TMeasure TTabCtrl3d::Measure() const {
    // A new font, or the same one on a screen of another density, measures anew.
    if (fontMetrics() != m_measuredWith) {
        m_measuredWith = fontMetrics();
        m_labelWidths.clear();
    }
    // The returned function captures this and writes into the shared cache, so fetch a new one for
    // each use. One kept across a font change would store widths of the old font among the new
    // ones.
    return [this, metrics = m_measuredWith](const QString& text) {
        const auto known = m_labelWidths.constFind(text);
        if (known != m_labelWidths.constEnd())
            return *known;
        return *m_labelWidths.insert(text, metrics.horizontalAdvance(text));
    };
}

int TTabCtrl3d::GetTabWidth(int index, int shrink) const {
    // For an index out of range, value() supplies a default tab instead of failing. The standard
    // width is that of the last layout.
    return TabWidth(Tabs().value(index), Measure(), shrink, m_strip.standardWidth);
}

int TTabCtrl3d::GetMaxTabWidth() const {
    return MaxTabWidth(Tabs(), Measure());
}

int TTabCtrl3d::GetLabelWidth(int index) const {
    return Measure()(GetLabel(index));
}

void TTabCtrl3d::RecalcTabs() {
    m_strip = LayoutTabs(TEdges::FromRect(rect()), m_style, Tabs(), m_active, Measure());
    update();
}

QRect TTabCtrl3d::GetTabRect(int index) const {
    // An index without a rectangle, including -1 for no active tab, gives a null rectangle that
    // contains no point. Hit testing relies on this.
    return m_strip.rects.value(index);
}

QString TTabCtrl3d::GetDisplayLabel(int index) const {
    return FitLabel(Tabs().value(index), m_strip.overflow, m_strip.standardWidth, Measure());
}

void TTabCtrl3d::EnableTabs(bool enable) {
    m_enabled = enable;
    // This overwrites the flag of every tab. Widths do not depend on it, so a repaint is enough
    // and no layout is needed.
    for (TTabRecord& tab : m_tabs)
        tab.enabled = enable;
    setEnabled(enable);
    update();
}

void TTabCtrl3d::resizeEvent(QResizeEvent*) {
    RecalcTabs();
}

void TTabCtrl3d::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        RecalcTabs();
    QWidget::changeEvent(event);
}

void TTabCtrl3d::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_enabled)
        return;
    const QPoint point = event->position().toPoint();
    // The raised active tab lies over its neighbours: it is hit first.
    if (GetTabRect(m_active).contains(point))
        return;
    for (int i = 0; i < GetTabCount(); ++i)
        if (m_tabs[i].enabled && GetTabRect(i).contains(point)) {
            emit tabClicked(i);
            // Leave at once: a slot connected to the signal may have added or removed tabs, so the
            // loop must not go on.
            return;
        }
}

void TTabCtrl3d::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The active tab is painted last so that it covers the edges of its neighbours, matching the
    // order of the hit test.
    for (int i = 0; i < GetTabCount(); ++i)
        if (i != m_active)
            DrawTab(painter, i);
    if (m_active >= 0)
        DrawTab(painter, m_active);
}

// The tab's frame is open towards the pages.
void TTabCtrl3d::DrawTabShape(QPainter& painter, const QRect& rect, bool active) const {
    const QPalette& colours = palette();
    painter.fillRect(rect, colours.color(active ? QPalette::Window : QPalette::Button));
    const QPoint topLeft = rect.topLeft();
    const QPoint topRight = rect.topRight();
    const QPoint bottomLeft = rect.bottomLeft();
    const QPoint bottomRight = rect.bottomRight();
    const QPen light(colours.color(QPalette::Light));
    const QPen dark(colours.color(QPalette::Dark));
    const bool row = IsRow(m_style);
    // One side is left without a line. A row opens at the bottom only when its style has
    // kTabsAbove without kTabsBelow, otherwise at the top; a column opens to the right with
    // kTabsLeft, otherwise to the left.
    const bool openBottom = row && (m_style & kTabsAbove) && !(m_style & kTabsBelow);
    const bool openTop = row && !openBottom;
    const bool openRight = !row && (m_style & kTabsLeft);
    const bool openLeft = !row && !openRight;
    painter.setPen(light);
    if (!openLeft)
        painter.drawLine(topLeft, bottomLeft);
    if (!openTop)
        painter.drawLine(topLeft, topRight);
    // The dark lines come second and so own the corner pixels they share with the light ones.
    painter.setPen(dark);
    if (!openRight)
        painter.drawLine(topRight, bottomRight);
    if (!openBottom)
        painter.drawLine(bottomLeft, bottomRight);
}

void TTabCtrl3d::DrawTab(QPainter& painter, int index) {
    const QRect rect = GetTabRect(index);
    // Returns before m_tabs is indexed, so an index that has no rectangle is harmless here.
    if (rect.isEmpty())
        return;
    const TTabRecord& tab = m_tabs[index];
    const bool enabled = m_enabled && tab.enabled;
    DrawTabShape(painter, rect, index == m_active);
    // The clip keeps a long label inside its tab. Without the matching restore it would also cut
    // off the tabs drawn next.
    painter.save();
    painter.setClipRect(rect);
    const QString label = GetDisplayLabel(index);
    const int labelWidth = Measure()(label);
    const int middle = rect.top() + rect.height() / 2;
    // A row starts its label at the left; a column aligns it to the right edge and keeps the icon
    // at the left. In a column tab at 0 and 80 wide, a 30-pixel label starts at 80 - 6 - 30 = 44.
    int x =
        IsRow(m_style) ? rect.left() + kLabelIndent : rect.left() + rect.width() - kLabelIndent - labelWidth;
    if (!tab.icon.isNull()) {
        const int iconX = IsRow(m_style) ? x : rect.left() + kLabelIndent;
        tab.icon.paint(&painter, QRect(iconX, middle - 8, kIconSize, kIconSize), Qt::AlignCenter,
                       enabled ? QIcon::Normal : QIcon::Disabled);
        if (IsRow(m_style))
            x += kIconRoom;
    }
    painter.setPen(palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const QFontMetrics metrics = fontMetrics();
    // drawText takes the baseline, not the top of the text. With middle 20, height 16 and ascent
    // 12 the baseline is 20 - 8 + 12 = 24, which centres the line in the tab.
    painter.drawText(QPoint(x, middle - metrics.height() / 2 + metrics.ascent()), label);
    painter.restore();
}
