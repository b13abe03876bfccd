/*
 * Three ways into one run of SlibConversion. A source file is read into memory and paired with a
 * disk folder, a configuration folder is turned into settings, and both paths end in the first
 * overload, whose run result is handed back unchanged.
 */
#include "slibconv/SlibConvert.h"

#include "slibconv/FileText.h"
#include "slibconv/OutputFolder.h"
#include "slibconv/SlibConversion.h"
#include "slibconv/TextFormat.h"

#include <cstring>
#include <string>

namespace slibconv {

int ConvertSlib(std::string_view input, const SlibSettings& settings, OutputFolder& folder, std::ostream& out,
                std::ostream& err) {
    return SlibConversion(input, settings, folder, out, err).Run();
}

int ConvertSlib(std::string_view input, const std::filesystem::path& configFolder, OutputFolder& folder,
                std::ostream& out, std::ostream& err) {
    return ConvertSlib(input, LoadConfiguration(configFolder, err), folder, out, err);
}

int ConvertSlibFile(const std::filesystem::path& source, const std::filesystem::path& folder,
                    std::ostream& out, std::ostream& err) {
    // Read before the source, so messages about slibconv.conf reach err even when the source then
    // cannot be read.
    const SlibSettings settings = LoadConfiguration(folder, err);
    std::string input;
    if (const int error = ReadFileText(source, input); error != 0) {
        // In the form perror gives it, which leaves out an empty name.
        Print(err, source.native(), source.empty() ? "" : ": ", std::strerror(error), "\n");
        return 1;
    }
    DiskFolder outputs(folder);
    // input owns the characters that the run sees through a view, so it has to stay alive until
    // this call returns.
    return ConvertSlib(input, settings, outputs, out, err);
}

} // namespace slibconv
