// The Tcl commands read and elaborate.

#include "engine/api/zorovure.h"
#include "engine/flow/constraint_file.h"
#include "engine/core/command_installer.h"
#include "engine/flow/hdl_reader.h"
#include "engine/flow/tcl_words.h"

#include <cctype>
#include <filesystem>

namespace zorovure::flow {

namespace {

std::string Upper(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative char values,
    // such as bytes of UTF-8 text.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Constraint files are evaluated safely; their failures are reported as
// errors of the file.
int SourceFiles(Tcl_Interp* interp, const std::vector<std::string>& files) {
    // Stops at the first file that fails; what earlier files set is not undone.
    for (const auto& file : files)
        if (SourceConstraintFile(interp, file, nullptr) != TCL_OK)
            return TCL_ERROR;
    return TCL_OK;
}

bool IsConstraintFileName(const std::string& file) {
    // Compares the extension without regard to case: "top.ctr" and "TOP.Ctr" match, a file called
    // just "ctr" has no extension and does not.
    return Upper(std::filesystem::path(file).extension().string()) == ".CTR";
}

// Tcl's own `read` (of a channel), which the engine's `read` replaces: the
// Tcl library and scripts still read channels through it.
Tcl_CmdInfo g_channelRead{};

bool IsChannel(Tcl_Interp* interp, Tcl_Obj* word) {
    int mode = 0;
    // A failed lookup leaves an error message in the interpreter. It is cleared so that this test
    // has no visible effect when the word is a file name.
    const bool channel = Tcl_GetChannel(interp, Tcl_GetString(word), &mode) != nullptr;
    Tcl_ResetResult(interp);
    return channel;
}

// "read ?-nonewline? channel" and "read channel count".
bool IsChannelRead(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc == 2)
        return IsChannel(interp, objv[1]);
    if (objc != 3)
        return false;
    if (std::string(Tcl_GetString(objv[1])) == "-nonewline")
        return IsChannel(interp, objv[2]);
    int count = 0;
    // The second word must be an integer, which keeps `read a.v b.v` a design read. The null
    // interpreter suppresses the conversion message.
    const bool number = Tcl_GetIntFromObj(nullptr, objv[2], &count) == TCL_OK;
    return number && IsChannel(interp, objv[1]);
}

// Tcl's own `source`, which the engine's `source` hands every file to.
Tcl_CmdInfo g_tclSource{};

// "source ?-format CTR? ?-work <lib>? ?-encoding <name>? <file>": the read
// script names a constraint file with the format and library of its entry in
// the input list; a constraint file has no library, so both are taken and
// dropped. A constraint file (so named, or a .ctr) is evaluated safely; any
// other script goes to Tcl's own source.
int SourceCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    std::vector<Tcl_Obj*> passed{objv[0]};
    // The last word is taken as the file. A bare `source` has none, skips the loop and reaches
    // Tcl's own command with just its name.
    bool constraintFile = objc > 1 && IsConstraintFileName(Tcl_GetString(objv[objc - 1]));
    const char* encoding = nullptr;
    for (int i = 1; i < objc - 1; ++i) {
        const std::string word = Tcl_GetString(objv[i]);
        // The encoding is noted for the constraint route and also passed on: the option is pushed
        // in this round, its value in the next.
        if (word == "-encoding" && i + 1 < objc - 1)
            encoding = Tcl_GetString(objv[i + 1]);
        if (word != "-format" && word != "-work") {
            passed.push_back(objv[i]);
            continue;
        }
        // In `source -work a.tcl` the only word left is the file name, so the option has no value.
        if (i + 1 == objc - 1)
            return Fail(interp, "Error: source: " + word + " needs a value before the file name");
        const std::string value = Tcl_GetString(objv[++i]);
        if (word == "-format" && Upper(value) != "CTR")
            return Fail(interp,
                        "Error: source: -format " + value + ": only constraint files (CTR) are sourced");
        // A -format that got this far is CTR, so it makes a constraint file of any file name;
        // -work leaves the choice unchanged.
        constraintFile = constraintFile || word == "-format";
    }
    if (constraintFile)
        return SourceConstraintFile(interp, Tcl_GetString(objv[objc - 1]), encoding);
    if (objc > 1)
        passed.push_back(objv[objc - 1]);
    // Tcl's command sees the words without -format and -work: `source -work lib a.tcl` arrives as
    // `source a.tcl`.
    return g_tclSource.objProc(g_tclSource.objClientData, interp, static_cast<int>(passed.size()),
                               passed.data());
}

int ReadCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    // Channel reads are sorted out before the design scope is taken, so reading a channel does not
    // depend on the scope's check.
    if (g_channelRead.objProc && IsChannelRead(interp, objc, objv))
        return g_channelRead.objProc(g_channelRead.objClientData, interp, objc, objv);
    const DesignCommandScope scope;
    if (scope.Check(interp) != TCL_OK)
        return TCL_ERROR;
    CommandWords words;
    if (!ParseWords(
            interp, objc, objv,
            {"-technology", "-format", "-work", "-design", "-architecture", "-generics", "-parameters"},
            {"-dont_elaborate"}, words))
        return TCL_ERROR;
    ReadRequest request;
    // Each word may itself be a list: `read {a.v b.v} c.v` requests three files.
    for (const auto& word : words.rest)
        for (const auto& file : ListWords(interp, word))
            request.files.push_back(file);
    if (request.files.empty())
        return Fail(interp, "Error: read: no files given");
    request.format = Upper(words.Get("-format"));
    // Without -format the first file decides the format for all of them, so files of mixed formats
    // need separate reads.
    if (request.format.empty())
        request.format = FormatOfFile(request.files.front());
    // Constraint files leave here, so the library, design and generics options have no effect on
    // them.
    if (request.format == "CTR")
        return SourceFiles(interp, request.files);
    if (request.format == "SDF")
        return Fail(interp, "Error: Reading timing files (SDF) is not available in this version");
    if (request.format.empty())
        return Fail(interp, "Error: read: the format of " + request.files.front() +
                                " is not known: give -format Verilog or -format VHDL");
    if (request.format != "VERILOG" && request.format != "VHDL")
        return Fail(interp, "Error: Reading " + request.format +
                                " files is not available: only Verilog and VHDL can be read");
    // An absent or empty -work keeps the library that ReadRequest starts with.
    if (words.Has("-work") && !words.Get("-work").empty())
        request.library = words.Get("-work");
    request.technology = words.Get("-technology");
    request.top = words.Get("-design");
    request.architecture = words.Get("-architecture");
    request.generics = ListWords(interp, words.Get("-generics"));
    request.parameters = ListWords(interp, words.Get("-parameters"));
    request.elaborate = !words.Has("-dont_elaborate");
    std::string error;
    if (!ReadHdl(interp, request, error))
        return Fail(interp, error);
    // Clears whatever the steps before left in the result, so a successful read returns an empty
    // string.
    Tcl_ResetResult(interp);
    return TCL_OK;
}

int ElaborateCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    const DesignCommandScope scope;
    if (scope.Check(interp) != TCL_OK)
        return TCL_ERROR;
    CommandWords words;
    if (!ParseWords(interp, objc, objv, {"-architecture", "-work", "-generics", "-parameters"},
                    {"-single_level"}, words))
        return TCL_ERROR;
    if (words.rest.size() > 1)
        return Fail(interp, "Error: elaborate: one top-level design at most");
    ElaborateRequest request;
    // With no name given the top stays empty, and Elaborate receives it that way.
    request.top = words.rest.empty() ? "" : words.rest.front();
    request.architecture = words.Get("-architecture");
    request.library = words.Get("-work");
    request.generics = ListWords(interp, words.Get("-generics"));
    request.parameters = ListWords(interp, words.Get("-parameters"));
    // "lib.unit" names a unit of a library (configurations).
    const size_t dot = request.top.find('.');
    // Splits at the first dot and overrides -work: "lib.top" gives library "lib" and top "top",
    // and "a.b.c" gives "a" and "b.c".
    if (dot != std::string::npos) {
        request.library = request.top.substr(0, dot);
        request.top = request.top.substr(dot + 1);
    }
    if (words.Has("-single_level"))
        util_printf("Info: elaborate: -single_level has no effect; the whole hierarchy is elaborated\n");
    std::string error;
    if (!Elaborate(request, error))
        return Fail(interp, error);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

void InstallReadCommands(Tcl_Interp* interp) {
    Tcl_CmdInfo info;
    // The saved command must never be ReadCommand itself: after a second installation in the same
    // interpreter it would otherwise call itself without end on a channel read.
    if (Tcl_GetCommandInfo(interp, "read", &info) && info.objProc != ReadCommand)
        g_channelRead = info;
    Tcl_CreateObjCommand(interp, "read", ReadCommand, nullptr, nullptr);
    // `source` is replaced only when there is one to save, because SourceCommand calls the saved
    // procedure without testing it for null.
    if (Tcl_GetCommandInfo(interp, "source", &info) && info.objProc != SourceCommand) {
        g_tclSource = info;
        Tcl_CreateObjCommand(interp, "source", SourceCommand, nullptr, nullptr);
    }
    Tcl_CreateObjCommand(interp, "elaborate", ElaborateCommand, nullptr, nullptr);
}

ZOROVURE_COMMAND_INSTALLER(InstallReadCommands);

} // namespace

} // namespace zorovure::flow
