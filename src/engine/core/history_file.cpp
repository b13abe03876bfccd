#include "engine/core/history_file.h"

#include "engine/api/zorovure.h"

#include <cstdio>

namespace zorovure {

namespace {

struct History {
    std::FILE* file = nullptr;
    bool failed = false;
};

History& HistoryState() {
    static History* history = new History;
    return *history;
}

std::FILE* Open() {
    History& history = HistoryState();
    if (!history.file && !history.failed) {
        history.file = std::fopen("quasmir.his", "a");
        if (!history.file) {
            history.failed = true;
            util_printf("Warning: cannot write the command history file quasmir.his\n");
        }
    }
    return history.file;
}

} // namespace

// One fwrite and one flush (a single write call), so the history survives a
// crash of the command it records.
void RecordHistory(std::string_view command) {
    std::FILE* file = Open();
    if (!file || command.empty())
        return;
    std::fwrite(command.data(), 1, command.size(), file);
    if (command.back() != '\n')
        std::fputc('\n', file);
    std::fflush(file);
}

void CloseHistory() {
    History& history = HistoryState();
    if (history.file)
        std::fclose(history.file);
    history.file = nullptr;
    history.failed = false;
}

} // namespace zorovure
