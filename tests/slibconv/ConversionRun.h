#pragma once

#include "slibconv/SlibSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace slibconv_test {

// What one conversion gave: its result, its files and its two streams.
struct ConversionRun {
    int status = -1;
    std::optional<std::string> sym;
    std::optional<std::string> slib;
    std::string out;
    std::string err;
};

// The symbol block of a library holding one symbol S with the given items.
inline std::string OneSymbol(const std::string& items) {
    return "LIBRARY(l) {\nSYMBOL(S) {\n" + items + "\n}\n}\n";
}

// Converts slib text in memory with the given settings.
ConversionRun Convert(std::string_view slib, const slibconv::SlibSettings& settings = {});
// Converts slib text in memory with the slibconv.conf text (none: no file).
ConversionRun ConvertWithConf(std::string_view slib, const std::optional<std::string>& conf);

// Runs a program with arguments in a folder, with extra environment entries
// ("NAME=value"); its streams are captured.
ConversionRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& folder, const std::vector<std::string>& environment = {});
// The output files the program left in the folder.
void ReadOutputs(const std::string& folder, ConversionRun& run);

// A symbol of one long line with the given number of pins on it: its
// clean-up splits the line at every pin.
std::string PinsOnALine(const std::string& symbol, int pins);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view text);

} // namespace slibconv_test
