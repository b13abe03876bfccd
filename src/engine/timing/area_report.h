#pragma once

// The area of a design: the cells below a view with the areas of their
// technology library, through the hierarchy or one level, and the area of
// each hierarchical instance. Constant sources are not cells.

#include <map>
#include <string>

namespace zorovure::timing {

struct CellUse {
    long count = 0;
    double area = 0;     // of one
    bool module = false; // a hierarchical instance, with the area below it
};

struct AreaUsage {
    std::map<std::string, CellUse> cells; // by cell (or module) name
    long instances = 0;
    double area = 0;
};

// Leaf cells below the view, hierarchical instances expanded.
AreaUsage LeafUsage(void* view);

// The text of report_area: cell usage (every leaf through the hierarchy with
// `allLeafs`, else the view's own instances with modules as one line), the
// area per hierarchical instance, and the total.
std::string AreaReportText(void* view, bool cellUsage, bool hierarchy, bool allLeafs,
                           const std::string& design);

} // namespace zorovure::timing
