/*
 * Stores the request as it came in, before writing the queued name into it, so Requests shows what
 * the caller asked for.
 */
#include "app/gui_util/TRecordingFilePrompt.h"

TRecordingFilePrompt::TRecordingFilePrompt() : m_previous(Install(this)) {}

TRecordingFilePrompt::~TRecordingFilePrompt() {
    Install(m_previous);
}

bool TRecordingFilePrompt::Prompt(QWidget* parent, Request& request) {
    (void)parent;
    m_requests.append(request);
    if (m_answers.empty())
        return false;
    request.name = m_answers.front();
    m_answers.pop_front();
    return true;
}
