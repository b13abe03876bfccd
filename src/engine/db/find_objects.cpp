// Searching the design by name below a scope (the find window).

#include "engine/api/hier.h"
#include "engine/core/letter_case.h"
#include "engine/db/database.h"
#include "engine/db/design_paths.h"
#include "engine/db/hier_children.h"

#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

using zorovure::db::HierChildren;

namespace {

using namespace zorovure::db;

// One search request. The text is already lower-cased when case is ignored, and the pattern is
// filled only for a regex search.
struct Query {
    // Indexed by object type code, so the types searched for must have codes below 8.
    bool kinds[8] = {};
    bool throughHierarchy = false;
    bool caseSensitive = false;
    bool wholeWord = false;
    bool regex = false;
    std::string text;
    std::regex pattern;
};

std::string Fold(std::string text, bool caseSensitive) {
    return caseSensitive ? text : zorovure::Lower(std::move(text));
}

// A whole-word search compares the entire name, not a word inside it. In a plain partial search,
// an empty text matches every name.
bool Matches(const Query& query, const char* name) {
    if (query.regex) {
        return query.wholeWord ? std::regex_match(name, query.pattern)
                               : std::regex_search(name, query.pattern);
    }
    const std::string folded = Fold(name, query.caseSensitive);
    return query.wholeWord ? folded == query.text : folded.find(query.text) != std::string::npos;
}

// Two lists in step: entry n of scopes is the list of instances enclosing entry n of pairs.
struct Results {
    lsList pairs;
    lsList scopes;
};

// The pair comes from malloc because app_destroy_path_obj_type_pair_list releases it with free. A
// scope list is appended even when the chain is empty, or the two lists would fall out of step.
void Add(Results& results, void* object, int type, const std::vector<void*>& chain) {
    auto* pair = static_cast<app_path_obj_type_pair*>(std::malloc(sizeof(app_path_obj_type_pair)));
    pair->object = object;
    pair->type = type;
    lsNewEnd(results.pairs, pair, LS_NH);
    lsList scope = lsCreate();
    for (void* inst : chain)
        lsNewEnd(scope, inst, LS_NH);
    lsNewEnd(results.scopes, scope, LS_NH);
}

// chain: enclosing instances, innermost first.
void SearchView(const Query& query, Results& results, void* view, std::vector<void*>& chain, int depth) {
    // A view is reported only where a search starts without an enclosing instance, not when it is
    // entered through one.
    if (query.kinds[kView] && chain.empty() && Matches(query, hier_view_get_name(view)))
        Add(results, view, kView, chain);
    for (void* inst : HierChildren(view, kView, kInst)) {
        if (query.kinds[kInst] && Matches(query, hier_inst_get_name(inst)))
            Add(results, inst, kInst, chain);
        // Pins match by port name and carry the chain of the view around their instance; the
        // instance itself is not in it.
        if (query.kinds[kPin])
            for (void* pin : HierChildren(inst, kInst, kPin))
                if (Matches(query, hier_port_get_name(hier_portinst_get_port(pin))))
                    Add(results, pin, kPin, chain);
    }
    if (query.kinds[kNet])
        for (void* net : HierChildren(view, kView, kNet))
            if (Matches(query, hier_net_get_name(net)))
                Add(results, net, kNet, chain);
    if (query.kinds[kPort])
        for (void* port : HierChildren(view, kView, kPort))
            if (Matches(query, hier_port_get_name(port)))
                Add(results, port, kPort, chain);
    // The depth limit also ends the recursion if a view contains itself: a view at depth 65 is
    // still searched, but nothing below it is.
    if (!query.throughHierarchy || depth > 64)
        return;
    for (void* inst : HierChildren(view, kView, kInst)) {
        void* def = hier_inst_get_defining_view(inst);
        if (!def || !hier_view_is_user_view(def))
            continue;
        // Inserting at the front keeps the innermost instance first, so inside u1 and then u2 the
        // chain is u2, u1. The erase below restores it for the next sibling.
        chain.insert(chain.begin(), inst);
        SearchView(query, results, def, chain, depth + 1);
        chain.erase(chain.begin());
    }
}

void SearchCell(const Query& query, Results& results, void* cell) {
    if (query.kinds[kCell] && Matches(query, hier_cell_get_name(cell)))
        Add(results, cell, kCell, {});
    std::vector<void*> chain;
    for (void* view : HierChildren(cell, kCell, kView))
        SearchView(query, results, view, chain, 0);
}

void SearchLibrary(const Query& query, Results& results, void* library) {
    if (query.kinds[kLibrary] && Matches(query, hier_library_get_name(library)))
        Add(results, library, kLibrary, {});
    // Through the hierarchy the user's views are reached from their tops.
    Query flat = query;
    // Each cell of the library is searched on its own anyway; going down as well would report a
    // net again for every instance path leading to it.
    flat.throughHierarchy = false;
    for (void* cell : HierChildren(library, kLibrary, kCell))
        SearchCell(flat, results, cell);
}

} // namespace

