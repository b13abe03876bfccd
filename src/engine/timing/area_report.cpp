/*
 * Walks the instances below a view, sums the areas of the leaf cells and prints the sums as text
 * tables. AreaReportText drives it: LeafUsage gives the flat totals, TopUsage the view's own
 * instances with each module folded into its name's line, and AddHierarchyRows a row per module
 * instance. They share Instances and IsModule, so they agree on what is expanded and what is a
 * leaf. Sums are not kept between calls, so a module is walked again wherever its figures are
 * needed.
 */
#include "engine/timing/area_report.h"

#include "engine/api/hier.h"
#include "engine/tech/technology_library.h"
#include "engine/timing/text_table.h"
#include "engine/timing/timing_session.h"

#include <cstdio>
#include <vector>

namespace zorovure::timing {

namespace {

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Copies the handles out and destroys the generator before returning, so none stays open while the
// callers recurse into the definitions.
std::vector<void*> Instances(void* view) {
    std::vector<void*> out;
    hier_gen_struct* insts = hier_gen_create_and_init(view, 3, 4);
    for (hier_gen_advance(insts); !hier_gen_is_done(insts); hier_gen_advance(insts))
        out.push_back(hier_gen_get_current_element(insts));
    hier_gen_destroy(insts);
    return out;
}

// A black box is not expanded; it goes through Leaf like a library cell.
bool IsModule(void* view) {
    return hier_view_is_user_view(view) && !hier_view_is_black_box(view);
}

std::string CellNameOf(void* view) {
    return hier_cell_get_name(hier_view_get_owner(view));
}

// A leaf cell instance: its name and area, false for a constant source.
bool Leaf(void* definition, std::string& name, double& area) {
    if (const tech::TechCell* cell = tech::CellOfView(definition)) {
        name = cell->name;
        area = cell->area;
        return true;
    }
    name = CellNameOf(definition);
    area = 0;
    // Functions 0 and 1 are the constant sources. Anything above them without a technology cell
    // still counts as a cell, with area 0.
    return hier_view_get_fcn(definition) > 1;
}

void AddLeaves(void* view, AreaUsage& usage, int depth) {
    // Ends the recursion on very deep nesting, or if a view were to contain itself; levels below
    // the limit add nothing to the sums.
    if (depth > 64)
        return;
    for (void* inst : Instances(view)) {
        void* definition = hier_inst_get_defining_view(inst);
        std::string name;
        double area = 0;
        if (IsModule(definition)) {
            AddLeaves(definition, usage, depth + 1);
        } else if (Leaf(definition, name, area)) {
            // The entry starts zeroed on first use. Its area is that of one cell and is
            // overwritten, not summed: three cells of area 2 leave count 3 and area 2 here, and
            // add 6 to usage.area.
            CellUse& use = usage.cells[name];
            ++use.count;
            use.area = area;
            ++usage.instances;
            usage.area += area;
        }
    }
}

AreaUsage TopUsage(void* view) {
    AreaUsage usage;
    for (void* inst : Instances(view)) {
        void* definition = hier_inst_get_defining_view(inst);
        std::string name;
        double area = 0;
        bool module = IsModule(definition);
        if (module) {
            name = CellNameOf(definition);
            // A module is one instance here but brings the area of all leaves below it. A view
            // with one leaf of area 2 and one module of four such leaves gives 2 instances and
            // area 10, where LeafUsage gives 5 and 10.
            area = LeafUsage(definition).area;
        } else if (!Leaf(definition, name, area)) {
            continue;
        }
        CellUse& use = usage.cells[name];
        ++use.count;
        use.area = area;
        use.module = module;
        ++usage.instances;
        usage.area += area;
    }
    return usage;
}

std::string UsageTable(const AreaUsage& usage, const std::string& unit) {
    TextTable table({"Cell", "Count", "Area each", "Area (" + unit + ")"},
                    {TextTable::kLeft, TextTable::kRight, TextTable::kRight, TextTable::kRight});
    for (const auto& [name, use] : usage.cells)
        table.Add({name + (use.module ? " (module)" : ""), std::to_string(use.count), Number(use.area),
                   Number(use.area * static_cast<double>(use.count))});
    table.Add({"Total", std::to_string(usage.instances), "", Number(usage.area)});
    return table.Text();
}

// Writes a parent's row before those of its children. Each row already includes everything below
// it, so nested rows must not be added together.
void AddHierarchyRows(void* view, const std::string& indent, TextTable& table, int depth) {
    if (depth > 64)
        return;
    for (void* inst : Instances(view)) {
        void* definition = hier_inst_get_defining_view(inst);
        if (!IsModule(definition))
            continue;
        const AreaUsage below = LeafUsage(definition);
        table.Add({indent + hier_inst_get_name(inst), CellNameOf(definition), std::to_string(below.instances),
                   Number(below.area)});
        AddHierarchyRows(definition, indent + "  ", table, depth + 1);
    }
}

} // namespace

AreaUsage LeafUsage(void* view) {
    AreaUsage usage;
    AddLeaves(view, usage, 0);
    return usage;
}

std::string AreaReportText(void* view, bool cellUsage, bool hierarchy, bool allLeafs,
                           const std::string& design) {
    const tech::TechnologyFile* library = TechnologyOfDesign(view);
    const std::string unit = library && !library->areaUnit.empty() ? library->areaUnit : "units";
    std::string text = "Area report of " + design + "\n";
    if (library)
        text +=
            "Technology:  " + library->title + " (library " + library->library + "), area in " + unit + "\n";
    else
        text += "The design is not mapped: its cells are the engine's primitives, which have no area; "
                "optimize it for a technology to see its area.\n";
    // Needed even when neither table is asked for, since the closing total uses it.
    const AreaUsage leaves = LeafUsage(view);
    if (cellUsage) {
        text += allLeafs ? "\nCell usage, every leaf cell through the hierarchy\n"
                         : "\nCell usage of the top level (modules with the cells below them)\n";
        text += UsageTable(allLeafs ? leaves : TopUsage(view), unit);
    }
    if (hierarchy) {
        TextTable table({"Instance", "Module", "Cells", "Area (" + unit + ")"},
                        {TextTable::kLeft, TextTable::kLeft, TextTable::kRight, TextTable::kRight});
        table.Add({"(top)", CellNameOf(view), std::to_string(leaves.instances), Number(leaves.area)});
        AddHierarchyRows(view, "  ", table, 0);
        text += "\nArea by hierarchy\n" + table.Text();
    }
    text += "\nTotal area: " + Number(leaves.area) + " " + unit + " in " + std::to_string(leaves.instances) +
            " cells\n";
    return text;
}

} // namespace zorovure::timing
