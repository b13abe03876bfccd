#pragma once

#include <QIcon>
#include <QList>
#include <QWidget>
#include <functional>

class TTabCtrl3d;

// A tabbed window: page windows with a strip of tabs above, below, left or
// right of them. One page shows at a time; clicking its tab brings another.
// The owner may hide the strip (it then takes no room).
class T3DTabWnd : public QWidget {
    Q_OBJECT
public:
    explicit T3DTabWnd(QWidget* parent = nullptr);

    // Whether the owner shows the tab strip; without this, it is shown.
    void SetTabStripShown(std::function<bool()> shown) { m_stripShown = std::move(shown); }
    // Takes the page; the first page added becomes the active one.
    int AddTab(QWidget* page, const QString& label, const QIcon& icon = QIcon());
    // Deletes the pages with their tabs.
    void RemoveAllTabs();
    // Removes every tab, last to first; the pages stay, hidden, with this
    // window as their parent, for their owner to add again.
    void TakeAllTabs();
    // Removes one tab and gives its page back, hidden, as TakeAllTabs does;
    // the first tab left becomes the active one when it was the active tab.
    QWidget* TakeTab(int index);
    // The tab that holds the page, -1 when none does.
    int FindTab(const QWidget* page) const {
        return static_cast<int>(m_pages.indexOf(const_cast<QWidget*>(page)));
    }
    QWidget* GetPage(int index) const { return m_pages.value(index); }
    int GetTabCount() const { return static_cast<int>(m_pages.size()); }
    void ActivateTab(int index);
    int GetActiveTab() const;
    QWidget* GetActivePage() const { return m_activePage; }
    TTabCtrl3d* GetTabControl() const { return m_tabs; }

    // 16 tabs below the pages, 32 above, 64 on the left, none of these on the
    // right; 0x100 draws the tabs flat.
    void SetTabStyle(int style);
    int GetTabStyle() const { return m_style; }
    // The room the tab strip takes, as the owner sizes itself.
    QSize GetTabAreaSize() const;
    // The area the active page fills.
    QRect GetInsideRect() const { return m_inside; }
    // Places the tab control and the active page.
    void RecalcLayout();
    void EnableTabs(bool enable);

signals:
    void tabActivated(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A sunken frame around the pages, open where the active tab meets it.
    void paintEvent(QPaintEvent* event) override;

private:
    bool IsStripShown() const { return !m_stripShown || m_stripShown(); }

    TTabCtrl3d* m_tabs;
    QRect m_inside;
    QList<QWidget*> m_pages;
    QWidget* m_activePage = nullptr;
    int m_style;
    std::function<bool()> m_stripShown;
};
