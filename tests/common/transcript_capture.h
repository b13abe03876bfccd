#pragma once

#include "engine/api/zorovure.h"

#include <QString>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace halvaro_test {

// What the engine printed while CaptureTranscript was its output handler
// (util_set_IO_handler), since the text was last cleared.
inline QString& CapturedTranscript() {
    static QString text;
    return text;
}

inline int CaptureTranscript(FILE*, int character, const char* text, const char* format, va_list args) {
    if (character != 0) {
        CapturedTranscript() += QLatin1Char(static_cast<char>(character));
    } else if (text) {
        CapturedTranscript() += QString::fromUtf8(text);
    } else if (format) {
        char* formatted = nullptr;
        if (vasprintf(&formatted, format, args) >= 0)
            CapturedTranscript() += QString::fromUtf8(formatted);
        std::free(formatted);
    }
    return 1;
}

} // namespace halvaro_test
