// Output files on a disk that fills up: every output replaces the file before
// it only when its new bytes are whole on the disk. Yosys does not notice a
// short write of its own, so the engine must; the old file stays and the
// command fails with the disk's own reason.

#include "synth_fixture.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/mount.h>
#include <sys/resource.h>

namespace engine_test {

namespace fs = std::filesystem;

namespace {

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Two ways a disk runs out under the tools: a small tmpfs filled to the
// brim (needs the right to mount), and a file-size limit the tools inherit
// with SIGXFSZ ignored, so their writes fail quietly as on a full disk.
class FullDisk {
public:
    virtual ~FullDisk() = default;
    virtual bool Prepare(const std::string& folder) = 0;
    virtual void Fill() = 0;
    virtual void Free() = 0;
    virtual const char* Reason() const = 0;
    // Whether a file of that size can still be written whole.
    virtual bool Fits(size_t bytes) const = 0;
};

class FullTmpfs : public FullDisk {
public:
    bool Prepare(const std::string& folder) override {
        folder_ = folder;
        mounted_ = mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1200k") == 0;
        return mounted_;
    }
    void Fill() override {
        std::ofstream filler(folder_ + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()))
            filler.flush();
    }
    void Free() override { fs::remove(folder_ + "/filler"); }
    const char* Reason() const override { return "No space left on device"; }
    bool Fits(size_t) const override { return false; }
    ~FullTmpfs() override {
        if (mounted_)
            umount2(folder_.c_str(), MNT_DETACH);
    }

private:
    std::string folder_;
    bool mounted_ = false;
};

class FileSizeLimit : public FullDisk {
public:
    bool Prepare(const std::string&) override { return true; }
    void Fill() override {
        getrlimit(RLIMIT_FSIZE, &old_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{kLimit, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
    }
    void Free() override {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, handler_);
    }
    const char* Reason() const override { return "File too large"; }
    bool Fits(size_t bytes) const override { return bytes < kLimit / 2; }

private:
    static constexpr rlim_t kLimit = 512;
    rlimit old_{};
    void (*handler_)(int) = SIG_DFL;
};

} // namespace

class FullDiskTest : public SynthFixture {};

TEST_F(FullDiskTest, OutputOnAFullDiskKeepsTheOldFileAndFails) {
    ASSERT_EQ(Eval("read -design top {" + FixturePath("top.v") + "}"), TCL_OK) << Result();
    ASSERT_EQ(Eval("optimize -target ice40 -chip"), TCL_OK) << Result();
    ASSERT_EQ(Eval("set_attribute -port .work.top.rtl.a ARRIVAL_TIME 2"), TCL_OK) << Result();
    const std::pair<std::string, std::unique_ptr<FullDisk>> disks[] = {
        {"full tmpfs", std::make_unique<FullTmpfs>()},
        {"file-size limit", std::make_unique<FileSizeLimit>()},
    };
    for (const auto& [kind, disk] : disks) {
        SCOPED_TRACE(kind);
        const std::string folder = work_dir_ + "/" + kind;
        fs::create_directories(folder);
        if (!disk->Prepare(folder)) {
            std::printf("not tried on a %s: tmpfs cannot be mounted here\n", kind.c_str());
            continue;
        }
        const std::map<std::string, std::string> writers{
            {"d.v", "write"},           {"d.edf", "write"},
            {"d.blif", "write"},        {"d.json", "write"},
            {"d.vhd", "write"},         {"d.sdf", "write"},
            {"d.sum", "write_summary"}, {"d.ctr", "save_constraints"},
            {"d.rpt", "report_area"},
        };
        std::map<std::string, std::string> before;
        for (const auto& [name, command] : writers) {
            const std::string path = folder + "/" + name;
            ASSERT_EQ(Eval(command + " {" + path + "}"), TCL_OK) << name << ": " << Result();
            before[name] = FileBytes(path);
            ASSERT_GT(before[name].size(), 0u) << name;
        }
        // Some other netlist, so a write that kept nothing would show.
        ASSERT_EQ(Eval("set_attribute -port .work.top.rtl.b ARRIVAL_TIME 3"), TCL_OK) << Result();
        disk->Fill();
        std::map<std::string, std::string> results;
        for (const auto& [name, command] : writers) {
            const std::string path = folder + "/" + name;
            const int code = Eval(command + " {" + path + "}");
            results[name] = std::to_string(code) + " " + Result();
        }
        disk->Free();
        std::map<std::string, std::string> during;
        for (const auto& [name, command] : writers) {
            SCOPED_TRACE(name);
            const std::string path = folder + "/" + name;
            during[name] = FileBytes(path);
            if (disk->Fits(before[name].size()) && results[name].rfind("0 ", 0) == 0)
                continue; // a small file may still be written, whole (checked below)
            EXPECT_EQ(results[name].rfind("1 Error: Cannot write " + path + ": ", 0), 0u) << results[name];
            EXPECT_NE(results[name].find(disk->Reason()), std::string::npos) << results[name];
            EXPECT_EQ(during[name], before[name]) << "the previous file stays whole";
        }
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().rfind(".d.", 0), std::string::npos)
                << "a temporary left behind: " << entry.path();
        // With room again, the same commands write, as whole as any file
        // written before.
        for (const auto& [name, command] : writers) {
            const std::string path = folder + "/" + name;
            EXPECT_EQ(Eval(command + " {" + path + "}"), TCL_OK) << name << ": " << Result();
            if (results[name].rfind("0 ", 0) == 0) {
                EXPECT_EQ(during[name], FileBytes(path)) << name << " written short";
            }
        }
    }
}

} // namespace engine_test
