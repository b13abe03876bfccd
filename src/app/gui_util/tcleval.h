#pragma once

// The command executor: every request for engine work reaches the engine here,
// one evaluation per request, with the "->" echo, the busy messages and the
// queue of requests that arrive while another one runs.

#include <QString>
#include <QStringList>
#include <tcl.h>

class TConsoleRecorder;
class TTranscriptSink;

// One command in the main frame's interpreter (the installed command host's);
// echoed into the transcript and recorded in the console unless quiet. TRUE when the Tcl code was 0 or the
// request was queued.
bool ExecuteCommand(const QString& command, bool quiet);
// A list run in order until the first failure, inside one busy period. An empty
// list gives TRUE and sends nothing.
bool ExecuteCommands(const QStringList& commands, bool quiet);

// The list runner behind ExecuteCommands; returns the last result code.
int RunCommandList(Tcl_Interp* interp, TTranscriptSink* echoDoc, TConsoleRecorder* consoleView,
                   const QStringList& commands);
// Runs the request at once, or queues a copy and returns 0 while another runs.
int RunOrQueueCommand(Tcl_Interp* interp, TTranscriptSink* echoDoc, TConsoleRecorder* consoleView,
                      const QString& command, bool busy);

// While one lives, requests run at once even inside a running command,
// nested in it, and give their real results: the engine asked the front end
// for work (a flow page run by a script) that the running command waits for.
class TNestedCommandScope {
public:
    TNestedCommandScope();
    ~TNestedCommandScope();
    TNestedCommandScope(const TNestedCommandScope&) = delete;
    TNestedCommandScope& operator=(const TNestedCommandScope&) = delete;
};
bool IsNestedCommandScope();

void RunNextQueuedCommand();
void ClearCommandQueue();
void SetCommandRunning();
bool IsCommandRunning();
int GetQueuedCommandCount();

// The command split into its echo lines: empty lines kept, none after a final line feed.
QStringList SplitCommandLines(const QString& command);

// Tcl command procedure through which the engine runs a command in the front end.
int TclEvalJoinedCommand(ClientData clientData, Tcl_Interp* interp, int argc, const char* argv[]);
