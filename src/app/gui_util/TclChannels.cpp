/*
 * Connects a Tcl interpreter to the GUI. InitGuiTcl installs the output channels and the commands
 * "exit" and "notify_gui". What Tcl writes to the standard channels passes through
 * MsgChannelOutput to the host's transcript and the engine log. "exit" asks the host to close its
 * frame and leaves a status and an unwinding flag for the code that ends the program, while
 * "notify_gui" turns key words into frame messages or host calls. The host is fetched anew for
 * each use, and without one those requests are dropped.
 */
#include "app/gui_util/TclChannels.h"

#include "app/gui_util/EngineLog.h"
#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/tcleval.h"
#include "engine/api/zorovure.h"

#include <QStringList>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// Set once the host is closing, and back to 0 in InitGuiTcl.
int g_exitStatus = 0;
bool g_exitUnwinding = false;

// "exit ?-f[orce]? ?status?": the words in either order; FALSE for any other.
bool ParseExitWords(int argc, const char* argv[], bool& force, int& status) {
    // "exit -f 3" gives force and status 3, and so does "exit 3 -f". Each kind is taken once, so
    // "exit 3 4" fails. A lone unknown word passes, which is how "-help" gets through to
    // TclExitCmd. Only the first two characters of the force word count.
    bool sawStatus = false;
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (!force && std::strncmp(word, "-f", 2) == 0) {
            force = true;
        } else if (!sawStatus && Tcl_GetInt(nullptr, word, &status) == TCL_OK) {
            sawStatus = true;
        } else if (argc > 2) {
            return false;
        }
    }
    return true;
}

// The channel holds no resource of its own, so closing it has nothing to release or report.
int MsgChannelClose(ClientData, Tcl_Interp*) {
    return 0;
}
int MsgChannelClose2(ClientData, Tcl_Interp*, int) {
    return 0;
}
void MsgChannelWatch(ClientData, int) {}
// The transcript has no file descriptor: "exec ... >@stdout" is refused with
// Tcl's own message instead of writing to descriptor 0.
int MsgChannelGetHandle(ClientData, int, ClientData* handle) {
    *handle = nullptr;
    return TCL_ERROR;
}

Tcl_ChannelType& MsgChannelType() {
    // Tcl keeps the pointer to the type as long as a channel uses it, so the structure must be
    // static. Procedures not set here stay null.
    static Tcl_ChannelType type = [] {
        Tcl_ChannelType t;
        std::memset(&t, 0, sizeof t);
        t.typeName = "msgstdout";
        t.version = TCL_CHANNEL_VERSION_2;
        t.closeProc = &MsgChannelClose;
        t.outputProc = &MsgChannelOutput;
        t.watchProc = &MsgChannelWatch;
        t.getHandleProc = &MsgChannelGetHandle;
        t.close2Proc = &MsgChannelClose2;
        return t;
    }();
    return type;
}

// Creates one writable, unbuffered channel and makes it a standard channel of
// the thread. It is also registered in the interpreter, because Tcl 8.6 looks
// the name of the standard channel up there.
void InstallStdChannel(Tcl_Interp* interp, const char* name, std::intptr_t word, int which) {
    // Installed once per interpreter: a second set-up keeps the first channels.
    if (Tcl_GetChannel(interp, name, nullptr)) {
        // Tcl_GetChannel may have left a message in the result, which must not show up as the
        // outcome of the set-up.
        Tcl_ResetResult(interp);
        return;
    }
    Tcl_ResetResult(interp);
    Tcl_Channel channel =
        Tcl_CreateChannel(&MsgChannelType(), name, reinterpret_cast<ClientData>(word), TCL_WRITABLE);
    if (channel) {
        // Line feeds pass unchanged, and without buffering each write reaches MsgChannelOutput at
        // once instead of waiting for a flush.
        Tcl_SetChannelOption(nullptr, channel, "-translation", "lf");
        Tcl_SetChannelOption(nullptr, channel, "-buffering", "none");
    }
    Tcl_SetStdChannel(channel, which);
    if (channel)
        Tcl_RegisterChannel(interp, channel);
}

void SendToMainWin(unsigned message) {
    if (TCommandHost* host = GetCommandHost())
        host->SendFrameMessage(message, message, 0);
}

bool Is(const QString& text, const char* word) {
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

void AddAnalyzedFiles(const QString& rest) {
    // The last word is the library and all before it the files: "a.v b.v lib" gives "a.v b.v" and
    // "lib". A single word is a file for the library "work".
    int blank = rest.lastIndexOf(QLatin1Char(' '));
    QString files = blank < 0 ? rest : rest.left(blank);
    QString library = blank < 0 ? QStringLiteral("work") : rest.mid(blank + 1);
    if (TCommandHost* host = GetCommandHost())
        host->AddInputFile(files, library, false);
}

} // namespace

