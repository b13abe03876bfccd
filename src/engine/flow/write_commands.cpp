// The Tcl commands write and auto_write (which cleans the netlist up with
// the technology library's own steps first): the design as a netlist file,
// or its estimated delays as an SDF file.

#include "engine/core/command_installer.h"
#include "engine/core/globals.h"
#include "engine/core/letter_case.h"
#include "engine/flow/atomic_file.h"
#include "engine/flow/design_step.h"
#include "engine/flow/info_once.h"
#include "engine/flow/netlist_output.h"
#include "engine/flow/tcl_words.h"
#include "engine/timing/sdf_writer.h"
#include "engine/timing/timing_session.h"

#include <map>

namespace zorovure::flow {

namespace {

// Why a format the pages offer cannot be written here; "" when it can.
std::string Refusal(const std::string& format) {
    // These formats are known but refused, each with its own reason. A format that is not in this
    // table gives "" and is judged by the caller.
    static const std::map<std::string, std::string> refused{
        {"XNF", "XNF output is not available: no tool here reads it"},
        {"NCF", "NCF output is not available: Xilinx constraint files need the vendor's tools"},
        {"PREFERENCE",
         "Preference output is not available: Lattice preference files need the vendor's tools"},
        {"XDB", "XDB output is not available: no tool here reads it"}};
    auto found = refused.find(format);
    return found == refused.end() ? "" : found->second;
}

// The estimated delays of the newest stage's top (a mapped design, or a
// netlist of technology cells as read), named as its netlist names them.
int WriteSdf(Tcl_Interp* interp, const std::string& command, const NetlistRequest& request) {
    void* top = TopView(true);
    // Without technology cells there are no cell delays to estimate, so the command stops before
    // anything is written.
    if (!timing::TechnologyOfDesign(top))
        return Fail(interp,
                    "Error: " + command +
                        ": SDF delays need a design of technology cells: optimize it for a technology first");
    timing::SdfOptions options;
    // Either the command's own -downto PRIMITIVES or the engine variable is enough to make the
    // file flat.
    options.flat = request.downtoPrimitives || GlobalBoolean("sdf_write_flat_netlist");
    // The style is compared in lower case, so "VHDL" and "vhdl" are the same; an unset variable or
    // any other value leaves vhdlNames false.
    options.vhdlNames = Lower(GlobalText("sdf_names_style").value_or("")) == "vhdl";
    const std::string text = timing::SdfText(timing::TimingSession::Get().Graph(top), options);
    std::string error;
    if (!WriteWholeFile(request.path, text, error))
        return Fail(interp, error);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

// The common body of both commands. All words are checked before the request is handed on, so a
// wrong option never leaves a half-written file. Each failure leaves its message in the
// interpreter and returns at once.
int Write(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[], bool preprocess) {
    const std::string command = Tcl_GetString(objv[0]);
    CommandWords words;
    if (!ParseWords(interp, objc, objv, {"-format", "-downto"}, {"-single_level", "-module"}, words))
        return TCL_ERROR;
    // Words that belong to no option are taken as file names, and exactly one must remain: "write
    // a.v b.v" is refused just as "write" alone is.
    if (words.rest.size() != 1)
        return Fail(interp, "Error: " + command + ": one output file is needed");
    NetlistRequest request;
    request.path = words.rest.front();
    // An explicit -format wins over the file's name and is put in upper case first, so "-format
    // vhdl" meets the comparisons below. Without it the format is derived from the path and may
    // come out empty.
    request.format = words.Has("-format") ? Upper(words.Get("-format")) : NetlistFormatOf(request.path);
    if (request.format.empty())
        return Fail(interp,
                    "Error: " + command + ": the format of " + request.path +
                        " is not known: give -format VHDL, Verilog or EDIF (or name a .json or .blif file)");
    // Asked before the list of supported formats: otherwise XNF would be reported as an unknown
    // format and its reason would be lost.
    if (const std::string why = Refusal(request.format); !why.empty())
        return Fail(interp, "Error: " + command + ": " + why);
    if (request.format != "VERILOG" && request.format != "VHDL" && request.format != "EDIF" &&
        request.format != "JSON" && request.format != "BLIF" && request.format != "SDF")
        return Fail(interp, "Error: " + command + ": unknown format " + words.Get("-format"));
    // The option's value is checked here because request.downtoPrimitives records only that the
    // option was given.
    if (words.Has("-downto") && Upper(words.Get("-downto")) != "PRIMITIVES")
        return Fail(interp, "Error: " + command + ": -downto takes PRIMITIVES, not " + words.Get("-downto"));
    // The option is accepted for scripts that pass it, with an information line instead of an
    // error.
    if (words.Has("-module"))
        InfoOnce("Info: " + command + ": -module has no effect; the modules are written into one file");
    request.singleLevel = words.Has("-single_level");
    request.downtoPrimitives = words.Has("-downto");
    request.preprocess = preprocess;
    // SDF takes its own way out, since it is made from the timing graph and not by WriteNetlist.
    // WriteSdf uses only the path and downtoPrimitives of the request.
    if (request.format == "SDF")
        return WriteSdf(interp, command, request);
    std::string error;
    if (!WriteNetlist(request, error))
        return Fail(interp, error);
    // Clears whatever earlier calls left in the interpreter, so a successful command returns an
    // empty result.
    Tcl_ResetResult(interp);
    return TCL_OK;
}

int WriteCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    return Write(interp, objc, objv, false);
}

int AutoWriteCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    return Write(interp, objc, objv, true);
}

void InstallWriteCommands(Tcl_Interp* interp) {
    // The two commands differ only in the preprocess flag their handlers pass to Write.
    Tcl_CreateObjCommand(interp, "write", WriteCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "auto_write", AutoWriteCommand, nullptr, nullptr);
}

ZOROVURE_COMMAND_INSTALLER(InstallWriteCommands);

} // namespace

} // namespace zorovure::flow
