#include "engine/flow/flow_state.h"

#include "engine/flow/info_once.h"
#include "engine/flow/vhdl_units.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace zorovure::flow {

FlowState& FlowState::Get() {
    static FlowState state;
    return state;
}

const std::string& FlowState::Scratch() {
    if (!scratch_.empty())
        return scratch_;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/halvaro-engine-XXXXXX";
    if (mkdtemp(pattern.data()))
        scratch_ = pattern;
    else
        scratch_ = std::filesystem::temp_directory_path().string();
    return scratch_;
}

std::string FlowState::VhdlLibraryDir(const std::string& library) {
    const std::string dir = Scratch() + "/vhdl/" + library;
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

std::vector<std::string> FlowState::VhdlLibraryDirs() {
    std::vector<std::string> dirs;
    for (const auto& entry : vhdlFiles)
        dirs.push_back(VhdlLibraryDir(entry.first));
    return dirs;
}

void FlowState::Reset() {
    reads.clear();
    moduleLibrary.clear();
    moduleView.clear();
    ghdlModules.clear();
    vhdlFiles.clear();
    vhdlMap = netlist::VhdlSourceMap();
    std::error_code ignored;
    for (const DesignStage* stage : {&rtl, &mapped})
        for (const std::string* file : {&stage->carrier, &stage->json})
            if (!file->empty())
                std::filesystem::remove(*file, ignored);
    rtl = {};
    mapped = {};
    target.clear();
    ForgetVhdlUnits();
    ForgetInfos();
    if (!scratch_.empty())
        std::filesystem::remove_all(scratch_ + "/vhdl", ignored);
}

FlowState::~FlowState() {
    if (scratch_.empty() || scratch_.find("/halvaro-engine-") == std::string::npos)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
}

} // namespace zorovure::flow
