// Cost of one command through the recording evaluator (history append
// included) beside a plain Tcl_Eval of the same command.

#include "engine/api/zorovure.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tcl.h>
#include <unistd.h>

namespace {

// Does no work of its own, so the measured time is that of evaluating the command.
int NoOp(ClientData, Tcl_Interp*, int, Tcl_Obj* const[]) {
    return TCL_OK;
}

struct Engine {
    Tcl_Interp* interp;
    std::string folder;

    Engine() {
        // A mutable string, because mkdtemp writes the chosen name over the six X's in place.
        std::string pattern = (std::filesystem::temp_directory_path() / "halvaro-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data()) ? pattern : std::filesystem::temp_directory_path().string();
        // Entered before the engine starts, since the engine keeps its command history in the
        // working directory.
        std::filesystem::current_path(folder);
        interp = Tcl_CreateInterp();
        Tcl_AppInit(interp);
        Tcl_CreateObjCommand(interp, "bench_noop", NoOp, nullptr, nullptr);
    }
    ~Engine() {
        // Needs the interpreter, so it runs before the interpreter is deleted.
        Cleanup(nullptr, interp, 0, nullptr);
        Tcl_DeleteInterp(interp);
        // Taking an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// Built on the first call, which both benchmarks make ahead of their loop, so start-up isn't
// timed.
Engine& TheEngine() {
    static Engine engine;
    return engine;
}

void BM_RecordAndEval(benchmark::State& state) {
    Tcl_Interp* interp = TheEngine().interp;
    for (auto _ : state)
        benchmark::DoNotOptimize(qsmrRecordAndEval(interp, "bench_noop"));
}
BENCHMARK(BM_RecordAndEval);

void BM_RawTclEval(benchmark::State& state) {
    Tcl_Interp* interp = TheEngine().interp;
    for (auto _ : state)
        benchmark::DoNotOptimize(Tcl_Eval(interp, "bench_noop"));
}
BENCHMARK(BM_RawTclEval);

} // namespace

BENCHMARK_MAIN();
