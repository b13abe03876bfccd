#pragma once

// The Tcl commands that can make a value far larger than their words in one
// step (a count, a width, a replacement applied at every match), with an
// upper bound of what they make, computed from their words before they run.

#include <tcl.h>

namespace zorovure::flow {

struct ValueGenerator {
    // The command's own name, as Tcl_GetCommandInfo finds it.
    const char* command;
    // The name the file uses, for the message.
    const char* shown;
    // Bytes the command may make from these words; negative when the words
    // are not the command's (it then fails on its own).
    double (*bound)(int objc, Tcl_Obj* const objv[]);
};

// The text a word already has; a list or number without one counts nothing,
// so measuring makes no text.
double HeldBytes(Tcl_Obj* word);

inline constexpr int kValueGeneratorCount = 7;
extern const ValueGenerator kValueGenerators[kValueGeneratorCount];

} // namespace zorovure::flow
