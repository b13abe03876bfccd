#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

namespace slibconv {

// Diagnostics and progress go out piece by piece: texts as they are (a name
// is never copied into a message first), numbers in the "C" form whatever
// locale the stream carries.
inline void WritePiece(std::ostream& stream, std::string_view text) {
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
}

template <std::integral Number>
requires(!std::same_as<Number, char>) void WritePiece(std::ostream& stream, Number number) {
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    stream.write(digits.data(), result.ptr - digits.data());
}

template <class... Pieces> void Print(std::ostream& stream, const Pieces&... pieces) {
    (WritePiece(stream, pieces), ...);
}

// printf-style formatting appended to a string. Only %d, %s and their
// relatives are used with it: they print alike in every locale.
[[gnu::format(printf, 2, 3)]] void AppendFormat(std::string& text, const char* format, ...);

// A real as "%f" prints it in the "C" locale, whatever the process's locale.
std::string FixedText(double value);
// Reals as "%f" prints them, separated by commas.
std::string FixedList(std::initializer_list<double> values);

} // namespace slibconv
