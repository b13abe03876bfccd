/*
 * Keeps the one design state of the process and the life of its scratch folder. The folder is made
 * on first need: Scratch, and through it the VHDL library folders, go by way of MakeScratch, which
 * does nothing once scratch_ is set. Reset empties the design but keeps the folder, while
 * RemoveScratch deletes it and the destructor calls that at exit.
 */
#include "engine/flow/flow_state.h"

#include "engine/flow/info_once.h"
#include "engine/flow/vhdl_units.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace zorovure::flow {

FlowState& FlowState::Get() {
    static FlowState state;
    return state;
}

bool FlowState::MakeScratch(std::string& error) {
    if (!scratch_.empty())
        return true;
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder = tmp && *tmp ? tmp : "/tmp";
    // mkdtemp writes the final name over the six X in place, so the pattern must be a writable
    // string.
    std::string pattern = folder + "/halvaro-engine-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        error = "Error: Cannot make the engine's scratch folder in " + folder + ": " + std::strerror(errno) +
                " (TMPDIR names the folder for temporary files)";
        return false;
    }
    // Absolute, so a later change of the working folder does not move it.
    std::error_code ignored;
    const std::filesystem::path made = std::filesystem::absolute(pattern, ignored);
    // When absolute fails it gives an empty path, and the name mkdtemp made is kept.
    scratch_ = made.empty() ? pattern : made.string();
    return true;
}

const std::string& FlowState::Scratch() {
    std::string error;
    if (!MakeScratch(error))
        throw ScratchUnavailable(error);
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
    std::error_code ignored;
    // The files go first, while the record still holds their paths; Adopt({}) below blanks them.
    for (const DesignStage* stage : {&rtl, &mapped})
        for (const std::string* file : {&stage->carrier, &stage->json})
            if (!file->empty())
                std::filesystem::remove(*file, ignored);
    if (!filesFolder.empty())
        std::filesystem::remove_all(filesFolder, ignored);
    // Only the DesignRecord part is assigned, so stepCount and scratch_ keep their values.
    Adopt({});
    ForgetVhdlUnits();
    ForgetInfos();
    if (!scratch_.empty())
        std::filesystem::remove_all(scratch_ + "/vhdl", ignored);
}

void FlowState::RemoveScratch() {
    if (scratch_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
    // With the name cleared, the destructor finds nothing left to remove.
    scratch_.clear();
}

FlowState::~FlowState() {
    RemoveScratch();
}

} // namespace zorovure::flow
