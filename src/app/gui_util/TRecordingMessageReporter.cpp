/*
 * Records each message with the answer it got, queued or default, and puts back the previous
 * reporter when destroyed, so nested recorders must end in reverse order.
 */
#include "app/gui_util/TRecordingMessageReporter.h"

TRecordingMessageReporter::TRecordingMessageReporter() : m_previous(Install(this)) {}

TRecordingMessageReporter::~TRecordingMessageReporter() {
    Install(m_previous);
}

QMessageBox::StandardButton TRecordingMessageReporter::Report(Kind kind, QWidget*, const QString& title,
                                                              const QString& text,
                                                              QMessageBox::StandardButtons buttons,
                                                              QMessageBox::StandardButton defaultButton) {
    QMessageBox::StandardButton answer = DefaultAnswer(buttons, defaultButton);
    if (!m_answers.empty()) {
        // A queued answer wins without a check that it is among buttons; Clear leaves unused
        // answers queued for later messages.
        answer = m_answers.front();
        m_answers.pop_front();
    }
    m_messages.append({kind, title, text, buttons, answer});
    return answer;
}

QStringList TRecordingMessageReporter::Texts() const {
    QStringList texts;
    for (const Message& message : m_messages)
        texts.append(message.text);
    return texts;
}
