/*
 * Keeps a list of page widgets in step with the tabs of a tab control: entry i of m_pages belongs
 * to tab i, so additions and removals must change both. A click reaches ActivateTab through the
 * control's signal; that method swaps the visible page and emits tabActivated. Changes of tabs,
 * style or size lead to RecalcLayout, which places the strip and the active page and stores
 * m_inside, the rectangle paintEvent frames.
 */
#include "widgets/T3DTabWnd.h"

#include "widgets/TTabCtrl3d.h"

#include <QPainter>
#include <QResizeEvent>

using namespace tablayout;

T3DTabWnd::T3DTabWnd(QWidget* parent) : QWidget(parent), m_tabs(new TTabCtrl3d(this)), m_style(kTabsAbove) {
    m_tabs->SetStyle(m_style);
    connect(m_tabs, &TTabCtrl3d::tabClicked, this, &T3DTabWnd::ActivateTab);
}

int T3DTabWnd::AddTab(QWidget* page, const QString& label, const QIcon& icon) {
    page->setParent(this);
    page->hide();
    m_pages.append(page);
    const int index = m_tabs->AddTab(label, icon);
    // The first page has to be activated to be seen. A later one stays hidden, but its label may
    // widen the strip, so the layout is worked out again.
    if (!m_activePage)
        ActivateTab(index);
    else
        RecalcLayout();
    return index;
}

void T3DTabWnd::RemoveAllTabs() {
    m_tabs->RemoveAllTabs();
    qDeleteAll(m_pages);
    // The list and m_activePage still point to deleted widgets here; both must be cleared before
    // RecalcLayout, which uses the active page.
    m_pages.clear();
    m_activePage = nullptr;
    RecalcLayout();
}

void T3DTabWnd::TakeAllTabs() {
    for (qsizetype i = m_pages.size() - 1; i >= 0; --i)
        m_pages[i]->hide();
    m_tabs->RemoveAllTabs();
    m_pages.clear();
    m_activePage = nullptr;
    RecalcLayout();
}

QWidget* T3DTabWnd::TakeTab(int index) {
    // value() gives null for an index out of range, so a bad index changes nothing.
    QWidget* page = m_pages.value(index);
    if (!page)
        return nullptr;
    page->hide();
    m_pages.removeAt(index);
    m_tabs->RemoveTab(index);
    // The tab is already gone from both lists, so 0 means the first one left. Activating it emits
    // tabActivated; with no page left m_activePage stays null.
    if (page == m_activePage) {
        m_activePage = nullptr;
        if (!m_pages.isEmpty())
            ActivateTab(0);
    }
    RecalcLayout();
    return page;
}

void T3DTabWnd::ActivateTab(int index) {
    QWidget* page = m_pages.value(index);
    if (!page)
        return;
    // The control is told even when the page is already active, which keeps its selection in step;
    // the signal below is not repeated in that case.
    m_tabs->ActivateTab(index);
    if (page == m_activePage)
        return;
    if (m_activePage)
        m_activePage->hide();
    m_activePage = page;
    // The page gets its geometry before it is shown, so it does not appear at an old place first.
    RecalcLayout();
    page->show();
    emit tabActivated(index);
}

int T3DTabWnd::GetActiveTab() const {
    return m_tabs->GetActiveTab();
}

void T3DTabWnd::SetTabStyle(int style) {
    m_style = style;
    m_tabs->SetStyle(style);
    RecalcLayout();
}

QSize T3DTabWnd::GetTabAreaSize() const {
    return TabAreaSize(IsStripShown(), m_style, m_tabs->GetMaxTabWidth());
}

void T3DTabWnd::RecalcLayout() {
    const QSize area = LayoutTabArea(IsStripShown(), m_tabs->GetMaxTabWidth());
    const TTabWindowLayout layout = LayoutTabWindow(TEdges::FromRect(rect()), m_style, area);
    m_inside = layout.inside.ToRect();
    update();
    if (m_tabs->geometry() != layout.tabControl)
        m_tabs->setGeometry(layout.tabControl);
    // An empty area, as when the owner hides the strip, hides the control too.
    m_tabs->setVisible(!area.isEmpty());
    if (m_activePage && m_activePage->geometry() != layout.page)
        m_activePage->setGeometry(layout.page);
}

void T3DTabWnd::EnableTabs(bool enable) {
    m_tabs->EnableTabs(enable);
    setEnabled(enable);
}

void T3DTabWnd::resizeEvent(QResizeEvent* event) {
    // A minimized or empty window keeps its last layout.
    if (!isMinimized() && event->size().width() >= 1 && event->size().height() >= 1) {
        RecalcLayout();
        m_tabs->update();
    }
    QWidget::resizeEvent(event);
}

void T3DTabWnd::paintEvent(QPaintEvent*) {
    if (m_inside.isEmpty())
        return;
    QPainter painter(this);
    // The frame grows by one pixel to the left and top only: an inside from (2, 20) to (99, 79)
    // gives a frame from (1, 19) to (99, 79).
    const QRect frame = m_inside.adjusted(-1, -1, 0, 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
    const QRect active = m_tabs->GetTabRect(m_tabs->GetActiveTab());
    if (active.isEmpty() || !m_tabs->isVisible())
        return;
    // The active tab and the pages are one surface.
    const QRect tab = active.translated(m_tabs->pos()).adjusted(1, 1, -1, -1);
    // The window colour is drawn over the frame's edge along the tab, which opens the border
    // there. The tab was shrunk by one pixel on each side, so its own edges stay closed.
    painter.setPen(palette().color(QPalette::Window));
    // The mask drops other bits such as the flat flag: 0x120 leaves 32, tabs above. Zero means
    // tabs on the right.
    switch (m_style & (kTabsBelow | kTabsAbove | kTabsLeft)) {
    case kTabsAbove:
        painter.drawLine(tab.left(), frame.top(), tab.right(), frame.top());
        break;
    case kTabsBelow:
        painter.drawLine(tab.left(), frame.bottom(), tab.right(), frame.bottom());
        break;
    case kTabsLeft:
        painter.drawLine(frame.left(), tab.top(), frame.left(), tab.bottom());
        break;
    case 0:
        painter.drawLine(frame.right(), tab.top(), frame.right(), tab.bottom());
        break;
    }
}
