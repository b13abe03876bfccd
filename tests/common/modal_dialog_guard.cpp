/*
 * Spots modal windows as they are shown, fails the running test with a description and queues
 * their closing. It works as a Qt event filter, so it sees just the objects it is installed on, or
 * all of them when installed on the application.
 */
#include "common/modal_dialog_guard.h"

#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

QString Describe(const QWidget* window) {
    QString text = QStringLiteral("\"%1\" (%2)")
                       .arg(window->windowTitle(), QLatin1String(window->metaObject()->className()));
    if (const auto* box = qobject_cast<const QMessageBox*>(window))
        text += QStringLiteral(": ") + box->text();
    return text;
}

} // namespace

bool ModalDialogGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    // The cast relies on the isWidgetType check above.
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !window->isModal())
        return false;
    ADD_FAILURE() << "A modal dialog opened in a test: " << Describe(window).toStdString();
    if (auto* dialog = qobject_cast<QDialog*>(window))
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
    else
        QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    return false;
}
