/*
 * Changes names and marks in the database and writes a record of each change to a journal for the
 * tool. A change is checked first, then journalled under the names the tool knows, and the
 * constraint store follows for libraries, cells and view marks. Records must stay in the order
 * they were made, since a later one refers to names that an earlier one gave. Replaying goes
 * through the same functions as a first change, so it repeats the checks and journals again.
 */
#include "engine/db/rename_journal.h"

#include "engine/db/constraint_store.h"
#include "engine/db/database.h"
#include "engine/db/name_lookup.h"

namespace zorovure::db {

namespace {

std::vector<RenameRecord>& Journal() {
    static std::vector<RenameRecord> journal;
    return journal;
}

bool Usable(const char* name) {
    return name && *name;
}

// A net or port named `name` itself or as a bit "name[i]", or a bus of that
// name.
bool SignalNamed(const std::string& signal, std::string_view name) {
    // The size test must come first, as it guards the read of signal[name.size()]. For "data", the
    // signal "data[3]" matches and "data2" does not.
    return signal == name || (signal.size() > name.size() && signal.compare(0, name.size(), name) == 0 &&
                              signal[name.size()] == '[');
}

// The tool keeps a module's instances and signals in one name space.
bool SignalNameTaken(const Arena& arena, const View& view, std::string_view name) {
    for (uint32_t net : view.nets)
        if (SignalNamed(arena.nets[net].name, name))
            return true;
    for (uint32_t port : view.ports)
        if (SignalNamed(arena.ports[port].name, name))
            return true;
    for (uint32_t rel : view.rels)
        if (arena.rels[rel].name == name)
            return true;
    return false;
}

// The user view of the design that the tool knows as `module`, at the stage
// the record names.
View* ToolView(Arena& arena, const std::string& module, bool mapped, uint32_t* index = nullptr) {
    for (uint32_t v = 0; v < arena.views.size(); ++v) {
        View& view = arena.views[v];
        // An RTL view has rtl set and a mapped one has it clear, so rtl must differ from mapped
        // for the stages to agree.
        if (view.flags.user && view.toolName == module && view.flags.rtl != mapped) {
            if (index)
                *index = v;
            return &view;
        }
    }
    return nullptr;
}

void* ToolInstance(Arena& arena, const RenameRecord& record) {
    const View* view = ToolView(arena, record.module, record.mapped);
    if (!view)
        return nullptr;
    for (uint32_t inst : view->insts)
        if (arena.insts[inst].toolName == record.toolName)
            return arena.H(kInst, inst);
    return nullptr;
}

bool ReplayMark(Arena& arena, const RenameRecord& record) {
    const Mark mark = record.newName == MarkAttribute(Mark::kNoopt) ? Mark::kNoopt : Mark::kDontTouch;
    // An attribute that is not "keep_hierarchy" was taken as kDontTouch above; comparing again
    // turns away texts that are neither.
    if (record.newName != MarkAttribute(mark))
        return false;
    void* object = nullptr;
    uint32_t index = 0;
    if (record.kind == RenameRecord::kModuleMark)
        object = ToolView(arena, record.module, record.mapped, &index) ? arena.H(kView, index) : nullptr;
    else
        object = ToolInstance(arena, record);
    return object && SetMark(object, mark, record.set);
}

} // namespace

bool RenameLibrary(void* library, const char* name) {
    Library* object = Get<Library>(library);
    if (!object || !Usable(name))
        return false;
    // The library itself is skipped, so giving it the name it already has succeeds.
    for (void* other : Database::Get().Libraries())
        if (other != library && Get<Library>(other)->name == name)
            return false;
    // The journal and the constraint store both need the old name, so they come before the
    // assignment.
    Journal().push_back({RenameRecord::kLibrary, "", object->name, name});
    ConstraintStore::Get().RenameLibrary(object->name, name);
    object->name = name;
    return true;
}

bool RenameCell(void* cell, const char* name) {
    Arena* arena = nullptr;
    Cell* object = Get<Cell>(cell, &arena);
    if (!object || !Usable(name))
        return false;
    Library& library = arena->libs[object->owner];
    // The index also holds the cell itself, so its present name counts as taken and the rename is
    // refused.
    if (FindByName(library.cellIndex, library.cells, arena->cells, name) != kNone)
        return false;
    if (!object->views.empty() && arena->views[object->views.front()].flags.user) {
        // This must be a copy: the loop below overwrites the toolName it came from and still
        // compares against the old text.
        const std::string module = arena->views[object->views.front()].toolName;
        Journal().push_back({RenameRecord::kCell, module, "", name});
        // Later records name the module as the tool will know it by then.
        for (uint32_t view : object->views)
            if (arena->views[view].toolName == module)
                arena->views[view].toolName = name;
    }
    ConstraintStore::Get().RenameCell(library.name, object->name, name);
    object->name = name;
    // The index is keyed by name and would still find the cell under the old one; the next
    // FindByName builds it again.
    library.cellIndex.Reset();
    return true;
}

bool RenameInstance(void* inst, const char* name) {
    Arena* arena = nullptr;
    Inst* object = Get<Inst>(inst, &arena);
    if (!object || !Usable(name))
        return false;
    View& view = arena->views[object->owner];
    // An instance may share its name neither with another instance nor with a net, port or bus of
    // the module. With a net "q[0]" present, the name "q" is refused.
    if (FindByName(view.instIndex, view.insts, arena->insts, name) != kNone ||
        SignalNameTaken(*arena, view, name))
        return false;
    // Records the old tool name before it changes. Renaming u1 to u2 and then to u3 leaves the
    // records u1 to u2 and u2 to u3, which work only in that order.
    Journal().push_back({RenameRecord::kInstance, view.toolName, object->toolName, name, !view.flags.rtl});
    object->toolName = name;
    object->name = name;
    view.instIndex.Reset();
    return true;
}

const char* MarkAttribute(Mark mark) {
    return mark == Mark::kNoopt ? "keep_hierarchy" : "keep";
}

// Tries the handle as a view of the user's design first, then as an instance whose owner is one.
// Only a view mark also writes a module constraint.
bool SetMark(void* object, Mark mark, bool on) {
    Arena* arena = nullptr;
    if (View* view = Get<View>(object, &arena); view && view->flags.user) {
        (mark == Mark::kNoopt ? view->flags.noopt : view->flags.dontTouch) = on;
        // The module constraint of the same name follows the mark.
        const char* constraint = mark == Mark::kNoopt ? "NOOPT" : "DONT_TOUCH";
        if (on)
            ConstraintStore::Get().Set(ConstraintKind::kView, ConstraintViewKey(object), constraint, "1");
        else
            ConstraintStore::Get().Remove(ConstraintKind::kView, ConstraintViewKey(object), constraint);
        // Clearing is journalled as well as setting, with on telling which, so the tool's copy can
        // lose a mark too.
        Journal().push_back(
            {RenameRecord::kModuleMark, view->toolName, "", MarkAttribute(mark), !view->flags.rtl, on});
        return true;
    }
    Inst* inst = Get<Inst>(object, &arena);
    if (!inst || !arena->views[inst->owner].flags.user)
        return false;
    const View& owner = arena->views[inst->owner];
    (mark == Mark::kNoopt ? inst->noopt : inst->dontTouch) = on;
    Journal().push_back({RenameRecord::kInstanceMark, owner.toolName, inst->toolName, MarkAttribute(mark),
                         !owner.flags.rtl, on});
    return true;
}

bool ReplayRename(const RenameRecord& record) {
    Arena* arena = Database::Get().Design();
    if (!arena)
        return false;
    switch (record.kind) {
    case RenameRecord::kLibrary:
        for (void* library : Database::Get().Libraries())
            if (Get<Library>(library)->name == record.toolName)
                return RenameLibrary(library, record.newName.c_str());
        return false;
    case RenameRecord::kCell: {
        // A cell record carries no stage, so the RTL view is tried first and the mapped one after
        // it. Either leads to the cell through its owner.
        const View* view = ToolView(*arena, record.module, false);
        if (!view)
            view = ToolView(*arena, record.module, true);
        return view && RenameCell(arena->H(kCell, view->owner), record.newName.c_str());
    }
    case RenameRecord::kInstance: {
        void* inst = ToolInstance(*arena, record);
        return inst && RenameInstance(inst, record.newName.c_str());
    }
    case RenameRecord::kModuleMark:
    case RenameRecord::kInstanceMark:
        return ReplayMark(*arena, record);
    }
    return false;
}

std::vector<RenameRecord> TakeRenames() {
    std::vector<RenameRecord> out;
    // Swapping with an empty vector hands over the records and empties the journal in one step.
    out.swap(Journal());
    return out;
}

std::vector<RenameRecord> PendingRenames() {
    return Journal();
}

void RestoreRenames(std::vector<RenameRecord> records) {
    std::vector<RenameRecord>& journal = Journal();
    // The older records go in front: with A taken back and B made since, the journal becomes A, B.
    records.insert(records.end(), journal.begin(), journal.end());
    journal.swap(records);
}

} // namespace zorovure::db
