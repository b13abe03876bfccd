#include "app/gui_util/TMessageReporter.h"

#include "app/gui_util/Headless.h"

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

QString ButtonName(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok:
        return QStringLiteral("OK");
    case QMessageBox::Yes:
        return QStringLiteral("Yes");
    case QMessageBox::No:
        return QStringLiteral("No");
    case QMessageBox::Cancel:
        return QStringLiteral("Cancel");
    case QMessageBox::Abort:
        return QStringLiteral("Abort");
    case QMessageBox::Retry:
        return QStringLiteral("Retry");
    case QMessageBox::Ignore:
        return QStringLiteral("Ignore");
    default:
        return QString::number(button, 16);
    }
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

QMessageBox::StandardButton TMessageReporter::DefaultAnswer(QMessageBox::StandardButtons buttons,
                                                            QMessageBox::StandardButton defaultButton) {
    if (defaultButton != QMessageBox::NoButton)
        return defaultButton;
    for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1)
        if (buttons.testFlag(static_cast<QMessageBox::StandardButton>(bit)))
            return static_cast<QMessageBox::StandardButton>(bit);
    return QMessageBox::Ok;
}

QMessageBox::StandardButton TMessageBoxReporter::Report(Kind kind, QWidget* parent, const QString& title,
                                                        const QString& text,
                                                        QMessageBox::StandardButtons buttons,
                                                        QMessageBox::StandardButton defaultButton) {
    const QString caption = title.isEmpty() ? QCoreApplication::applicationName() : title;
    if (IsHeadlessPlatform()) {
        const QMessageBox::StandardButton answer = DefaultAnswer(buttons, defaultButton);
        WriteHeadlessAnswer(caption, text, ButtonName(answer));
        return answer;
    }
    QMessageBox box(IconOf(kind), caption, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
