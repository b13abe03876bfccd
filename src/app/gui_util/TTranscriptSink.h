#pragma once

#include <QString>

// The transcript as the layers below the text windows write to it: the
// command executor's echo and results, and the output of UpdatePump's
// callers. The transcript document implements it.
class TTranscriptSink {
public:
    virtual ~TTranscriptSink() = default;

    // Output text: complete lines show at once, the rest waits for its line
    // feed. With error set, every line the text completes is marked an error.
    virtual void AppendText(const QString& text, bool error = false) = 0;
    // The views show every line stored so far.
    virtual void UpdateViews() = 0;
    // The last line completed so far; empty when there is none.
    virtual QString GetLastLine() const { return QString(); }
};
