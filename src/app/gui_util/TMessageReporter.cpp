#include "app/gui_util/TMessageReporter.h"

#include <QCoreApplication>

namespace {

QMessageBox::Icon IconOf(TMessageReporter::Kind kind) {
    switch (kind) {
    case TMessageReporter::Kind::Information:
        return QMessageBox::Information;
    case TMessageReporter::Kind::Warning:
        return QMessageBox::Warning;
    case TMessageReporter::Kind::Error:
        return QMessageBox::Critical;
    case TMessageReporter::Kind::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

TMessageReporter& TMessageReporter::Current() {
    static TMessageBoxReporter messageBoxes;
    TMessageReporter* installed = TInstalledService::Current();
    return installed ? *installed : messageBoxes;
}

QMessageBox::StandardButton TMessageReporter::Information(const QString& text, QWidget* parent,
                                                          const QString& title) {
    return Ask(Kind::Information, text, QMessageBox::Ok, QMessageBox::Ok, parent, title);
}

QMessageBox::StandardButton TMessageReporter::Warning(const QString& text, QWidget* parent,
                                                      const QString& title) {
    return Ask(Kind::Warning, text, QMessageBox::Ok, QMessageBox::Ok, parent, title);
}

QMessageBox::StandardButton TMessageReporter::Error(const QString& text, QWidget* parent,
                                                    const QString& title) {
    return Ask(Kind::Error, text, QMessageBox::Ok, QMessageBox::Ok, parent, title);
}

QMessageBox::StandardButton TMessageReporter::Question(const QString& text,
                                                       QMessageBox::StandardButtons buttons,
                                                       QMessageBox::StandardButton defaultButton,
                                                       QWidget* parent, const QString& title) {
    return Ask(Kind::Question, text, buttons, defaultButton, parent, title);
}

QMessageBox::StandardButton TMessageReporter::Ask(Kind kind, const QString& text,
                                                  QMessageBox::StandardButtons buttons,
                                                  QMessageBox::StandardButton defaultButton, QWidget* parent,
                                                  const QString& title) {
    return Current().Report(kind, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton TMessageBoxReporter::Report(Kind kind, QWidget* parent, const QString& title,
                                                        const QString& text,
                                                        QMessageBox::StandardButtons buttons,
                                                        QMessageBox::StandardButton defaultButton) {
    const QString caption = title.isEmpty() ? QCoreApplication::applicationName() : title;
    QMessageBox box(IconOf(kind), caption, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
