// One command through the command executor against the engine's evaluator
// alone, in one run.
//
// The program's own main frame is started on Qt's offscreen platform, as the
// program starts it (flow bar, design tools, tool bars, status bar, the
// transcript) and shown at 1280x1024; the command is "bench_noop", a Tcl
// command that does nothing. Alternating rounds of kCommands commands time:
//   - the evaluator: qsmrRecordAndEval of the command (history recorded),
//     what the engine itself costs;
//   - echoed: ExecuteCommand(command, false), what a flow-bar button or a
//     typed line costs: the busy messages, the "->" echo into the transcript,
//     the status texts; then the transcript's views brought up to date and
//     one turn of the event loop, in which the command states and the
//     windows catch up;
//   - quiet: ExecuteCommand(command, true), with the same closing turn.
// Each timed region holds the commands and, for the executor, that closing
// turn; the transcript is cleared before each round, outside it.
// Goal: an echoed command costs at most 50 us (the evaluator plus the echo,
// with the command states and the painting done once per event-loop turn).

#include "ProgramParts.h"
#include "app/gui_util/tcleval.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/textviews/THVRReportDoc.h"
#include "timed_runs.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using bench::Clock;

constexpr const char* kCommand = "bench_noop";

int DoNothing(ClientData, Tcl_Interp*, int, Tcl_Obj* const[]) {
    return TCL_OK;
}

// The program's start-up, as its main does it.
THVRMainWin* StartFrame(THVRAppl& application) {
    InstallProgramParts();
    if (!application.InitInstance())
        return nullptr;
    THVRMainWin* frame = application.GetMainWindow();
    frame->resize(1280, 1024);
    frame->show();
    QCoreApplication::processEvents();
    return frame;
}

struct Figures {
    std::vector<double> micros;

    void Add(Clock::duration total, int commands) {
        micros.push_back(bench::Millis(total) * 1000.0 / commands);
    }
    double Median() const { return bench::Median(micros); }
    // The figures, against the evaluator's when given.
    void Print(const char* what, const Figures* evaluator = nullptr) const {
        std::printf("%-44s: %9.2f us (median of %zu, %.2f-%.2f)", what, Median(), micros.size(),
                    bench::Minimum(micros), bench::Maximum(micros));
        if (evaluator != nullptr)
            std::printf(" = %7.1fx the evaluator", Median() / evaluator->Median());
        std::printf("\n");
    }
};

Clock::duration TimeRound(THVRMainWin& frame, int commands, const std::function<void()>& command,
                          bool closingTurn) {
    if (THVRReportDoc* doc = frame.GetReportDoc(false))
        doc->ClearTranscript();
    QCoreApplication::processEvents();
    const auto start = Clock::now();
    for (int i = 0; i < commands; ++i)
        command();
    if (closingTurn) {
        frame.UpdateTextViews();
        QCoreApplication::processEvents();
    }
    return Clock::now() - start;
}

} // namespace

int main(int argc, char* argv[]) {
    // The settings and the engine's files go to scratch folders.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUASMIR", HALVARO_INSTALL_ROOT);
    qputenv("QUASMIR_DEBUG", "1");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    QTemporaryDir scratch;
    QDir::setCurrent(scratch.path());
    const int commands = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;

    THVRAppl application;
    THVRMainWin* frame = StartFrame(application);
    if (!frame || !frame->GetInterp()) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    Tcl_Interp* interp = frame->GetInterp();
    Tcl_CreateObjCommand(interp, kCommand, DoNothing, nullptr, nullptr);

    Figures evaluator, echoed, quiet;
    int failures = 0;
    for (int run = 0; run < runs; ++run) {
        evaluator.Add(
            TimeRound(
                *frame, commands, [&] { failures += qsmrRecordAndEval(interp, kCommand) != TCL_OK; }, false),
            commands);
        echoed.Add(TimeRound(
                       *frame, commands, [&] { failures += !ExecuteCommand(kCommand, false); }, true),
                   commands);
        quiet.Add(TimeRound(
                      *frame, commands, [&] { failures += !ExecuteCommand(kCommand, true); }, true),
                  commands);
    }
    if (failures > 0) {
        std::fprintf(stderr, "%d commands failed\n", failures);
        return 1;
    }
    std::printf("%d commands a round, %d rounds\n", commands, runs);
    evaluator.Print("engine's evaluator (qsmrRecordAndEval)");
    echoed.Print("ExecuteCommand, echoed (goal at most 50 us)", &evaluator);
    quiet.Print("ExecuteCommand, quiet", &evaluator);

    frame->CloseFrame(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    application.ExitInstance();
    return 0;
}
