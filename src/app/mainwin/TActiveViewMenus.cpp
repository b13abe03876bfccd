/*
 * Swaps the active view's menus in and out of the menu bar as document windows activate. Each
 * change of view runs Remove and then Insert, so the old menus are gone and the File tool bar is
 * restored before the new view has its say. Menus and view widget are held by weak pointers, since
 * they may be destroyed between two activations. Each menu is wired to the command router on its
 * first insertion.
 */
#include "app/mainwin/TActiveViewMenus.h"

#include "app/docview/TCommandRouter.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/docview/TView.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

const char* const kRoutedProperty = "halvaroRoutedMenu";

// The active view of a live document window.
TView* ActiveView(QMdiSubWindow* window) {
    auto* frame = dynamic_cast<TMdiChildFrame*>(window);
    return frame != nullptr && !frame->IsDying() ? frame->GetActiveView() : nullptr;
}

} // namespace

TActiveViewMenus::TActiveViewMenus(QMenuBar& menuBar, QAction* anchor, TCommandRouter& router,
                                   FileToolBarSwitch fileToolBar)
    : m_menuBar(menuBar), m_anchor(anchor), m_router(router), m_fileToolBar(std::move(fileToolBar)) {}

void TActiveViewMenus::OnSubWindowActivated(QMdiSubWindow* window) {
    TView* view = ActiveView(window);
    // Reactivating the same view keeps its menus in place. A destroyed widget leaves m_view null,
    // so it matches no live one.
    if (view != nullptr && view->GetWidget() == m_view)
        return;
    Remove();
    if (view != nullptr)
        Insert(view);
}

QList<QMenu*> TActiveViewMenus::GetMenus() const {
    QList<QMenu*> menus;
    for (const QPointer<QMenu>& menu : m_menus)
        if (menu)
            menus.append(menu);
    return menus;
}

void TActiveViewMenus::Remove() {
    for (QMenu* menu : GetMenus())
        m_menuBar.removeAction(menu->menuAction());
    m_menus.clear();
    m_view = nullptr;
    if (m_fileSaveHidden && m_fileToolBar)
        m_fileToolBar(true);
    m_fileSaveHidden = false;
}

void TActiveViewMenus::Insert(TView* view) {
    m_view = view->GetWidget();
    for (QMenu* menu : view->GetFrameMenus(m_menuBar.window())) {
        Route(*menu);
        // Each menu goes directly before the anchor, so the view's order holds: A and B end up as
        // A, B, Window. With a null anchor Qt appends them.
        m_menuBar.insertAction(m_anchor, menu->menuAction());
        m_menus.append(menu);
    }
    m_fileSaveHidden = view->HidesFileSave();
    if (m_fileSaveHidden && m_fileToolBar)
        m_fileToolBar(false);
}

void TActiveViewMenus::Route(QMenu& menu) {
    // The mark stays on the menu itself, so one that comes back is not connected twice, which
    // would run its commands twice per click.
    if (menu.property(kRoutedProperty).toBool())
        return;
    menu.setProperty(kRoutedProperty, true);
    // An item of a submenu reaches this menu's signal too.
    QObject::connect(&menu, &QMenu::triggered, &menu, [this](QAction* action) {
        if (const int id = TCommandRouter::GetCommandId(action))
            m_router.RouteCommand(id);
    });
    UpdateWhenShown(menu);
}

void TActiveViewMenus::UpdateWhenShown(QMenu& menu) {
    QObject::connect(&menu, &QMenu::aboutToShow, &menu,
                     [this, &menu] { m_router.UpdateActions(menu.actions()); });
    // Qt sends aboutToShow for the opened menu alone, so each submenu needs its own connection;
    // one added after this walk gets none.
    for (QAction* action : menu.actions())
        if (QMenu* submenu = action->menu())
            UpdateWhenShown(*submenu);
}
