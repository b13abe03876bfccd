/*
 * Appends text to the file that the global "log" names at the moment of each write. WriteLog gets
 * its stream from LogFile, which compares the current name with the one it opened and switches
 * files when they differ. LogHandler feeds the same path from the callback interface.
 */
#include "engine/core/log_file.h"

#include "engine/api/zorovure.h"
#include "engine/core/text_format.h"

#include <cstdio>
#include <string>

namespace zorovure {

namespace {

struct Log {
    std::string path;
    std::FILE* file = nullptr;
};

Log& LogState() {
    static Log* log = new Log;
    return *log;
}

const char* LogPath() {
    return get_global_string("log");
}

// The file follows the variable: reopened (appending) when its name changes.
std::FILE* LogFile() {
    Log& log = LogState();
    const char* path = LogPath();
    if (!path) {
        CloseLog();
        return nullptr;
    }
    if (log.file && log.path == path)
        return log.file;
    CloseLog();
    log.file = std::fopen(path, "a");
    // After a failed open the path stays empty and the file null, so the next write tries again.
    log.path = log.file ? path : "";
    return log.file;
}

// Takes the first form present: a character, then plain text, then a format with its arguments.
int LogHandler(int character, const char* text, const char* format, va_list args) {
    if (character != 0) {
        char one = char(character);
        WriteLog(std::string_view(&one, 1));
    } else if (text) {
        WriteLog(text);
    } else if (format) {
        WriteLog(FormatText(format, args));
    }
    return 1;
}

} // namespace

void WriteLog(std::string_view text) {
    if (std::FILE* file = LogFile()) {
        std::fwrite(text.data(), 1, text.size(), file);
        // Flushed on each write, so the text is out of the stdio buffer if the process dies.
        std::fflush(file);
    }
}

void CloseLog() {
    Log& log = LogState();
    if (log.file)
        std::fclose(log.file);
    log.file = nullptr;
    log.path.clear();
}

} // namespace zorovure

extern "C" vorta_log_io_handler util_get_log_IO_handler(void) {
    return get_global_string("log") ? zorovure::LogHandler : nullptr;
}
