#include "engine/runner/tool_runner.h"

#include "engine/core/update_pump.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zorovure::runner {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kUpdateInterval = std::chrono::milliseconds(20);
constexpr auto kKillGrace = std::chrono::milliseconds(300);

bool Executable(const std::string& path) {
    return !path.empty() && access(path.c_str(), X_OK) == 0;
}

// Splits what a pipe delivered into lines; keeps the unfinished tail.
class LineBuffer {
public:
    void Feed(const char* data, size_t size, const LineSink& sink) {
        pending_.append(data, size);
        size_t start = 0;
        for (size_t nl; (nl = pending_.find('\n', start)) != std::string::npos; start = nl + 1) {
            std::string_view line(pending_.data() + start, nl - start);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            sink(line);
        }
        pending_.erase(0, start);
    }
    void Finish(const LineSink& sink) {
        if (!pending_.empty())
            sink(pending_);
        pending_.clear();
    }

private:
    std::string pending_;
};

struct Pipe {
    int fd[2] = {-1, -1};
    bool Open() { return pipe2(fd, O_CLOEXEC) == 0; }
    void CloseRead() {
        if (fd[0] >= 0)
            close(fd[0]);
        fd[0] = -1;
    }
    void CloseWrite() {
        if (fd[1] >= 0)
            close(fd[1]);
        fd[1] = -1;
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
};

pid_t Spawn(const std::string& program, const std::vector<std::string>& args, Pipe& out, Pipe& err,
            const std::string& workDir, std::string& error) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);
    if (!workDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own, so an interrupt also ends what the tool started.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        error = "cannot start " + program + ": " + std::strerror(rc);
        return -1;
    }
    return pid;
}

// The process groups of the tools running now, where a signal handler may
// read them: a slot holds a group id or 0.
constexpr int kRunningSlots = 16;
volatile sig_atomic_t g_runningGroups[kRunningSlots] = {};

// Keeps a tool's group in a slot while it runs.
class RunningGroup {
public:
    explicit RunningGroup(pid_t group) {
        for (int i = 0; i < kRunningSlots && slot_ < 0; ++i)
            if (g_runningGroups[i] == 0) {
                g_runningGroups[i] = group;
                slot_ = i;
            }
    }
    ~RunningGroup() {
        if (slot_ >= 0)
            g_runningGroups[slot_] = 0;
    }
    RunningGroup(const RunningGroup&) = delete;
    RunningGroup& operator=(const RunningGroup&) = delete;

private:
    int slot_ = -1;
};

// Reads what is there; false at end of file.
bool Drain(int fd, LineBuffer& buffer, const LineSink& sink) {
    char chunk[8192];
    while (true) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n > 0) {
            buffer.Feed(chunk, static_cast<size_t>(n), sink);
            continue;
        }
        if (n == 0)
            return false;
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    }
}

} // namespace

std::optional<std::string> FindProgram(const std::string& name, const char* override) {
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
    if (!out.Open() || !err.Open()) {
        result.error = std::string("cannot create pipes: ") + std::strerror(errno);
        return result;
    }
    const pid_t pid = Spawn(program, args, out, err, workDir, result.error);
    if (pid < 0)
        return result;
    result.started = true;
    const RunningGroup running(pid);
    out.CloseWrite();
    err.CloseWrite();
    fcntl(out.fd[0], F_SETFL, O_NONBLOCK);
    fcntl(err.fd[0], F_SETFL, O_NONBLOCK);
    LineBuffer outLines, errLines;
    bool outOpen = true, errOpen = true;
    const auto start = Clock::now();
    auto lastUpdate = start;
    std::optional<Clock::time_point> termSent;
    bool killed = false;
    int status = 0;
    bool reaped = false;
    while (!reaped) {
        pollfd fds[2];
        nfds_t count = 0;
        if (outOpen)
            fds[count++] = {out.fd[0], POLLIN, 0};
        if (errOpen)
            fds[count++] = {err.fd[0], POLLIN, 0};
        if (count > 0)
            poll(fds, count, static_cast<int>(kUpdateInterval.count() / 2));
        else
            usleep(500); // pipes closed: the child is ending
        if (outOpen)
            outOpen = Drain(out.fd[0], outLines, outSink);
        if (errOpen)
            errOpen = Drain(err.fd[0], errLines, errSink);
        if (!outOpen && !errOpen)
            reaped = waitpid(pid, &status, WNOHANG) == pid;
        const auto now = Clock::now();
        if (now - lastUpdate >= kUpdateInterval) {
            lastUpdate = now;
            CallUpdateHandler();
        }
        if (reaped)
            break;
        const bool overLimit = limit > limit.zero() && now - start >= limit;
        if ((InterruptRequested() || overLimit) && !termSent) {
            result.interrupted = InterruptRequested();
            result.timedOut = !result.interrupted;
            kill(-pid, SIGTERM);
            termSent = now;
        }
        if (termSent && !killed && now - *termSent >= kKillGrace) {
            kill(-pid, SIGKILL);
            killed = true;
        }
        // A child that is gone but left its pipes to a grandchild.
        if ((outOpen || errOpen) && termSent && killed && waitpid(pid, &status, WNOHANG) == pid)
            reaped = true;
    }
    outLines.Finish(outSink);
    errLines.Finish(errSink);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

void KillRunningTools() {
    for (int i = 0; i < kRunningSlots; ++i)
        if (const pid_t group = g_runningGroups[i]; group > 0)
            kill(-group, SIGKILL);
}

} // namespace zorovure::runner
