#pragma once

// A tool started before it is needed, so that its run does not wait for it
// to load. The child is given a starter that waits on its standard input for
// one line saying what to run. Only a run in the surroundings it was started
// in (program, environment, working folder, file-size limit) may use it;
// anything else starts the tool anew. One never used is ended when dropped,
// or by KillRunningTools like a tool at work.

#include "engine/runner/child_process.h"

#include <memory>
#include <optional>
#include <string_view>
#include <sys/resource.h>

namespace zorovure::runner {

class PreparedTool {
public:
    // NULL when the child cannot start.
    static std::unique_ptr<PreparedTool> Start(const std::string& program,
                                               const std::vector<std::string>& args);
    ~PreparedTool();
    PreparedTool(const PreparedTool&) = delete;
    PreparedTool& operator=(const PreparedTool&) = delete;

    // True when a run of `program` now would start it the same way.
    bool Fits(const std::string& program) const;
    // Sends `request` (one line) and watches the run as RunTool does, the
    // time limit counted from now. Nothing when the child was gone before it
    // took the request: the caller starts the tool anew. Once only.
    std::optional<RunResult> Run(std::string_view request, const LineSink& out, const LineSink& err,
                                 std::chrono::milliseconds limit = std::chrono::milliseconds::zero());

private:
    struct Surroundings {
        std::vector<std::string> environment;
        std::string workDir;
        rlim_t fileSizeLimit = RLIM_INFINITY;
        static Surroundings Now();
        bool operator==(const Surroundings&) const = default;
    };

    PreparedTool() = default;
    bool Send(std::string_view request);
    void End();

    std::string program_;
    Surroundings surroundings_;
    Pipe in_, out_, err_;
    pid_t pid_ = -1; // -1 once reaped or handed to the watch of its run
    std::optional<RunningGroup> group_;
};

} // namespace zorovure::runner
