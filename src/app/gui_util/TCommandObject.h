#pragma once

#include "app/gui_util/TGuardedPtr.h"

#include <QString>
#include <tcl.h>

class TConsoleRecorder;
class TTranscriptSink;

// One engine request: the command text, where it is evaluated, where it is
// echoed (none: quiet), whose console history records it, and whether the
// main frame is told busy around it. A queued request is a copy kept by the
// command queue; the guarded pointers let it outlive a closed transcript.
class TCommandObject {
public:
    TCommandObject(Tcl_Interp* interp, TTranscriptSink* echoDoc, TConsoleRecorder* consoleView,
                   const QString& command, bool busy);
    virtual ~TCommandObject();

    // The Tcl code of the evaluation; 1 without a main frame, 0 for an empty command.
    int Execute();

private:
    void EchoCommand();
    void EchoResult(const QString& result, int code);
    static void PassResultToLog(const QString& result);
    // The outer command keeps running; otherwise the next queued request runs.
    static void FinishRequest(bool nested);

    QString m_command;
    Tcl_Interp* m_interp;
    TGuardedPtr<TTranscriptSink> m_echoDoc;
    TGuardedPtr<TConsoleRecorder> m_consoleView;
    bool m_busy;
};
