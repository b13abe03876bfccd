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

    // True when nobody reads the messages and every question takes its
    // default answer, so no later question could be answered either.
    virtual bool AnswersUnattended() const { return false; }

    // The reporter in use: the one last installed, else the message-box one,
    // or the standard-error one in a headless run. Install (not owned;
    // nullptr restores the default) answers the reporter it replaces.
    static TMessageReporter& Current();

    // True where no one can answer a dialog: no widget application, the
    // offscreen or minimal platform, or a test run (HALVARO_TEST set). Then no
    // dialog may be opened; the question takes its default answer.
    static bool IsHeadless();

    // The answer of a message nobody sees: its default button, else the
    // first of its set (OK, Yes, Abort, Retry come before the others).
    static QMessageBox::StandardButton DefaultAnswer(QMessageBox::StandardButtons buttons,
                                                     QMessageBox::StandardButton defaultButton);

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
};

// The default: a modal QMessageBox titled with the application name.
class TMessageBoxReporter : public TMessageReporter {
public:
    QMessageBox::StandardButton Report(Kind kind, QWidget* parent, const QString& title, const QString& text,
                                       QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton defaultButton) override;
};

// The default of a headless run: every message goes to standard error with
// the button that answers it (its default), so a script or test run never
// waits.
class TStandardErrorReporter : public TMessageReporter {
public:
    QMessageBox::StandardButton Report(Kind kind, QWidget* parent, const QString& title, const QString& text,
                                       QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton defaultButton) override;
    bool AnswersUnattended() const override { return true; }
};
