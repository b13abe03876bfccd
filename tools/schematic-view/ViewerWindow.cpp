/*
 * Drives the schematic widget through text commands: tool bar buttons, page changes and area
 * selection go through its commandline() call, where a nonzero status counts as success. Run()
 * sends one command and then refreshes the status bar, while RunCommands() sends a list and
 * refreshes once at its end. Notifications come back from the widget and become page changes, a
 * new selection, a short message or a plain refresh.
 */
#include "ViewerWindow.h"

#include <QStatusBar>
#include <QToolBar>

ViewerWindow::ViewerWindow(QWidget* parent)
    : QMainWindow(parent), widget_(new schematic::SchematicWidget(this)), page_(new QLabel(this)),
      selection_(new QLabel(this)) {
    setCentralWidget(widget_);
    QToolBar* tools = addToolBar(tr("View"));
    tools->addAction(tr("Zoom In"), this, [this] { Run(QStringLiteral("zoom +1")); });
    tools->addAction(tr("Zoom Out"), this, [this] { Run(QStringLiteral("zoom -1")); });
    tools->addAction(tr("Zoom Fit"), this, [this] { Run(QStringLiteral("fullfit")); });
    tools->addAction(tr("View Print Frame"), this, [this] { Run(QStringLiteral("fullscreen")); });
    tools->addSeparator();
    tools->addAction(tr("Previous Page"), this, [this] { ShowPage(widget_->Scene().CurrentPage() - 1); });
    tools->addAction(tr("Next Page"), this, [this] { ShowPage(widget_->Scene().CurrentPage() + 1); });
    statusBar()->addWidget(page_);
    statusBar()->addWidget(selection_, 1);
    connect(widget_, &schematic::SchematicWidget::Notification, this, &ViewerWindow::OnNotification);
}

// Returns the answer only on success. A failed command gives an empty string, so a caller that
// joins several answers needs no check of its own.
QString ViewerWindow::Run(const QString& command) {
    int status = 0;
    const QString answer = widget_->commandline(&status, command);
    RefreshStatus();
    return status ? answer : QString();
}

bool ViewerWindow::RunCommands(const QStringList& commands, QString& error) {
    for (const QString& command : commands) {
        int status = 0;
        const QString answer = widget_->commandline(&status, command);
        if (!status) {
            // Load commands can be very long, so only the first 120 characters go into the
            // message. Commands that ran before the failing one are not undone here.
            error = command.left(120) + QStringLiteral(": ") + answer;
            return false;
        }
    }
    RefreshStatus();
    return true;
}

// The number is not checked against the page count here; the view is refitted and the status bar
// refreshed only if the command succeeds.
void ViewerWindow::ShowPage(int page) {
    int status = 0;
    widget_->commandline(&status, QStringLiteral("show %1").arg(page));
    if (status)
        Run(QStringLiteral("fullfit"));
}

// Asks the widget directly, not through Run(), which calls this method and would recurse without
// end.
void ViewerWindow::RefreshStatus() {
    page_->setText(widget_->Scene().PageTitle());
    int status = 0;
    const QString selected = widget_->commandline(&status, QStringLiteral("selection"));
    selection_->setText(status ? selected.left(200) : QString());
}

void ViewerWindow::OnNotification(int code, const schematic::NotifyInfo& info) {
    switch (code) {
    case schematic::kBoundEvent: {
        // Lower case lets the names below match whatever case the binding used, such as
        // "stroke-E-1".
        const QString event = info.event.toLower();
        if (event == QLatin1String("stroke-e-1"))
            ShowPage(widget_->Scene().CurrentPage() + 1);
        else if (event == QLatin1String("stroke-w-1"))
            ShowPage(widget_->Scene().CurrentPage() - 1);
        else if (event == QLatin1String("shift-stroke-se-1")) {
            QString ids;
            for (const QString& kind :
                 {QStringLiteral("port"), QStringLiteral("portBus"), QStringLiteral("inst")}) {
                const QRect& r = info.rect;
                ids += u' ' + Run(QStringLiteral("pickrect %1 %2 %3 %4 %5")
                                      .arg(kind)
                                      .arg(r.left())
                                      .arg(r.top())
                                      .arg(r.right())
                                      .arg(r.bottom()));
            }
            // The three answers are joined by spaces, then split into items. Braces keep an item
            // that has spaces in it as one argument of the selection command.
            QStringList items = schematic::SchematicWidget::SplitList(ids);
            QString command = QStringLiteral("selection -itemized");
            for (const QString& item : items)
                command += QStringLiteral(" {") + item + u'}';
            Run(items.isEmpty() ? QStringLiteral("selection {}") : command);
        }
        break;
    }
    case schematic::kOpenDown:
        statusBar()->showMessage(tr("Open down requested"), 3000);
        break;
    case schematic::kOpenUp:
        statusBar()->showMessage(tr("Open up requested"), 3000);
        break;
    default:
        RefreshStatus();
        break;
    }
}
