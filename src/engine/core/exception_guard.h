#pragma once

// No C++ exception may leave the engine through a Tcl command or a C entry
// point: Tcl and the front end lie beyond them. Every command the installers
// create is guarded where they run (command_installer.cpp); C entry points
// that reach files, tools or Tcl go through GuardedEntry.

#include <string>

namespace zorovure {

// "Error: <where>: <reason>" for the exception being handled.
std::string EscapedExceptionText(const char* where) noexcept;

// Writes EscapedExceptionText to the engine's output (as an error).
void ReportEscapedException(const char* where) noexcept;

// Runs body; an exception it lets out is written to the engine's output as
// "Error: ..." and `fallback` is answered.
template <class Result, class Body>
Result GuardedEntry(const char* where, Result fallback, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        ReportEscapedException(where);
        return fallback;
    }
}

} // namespace zorovure
