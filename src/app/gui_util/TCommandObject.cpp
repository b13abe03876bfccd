#include "app/gui_util/TCommandObject.h"

#include "app/gui_util/EngineLog.h"
#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/TConsoleRecorder.h"
#include "app/gui_util/TFunctionTimer.h"
#include "app/gui_util/TTranscriptSink.h"
#include "app/gui_util/TWaitCursor.h"
#include "app/gui_util/TclChannels.h"
#include "app/gui_util/tcleval.h"
#include "engine/api/zorovure.h"

#include <memory>

namespace {

bool EndsWithDir(const QString& command) {
    return command.right(3).compare(QLatin1String("dir"), Qt::CaseInsensitive) == 0;
}

bool StartsWithCd(const QString& command) {
    return command.left(2).compare(QLatin1String("cd"), Qt::CaseInsensitive) == 0;
}

} // namespace

TCommandObject::TCommandObject(Tcl_Interp* interp, TTranscriptSink* echoDoc, TConsoleRecorder* consoleView,
                               const QString& command, bool busy)
    : m_command(command), m_interp(interp), m_echoDoc(echoDoc), m_consoleView(consoleView), m_busy(busy) {}

TCommandObject::~TCommandObject() = default;

int TCommandObject::Execute() {
    if (!GetCommandHost())
        return 1;
    if (m_command.isEmpty())
        return 0;

    // The command's own '%' signs are doubled so the timer prints them as they are.
    std::unique_ptr<TFunctionTimer> timer;
    if (get_global_boolean("debug_function_timer")) {
        QString command = m_command;
        command.replace(QLatin1Char('%'), QLatin1String("%%"));
        timer = std::make_unique<TFunctionTimer>(
            QStringLiteral("Info: It took %H:%M:%S to execute command \"%1\"\n").arg(command), &util_printf);
    }
    TWaitCursor waitCursor;
    // A request nested in a running command leaves the queue to that command.
    const bool nested = IsCommandRunning();
    SetCommandRunning();
    if (m_busy)
        SendBusy(true);
    if (m_echoDoc.Get())
        EchoCommand();

    // Without an interpreter (the product did not start) nothing can run.
    int code = TCL_ERROR;
    QString result;
    if (m_interp) {
        code = qsmrRecordAndEval(m_interp, m_command.toUtf8().constData());
        result = QString::fromUtf8(Tcl_GetStringResult(m_interp));
        // "exit" unwound the script: what the user asked for, no failure.
        if (TakeExitUnwinding() && code != TCL_OK) {
            code = TCL_OK;
            result.clear();
            Tcl_ResetResult(m_interp);
        }
    }
    PassResultToLog(result);
    if (StartsWithCd(m_command))
        notify_cwd_change_int(__FILE__, __LINE__);

    TCommandHost* host = GetCommandHost();
    if (!host) {
        FinishRequest(nested);
        return code;
    }
    if (m_echoDoc.Get()) {
        EchoResult(result, code);
        host->UpdateTextViewsLater();
        host->SetStatusText(QStringLiteral("Ready"));
    }
    if (m_busy)
        SendBusy(false);
    FinishRequest(nested);
    return code;
}

void TCommandObject::FinishRequest(bool nested) {
    if (nested)
        SetCommandRunning();
    else
        RunNextQueuedCommand();
}

void TCommandObject::EchoCommand() {
    if (TCommandHost* host = GetCommandHost())
        host->SetStatusText(QStringLiteral("Starting command."));
    const QStringList lines = SplitCommandLines(m_command);
    if (TConsoleRecorder* console = m_consoleView.Get())
        console->RecordConsoleCommand(lines);
    for (const QString& line : lines) {
        TTranscriptSink* doc = m_echoDoc.Get();
        if (!doc)
            return;
        doc->AppendText(QStringLiteral("->") + line + QLatin1Char('\n'));
    }
}

// The Tcl error of a failed command is marked as an error even when its text
// ("invalid command name ...") holds no "Error" word. An error the engine has
// just printed as its last line ("Error: Interrupted by user") shows once.
void TCommandObject::EchoResult(const QString& result, int code) {
    TTranscriptSink* doc = m_echoDoc.Get();
    if (!doc || result.isEmpty() || EndsWithDir(m_command))
        return;
    if (code != TCL_OK && doc->GetLastLine() == result)
        return;
    doc->AppendText(result + QLatin1Char('\n'), code != TCL_OK);
}

void TCommandObject::PassResultToLog(const QString& result) {
    if (result.isEmpty())
        return;
    WriteEngineLog(0, result.toUtf8().constData());
    WriteEngineLog(10, nullptr);
}