int InitGuiTcl(Tcl_Interp* interp) {
    g_exitStatus = 0;
    g_exitUnwinding = false;
    Tcl_DeleteCommand(interp, "exit");
    Tcl_CreateCommand(interp, "exit", &TclExitCmd, nullptr, nullptr);
    // The numbers 4 and 8 become the channels' instance data, which the channel procedures here
    // ignore; both channels end in the same transcript.
    InstallStdChannel(interp, "msg1", 4, TCL_STDOUT);
    InstallStdChannel(interp, "msg2", 8, TCL_STDERR);
    Tcl_DeleteCommand(interp, "notify_gui");
    Tcl_CreateCommand(interp, "notify_gui", &TclNotifyGuiCmd, nullptr, nullptr);
    Tcl_SetVar(interp, "gui_mode", "1", TCL_GLOBAL_ONLY);
    set_global_boolean("interactive_gui", 1);
    return 0;
}

int MsgChannelOutput(ClientData, const char* bytes, int count, int* errorCode) {
    *errorCode = 0;
    Tcl_SetErrno(0);
    // A negative count means text ended by a null byte. Otherwise the copy adds that terminator,
    // which the log call needs because it gets no length.
    QByteArray text = count < 0 ? QByteArray(bytes) : QByteArray(bytes, count);
    if (TCommandHost* host = GetCommandHost())
        host->WriteTranscript(QString::fromUtf8(text));
    WriteEngineLog(0, text.constData());
    // The whole count is reported as written, with or without a host, so Tcl does not offer the
    // rest again.
    return count;
}

int TclExitCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
    bool force = false;
    int status = 0;
    if (argc > 3 || !ParseExitWords(argc, argv, force, status)) {
        Tcl_AppendResult(interp, "wrong # args: should be \"", "exit", " ?-f[orce]?\"", nullptr);
        return TCL_ERROR;
    }
    if (argc == 2 && std::strcmp(argv[1], "-help") == 0) {
        util_printf("%s",
                    "exit ?-f[orce]?:\n\t-force without prompting (note your workspace will NOT be saved)\n");
        return TCL_OK;
    }
    // The frame stops serving commands as it closes; it is deleted later.
    // Only a command of the executor unwinds; an event's script (a timer's)
    // has nobody to take the code, and ends here anyway.
    TCommandHost* host = GetCommandHost();
    // Read before TclExit, so that closing the frame cannot change the answer.
    const bool inCommand = IsCommandRunning();
    TclExit(force);
    // The frame stays open, so the script goes on and the status is not kept.
    if (!host || !host->IsClosing())
        return TCL_OK;
    g_exitStatus = status;
    if (!inCommand)
        return TCL_OK;
    // The flag accompanies the return code: "exit 3" inside a command stores 3, sets the flag and
    // returns kTclExitCode. The same call from a timer's script stores 3 and returns TCL_OK.
    g_exitUnwinding = true;
    return kTclExitCode;
}

void TclExit(bool force) {
    if (TCommandHost* host = GetCommandHost())
        host->CloseFrame(force);
}

int GetExitStatus() {
    return g_exitStatus;
}

bool TakeExitUnwinding() {
    // Reading clears the flag, so one exit is reported to one caller only.
    return std::exchange(g_exitUnwinding, false);
}

int TclNotifyGuiCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
    if (argc == 2 && std::strcmp(argv[1], "-_id_") == 0)
        return set_global_id_return("notify_gui");
    if (NotifyGui(argc, argv))
        return TCL_OK;
    // The failure is reported by its code alone, without a message.
    Tcl_ResetResult(interp);
    return TCL_ERROR;
}

bool NotifyGui(int argc, const char* argv[]) {
    // "notify_gui analyze a.v lib" gives the key "analyze" and the rest "a.v lib". Without
    // arguments the key is empty, which NotifyGuiKey refuses.
    QString key = argc > 1 ? QString::fromUtf8(argv[1]) : QString();
    QStringList rest;
    for (int i = 2; i < argc; ++i)
        rest << QString::fromUtf8(argv[i]);
    return NotifyGuiKey(key, rest.join(QLatin1Char(' ')));
}

bool NotifyGuiKey(const QString& key, const QString& rest) {
    // Keys and key words match in any letter case. TRUE means that the key is known, even when no
    // host was there to act on it. For "optimize" and "report_delay" anything but "start" counts
    // as the end.
    if (Is(key, "optimize")) {
        SendToMainWin(Is(rest, "start") ? hvr_msg::kOptimizeStart : hvr_msg::kOptimizeEnd);
    } else if (Is(key, "browser")) {
        if (Is(rest, "format_VHDL"))
            SendToMainWin(hvr_msg::kVhdlRead);
        else if (Is(rest, "format_VERILOG"))
            SendToMainWin(hvr_msg::kVerilogRead);
        else if (Is(rest, "format_EDIF"))
            SendToMainWin(hvr_msg::kEdifRead);
        else
            SendToMainWin(hvr_msg::kBrowserUpdate);
    } else if (Is(key, "report_delay")) {
        SendToMainWin(Is(rest, "start") ? hvr_msg::kReportDelayStart : hvr_msg::kReportDelayEnd);
    } else if (Is(key, "load_target_library")) {
        if (TCommandHost* host = GetCommandHost())
            host->SetTechnologyFromLibrary(rest);
    } else if (Is(key, "pre_analyze")) {
        if (TCommandHost* host = GetCommandHost())
            host->RemoveFileMessages(rest);
    } else if (Is(key, "analyze")) {
        AddAnalyzedFiles(rest);
    } else {
        return false;
    }
    return true;
}
