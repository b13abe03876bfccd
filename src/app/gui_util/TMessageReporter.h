#pragma once

#include "app/gui_util/TInstalledService.h"

#include <QMessageBox>
#include <QString>

class QWidget;

// Every message box of the program goes through the current reporter, so a
// test can install one that records the text and answers as told instead of
// showing a modal dialog.
class TMessageReporter : public TInstalledService<TMessageReporter> {
public:
    enum class Kind { Information, Warning, Error, Question };

    virtual ~TMessageReporter() = default;

    // Shows (or records) one message and returns the button that answered it.
    virtual QMessageBox::StandardButton Report(Kind kind, QWidget* parent, const QString& title,
                                               const QString& text, QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton) = 0;

    // The reporter in use: the one last installed, else the message-box one.
    // Install (not owned; nullptr restores the message-box one) answers the
    // reporter it replaces.
    static TMessageReporter& Current();

    static QMessageBox::StandardButton Information(const QString& text, QWidget* parent = nullptr,
                                                   const QString& title = QString());
    static QMessageBox::StandardButton Warning(const QString& text, QWidget* parent = nullptr,
                                               const QString& title = QString());
    static QMessageBox::StandardButton Error(const QString& text, QWidget* parent = nullptr,
                                             const QString& title = QString());
    static QMessageBox::StandardButton
    Question(const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton, QWidget* parent = nullptr,
             const QString& title = QString());
    // Any kind with any buttons, e.g. a warning that asks Yes/No/Cancel.
    static QMessageBox::StandardButton Ask(Kind kind, const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                           QWidget* parent = nullptr, const QString& title = QString());

    // The button that answers when nobody chooses: the default button, else
    // the first of the set (OK, Yes, Abort, Retry come before the others).
    static QMessageBox::StandardButton DefaultAnswer(QMessageBox::StandardButtons buttons,
                                                     QMessageBox::StandardButton defaultButton);
};

// The default: a modal QMessageBox titled with the application name. On a
// headless platform the box is written to standard error instead and takes
// its default answer.
class TMessageBoxReporter : public TMessageReporter {
public:
    QMessageBox::StandardButton Report(Kind kind, QWidget* parent, const QString& title, const QString& text,
                                       QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton defaultButton) override;
};
