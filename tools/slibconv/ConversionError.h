#pragma once

#include <stdexcept>
#include <string>

namespace slibconv {

// Ends a conversion with the result 1; the text is its message on standard
// error. Thrown for limits an input runs into and for broken invariants, so
// that neither ever ends the process that runs the converter.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace slibconv
