// The engine's scratch folder: a temporary folder that cannot be used is an
// "Error: ..." naming it, the design stays and the process goes on; the
// engine never deletes what it did not make. The scratch folder is made once
// per process, so each case runs in a process of its own.

#include "../db/db_fixture.h"
#include "common/test_environment.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A tiny file system of its own, in a mount namespace private to this
// process, so nothing outside it sees the mount. False where the process may
// not make one (no CAP_SYS_ADMIN).
bool MountTinyFileSystem(const std::string& folder) {
    fs::create_directories(folder);
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") == 0;
}

bool CanMountTinyFileSystem() {
    const std::string folder = halvaro_test::MakeScratchDir("mount-probe");
    const pid_t child = fork();
    if (child == 0)
        _exit(MountTinyFileSystem(folder) ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Fills the file system of `folder` until only `room` bytes are left.
void FillUpTo(const std::string& folder, unsigned long long room) {
    struct statvfs free {};
    statvfs(folder.c_str(), &free);
    const unsigned long long available = free.f_bavail * free.f_frsize;
    std::ofstream filler(folder + "/filler", std::ios::binary);
    const std::string block(4096, 'x');
    for (unsigned long long written = 0; written + room < available && filler; written += block.size())
        filler.write(block.data(), static_cast<std::streamsize>(block.size()));
}

} // namespace

class ScratchFolderTest : public DbFixture {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        DbFixture::SetUp();
    }

    // In the child: a design is read, then reading it again fails to write
    // its files. The error names the cause; the design read first stays.
    std::vector<std::string> ReadWhileWritesFail(const std::function<void()>& starve,
                                                 const std::string& cause) {
        std::vector<std::string> faults;
        const std::string read = "read -design top {" + FixturePath("top.v") + "}";
        if (Eval(read) != TCL_OK)
            faults.push_back("first read: " + Result());
        void* first = View("work", "top", "rtl");
        starve();
        if (Eval(read) != TCL_ERROR || Result().rfind("Error: Cannot write ", 0) != 0 ||
            Result().find(cause) == std::string::npos)
            faults.push_back("read answered: " + Result());
        if (!first || View("work", "top", "rtl") != first)
            faults.push_back("the design read first did not stay");
        return faults;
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

// Yosys ends well when its JSON file is cut short; the error is the size
// limit that cut it, not a malformed file.
TEST_F(ScratchFolderTest, FileSizeLimitIsNamedWhenItCutsTheToolsFiles) {
    auto read = [this] {
        return ReadWhileWritesFail(
            [] {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{4096, 4096};
                setrlimit(RLIMIT_FSIZE, &limit);
            },
            "File too large");
    };
    EXPECT_EXIT(ExitWith(read()), testing::ExitedWithCode(0), "");
}

TEST_F(ScratchFolderTest, FullScratchDiskIsNamed) {
    if (!CanMountTinyFileSystem())
        GTEST_SKIP() << "no private mount namespace for a tiny file system here";
    // Full: the engine's own script cannot be written. Two pages left: the
    // script is, and Yosys' files are cut.
    for (const unsigned long long room : {0ULL, 8192ULL}) {
        auto read = [this, room] {
            const std::string folder = halvaro_test::MakeScratchDir("tiny");
            if (!MountTinyFileSystem(folder))
                return std::vector<std::string>{"cannot mount"};
            setenv("TMPDIR", folder.c_str(), 1);
            auto faults = ReadWhileWritesFail([&] { FillUpTo(folder, room); }, "No space left on device");
            umount2(folder.c_str(), MNT_DETACH);
            return faults;
        };
        EXPECT_EXIT(ExitWith(read()), testing::ExitedWithCode(0), "") << room;
    }
}

} // namespace engine_test
