#include "common/test_environment.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace halvaro_test {

namespace {

// Golden pictures hold text, so every test draws with the same fonts whatever
// else the machine has installed (another package's fonts change which face
// "Courier" or "monospace" resolves to): DejaVu only, with the system's rules.
void PinFonts(const std::string& root) {
    const std::string path = root + "/fonts.conf";
    std::ofstream(path) << "<?xml version=\"1.0\"?>\n"
                           "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                           "<fontconfig>\n"
                           "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
                           "  <cachedir>/var/cache/fontconfig</cachedir>\n"
                           "  <cachedir>"
                        << root
                        << "/fontconfig</cachedir>\n"
                           "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                           "</fontconfig>\n";
    setenv("FONTCONFIG_FILE", path.c_str(), 1);
}

std::string CreateRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "halvaro-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create the test scratch folder");
    std::filesystem::create_directories(pattern + "/config");
    std::filesystem::create_directories(pattern + "/home");
    std::filesystem::create_directories(pattern + "/system");
    setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
    // Machine-wide settings too: a test run as root must neither read another
    // checkout's install root from /etc/xdg nor write its own there.
    setenv("XDG_CONFIG_DIRS", (pattern + "/system").c_str(), 1);
    setenv("HOME", (pattern + "/home").c_str(), 1);
    PinFonts(pattern);
    return pattern;
}

struct Root {
    std::string path = CreateRoot();
    ~Root() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

Root& TheRoot() {
    static Root root;
    return root;
}

// Set the environment before main, so a QApplication or QSettings made by any
// test sees the scratch settings home.
const bool kRootReady = !TheRoot().path.empty();

} // namespace

const std::string& ScratchRoot() {
    return TheRoot().path;
}

std::string MakeScratchDir(const std::string& prefix) {
    static std::atomic<int> counter{0};
    std::filesystem::path dir =
        std::filesystem::path(ScratchRoot()) / (prefix + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    return dir.string();
}

} // namespace halvaro_test
