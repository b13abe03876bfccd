/*
 * Shows messages and questions in a message box or, in a headless run, writes them to standard
 * error together with the answer that is assumed. The shorthand methods all lead to Ask, which
 * picks the reporter through Current and calls its virtual Report. An installed reporter comes
 * first, even in a headless run. The caller gets a button back in either case, so its code need
 * not know whether a user was there to answer.
 */
#include "app/gui_util/TMessageReporter.h"

#include "app/gui_util/Headless.h"

#include <QApplication>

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
    // Reached only by a value outside the enumeration; leaving out a default label lets a compiler
    // warn when a new kind is not handled.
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
        // Other buttons are written as their hexadecimal value: Save, 0x800 in Qt, gives "800".
        return QString::number(button, 16);
    }
}

// Used by both reporters, so a message without a title carries the application's name in the box
// as well as on standard error.
QString Caption(const QString& title) {
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

const char* KindText(TMessageReporter::Kind kind) {
    switch (kind) {
    case TMessageReporter::Kind::Information:
        return "Information";
    case TMessageReporter::Kind::Warning:
        return "Warning";
    case TMessageReporter::Kind::Error:
        return "Error";
    case TMessageReporter::Kind::Question:
        return "Question";
    }
    return "";
}

} // namespace

TMessageReporter& TMessageReporter::Current() {
    // Both reporters live until the program ends, so the returned reference stays usable after the
    // call.
    static TMessageBoxReporter messageBoxes;
    static TStandardErrorReporter standardError;
    if (TMessageReporter* installed = TInstalledService::Current())
        return *installed;
    // Asked anew on each call, so the answer can change once the application object exists.
    if (IsHeadless())
        return standardError;
    return messageBoxes;
}

bool TMessageReporter::IsHeadless() {
    // Any text that is not empty counts, even "0"; an unset and an empty variable are treated
    // alike.
    if (!qEnvironmentVariableIsEmpty("HALVARO_TEST"))
        return true;
    // Message boxes are widgets and need a QApplication. The cast gives null for a console or
    // plain GUI application and also before any application object exists.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return true;
    // These Qt platforms run widgets without showing them, so a modal box would wait for a click
    // that cannot come.
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// Picks the answer for a question that nobody sees: the caller's default button if there is one,
// else the first of the offered buttons in Qt's bit order.
QMessageBox::StandardButton TMessageReporter::DefaultAnswer(QMessageBox::StandardButtons buttons,
                                                            QMessageBox::StandardButton defaultButton) {
    if (defaultButton != QMessageBox::NoButton)
        return defaultButton;
    // Each standard button is one bit, so shifting left visits them from the lowest up. Yes
    // (0x4000) and No (0x10000) without a default give Yes; Retry (0x80000) and Cancel (0x400000)
    // give Retry.
    for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if (buttons.testFlag(static_cast<QMessageBox::StandardButton>(bit)))
            return static_cast<QMessageBox::StandardButton>(bit);
    }
    // No button was offered at all; OK is also what Qt's message box adds in that case.
    return QMessageBox::Ok;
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

// Unlike the other shorthands, this one leaves buttons and default to the caller. In a headless
// run the default becomes the answer, so it decides what an unattended program goes on to do.
QMessageBox::StandardButton TMessageReporter::Question(const QString& text,
                                                       QMessageBox::StandardButtons buttons,
                                                       QMessageBox::StandardButton defaultButton,
                                                       QWidget* parent, const QString& title) {
    return Ask(Kind::Question, text, buttons, defaultButton, parent, title);
}

// The reporter is looked up per message, so a change of the installed one applies from the next
// message on.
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
    QMessageBox box(IconOf(kind), Caption(title), text, buttons, parent);
    // Without a given default the choice is left to Qt.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // exec() blocks until the box is closed and returns the standard button used. The cast holds
    // because only standard buttons are added to the box.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton TStandardErrorReporter::Report(Kind kind, QWidget*, const QString& title,
                                                           const QString& text,
                                                           QMessageBox::StandardButtons buttons,
                                                           QMessageBox::StandardButton defaultButton) {
    const QMessageBox::StandardButton answer = DefaultAnswer(buttons, defaultButton);
    // The kind and the caption are filled in by one arg() call, so a "%1" or "%2" within the title
    // is not replaced in turn. An error titled "Save" is headed "Error (Save)".
    WriteHeadlessAnswer(QStringLiteral("%1 (%2)").arg(QLatin1String(KindText(kind)), Caption(title)), text,
                        ButtonName(answer));
    return answer;
}
