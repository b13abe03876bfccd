// The Tcl command write_summary: the summary file of a run ("View summary"):
// technology, device, the cells the mapped design uses and its I/O count.

#include "engine/api/hier.h"
#include "engine/core/command_installer.h"
#include "engine/core/globals.h"
#include "engine/core/text_format.h"
#include "engine/db/design_paths.h"
#include "engine/flow/atomic_file.h"
#include "engine/flow/design_step.h"
#include "engine/flow/tcl_words.h"
#include "engine/tech/technology_library.h"

#include <map>

namespace zorovure::flow {

namespace {

struct Usage {
    std::map<std::string, long> cells; // technology cell -> instances
    double area = 0;
};

// Instances below a view, hierarchical instances expanded.
void Count(void* view, long times, Usage& usage) {
    hier_gen_struct* insts = hier_gen_create_and_init(view, 3, 4);
    for (hier_gen_advance(insts); !hier_gen_is_done(insts); hier_gen_advance(insts)) {
        void* definition = hier_inst_get_defining_view(hier_gen_get_current_element(insts));
        if (hier_view_is_user_view(definition)) {
            Count(definition, times, usage);
        } else if (const tech::TechCell* cell = tech::CellOfView(definition)) {
            usage.cells[cell->name] += times;
            usage.area += cell->area * static_cast<double>(times);
        } else if (hier_view_get_fcn(definition) > 1) {
            usage.cells[hier_cell_get_name(hier_view_get_owner(definition))] += times;
        }
    }
    hier_gen_destroy(insts);
}

std::string Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Line(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatText(format, args);
    va_end(args);
    return text + "\n";
}

std::string Value(const char* name) {
    const std::string value = GlobalText(name).value_or("");
    return value.empty() ? "(none)" : value;
}

std::string SummaryText(void* top, const std::string& netlist) {
    const std::string library = MappedTarget();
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
    Usage usage;
    Count(top, 1, usage);
    long total = 0;
    text += "\nCell usage\n";
    for (const auto& [cell, count] : usage.cells) {
        text += Line("  %-24s %8ld", cell.c_str(), count);
        total += count;
    }
    text += Line("  %-24s %8ld", "Total", total);
    text += Line("Area:         %g %s", usage.area, file ? file->areaUnit.c_str() : "");
    int in = 0, out = 0, both = 0;
    hier_gen_struct* ports = hier_gen_create_and_init(top, 3, 6);
    for (hier_gen_advance(ports); !hier_gen_is_done(ports); hier_gen_advance(ports)) {
        const int direction = hier_port_get_direction(hier_gen_get_current_element(ports));
        (direction == 0 ? in : direction == 1 ? out : both) += 1;
    }
    hier_gen_destroy(ports);
    text +=
        Line("\nI/O ports:    %d (%d inputs, %d outputs, %d bidirectional)", in + out + both, in, out, both);
    return text;
}

int WriteSummaryCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    CommandWords words;
    if (!ParseWords(interp, objc, objv, {"-netlist"}, {}, words))
        return TCL_ERROR;
    if (words.rest.size() != 1)
        return Fail(interp, "Error: write_summary: one summary file is needed");
    if (!HasMappedStage())
        return Fail(interp, "Error: write_summary: the design is not mapped: optimize it first");
    void* top = TopView(true);
    AtomicFile file(words.rest.front());
    std::string error;
    if (!file.Open(error) || !file.Write(SummaryText(top, words.Get("-netlist")), error) ||
        !file.Commit(error))
        return Fail(interp, error);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

void InstallSummaryCommand(Tcl_Interp* interp) {
    Tcl_CreateObjCommand(interp, "write_summary", WriteSummaryCommand, nullptr, nullptr);
}

ZOROVURE_COMMAND_INSTALLER(InstallSummaryCommand);

} // namespace

} // namespace zorovure::flow
