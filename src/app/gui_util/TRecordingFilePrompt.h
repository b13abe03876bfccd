#pragma once

#include "app/gui_util/TFilePrompt.h"

#include <QList>
#include <deque>

// A file prompt for tests: records every request and answers from a queue of
// file names given in advance; with the queue empty it answers Cancel.
// Installs itself while it lives and restores the prompt it replaced.
class TRecordingFilePrompt : public TFilePrompt {
public:
    TRecordingFilePrompt();
    ~TRecordingFilePrompt() override;
    TRecordingFilePrompt(const TRecordingFilePrompt&) = delete;
    TRecordingFilePrompt& operator=(const TRecordingFilePrompt&) = delete;

    bool Prompt(QWidget* parent, Request& request) override;

    // The next prompt chooses this file.
    void QueueAnswer(const QString& file) { m_answers.push_back(file); }
    const QList<Request>& Requests() const { return m_requests; }

private:
    TFilePrompt* m_previous;
    std::deque<QString> m_answers;
    QList<Request> m_requests;
};
