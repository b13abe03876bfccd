#pragma once

#include "app/gui_util/TMessageReporter.h"

#include <QList>
#include <deque>

// A reporter for tests: records every message and answers from a queue of
// answers given in advance. With the queue empty it answers with the
// message's default button, else its first button. Installs itself while it
// lives and restores the reporter it replaced.
class TRecordingMessageReporter : public TMessageReporter {
public:
    struct Message {
        Kind kind;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton answer;
    };

    TRecordingMessageReporter();
    ~TRecordingMessageReporter() override;
    TRecordingMessageReporter(const TRecordingMessageReporter&) = delete;
    TRecordingMessageReporter& operator=(const TRecordingMessageReporter&) = delete;

    QMessageBox::StandardButton Report(Kind kind, QWidget* parent, const QString& title, const QString& text,
                                       QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton defaultButton) override;

    // The next messages are answered with these, in order.
    void QueueAnswer(QMessageBox::StandardButton answer) { m_answers.push_back(answer); }
    const QList<Message>& Messages() const { return m_messages; }
    QStringList Texts() const;
    void Clear() { m_messages.clear(); }

private:
    TMessageReporter* m_previous;
    std::deque<QMessageBox::StandardButton> m_answers;
    QList<Message> m_messages;
};
