#pragma once

#include "slibconv/SlibSettings.h"

#include <filesystem>
#include <ostream>
#include <string_view>

namespace slibconv {

class OutputFolder;

// Converts slib text to output.sym (and, when the settings ask for it,
// output.slib) in the folder. Progress goes to out, diagnostics to err.
// 0 when the input was accepted and its files written, 1 otherwise.
int ConvertSlib(std::string_view input, const SlibSettings& settings, OutputFolder& folder, std::ostream& out,
                std::ostream& err);

// The same with the settings of slibconv.conf in configFolder.
int ConvertSlib(std::string_view input, const std::filesystem::path& configFolder, OutputFolder& folder,
                std::ostream& out, std::ostream& err);

// Converts a slib file into the folder, with the folder's slibconv.conf. The
// process's current folder is neither used nor changed.
int ConvertSlibFile(const std::filesystem::path& source, const std::filesystem::path& folder,
                    std::ostream& out, std::ostream& err);

} // namespace slibconv
