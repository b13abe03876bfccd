#pragma once

#include <QList>
#include <QPointer>
#include <functional>

class QAction;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QWidget;
class TCommandRouter;
class TView;

// Keeps the menu bar in step with the active document window: the menus
// its view brings stand before the anchor menu (the Window menu) while the
// window is active, and go when another window activates or it closes. A
// view that asks for it has the File tool bar without Save meanwhile.
class TActiveViewMenus {
public:
    // fileToolBar(restore): the frame's File tool bar with Save (TRUE) or
    // without it (FALSE).
    using FileToolBarSwitch = std::function<void(bool restore)>;

    TActiveViewMenus(QMenuBar& menuBar, QAction* anchor, TCommandRouter& router,
                     FileToolBarSwitch fileToolBar);

    // A sub-window activated (NULL: none is active any more).
    void OnSubWindowActivated(QMdiSubWindow* window);
    // The menus in the menu bar now.
    QList<QMenu*> GetMenus() const;

private:
    void Remove();
    void Insert(TView* view);
    // The menu's commands go through the router; its items ask for their
    // states when it opens. Done once per menu.
    void Route(QMenu& menu);
    void UpdateWhenShown(QMenu& menu);

    QMenuBar& m_menuBar;
    QPointer<QAction> m_anchor;
    TCommandRouter& m_router;
    FileToolBarSwitch m_fileToolBar;
    QPointer<QWidget> m_view;
    QList<QPointer<QMenu>> m_menus;
    bool m_fileSaveHidden = false;
};
