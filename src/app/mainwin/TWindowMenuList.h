#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QPointer>
#include <functional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

// The Window menu's list of the open windows, as desktop MDI programs have
// it: after a separator the first nine, numbered "&1 title", the active one
// checked; past nine "More Windows...", which asks for one of all of them.
// Choosing a window activates it (restored when it was minimised).
class TWindowMenuList : public QObject {
public:
    // Picks one window of the list from a dialog: its index, -1 on Cancel.
    using Chooser = std::function<int(const QStringList& titles, int current)>;

    TWindowMenuList(QMenu& menu, QMdiArea& area);

    // Tests answer the "More Windows..." dialog themselves.
    void SetChooser(Chooser chooser) { m_chooser = std::move(chooser); }
    // Brings the menu's list up to date (the menu does this as it opens).
    void Rebuild();

    static constexpr int kListedWindows = 9;

private:
    QList<QMdiSubWindow*> Windows() const;
    void Activate(QMdiSubWindow* window);
    void ChooseFromAll();

    QMenu& m_menu;
    QMdiArea& m_area;
    QList<QAction*> m_entries;
    Chooser m_chooser;
};
