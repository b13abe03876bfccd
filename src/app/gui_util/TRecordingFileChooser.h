#pragma once

#include "app/gui_util/TFileChooser.h"

#include <QList>
#include <deque>

// A chooser for tests: records every request and answers from a queue of
// answers given in advance (an empty answer is a cancel). Installs itself
// while it lives and restores the chooser it replaced.
class TRecordingFileChooser : public TFileChooser {
public:
    TRecordingFileChooser() : m_previous(TFileChooser::Install(this)) {}
    ~TRecordingFileChooser() override { TFileChooser::Install(m_previous); }
    TRecordingFileChooser(const TRecordingFileChooser&) = delete;
    TRecordingFileChooser& operator=(const TRecordingFileChooser&) = delete;

    TFileAnswer Choose(const TFileRequest& request, QWidget*) override {
        m_requests.append(request);
        if (m_answers.empty())
            return {};
        TFileAnswer answer{m_answers.front(), request.selectedFilter};
        m_answers.pop_front();
        return answer;
    }

    void QueueAnswer(const QStringList& paths) { m_answers.push_back(paths); }
    const QList<TFileRequest>& Requests() const { return m_requests; }

private:
    TFileChooser* m_previous;
    std::deque<QStringList> m_answers;
    QList<TFileRequest> m_requests;
};
