/*
 * Fills the Window menu afresh each time it is about to open, and carries the user's choice back
 * to the MDI area. Rebuild drops the entries it added last time, kept in m_entries, and adds new
 * ones from Windows(). A numbered entry goes straight to Activate; the last entry goes through
 * ChooseFromAll and the m_chooser callback, which is the dialog above the class unless SetChooser
 * replaced it.
 */
#include "app/mainwin/TWindowMenuList.h"

#include "app/gui_util/TModalRunner.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// "Select Window": the list of all windows, the current one selected.
int ChooseWindowInDialog(const QStringList& titles, int current) {
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Select Window"));
    auto* list = new QListWidget(&dialog);
    list->addItems(titles);
    list->setCurrentRow(current);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    // OK with no row selected also gives -1, because currentRow() is -1 then, so the caller sees
    // it as Cancel.
    return TModalRunner::Run(dialog) == QDialog::Accepted ? list->currentRow() : -1;
}

} // namespace

TWindowMenuList::TWindowMenuList(QMenu& menu, QMdiArea& area)
    : QObject(&menu), m_menu(menu), m_area(area), m_chooser(&ChooseWindowInDialog) {
    connect(&menu, &QMenu::aboutToShow, this, &TWindowMenuList::Rebuild);
}

QList<QMdiSubWindow*> TWindowMenuList::Windows() const {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : m_area.subWindowList())
        if (!window->isHidden())
            windows.append(window);
    return windows;
}

void TWindowMenuList::Rebuild() {
    for (QAction* entry : m_entries) {
        // deleteLater only frees the entry once the event loop runs, so it must be taken off the
        // menu here to vanish at once.
        m_menu.removeAction(entry);
        entry->deleteLater();
    }
    m_entries.clear();
    const QList<QMdiSubWindow*> windows = Windows();
    if (windows.isEmpty())
        return;
    m_entries.append(m_menu.addSeparator());
    QMdiSubWindow* active = m_area.currentSubWindow();
    for (int i = 0; i < windows.size() && i < kListedWindows; ++i) {
        QMdiSubWindow* window = windows[i];
        QString title = window->windowTitle();
        // A single & would mark a shortcut letter; "R&D" becomes "R&&D" and is displayed as "R&D".
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        // The number is filled in before the title, so a title that itself contains "%1" is not
        // substituted.
        QAction* entry = m_menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title));
        entry->setCheckable(true);
        entry->setChecked(window == active);
        // The window may be destroyed while the entry still exists; QPointer then turns null and
        // the click does nothing.
        connect(entry, &QAction::triggered, this, [this, target = QPointer<QMdiSubWindow>(window)] {
            if (target)
                Activate(target);
        });
        m_entries.append(entry);
    }
    if (windows.size() > kListedWindows) {
        QAction* more = m_menu.addAction(QStringLiteral("&More Windows..."));
        connect(more, &QAction::triggered, this, &TWindowMenuList::ChooseFromAll);
        m_entries.append(more);
    }
}

void TWindowMenuList::Activate(QMdiSubWindow* window) {
    if (window->isMinimized())
        window->showNormal();
    m_area.setActiveSubWindow(window);
}

void TWindowMenuList::ChooseFromAll() {
    const QList<QMdiSubWindow*> windows = Windows();
    QStringList titles;
    for (QMdiSubWindow* window : windows)
        titles.append(window->windowTitle());
    // With no current window, or a hidden one, indexOf gives -1 and the dialog opens without a
    // selection.
    const int chosen = m_chooser(titles, static_cast<int>(windows.indexOf(m_area.currentSubWindow())));
    if (chosen >= 0 && chosen < windows.size())
        Activate(windows[chosen]);
}
