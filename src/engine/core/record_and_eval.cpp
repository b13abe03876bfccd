#include "engine/api/zorovure.h"
#include "engine/core/history_file.h"
#include "engine/core/notify.h"
#include "engine/core/update_pump.h"

namespace {

int eval_depth = 0;

} // namespace

extern "C" {

int qsmrRecordAndEval(Tcl_Interp* interp, const char* text) {
    if (!interp)
        return TCL_ERROR;
    if (!text)
        text = "";
    // The user's interrupt ends the command it was meant for, not the next one.
    if (eval_depth == 0)
        zorovure::ClearInterrupt();
    zorovure::RecordHistory(text);
    ++eval_depth;
    zorovure::EnterCommandEvaluation();
    int code = Tcl_EvalEx(interp, text, -1, TCL_EVAL_GLOBAL);
    zorovure::LeaveCommandEvaluation();
    --eval_depth;
    return code;
}

void notify_cwd_change_int(const char*, int) {
    zorovure::CloseHistory();
    zorovure::Notify(zorovure::kNotifyCwdChanged, nullptr, 0, 0);
}

} // extern "C"
