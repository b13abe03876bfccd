// The engine's scratch folder: a temporary folder that cannot be used is an
// "Error: ..." naming it, the design stays and the process goes on; the
// engine never deletes what it did not make. The scratch folder is made once
// per process, so each case runs in a process of its own.

#include "../db/db_fixture.h"
#include "common/test_environment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace engine_test {

namespace {

namespace fs = std::filesystem;

// Ends the child process of a case: 0 when every check held, else 1 after
// the reasons on standard error (shown by the parent on failure).
[[noreturn]] void ExitWith(const std::vector<std::string>& faults) {
    for (const auto& fault : faults)
        std::cerr << fault << "\n";
    std::exit(faults.empty() ? 0 : 1);
}

// A folder whose path is so long that no name of the scratch pattern fits
// below it, while "<folder>/vhdl/..." still does.
std::string FolderAtTheLengthLimit() {
    std::string folder = halvaro_test::MakeScratchDir("long");
    while (folder.size() < 4080)
        folder += "/" + std::string(std::min<size_t>(200, 4079 - folder.size()), 'd');
    fs::create_directories(folder);
    return folder;
}

} // namespace

class ScratchFolderTest : public DbFixture {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        DbFixture::SetUp();
    }

    // In the child: reads with TMPDIR naming `folder`, which cannot hold the
    // scratch folder; collects what went wrong.
    std::vector<std::string> ReadWithTemporaryFolder(const std::string& folder) {
        std::vector<std::string> faults;
        if (Eval("load_library generic") != TCL_OK)
            faults.push_back("load_library: " + Result());
        setenv("TMPDIR", folder.c_str(), 1);
        for (const std::string& read : {"read -design top {" + FixturePath("top.v") + "}",
                                        "read -format VHDL {" + FixturePath("counter.vhd") + "}"}) {
            const std::string expected = "Error: Cannot make the engine's scratch folder in " + folder + ": ";
            if (Eval(read) != TCL_ERROR || Result().rfind(expected, 0) != 0)
                faults.push_back(read + " answered: " + Result());
        }
        if (!hier_libset_find_library_by_name(hier_get_global_libset(), "generic"))
            faults.push_back("the loaded library is gone");
        if (Eval("clean_all") != TCL_OK)
            faults.push_back("clean_all: " + Result());
        unsetenv("TMPDIR");
        if (Eval("read -design top {" + FixturePath("top.v") + "}") != TCL_OK)
            faults.push_back("read after TMPDIR was mended: " + Result());
        return faults;
    }
};

TEST_F(ScratchFolderTest, UnusableTemporaryFolderIsAnErrorThatKeepsTheDesign) {
    for (const char* name : {"missing", "file", "file/below"}) {
        auto read = [this, name] {
            const std::string root = halvaro_test::MakeScratchDir("tmpdir");
            std::ofstream(root + "/file") << "not a folder\n";
            return ReadWithTemporaryFolder(root + "/" + name);
        };
        EXPECT_EXIT(ExitWith(read()), testing::ExitedWithCode(0), "") << name;
    }
}

TEST_F(ScratchFolderTest, CleanAllDeletesNothingItDidNotMake) {
    // The child makes the folder itself: a death-test child runs the test
    // again, with a scratch root of its own.
    auto readAndCheck = [this] {
        const std::string folder = FolderAtTheLengthLimit();
        fs::create_directories(folder + "/vhdl");
        std::ofstream(folder + "/vhdl/mine") << "the user's\n";
        std::vector<std::string> faults = ReadWithTemporaryFolder(folder);
        if (!fs::exists(folder + "/vhdl/mine"))
            faults.push_back("clean_all deleted the vhdl folder of TMPDIR");
        return faults;
    };
    EXPECT_EXIT(ExitWith(readAndCheck()), testing::ExitedWithCode(0), "");
}

} // namespace engine_test
