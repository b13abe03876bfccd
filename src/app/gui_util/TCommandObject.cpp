#include "app/gui_util/TCommandObject.h"

#include "app/gui_util/EngineLog.h"
#include "app/gui_util/TFunctionTimer.h"
#include "app/gui_util/WindowMessages.h"
#include "app/gui_util/tcleval.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/TTCLView.h"
#include "app/textviews/TranscriptOutput.h"
#include "engine/api/zorovure.h"

#include <QApplication>
#include <memory>

namespace {

// Keeps the wait cursor up for the life of one request; nested requests nest.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

bool EndsWithDir(const QString& command) {
    return command.right(3).compare(QLatin1String("dir"), Qt::CaseInsensitive) == 0;
}

bool StartsWithCd(const QString& command) {
    return command.left(2).compare(QLatin1String("cd"), Qt::CaseInsensitive) == 0;
}

} // namespace

TCommandObject::TCommandObject(Tcl_Interp* interp, THVRReportDoc* echoDoc, TTCLView* consoleView,
                               const QString& command, bool busy)
    : m_command(command), m_interp(interp), m_echoDoc(echoDoc), m_consoleView(consoleView), m_busy(busy) {}

TCommandObject::~TCommandObject() = default;

int TCommandObject::Execute() {
    if (!GetMainWin())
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
    SetCommandRunning();
    if (m_busy)
        SendBusy(true);
    if (m_echoDoc)
        EchoCommand();

    // Without an interpreter (the product did not start) nothing can run.
    int code = TCL_ERROR;
    QString result;
    if (m_interp) {
        code = qsmrRecordAndEval(m_interp, m_command.toUtf8().constData());
        result = QString::fromUtf8(Tcl_GetStringResult(m_interp));
    }
    PassResultToLog(result);
    if (StartsWithCd(m_command))
        notify_cwd_change_int(__FILE__, __LINE__);

    THVRMainWin* mainWin = GetMainWin();
    if (!mainWin) {
        RunNextQueuedCommand();
        return code;
    }
    if (m_echoDoc) {
        EchoResult(result, code);
        mainWin->UpdateTextViews();
        mainWin->SetStatusText(0, QStringLiteral("Ready"));
    }
    if (m_busy)
        SendBusy(false);
    RunNextQueuedCommand();
    return code;
}

void TCommandObject::EchoCommand() {
    if (THVRMainWin* mainWin = GetMainWin())
        mainWin->SetStatusText(0, QStringLiteral("Starting command."));
    const QStringList lines = SplitCommandLines(m_command);
    if (m_consoleView)
        m_consoleView->GetController()->RecordConsoleCommand(lines);
    for (const QString& line : lines) {
        if (!m_echoDoc)
            return;
        AppendTranscriptText(m_echoDoc, QStringLiteral("->") + line + QLatin1Char('\n'));
    }
}

// The Tcl error of a failed command is marked as an error even when its text
// ("invalid command name ...") holds no "Error" word.
void TCommandObject::EchoResult(const QString& result, int code) {
    if (!m_echoDoc || result.isEmpty() || EndsWithDir(m_command))
        return;
    QPointer<THVRReportDoc> doc = m_echoDoc;
    if (code != TCL_OK)
        doc->SetExtraMarkers(1u << kMarkerError);
    AppendTranscriptText(doc, result + QLatin1Char('\n'));
    if (doc)
        doc->SetExtraMarkers(0);
}

void TCommandObject::PassResultToLog(const QString& result) {
    if (result.isEmpty())
        return;
    WriteEngineLog(0, result.toUtf8().constData());
    WriteEngineLog(10, nullptr);
}

void TCommandObject::SendBusy(bool on) {
    SendHvrMessage(GetMainWin(), hvr_msg::kBusy, on ? 1 : 0, 0);
}
