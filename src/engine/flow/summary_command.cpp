// The Tcl command write_summary: the summary file of a run ("View summary"):
// technology, device, the cells the mapped design uses, its I/O count and
// its estimated timing.

#include "engine/api/hier.h"
#include "engine/core/command_installer.h"
#include "engine/core/globals.h"
#include "engine/core/text_format.h"
#include "engine/db/design_paths.h"
#include "engine/flow/atomic_file.h"
#include "engine/flow/design_step.h"
#include "engine/flow/tcl_words.h"
#include "engine/tech/technology_library.h"
#include "engine/timing/area_report.h"
#include "engine/timing/delay_report.h"
#include "engine/timing/timing_session.h"

namespace zorovure::flow {

namespace {

// Declared apart from its definition because GCC takes the format attribute on a declaration,
// where it makes the compiler check each call's arguments against its format.
std::string Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Line(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatText(format, args);
    va_end(args);
    return text + "\n";
}

// The timing lines: the worst path and the frequency each clock reaches.
std::string TimingSummary(void* top) {
    timing::TimingSession& session = timing::TimingSession::Get();
    // Analyze is not handed the view, so the session is given it here first.
    session.Graph(top);
    return timing::TimingSummaryText(*session.Analyze({}),
                                     GlobalText("report_delay_format_style").value_or(""));
}

// An unset variable and an empty one both read "(none)", so the part, package and speed grade
// lines never end in a blank.
std::string Value(const char* name) {
    const std::string value = GlobalText(name).value_or("");
    return value.empty() ? "(none)" : value;
}

std::string SummaryText(void* top, const std::string& netlist) {
    const std::string library = MappedTarget();
    // May be null: the title then falls back to the library name and the area is printed without a
    // unit.
    const tech::TechnologyFile* file = tech::LoadedTechnology(library);
    std::string text = "Halvaro synthesis summary\n\n";
    text += Line("Design:       %s (%s)", hier_cell_get_name(hier_view_get_owner(top)),
                 db::DesignName(top).c_str());
    text +=
        Line("Technology:   %s (library %s)", file ? file->title.c_str() : library.c_str(), library.c_str());
    text += Line("Part:         %s", Value("part").c_str());
    text += Line("Package:      %s", Value("package").c_str());
    text += Line("Speed grade:  %s", Value("process").c_str());
    if (!netlist.empty())
        text += Line("Netlist:      %s", netlist.c_str());
    const timing::AreaUsage usage = timing::LeafUsage(top);
    text += "\nCell usage\n";
    for (const auto& [cell, use] : usage.cells)
        text += Line("  %-24s %8ld", cell.c_str(), use.count);
    // The total is the report's own instance count, not a sum made in the loop above.
    text += Line("  %-24s %8ld", "Total", usage.instances);
    text += Line("Area:         %g %s", usage.area, file ? file->areaUnit.c_str() : "");
    int in = 0, out = 0, both = 0;
    hier_gen_struct* ports = hier_gen_create_and_init(top, 3, 6);
    // The generator is advanced once before the first test, to step onto the first port, and again
    // after each one.
    for (hier_gen_advance(ports); !hier_gen_is_done(ports); hier_gen_advance(ports)) {
        // Direction 0 counts as input, 1 as output and any other value as bidirectional, so the
        // three counts add up to the ports visited. Directions 0, 0, 1, 2 print "4 (2 inputs, 1
        // outputs, 1 bidirectional)".
        const int direction = hier_port_get_direction(hier_gen_get_current_element(ports));
        (direction == 0 ? in : direction == 1 ? out : both) += 1;
    }
    hier_gen_destroy(ports);
    text +=
        Line("\nI/O ports:    %d (%d inputs, %d outputs, %d bidirectional)", in + out + both, in, out, both);
    return text + "\n" + TimingSummary(top);
}

// The checks run from cheap to costly: the words, then the single file name, then the mapped
// stage, and only then is the view fetched and analysed. Each refusal leaves its message as the
// command's result and writes nothing.
int WriteSummaryCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    CommandWords words;
    if (!ParseWords(interp, objc, objv, {"-netlist"}, {}, words))
        return TCL_ERROR;
    if (words.rest.size() != 1)
        return Fail(interp, "Error: write_summary: one summary file is needed");
    if (!HasMappedStage())
        return Fail(interp, "Error: write_summary: the design is not mapped: optimize it first");
    void* top = TopView(true);
    std::string error;
    // The whole text, timing included, is built in memory before the writer is entered, so the
    // file is not touched while the analysis runs.
    if (!WriteWholeFile(words.rest.front(), SummaryText(top, words.Get("-netlist")), error))
        return Fail(interp, error);
    // Clears whatever the calls above may have left in the interpreter, so success answers an
    // empty result.
    Tcl_ResetResult(interp);
    return TCL_OK;
}

void InstallSummaryCommand(Tcl_Interp* interp) {
    Tcl_CreateObjCommand(interp, "write_summary", WriteSummaryCommand, nullptr, nullptr);
}

ZOROVURE_COMMAND_INSTALLER(InstallSummaryCommand);

} // namespace

} // namespace zorovure::flow