extern "C" {

// Returns 1 and leaves both outputs untouched on a null argument, a dead scope or a malformed
// regex. Otherwise it returns 0, even when nothing matched, and the caller owns both lists. The
// unnamed parameters are ignored.
int find_objects(lsList* pairs, lsList* scopes, const char* text, void* scope, int, int libs, int cells,
                 int views, int insts, int pins, int ports, int nets, int through_hierarchy, int,
                 int case_sensitive, int regex, int whole_word) {
    if (!pairs || !scopes || !text || LiveType(scope) < 0)
        return 1;
    Query query;
    query.kinds[kLibrary] = libs;
    query.kinds[kCell] = cells;
    query.kinds[kView] = views;
    query.kinds[kInst] = insts;
    query.kinds[kPin] = pins;
    query.kinds[kPort] = ports;
    query.kinds[kNet] = nets;
    query.throughHierarchy = through_hierarchy;
    query.caseSensitive = case_sensitive;
    query.wholeWord = whole_word;
    query.regex = regex;
    // Folded once here, so Matches folds only the names.
    query.text = Fold(text, case_sensitive != 0);
    if (regex) {
        try {
            // The regex is built from the original text and ignores case by flag, since
            // lower-casing would change its meaning, for example \D into \d. An exception must not
            // leave this C function, and at this point no list exists that would need freeing.
            query.pattern = std::regex(text, case_sensitive ? std::regex::ECMAScript
                                                            : std::regex::ECMAScript | std::regex::icase);
        } catch (const std::regex_error&) {
            return 1;
        }
    }
    Results results{lsCreate(), lsCreate()};
    std::vector<void*> chain;
    // A live scope of another type, such as a net, gives two empty lists and still counts as
    // success.
    switch (LiveType(scope)) {
    case kLibset:
        for (void* library : HierChildren(scope, kLibset, kLibrary))
            SearchLibrary(query, results, library);
        break;
    case kLibrary:
        SearchLibrary(query, results, scope);
        break;
    case kCell:
        SearchCell(query, results, scope);
        break;
    case kView:
        SearchView(query, results, scope, chain, 0);
        break;
    case kInst:
        if (void* def = hier_inst_get_defining_view(scope)) {
            // With the scope instance in the chain, results are named by their path through it,
            // and its defining view is not reported itself.
            chain.push_back(scope);
            SearchView(query, results, def, chain, 0);
        }
        break;
    default:
        break;
    }
    *pairs = results.pairs;
    *scopes = results.scopes;
    return 0;
}

// Takes a scope list in the order find_objects makes it, innermost instance first. The returned
// text comes from strdup, so the caller must free it.
char* app_make_object_name_with_scope(void* object, int, lsList scope, int) {
    std::vector<void*> chain;
    if (scope) {
        lsGen gen = lsStart(scope);
        lsGeneric item = nullptr;
        while (lsNext(gen, &item, LS_NH) == LS_OK)
            chain.push_back(item);
        lsFinish(gen);
    }
    const char separator = DesignSeparator();
    std::string name;
    if (chain.empty()) {
        name = DesignName(object);
    } else {
        // Outermost instance's view, the instances top-down, then the object
        // below its own view.
        name = DesignName(hier_inst_get_owner(chain.back()));
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            name += separator + std::string(hier_inst_get_name(*it));
        const std::vector<std::string> parts = NameChain(object);
        // The first three parts are the object's own library, cell and view, which the instance
        // path replaces. A net adds one part, a pin two: its instance and its port.
        for (size_t i = 3; i < parts.size(); ++i)
            name += separator + parts[i];
    }
    return strdup(name.c_str());
}

// Frees the list and its pairs, but not the matching scopes list.
void app_destroy_path_obj_type_pair_list(lsList pairs) {
    if (pairs)
        lsDestroy(pairs, std::free);
}

} // extern "C"
