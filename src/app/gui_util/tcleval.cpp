/*
 * Runs Tcl commands one at a time and queues those that arrive while another runs. The Execute
 * functions look up the host's interpreter and echo targets, and everything passes through
 * RunOrQueueCommand, which either executes a TCommandObject at once or stores it.
 * SetCommandRunning raises the shared running flag; RunNextQueuedCommand lowers it and starts the
 * oldest waiting request. The flag, the scope counter and the queue have no lock, so they belong
 * to one thread.
 */
#include "app/gui_util/tcleval.h"

#include "app/gui_util/StringLists.h"
#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/TCommandObject.h"

#include <deque>
#include <memory>

namespace {

// Process-wide: the GUI thread runs one request at a time; requests that
// arrive while one runs (through the message pump) wait here.
bool g_commandRunning = false;
// A counter rather than a flag, so that scopes can nest: leaving the inner one keeps the outer one
// in force.
int g_nestedScopes = 0;

std::deque<std::unique_ptr<TCommandObject>>& CommandQueue() {
    static std::deque<std::unique_ptr<TCommandObject>> queue;
    return queue;
}

struct EchoTarget {
    Tcl_Interp* interp = nullptr;
    TTranscriptSink* doc = nullptr;
    TConsoleRecorder* console = nullptr;
};

EchoTarget TargetOf(TCommandHost& host, bool quiet) {
    EchoTarget target;
    target.interp = host.GetInterp();
    // A quiet command leaves both echo targets null but still gets the interpreter.
    if (!quiet) {
        target.doc = host.GetTranscript(false);
        target.console = host.GetConsole();
    }
    return target;
}

} // namespace

QStringList SplitCommandLines(const QString& command) {
    QStringList lines;
    SplitString(command, lines, QLatin1Char('\n'), false, false, false);
    return lines;
}

bool ExecuteCommand(const QString& command, bool quiet) {
    TCommandHost* host = GetCommandHost();
    if (!host)
        return false;
    EchoTarget target = TargetOf(*host, quiet);
    return RunOrQueueCommand(target.interp, target.doc, target.console, command, true) == TCL_OK;
}

bool ExecuteCommands(const QStringList& commands, bool quiet) {
    // An empty list succeeds even without a host, unlike a list that has commands.
    if (commands.isEmpty())
        return true;
    TCommandHost* host = GetCommandHost();
    if (!host)
        return false;
    EchoTarget target = TargetOf(*host, quiet);
    return RunCommandList(target.interp, target.doc, target.console, commands) == TCL_OK;
}

int RunCommandList(Tcl_Interp* interp, TTranscriptSink* echoDoc, TConsoleRecorder* consoleView,
                   const QStringList& commands) {
    if (commands.isEmpty())
        return TCL_OK;
    // Busy is signalled once around the whole list, so each command is passed false for its own
    // busy argument. A failure leaves the loop by break, so the closing signal is still sent.
    SendBusy(true);
    int result = TCL_OK;
    for (const QString& command : commands) {
        result = RunOrQueueCommand(interp, echoDoc, consoleView, command, false);
        if (result != TCL_OK)
            break;
    }
    SendBusy(false);
    return result;
}

int RunOrQueueCommand(Tcl_Interp* interp, TTranscriptSink* echoDoc, TConsoleRecorder* consoleView,
                      const QString& command, bool busy) {
    // Inside a nested scope a command runs at once even though another is running; queued, it
    // would not run until that one had finished.
    if (g_commandRunning && g_nestedScopes == 0) {
        CommandQueue().push_back(
            std::make_unique<TCommandObject>(interp, echoDoc, consoleView, command, busy));
        // Here TCL_OK means accepted, not executed. A command list therefore goes on to its next
        // command, and a later failure of this one does not reach the caller.
        return TCL_OK;
    }
    TCommandObject request(interp, echoDoc, consoleView, command, busy);
    return request.Execute();
}

TNestedCommandScope::TNestedCommandScope() {
    ++g_nestedScopes;
}

TNestedCommandScope::~TNestedCommandScope() {
    --g_nestedScopes;
}

bool IsNestedCommandScope() {
    return g_nestedScopes > 0;
}

void RunNextQueuedCommand() {
    // Without a host the waiting requests are dropped instead of run.
    if (!GetCommandHost())
        ClearCommandQueue();
    g_commandRunning = false;
    auto& queue = CommandQueue();
    if (!queue.empty()) {
        // Taken out of the queue before it runs, so that clearing the queue during Execute cannot
        // destroy the running request.
        std::unique_ptr<TCommandObject> next = std::move(queue.front());
        queue.pop_front();
        next->Execute();
    }
    g_commandRunning = false;
}

void ClearCommandQueue() {
    CommandQueue().clear();
    g_commandRunning = false;
}

void SetCommandRunning() {
    g_commandRunning = true;
}

bool IsCommandRunning() {
    return g_commandRunning;
}

int GetQueuedCommandCount() {
    return static_cast<int>(CommandQueue().size());
}

int TclEvalJoinedCommand(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
    QStringList words;
    // Starts at 1 because argv[0] is the command's own name; the remaining words are joined by
    // single blanks.
    for (int i = 1; i < argc; ++i)
        words << QString::fromUtf8(argv[i]);
    TCommandHost* host = GetCommandHost();
    TTranscriptSink* doc = host ? host->GetTranscript(false) : nullptr;
    TConsoleRecorder* console = host ? host->GetConsole() : nullptr;
    int result = RunOrQueueCommand(interp, doc, console, words.join(QLatin1Char(' ')), true);
    // The host is fetched again because the command may have ended it, which would leave the
    // earlier pointer dangling. The message goes out whatever the result, also when the command
    // was only queued.
    if (TCommandHost* after = GetCommandHost())
        after->SendFrameMessage(hvr_msg::kOptionsFromTcl, 0, 0);
    return result;
}
