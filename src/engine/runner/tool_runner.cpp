/*
 * Finds tool programs and runs them as children, one alone or several side by side. Both ways open
 * two output pipes, spawn the child and leave it to the child watch. RunTools repeats one cycle:
 * fill the free places from the job list, wait for a child to end, and store its result under the
 * index of its job.
 */
#include "engine/runner/tool_runner.h"

#include "engine/runner/child_process.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace zorovure::runner {

namespace {

// Fewer than the signal-safe list of running groups holds, so that a signal
// ends every tool running.
constexpr size_t kMostAtOnce = 128;

bool Executable(const std::string& path) {
    return !path.empty() && access(path.c_str(), X_OK) == 0;
}

// Opens the child's output pipes and starts it; -1 with `error` set when
// either fails.
pid_t StartChild(const std::string& program, const std::vector<std::string>& args, const std::string& workDir,
                 Pipe& out, Pipe& err, std::string& error) {
    if (!out.Open() || !err.Open()) {
        error = std::string("cannot create pipes: ") + std::strerror(errno);
        return -1;
    }
    return SpawnChild(program, args, nullptr, out, err, workDir, error);
}

} // namespace

std::optional<std::string> FindProgram(const std::string& name, const char* override) {
    // A variable that is set and not empty decides alone: if it names no executable, the search
    // fails and does not go on to PATH. An empty one is treated as unset.
    if (override) {
        const char* value = std::getenv(override);
        if (value && *value)
            return Executable(value) ? std::optional<std::string>(value) : std::nullopt;
    }
    const char* path = std::getenv("PATH");
    if (!path)
        return std::nullopt;
    std::string_view rest(path);
    while (true) {
        const size_t colon = rest.find(':');
        std::string dir(rest.substr(0, colon));
        // Empty PATH entries, which a shell would take as the current directory, are passed over.
        if (!dir.empty() && Executable(dir + "/" + name))
            return dir + "/" + name;
        if (colon == std::string_view::npos)
            return std::nullopt;
        rest.remove_prefix(colon + 1);
    }
}

RunResult RunTool(const std::string& program, const std::vector<std::string>& args, const LineSink& outSink,
                  const LineSink& errSink, const std::string& workDir, std::chrono::milliseconds limit) {
    RunResult result;
    Pipe out, err;
    const pid_t pid = StartChild(program, args, workDir, out, err, result.error);
    if (pid < 0)
        return result;
    return WatchChild(pid, out, err, outSink, errSink, limit);
}

std::vector<RunResult> RunTools(const std::vector<ToolJob>& jobs, size_t parallel) {
    std::vector<RunResult> results(jobs.size());
    // Each pair has its own heap array, so growing this vector does not move pipes already handed
    // to the watch.
    std::vector<std::unique_ptr<Pipe[]>> pipes; // out and err of each job started
    // Turns the watch's child index into a job index. The two differ once a job is left out or
    // fails to start: if job 0 is not wanted, child 0 is job 1.
    std::vector<size_t> jobOfChild;
    ChildWatch watch;
    // A parallel of 0 still runs one job at a time.
    const size_t atOnce = std::clamp<size_t>(parallel, 1, kMostAtOnce);
    size_t next = 0, running = 0;
    while (true) {
        for (; next < jobs.size() && running < atOnce && !watch.Stopping(); ++next) {
            const ToolJob& job = jobs[next];
            if (job.wanted && !job.wanted())
                continue;
            auto& pair = pipes.emplace_back(std::make_unique<Pipe[]>(2));
            const pid_t pid = StartChild(job.program, job.args, "", pair[0], pair[1], results[next].error);
            if (pid < 0) {
                if (job.ended)
                    job.ended(results[next]);
                continue;
            }
            watch.Add(pid, pair[0], pair[1], job.out, job.err);
            jobOfChild.push_back(next);
            ++running;
        }
        // No child left to wait for ends the loop; jobs not started by then keep their default
        // result.
        const std::optional<size_t> child = watch.WaitForOne();
        if (!child)
            break;
        --running;
        const size_t job = jobOfChild[*child];
        results[job] = watch.Result(*child);
        if (jobs[job].ended)
            jobs[job].ended(results[job]);
    }
    return results;
}

} // namespace zorovure::runner
