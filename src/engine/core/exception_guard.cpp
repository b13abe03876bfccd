/*
 * Turns the exception being handled into one line of error text, and writes that line to the
 * engine's output when asked.
 */
#include "engine/core/exception_guard.h"

#include "engine/core/output.h"

#include <cstdio>
#include <exception>
#include <new>

namespace zorovure {

std::string EscapedExceptionText(const char* where) noexcept {
    try {
        std::string reason = "unexpected failure";
        try {
            // Rethrowing is how the type is found; with no exception in flight this would end the
            // process, so call it only from a catch block.
            throw;
        } catch (const std::bad_alloc&) {
            reason = "out of memory";
        } catch (const std::exception& exception) {
            reason = exception.what();
        } catch (...) {
        }
        // Avoids a doubled prefix: "Error: no file" raised in open becomes "Error: open: no file".
        if (reason.rfind("Error: ", 0) == 0)
            reason.erase(0, 7);
        return "Error: " + std::string(where) + ": " + reason;
    } catch (...) {
        return {};
    }
}

void ReportEscapedException(const char* where) noexcept {
    const std::string text = EscapedExceptionText(where);
    try {
        WriteOutput(stderr, text + "\n");
    } catch (...) {
        std::fputs(text.c_str(), stderr);
    }
}

} // namespace zorovure
