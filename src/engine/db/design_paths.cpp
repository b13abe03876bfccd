/*
 * Translates between design objects and their separator-joined names. NameChain climbs from an
 * object through its owners to the library, and DesignName joins that chain into text.
 * FindByDesignName goes the other way, splitting a name and looking up one part per level from the
 * library down. Both directions read the current separator, so a name built under one setting may
 * not be found under another.
 */
#include "engine/db/design_paths.h"

#include "engine/api/hier.h"
#include "engine/db/database.h"

namespace zorovure::db {

char DesignSeparator() {
    const char* text = get_global_string("list_design_object_separator");
    return text && *text ? text[0] : '.';
}

std::vector<std::string> NameChain(void* object) {
    std::vector<std::string> chain;
    void* at = object;
    // Only reaching a library returns a chain; a dead handle or a missing owner on the way gives
    // an empty one, never a partial one.
    while (at) {
        switch (LiveType(at)) {
        case kLibrary:
            chain.insert(chain.begin(), hier_library_get_name(at));
            return chain;
        case kCell:
            chain.insert(chain.begin(), hier_cell_get_name(at));
            at = hier_cell_get_owner(at);
            break;
        case kView:
            chain.insert(chain.begin(), hier_view_get_name(at));
            at = hier_view_get_owner(at);
            break;
        case kInst:
            chain.insert(chain.begin(), hier_inst_get_name(at));
            at = hier_inst_get_owner(at);
            break;
        case kNet:
            chain.insert(chain.begin(), hier_net_get_name(at));
            at = hier_net_get_owner(at);
            break;
        case kPort:
            chain.insert(chain.begin(), hier_port_get_name(at));
            at = hier_port_get_owner(at);
            break;
        case kPin:
            // A pin has no name of its own, so its port's name stands in, and the climb goes on
            // through the instance.
            chain.insert(chain.begin(), hier_port_get_name(hier_portinst_get_port(at)));
            at = hier_portinst_get_owner(at);
            break;
        default:
            return {};
        }
    }
    return {};
}

std::string DesignName(void* object) {
    std::string name;
    // Each part gets a separator in front, so work, top, rtl become ".work.top.rtl".
    for (const auto& part : NameChain(object))
        name += DesignSeparator() + part;
    return name;
}

namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The <= lets a trailing separator yield an empty last part: ".work." splits into "", "work"
    // and "".
    while (start <= text.size()) {
        const size_t end = text.find(separator, start);
        parts.emplace_back(
            text.substr(start, end == std::string_view::npos ? text.size() - start : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return parts;
}

} // namespace

void* FindByDesignName(std::string_view name) {
    // A leading slash makes the slash the separator for the whole name, whatever the setting is.
    const char separator = !name.empty() && name.front() == '/' ? '/' : DesignSeparator();
    std::vector<std::string> parts = Split(name, separator);
    // One empty part is dropped at each end; a doubled separator in the middle stays as an empty
    // name to look up.
    if (!parts.empty() && parts.front().empty())
        parts.erase(parts.begin());
    if (!parts.empty() && parts.back().empty())
        parts.pop_back();
    if (!parts.empty() && parts.front() == "sx0")
        parts.erase(parts.begin());
    if (parts.empty())
        return nullptr;
    void* library = hier_libset_find_library_by_name(hier_get_global_libset(), parts[0].c_str());
    if (parts.size() == 1 || !library)
        return library;
    void* cell = hier_library_find_cell_by_name(library, parts[1].c_str());
    if (parts.size() == 2 || !cell)
        return cell;
    void* view = hier_cell_find_view_by_name(cell, parts[2].c_str());
    if (parts.size() == 3 || !view)
        return view;
    const char* object = parts[3].c_str();
    // An instance hides a net or port of the same name, and a net hides a port.
    if (parts.size() == 4) {
        if (void* inst = hier_view_find_inst_by_name(view, object))
            return inst;
        if (void* net = hier_view_find_net_by_name(view, object))
            return net;
        return hier_view_find_port_by_name(view, object);
    }
    if (parts.size() == 5)
        if (void* inst = hier_view_find_inst_by_name(view, object))
            return hier_inst_find_portinst_by_name(inst, parts[4].c_str());
    return nullptr;
}

} // namespace zorovure::db
