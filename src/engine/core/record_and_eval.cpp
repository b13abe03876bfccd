#include "engine/api/zorovure.h"
#include "engine/core/exception_guard.h"
#include "engine/core/history_file.h"
#include "engine/core/notify.h"
#include "engine/core/update_pump.h"

namespace {

int eval_depth = 0;

// Also brackets the evaluation for the events that wait for its end.
struct EvalDepth {
    EvalDepth() {
        ++eval_depth;
        zorovure::EnterCommandEvaluation();
    }
    ~EvalDepth() {
        zorovure::LeaveCommandEvaluation();
        --eval_depth;
    }
    EvalDepth(const EvalDepth&) = delete;
    EvalDepth& operator=(const EvalDepth&) = delete;
};

int RecordAndEval(Tcl_Interp* interp, const char* text) {
    // The user's interrupt ends the command it was meant for, not the next one.
    if (eval_depth == 0)
        zorovure::ClearInterrupt();
    zorovure::RecordHistory(text);
    const EvalDepth depth;
    return Tcl_EvalEx(interp, text, -1, TCL_EVAL_GLOBAL);
}

} // namespace

extern "C" {

int qsmrRecordAndEval(Tcl_Interp* interp, const char* text) {
    if (!interp)
        return TCL_ERROR;
    return zorovure::GuardedEntry("qsmrRecordAndEval", TCL_ERROR,
                                  [&] { return RecordAndEval(interp, text ? text : ""); });
}

void notify_cwd_change_int(const char*, int) {
    zorovure::CloseHistory();
    zorovure::Notify(VORTA_NOTIFY_CWD_CHANGED, nullptr, 0, 0);
}

} // extern "C"
