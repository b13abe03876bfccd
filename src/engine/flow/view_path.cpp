/*
 * Resolves dotted paths to views and collects the user views of a hierarchy. ViewOfPath and
 * PresentView both accept nothing but a view, so their callers need not check the type of the
 * object they get. ViewsBelow starts from such a view.
 */
#include "engine/flow/view_path.h"

#include "engine/api/hier.h"
#include "engine/db/database.h"
#include "engine/db/design_paths.h"
#include "engine/db/present_design.h"

#include <algorithm>
#include <sstream>

namespace zorovure::flow {

void* ViewOfPath(const std::string& path) {
    void* object = db::FindByDesignName(path);
    // The path is split by hand at its dots: ".work.top.rtl" gives library work, cell top and view
    // rtl. With fewer than three parts nothing is looked up.
    if (!object && !path.empty() && path.front() == '.') {
        std::istringstream parts(path.substr(1));
        std::string library, cell, view;
        if (std::getline(parts, library, '.') && std::getline(parts, cell, '.') &&
            std::getline(parts, view, '.'))
            object = hier_cell_find_view_by_name(
                hier_library_find_cell_by_name(
                    hier_libset_find_library_by_name(hier_get_global_libset(), library.c_str()),
                    cell.c_str()),
                view.c_str());
    }
    // A design name can also name another kind of object, which counts as not found.
    return db::LiveType(object) == db::kView ? object : nullptr;
}

// The error text decides the result, so it must be empty on entry: text left from an earlier
// failure would turn a good view into NULL.
void* PresentView(const std::string& command, std::string& error) {
    void* view = db::PresentDesign();
    if (!view)
        error = "Error: " + command + ": there is no present design: read a design first";
    else if (db::PresentDesignType() != db::kView)
        error = "Error: " + command + ": the present design " + db::DesignName(view) +
                " is not a view: make a view the present design (present_design)";
    return error.empty() ? view : nullptr;
}

std::vector<void*> ViewsBelow(void* view) {
    std::vector<void*> views;
    std::vector<void*> pending{view};
    while (!pending.empty()) {
        void* at = pending.back();
        pending.pop_back();
        const db::View* object = db::Get<db::View>(at);
        // A view instantiated twice is pending twice but listed once. Views that are not user
        // views are neither listed nor searched.
        if (!object || !object->flags.user || std::find(views.begin(), views.end(), at) != views.end())
            continue;
        views.push_back(at);
        hier_gen_struct* insts = hier_gen_create_and_init(at, 3, 4);
        for (hier_gen_advance(insts); !hier_gen_is_done(insts); hier_gen_advance(insts))
            pending.push_back(hier_inst_get_defining_view(hier_gen_get_current_element(insts)));
        hier_gen_destroy(insts);
    }
    return views;
}

std::string ModuleName(void* view) {
    const db::View* object = db::Get<db::View>(view);
    return object ? object->toolName : std::string();
}

} // namespace zorovure::flow
