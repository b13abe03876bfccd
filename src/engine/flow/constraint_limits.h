#pragma once

// What a constraint file's own Tcl may take: its time, its commands, the
// size of one value and the memory it holds. A file that passes a bound is
// stopped for good (a catch in it does not go on), and the reason names the
// bound, so a hostile file ends with a clear error instead of freezing or
// exhausting the program.

#include "engine/flow/constraint_generators.h"

#include <chrono>
#include <string>
#include <tcl.h>

namespace zorovure::flow {

class ConstraintLimits {
public:
    explicit ConstraintLimits(Tcl_Interp* safe);
    ConstraintLimits(const ConstraintLimits&) = delete;
    ConstraintLimits& operator=(const ConstraintLimits&) = delete;

    // Time the engine spent on a constraint command is not the file's own.
    void Excuse(std::chrono::steady_clock::duration spent);
    // Why the file was stopped; empty when no bound stopped it.
    std::string Reason() const;

private:
    struct Generator {
        ConstraintLimits* limits;
        const ValueGenerator* kind;
        Tcl_CmdInfo original;
    };
    static int CheckCommand(ClientData data, Tcl_Interp* safe, int level, const char* command,
                            Tcl_Command token, int objc, Tcl_Obj* const objv[]);
    static int RunGenerator(ClientData data, Tcl_Interp* safe, int objc, Tcl_Obj* const objv[]);
    void CapGenerators();
    int CheckWords(int objc, Tcl_Obj* const objv[]);
    int CheckMemory();
    int Stop(const std::string& reason);

    Tcl_Interp* safe_;
    long startPeakKiB_;
    unsigned long commands_ = 0;
    std::string reason_;
    Generator generators_[kValueGeneratorCount];
};

} // namespace zorovure::flow
