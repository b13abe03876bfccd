// The end of a program stopped by a signal: no tool may outlive it and no
// scratch file stay behind.

#include "engine/api/signal_end.h"
#include "engine/flow/flow_state.h"
#include "engine/runner/tool_runner.h"

extern "C" {

void zorovure_end_on_signal(void) {
    zorovure::runner::KillRunningTools();
    zorovure::flow::FlowState::Get().RemoveScratch();
}

} // extern "C"
