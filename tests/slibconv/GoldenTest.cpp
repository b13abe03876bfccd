// Golden conversions: each folder under cases/ holds input.slib, perhaps a
// slibconv.conf, and in expected/ the exit status, both streams and the
// output files that converting it gives (a file absent there must not be
// written). Every case runs through the program, through the program built
// with an unsigned char, and through the core in process, also under a
// German locale. HALVARO_UPDATE_GOLDEN=1 rewrites expected/ from the program.

#include "ConversionRun.h"
#include "common/test_environment.h"
#include "slibconv/OutputFolder.h"
#include "slibconv/SlibConvert.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <locale>
#include <sstream>

namespace fs = std::filesystem;
using slibconv_test::ConversionRun;

namespace {

// Turns each case folder into tests that take different routes through the same conversion. Each
// route ends in a ConversionRun, which ExpectSame compares with the one Expected reads from disk.
// The program routes work in a scratch copy of the case, while the core routes write to a
// MemoryFolder. In an update run the Program test has to come first, since it rewrites the results
// that the others read.
const fs::path kCases = fs::path(HALVARO_TEST_DATA_DIR) / "cases";

std::vector<std::string> CaseNames() {
    std::vector<std::string> names;
    // Loose files are passed over. The iterator gives entries in no fixed order, so the sort below
    // keeps the test order stable.
    for (const auto& entry : fs::directory_iterator(kCases))
        if (entry.is_directory())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> ReadIfPresent(const fs::path& path) {
    // An absent file must stay distinct from an empty one, which gives an empty string.
    if (!fs::exists(path))
        return std::nullopt;
    return slibconv_test::ReadFile(path.string());
}

ConversionRun Expected(const std::string& name) {
    const fs::path expected = kCases / name / "expected";
    ConversionRun run;
    // stoi stops at the line end that WriteExpected adds, so "1\n" reads as 1; text without a
    // leading number throws and fails the test.
    run.status = std::stoi(slibconv_test::ReadFile((expected / "status").string()));
    run.out = slibconv_test::ReadFile((expected / "stdout").string());
    run.err = slibconv_test::ReadFile((expected / "stderr").string());
    run.sym = ReadIfPresent(expected / "output.sym");
    run.slib = ReadIfPresent(expected / "output.slib");
    return run;
}

void WriteExpected(const std::string& name, const ConversionRun& run) {
    const fs::path expected = kCases / name / "expected";
    // Without this, an output.sym from an earlier update would survive when the new run writes
    // none.
    fs::remove_all(expected);
    fs::create_directories(expected);
    slibconv_test::WriteFile((expected / "status").string(), std::to_string(run.status) + "\n");
    slibconv_test::WriteFile((expected / "stdout").string(), run.out);
    slibconv_test::WriteFile((expected / "stderr").string(), run.err);
    if (run.sym)
        slibconv_test::WriteFile((expected / "output.sym").string(), *run.sym);
    if (run.slib)
        slibconv_test::WriteFile((expected / "output.slib").string(), *run.slib);
}

void ExpectSame(const ConversionRun& expected, const ConversionRun& actual) {
    EXPECT_EQ(expected.status, actual.status);
    EXPECT_EQ(expected.out, actual.out);
    EXPECT_EQ(expected.err, actual.err);
    // These are optionals: a missing file equals only a missing file, so an unexpected output
    // fails just as a lost one does.
    EXPECT_EQ(expected.sym, actual.sym);
    EXPECT_EQ(expected.slib, actual.slib);
}

// A folder with the case's input and configuration, nothing else.
std::string CaseFolder(const std::string& name) {
    const std::string folder = halvaro_test::MakeScratchDir(name);
    // copy_file throws if the target exists, so MakeScratchDir has to give an empty folder
    // although several tests pass the same case name.
    fs::copy_file(kCases / name / "input.slib", fs::path(folder) / "input.slib");
    if (fs::exists(kCases / name / "slibconv.conf"))
        fs::copy_file(kCases / name / "slibconv.conf", fs::path(folder) / "slibconv.conf");
    return folder;
}

ConversionRun RunCaseProgram(const std::string& program, const std::string& name,
                             const std::vector<std::string>& environment = {}) {
    const std::string folder = CaseFolder(name);
    // The input is named relative to the folder, so messages that quote it do not depend on where
    // the scratch folder lies.
    ConversionRun run = slibconv_test::RunProgram(program, {"input.slib"}, folder, environment);
    // Only the output files may be left beside the input: no temporary.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        EXPECT_TRUE(file == "input.slib" || file == "slibconv.conf" || file == "output.sym" ||
                    file == "output.slib")
            << file;
    }
    return run;
}

