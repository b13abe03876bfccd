#pragma once

#include <QString>

// Engine output that arrives before the transcript exists. The transcript
// takes it over when it is initialised.
class TPendingOutput {
public:
    static void Append(const QString& text);
    // The collected text; the buffer is empty afterwards.
    static QString Take();

private:
    static QString& Buffer();
};
