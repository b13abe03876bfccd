// Place of reference: the source lines objects were made by ("src"
// attributes, "file:l1.c1-l2.c2" joined by "|"), and the objects of a line.

#include "engine/api/hier.h"
#include "engine/db/database.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace zorovure::db;

// A range of lines with both ends included. Files are compared by pointer, so the name must come
// from Intern.
struct SourceRange {
    const char* file = nullptr; // interned, lives for the process
    int first = 0;
    int last = 0;
};

// Set nodes do not move when others are added, so equal names share one pointer that stays valid.
const char* Intern(const std::string& text) {
    static std::set<std::string> names;
    return names.insert(text).first->c_str();
}

void ParseSrc(const std::string& src, std::vector<SourceRange>& out) {
    size_t start = 0;
    while (start < src.size()) {
        size_t end = src.find('|', start);
        if (end == std::string::npos)
            end = src.size();
        const std::string part = src.substr(start, end - start);
        start = end + 1;
        // The last colon is used, so a path that contains colons itself stays whole.
        const size_t colon = part.rfind(':');
        if (colon == std::string::npos || colon == 0)
            continue;
        SourceRange range;
        range.file = Intern(part.substr(0, colon));
        const char* at = part.c_str() + colon + 1;
        char* next = nullptr;
        range.first = static_cast<int>(std::strtol(at, &next, 10));
        range.last = range.first;
        // The search starts at the colon, so a dash in the file name is not taken for a range.
        const size_t dash = part.find('-', colon);
        if (dash != std::string::npos)
            range.last = static_cast<int>(std::strtol(part.c_str() + dash + 1, nullptr, 10));
        // Drops pieces without a positive line number, such as text that strtol reads as 0.
        if (range.first > 0)
            out.push_back(range);
    }
}

void SourcesOfNode(void* object, std::vector<SourceRange>& out) {
    void* att = hier_object_find_att_by_name(object, "src");
    if (att)
        ParseSrc(hier_att_get_value(att), out);
}

// A pin is made where its instance is; a bus where its members are.
std::vector<SourceRange> SourcesOf(void* object) {
    std::vector<SourceRange> out;
    switch (LiveType(object)) {
    case kPin:
        // The pin's own attributes are not consulted, only those of its instance.
        SourcesOfNode(hier_portinst_get_owner(object), out);
        break;
    case kRel: {
        hier_gen_struct* gen = hier_gen_create_and_init(object, kRel, kDesc);
        for (hier_gen_advance(gen); !hier_gen_is_done(gen); hier_gen_advance(gen))
            SourcesOfNode(hier_objdesc_get_object(hier_gen_get_current_element(gen)), out);
        hier_gen_destroy(gen);
        break;
    }
    default:
        SourcesOfNode(object, out);
        break;
    }
    return out;
}

// A wanted name without a slash also matches the last part of a stored path: "top.v" finds
// "rtl/top.v". A wanted name with a slash must match exactly.
bool SameFile(const char* stored, const char* wanted) {
    if (std::string_view(stored) == wanted)
        return true;
    if (std::string_view(wanted).find('/') != std::string_view::npos)
        return false;
    const char* slash = std::strrchr(stored, '/');
    return slash && std::string_view(slash + 1) == wanted;
}

bool Overlaps(const std::vector<SourceRange>& a, const std::vector<SourceRange>& b) {
    for (const auto& x : a)
        for (const auto& y : b)
            if (x.file == y.file && x.first <= y.last && y.first <= x.last)
                return true;
    return false;
}

// The object is the key, and its type number is stored directly in the pointer-sized value, so
// there is nothing to free.
void Insert(st_table* table, void* object) {
    st_insert(table, static_cast<char*>(object),
              reinterpret_cast<char*>(static_cast<intptr_t>(hier_object_type(object))));
}

// Instances, nets and ports of a view.
std::vector<void*> ViewObjects(void* view) {
    std::vector<void*> out;
    for (int child : {kInst, kNet, kPort}) {
        hier_gen_struct* gen = hier_gen_create_and_init(view, kView, child);
        for (hier_gen_advance(gen); !hier_gen_is_done(gen); hier_gen_advance(gen))
            out.push_back(hier_gen_get_current_element(gen));
        hier_gen_destroy(gen);
    }
    return out;
}

// One source range of one object; an object made from several ranges has several entries.
struct LineEntry {
    int first;
    int last;
    void* object;
};

// Objects of the user's views by source file, built on first use for the
// database generation at hand.
const std::map<const char*, std::vector<LineEntry>>& LineIndex() {
    static std::map<const char*, std::vector<LineEntry>> index;
    // Starts at the largest value so that the first call finds a mismatch and builds the index.
    static uint64_t built = ~uint64_t{0};
    const uint64_t generation = Database::Get().Generation();
    if (built == generation)
        return index;
    // The old entries name objects of the previous generation, so they go before the refill. A
    // later call may do this too, so callers should not keep the reference.
    index.clear();
    for (Arena* arena : Database::Get().Arenas())
        for (uint32_t v = 0; v < arena->views.size(); ++v) {
            // Views without the user flag are left out, so a line look-up does not return their
            // objects.
            if (!arena->views[v].flags.user)
                continue;
            for (void* candidate : ViewObjects(arena->H(kView, v)))
                for (const SourceRange& range : SourcesOf(candidate))
                    index[range.file].push_back({range.first, range.last, candidate});
        }
    built = generation;
    return index;
}

} // namespace

extern "C" {

// Returns 1 for a missing table or dead object and 0 otherwise, even when nothing was added.
int hier_PoR_object_get_files(int, void* object, st_table* table) {
    if (!table || LiveType(object) < 0)
        return 1;
    // A file already in the table keeps its value, so the first range seen decides the line stored
    // for it.
    for (const SourceRange& range : SourcesOf(object))
        if (!st_lookup(table, range.file, nullptr))
            st_insert(table, const_cast<char*>(range.file),
                      reinterpret_cast<char*>(static_cast<intptr_t>(range.first)));
    return 0;
}

int hier_PoR_object_get_objects(int, void* object, void* related, st_table* table) {
    if (!table || LiveType(object) < 0 || !related)
        return 1;
    const std::vector<SourceRange> own = SourcesOf(object);
    std::vector<void*> candidates;
    // The related argument is either a view handle or an array of objects, and the tag bits tell
    // them apart. A handle of another type is refused before it could be read as an array.
    if (IsHandle(related)) {
        if (LiveType(related) != kView)
            return 1;
        candidates = ViewObjects(related);
    } else {
        const auto* array = static_cast<const array_t*>(related);
        for (int i = 0; i < array->num; ++i)
            candidates.push_back(array_fetch_ptr(array, i));
    }
    // The object itself is left out, as it would overlap its own lines.
    for (void* candidate : candidates)
        if (candidate != object && LiveType(candidate) >= 0 && Overlaps(own, SourcesOf(candidate)))
            Insert(table, candidate);
    return 0;
}

int hier_PoR_file_get_objects(const char* path, int line, void*, st_table* table) {
    if (!table || !path)
        return 1;
    // The loop does not stop at the first match, because a bare file name can fit several stored
    // paths.
    for (const auto& [file, entries] : LineIndex()) {
        if (!SameFile(file, path))
            continue;
        // The index can hold objects that have died since it was built, so each one is checked
        // again before it is added.
        for (const LineEntry& entry : entries)
            if (entry.first <= line && line <= entry.last && LiveType(entry.object) >= 0)
                Insert(table, entry.object);
    }
    return 0;
}

} // extern "C"
