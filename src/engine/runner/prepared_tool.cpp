/*
 * Keeps a child process started ahead of its use, waiting for one request line. Start opens the
 * pipes, spawns the child and records the surroundings, Fits compares that record with the
 * present, and Run sends the request and hands the child to WatchChild. pid_ carries the
 * ownership: while it is not negative this object has to kill and reap the child.
 */
#include "engine/runner/prepared_tool.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zorovure::runner {

PreparedTool::Surroundings PreparedTool::Surroundings::Now() {
    Surroundings now;
    for (char** entry = environ; entry && *entry; ++entry)
        now.environment.emplace_back(*entry);
    std::error_code ignored;
    now.workDir = std::filesystem::current_path(ignored).string();
    if (rlimit size; getrlimit(RLIMIT_FSIZE, &size) == 0)
        now.fileSizeLimit = size.rlim_cur;
    return now;
}

std::unique_ptr<PreparedTool> PreparedTool::Start(const std::string& program,
                                                  const std::vector<std::string>& args) {
    std::unique_ptr<PreparedTool> tool(new PreparedTool);
    if (!tool->in_.Open() || !tool->out_.Open() || !tool->err_.Open())
        return nullptr;
    std::string error;
    tool->pid_ = SpawnChild(program, args, &tool->in_, tool->out_, tool->err_, "", error);
    if (tool->pid_ < 0)
        return nullptr;
    tool->group_.emplace(tool->pid_);
    tool->in_.CloseRead();
    tool->program_ = program;
    tool->surroundings_ = Surroundings::Now();
    return tool;
}

PreparedTool::~PreparedTool() {
    End();
}

// It has run nothing: ended at once, with whatever it started.
void PreparedTool::End() {
    if (pid_ >= 0)
        KillAndReap(pid_);
    pid_ = -1;
    group_.reset();
}

// The surroundings are taken afresh on each call and compared with those recorded by Start. The
// environment is compared entry by entry, so even a changed order counts as different.
bool PreparedTool::Fits(const std::string& program) const {
    return pid_ >= 0 && program == program_ && surroundings_ == Surroundings::Now();
}

// Writes the request without the process dying of SIGPIPE when the child is
// gone.
bool PreparedTool::Send(std::string_view request) {
    // The child reads a single line, so a newline inside the request would cut it short.
    if (request.find('\n') != std::string_view::npos)
        return false;
    // This call reaps a child that has already exited. pid_ is cleared so that End does not signal
    // a number the system may have given to another process.
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
    }
    const std::string line = std::string(request) + "\n";
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    size_t sent = 0;
    while (sent < line.size()) {
        const ssize_t n = write(in_.fd[1], line.data() + sent, line.size() - sent);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        sent += static_cast<size_t>(n);
    }
    if (sent < line.size()) {
        // The failed write may have left a SIGPIPE pending. It is taken here, without waiting,
        // before the old mask is restored and would let it through.
        const timespec none{};
        sigtimedwait(&pipeSignal, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    in_.CloseWrite();
    return sent == line.size();
}

std::optional<RunResult> PreparedTool::Run(std::string_view request, const LineSink& out, const LineSink& err,
                                           std::chrono::milliseconds limit) {
    if (pid_ < 0 || !Send(request)) {
        End();
        return std::nullopt;
    }
    const pid_t pid = pid_;
    pid_ = -1; // the watch reaps it
    const RunResult result = WatchChild(pid, out_, err_, out, err, limit);
    group_.reset();
    return result;
}

} // namespace zorovure::runner
