#include "app/gui_util/EngineLog.h"

#include "engine/api/zorovure.h"

#include <cstdarg>

namespace {

// The handler takes a va_list; this gives it an empty one.
int CallLogHandler(vorta_log_io_handler handler, int character, const char* text, ...) {
    va_list args;
    va_start(args, text);
    const int result = handler(character, text, nullptr, args);
    va_end(args);
    return result;
}

} // namespace

void WriteEngineLog(int character, const char* text) {
    if (vorta_log_io_handler log = util_get_log_IO_handler())
        CallLogHandler(log, character, text);
}