ConversionRun RunCaseCore(const std::string& name) {
    slibconv::MemoryFolder folder;
    std::ostringstream out;
    std::ostringstream err;
    const std::string input = slibconv_test::ReadFile((kCases / name / "input.slib").string());
    ConversionRun run;
    // The case folder is passed directly, without a scratch copy, because the outputs go to the
    // MemoryFolder.
    run.status = slibconv::ConvertSlib(input, kCases / name, folder, out, err);
    run.out = out.str();
    run.err = err.str();
    // at() throws for a missing name; skipping it leaves the optional empty, as ReadIfPresent
    // does.
    if (folder.files().contains("output.sym"))
        run.sym = folder.files().at("output.sym");
    if (folder.files().contains("output.slib"))
        run.slib = folder.files().at("output.slib");
    return run;
}

// The process takes a German locale, as a GUI that follows the user's does.
class GermanLocale {
public:
    // The name is copied into a string because a later setlocale may overwrite the buffer it
    // returns. A default-constructed std::locale is a copy of the current global one, so both have
    // to be taken before the body changes them.
    GermanLocale() : previous_(std::setlocale(LC_ALL, nullptr)), previousGlobal_() {
        // The machine needs this locale installed: without it setlocale returns null and the
        // std::locale constructor below throws.
        EXPECT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
        std::locale::global(std::locale("de_DE.UTF-8"));
    }
    ~GermanLocale() {
        // Setting a named global locale also sets the C locale, so the C locale is put back last,
        // from its own saved name.
        std::locale::global(previousGlobal_);
        std::setlocale(LC_ALL, previous_.c_str());
    }

private:
    std::string previous_;
    std::locale previousGlobal_;
};

class GoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenTest, Program) {
    const ConversionRun run = RunCaseProgram(SLIBCONV_PROGRAM, GetParam());
    // Being set is enough, whatever the value. The comparison still runs and reads back what was
    // just written.
    if (std::getenv("HALVARO_UPDATE_GOLDEN"))
        WriteExpected(GetParam(), run);
    ExpectSame(Expected(GetParam()), run);
}

TEST_P(GoldenTest, ProgramWithUnsignedChar) {
    // Bytes from 0x80 up are negative where plain char is signed and positive where it is not; the
    // output must not depend on that.
    ExpectSame(Expected(GetParam()), RunCaseProgram(SLIBCONV_UNSIGNED_CHAR_PROGRAM, GetParam()));
}

TEST_P(GoldenTest, ProgramInGermanLocale) {
    // The locale reaches the child process through its environment; this process keeps its own.
    ExpectSame(Expected(GetParam()), RunCaseProgram(SLIBCONV_PROGRAM, GetParam(), {"LC_ALL=de_DE.UTF-8"}));
}

TEST_P(GoldenTest, Core) {
    ExpectSame(Expected(GetParam()), RunCaseCore(GetParam()));
}

TEST_P(GoldenTest, CoreInGermanLocale) {
    // The object needs a name: an unnamed temporary would restore the old locale before the
    // conversion starts.
    const GermanLocale german;
    ExpectSame(Expected(GetParam()), RunCaseCore(GetParam()));
}

// The folder name becomes part of the test name, and GoogleTest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Cases, GoldenTest, ::testing::ValuesIn(CaseNames()),
                         [](const auto& info) { return info.param; });

} // namespace
