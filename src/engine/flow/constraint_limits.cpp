#include "engine/flow/constraint_limits.h"

#include <sys/resource.h>

namespace zorovure::flow {

namespace {

// A hand-written file's own Tcl takes milliseconds; the engine's work on its
// constraint commands is not counted.
constexpr long kOwnSeconds = 5;
constexpr int kCommandLimit = 100'000'000;
// No constraint names a value of megabytes; a bound on each value keeps one
// command from making gigabytes, and the memory bound stops a file that
// gathers many values.
constexpr long kValueMiB = 4;
constexpr double kValueBytes = kValueMiB << 20;
constexpr long kMemoryKiB = 512 << 10;
// How often the memory is looked at: every so many commands, and after every
// command given large words.
constexpr unsigned long kMemoryCheckCommands = 1024;
constexpr double kLargeWordsBytes = 64 << 10;

long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string ValueTooLarge(const std::string& what, double bytes) {
    return what + " " + std::to_string(static_cast<unsigned long long>(bytes)) +
           " bytes; a value of a constraint file holds at most " + std::to_string(kValueMiB) + " MiB";
}

} // namespace

ConstraintLimits::ConstraintLimits(Tcl_Interp* safe) : safe_(safe), startPeakKiB_(PeakKiB()) {
    Tcl_LimitSetCommands(safe_, kCommandLimit);
    Tcl_Time deadline;
    Tcl_GetTime(&deadline);
    deadline.sec += kOwnSeconds;
    Tcl_LimitSetTime(safe_, &deadline);
    Tcl_LimitTypeSet(safe_, TCL_LIMIT_COMMANDS | TCL_LIMIT_TIME);
    // Without inline compilation every command passes the check, also those
    // Tcl would otherwise compile to byte code (append, lappend, string ...).
    Tcl_CreateObjTrace(safe_, 0, 0, CheckCommand, this, nullptr);
    CapGenerators();
}

void ConstraintLimits::CapGenerators() {
    for (int i = 0; i < kValueGeneratorCount; ++i) {
        Generator& generator = generators_[i];
        generator = {this, &kValueGenerators[i], {}};
        if (Tcl_GetCommandInfo(safe_, generator.kind->command, &generator.original) &&
            generator.original.objProc)
            Tcl_CreateObjCommand(safe_, generator.kind->command, RunGenerator, &generator, nullptr);
    }
}

void ConstraintLimits::Excuse(std::chrono::steady_clock::duration spent) {
    Tcl_Time deadline;
    Tcl_LimitGetTime(safe_, &deadline);
    const long long micros = std::chrono::duration_cast<std::chrono::microseconds>(spent).count();
    const long long total = static_cast<long long>(deadline.usec) + micros;
    deadline.sec += static_cast<long>(total / 1'000'000);
    deadline.usec = static_cast<long>(total % 1'000'000);
    Tcl_LimitSetTime(safe_, &deadline);
}

std::string ConstraintLimits::Reason() const {
    if (!reason_.empty())
        return reason_;
    if (Tcl_LimitTypeExceeded(safe_, TCL_LIMIT_TIME))
        return "the constraint file ran longer than " + std::to_string(kOwnSeconds) +
               " seconds (a loop that never ends?)";
    if (Tcl_LimitTypeExceeded(safe_, TCL_LIMIT_COMMANDS))
        return "the constraint file ran more than " + std::to_string(kCommandLimit) + " commands";
    return {};
}

int ConstraintLimits::CheckCommand(ClientData data, Tcl_Interp*, int, const char*, Tcl_Command, int objc,
                                   Tcl_Obj* const objv[]) {
    return static_cast<ConstraintLimits*>(data)->CheckWords(objc, objv);
}

int ConstraintLimits::CheckWords(int objc, Tcl_Obj* const objv[]) {
    if (!reason_.empty())
        return Stop(reason_);
    double bytes = 0;
    for (int i = 0; i < objc; ++i)
        bytes += HeldBytes(objv[i]);
    if (bytes > kValueBytes)
        return Stop(ValueTooLarge(std::string(Tcl_GetString(objv[0])) + " was given", bytes));
    if (bytes > kLargeWordsBytes || ++commands_ % kMemoryCheckCommands == 0)
        return CheckMemory();
    return TCL_OK;
}

int ConstraintLimits::CheckMemory() {
    if (PeakKiB() - startPeakKiB_ <= kMemoryKiB)
        return TCL_OK;
    return Stop("the constraint file took more than " + std::to_string(kMemoryKiB >> 10) + " MiB of memory");
}

int ConstraintLimits::RunGenerator(ClientData data, Tcl_Interp* safe, int objc, Tcl_Obj* const objv[]) {
    auto* generator = static_cast<Generator*>(data);
    const double bytes = generator->kind->bound(objc, objv);
    if (bytes > kValueBytes)
        return generator->limits->Stop(
            ValueTooLarge(std::string(generator->kind->shown) + " would make", bytes));
    return generator->original.objProc(generator->original.objClientData, safe, objc, objv);
}

// The command limit, passed at once, ends the file: Tcl lets no catch in it
// go on after a limit.
int ConstraintLimits::Stop(const std::string& reason) {
    if (reason_.empty())
        reason_ = reason;
    Tcl_LimitSetCommands(safe_, 0);
    Tcl_SetObjResult(safe_, Tcl_NewStringObj(reason.c_str(), -1));
    return TCL_ERROR;
}

} // namespace zorovure::flow
