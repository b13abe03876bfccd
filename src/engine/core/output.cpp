/*
 * Formats messages and sends each one to the log and then to a single destination. WriteOutput
 * offers the text to the installed handler and falls back to the standard handles when there is
 * none or it answers 0. util_yap_printf stands apart: it passes its format straight to its own
 * handler, with neither log nor fallback.
 */
#include "engine/core/output.h"

#include "engine/api/zorovure.h"
#include "engine/core/callback_slots.h"
#include "engine/core/log_file.h"
#include "engine/core/text_format.h"

#include <cstdarg>
#include <string>

namespace zorovure {

namespace {

struct StdHandles {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
};

StdHandles& Handles() {
    static StdHandles* handles = new StdHandles;
    return *handles;
}

// Variadic only to have a real (empty) va_list for the handler's last argument.
int CallHandler(vorta_io_handler handler, std::FILE* stream, const char* text, ...) {
    va_list none;
    va_start(none, text);
    int handled = handler(stream, 0, text, nullptr, none);
    va_end(none);
    return handled;
}

void WriteFallback(std::FILE* stream, std::string_view text) {
    // Both the C stderr and the replacement error handle select the error side; any other stream
    // goes to the output handle.
    std::FILE* target = stream == stderr || stream == Handles().err ? Handles().err : Handles().out;
    if (!target)
        return;
    std::fwrite(text.data(), 1, text.size(), target);
    std::fflush(target);
}

} // namespace

// A handler that answers 0 did not take the text (the front end drops output
// before its start-up checks), so it goes to the standard handle instead.
void WriteOutput(std::FILE* stream, std::string_view text) {
    const CallbackSlots& slots = Callbacks();
    vorta_io_handler handler = slots.io ? slots.io : slots.vorta_io;
    // Logged before the handler runs, so the log has the text whoever takes it.
    WriteLog(text);
    // The handler needs a null-terminated string, which a view does not promise. The temporary
    // copy lives until the call returns, so a handler must not keep the pointer.
    if (handler && CallHandler(handler, stream, std::string(text).c_str()) != 0)
        return;
    WriteFallback(stream, text);
}

void SetStdHandles(std::FILE* out, std::FILE* err) {
    // Null selects the C stream again rather than silencing the output.
    Handles().out = out ? out : stdout;
    Handles().err = err ? err : stderr;
}

} // namespace zorovure

extern "C" {

void vorta_init_mem_and_stdhandles(FILE*, FILE* out, FILE* err) {
    zorovure::SetStdHandles(out, err);
}

int util_printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = zorovure::FormatText(format, args);
    va_end(args);
    zorovure::WriteOutput(stdout, text);
    // Counts the formatted text, whether the handler or the fallback took it.
    return int(text.size());
}

int util_fprintf(FILE* stream, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = zorovure::FormatText(format, args);
    va_end(args);
    zorovure::WriteOutput(stream ? stream : stdout, text);
    return int(text.size());
}

int util_yap_printf(const char* format, ...) {
    const zorovure::CallbackSlots& slots = zorovure::Callbacks();
    vorta_yap_io_handler handler = slots.yap ? slots.yap : slots.vorta_yap;
    if (!handler || !format)
        return 0;
    va_list args;
    va_start(args, format);
    int result = handler(0, format, args);
    va_end(args);
    return result;
}

} // extern "C"
