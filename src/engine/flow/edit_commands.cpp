// The design edits of the browser's and the schematic's menus: group,
// ungroup [-hier], unmap, unfold and connect_to_port as tool steps on the
// design, and the marks NOOPT and DONT_TOUCH (set and cleared) in the
// database. A step that fails leaves the design as it was.

#include "engine/api/hier.h"
#include "engine/core/command_installer.h"
#include "engine/core/notify.h"
#include "engine/db/database.h"
#include "engine/db/design_paths.h"
#include "engine/db/present_design.h"
#include "engine/db/rename_journal.h"
#include "engine/flow/design_step.h"
#include "engine/flow/flow_state.h"
#include "engine/flow/tcl_words.h"
#include "engine/flow/view_path.h"
#include "engine/flow/yosys_selection.h"

#include <algorithm>
#include <set>

namespace zorovure::flow {

namespace {

// The subcodes the change notifications carry.
constexpr int kGroupSubcode = 4;
constexpr int kUngroupSubcode = 5;
constexpr int kStructureSubcode = 6;
constexpr int kMarkSubcode = 7;

std::string CommandName(Tcl_Obj* const objv[]) {
    return Tcl_GetString(objv[0]);
}

// The object a design name stands for; an instance also by its short name in
// the view. A word that names nothing may be the list that list_design
// answers ("{.work.top.rtl.a[0]}"): its single element is tried.
void* FindNamed(Tcl_Interp* interp, const std::string& word, void* view) {
    if (void* object = db::FindByDesignName(word))
        return object;
    if (void* inst = view ? hier_view_find_inst_by_name(view, word.c_str()) : nullptr)
        return inst;
    int count = 0;
    const char** elements = nullptr;
    if (Tcl_SplitList(interp, word.c_str(), &count, &elements) != TCL_OK)
        return nullptr;
    void* object = count == 1 && word != elements[0] ? FindNamed(interp, elements[0], view) : nullptr;
    Tcl_Free(reinterpret_cast<char*>(elements));
    return object;
}

// The objects the words name, each of one of the types; false (message in
// the interpreter) for a word that names none.
bool CollectObjects(Tcl_Interp* interp, const std::string& command, const std::vector<std::string>& words,
                    std::initializer_list<db::ObjType> types, std::vector<void*>& out) {
    if (words.empty()) {
        Fail(interp, "Error: " + command + ": a design object is needed");
        return false;
    }
    void* present = db::PresentDesignType() == db::kView ? db::PresentDesign() : nullptr;
    for (const std::string& word : words) {
        void* object = FindNamed(interp, word, present);
        const int type = db::LiveType(object);
        if (std::find(types.begin(), types.end(), type) == types.end()) {
            Fail(interp, "Error: " + command + ": no fitting design object " + word);
            return false;
        }
        out.push_back(object);
    }
    return true;
}

const db::View* ViewOf(void* view) {
    return db::Get<db::View>(view);
}

// The view that holds all the instances, or NULL (message) when they lie in
// several views or in one that is not the user's.
void* CommonView(Tcl_Interp* interp, const std::string& command, const std::vector<void*>& insts) {
    void* view = hier_inst_get_owner(insts.front());
    for (void* inst : insts)
        if (hier_inst_get_owner(inst) != view) {
            Fail(interp, "Error, '" + command + "' can not work across multiple views");
            return nullptr;
        }
    const db::View* object = ViewOf(view);
    if (!object || !object->flags.user) {
        Fail(interp, "Error: " + command + ": " + db::DesignName(view) + " is not a view of the design");
        return nullptr;
    }
    return view;
}

// A step on the stage that holds the view.
bool StepOn(void* view, const Commands& commands, std::string& error, int subcode) {
    const db::View* object = ViewOf(view);
    return object && object->flags.rtl ? ChangeRtl(commands, error, subcode)
                                       : ChangeDesign(commands, error, subcode);
}

// A module name no module, cell or object of the view uses yet, nor one of
// `taken`: base_1, base_2, ...
std::string UniqueModuleName(const std::string& base, void* view, const std::set<std::string>& taken = {}) {
    std::set<std::string> used = taken;
    if (db::Arena* arena = db::Database::Get().Design()) {
        for (const db::View& other : arena->views)
            used.insert(other.toolName);
        for (const db::Cell& cell : arena->cells)
            used.insert(cell.name);
    }
    for (int n = 1;; ++n) {
        const std::string name = base + "_" + std::to_string(n);
        const char* text = name.c_str();
        if (!used.count(name) &&
            !(view && (hier_view_find_inst_by_name(view, text) || hier_view_find_net_by_name(view, text) ||
                       hier_view_find_port_by_name(view, text))))
            return name;
    }
}

// New modules land in the library of the module they come from, under its
// view name; the entries go again when the step fails.
class NewModules {
public:
    void Add(const std::string& module, void* like) {
        FlowState& state = FlowState::Get();
        state.moduleLibrary[module] = hier_library_get_name(hier_cell_get_owner(hier_view_get_owner(like)));
        state.moduleView[module] = hier_view_get_name(like);
        modules_.insert(module);
    }
    const std::set<std::string>& Modules() const { return modules_; }
    void Forget() {
        FlowState& state = FlowState::Get();
        for (const std::string& module : modules_) {
            state.moduleLibrary.erase(module);
            state.moduleView.erase(module);
        }
    }

private:
    std::set<std::string> modules_;
};

// The common start of the commands that run a tool step.
struct EditScope {
    DesignCommandScope scope;
    int Check(Tcl_Interp* interp) const {
        if (scope.Check(interp) != TCL_OK)
            return TCL_ERROR;
        return HasDesign() ? TCL_OK : Fail(interp, "Error: No design has been read");
    }
};

std::vector<std::string> Words(int objc, Tcl_Obj* const objv[], int from = 1) {
    std::vector<std::string> words;
    for (int i = from; i < objc; ++i)
        words.emplace_back(Tcl_GetString(objv[i]));
    return words;
}

int GroupCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    const EditScope edit;
    if (edit.Check(interp) != TCL_OK)
        return TCL_ERROR;
    std::vector<void*> insts;
    if (!CollectObjects(interp, "group", Words(objc, objv), {db::kInst}, insts))
        return TCL_ERROR;
    void* view = CommonView(interp, "group", insts);
    if (!view)
        return TCL_ERROR;
    const std::string module = ViewOf(view)->toolName;
    const std::string name = UniqueModuleName("grp", view);
    std::vector<std::string> submod{"submod", "-name", name};
    for (void* inst : insts)
        submod.push_back(CellSelection(module, db::Get<db::Inst>(inst)->toolName));
    NewModules added;
    added.Add(name, view);
    std::string error;
    const std::string viewName = db::DesignName(view);
    if (!StepOn(view, {submod}, error, kGroupSubcode)) {
        added.Forget();
        return Fail(interp, error);
    }
    void* grouped = hier_view_find_inst_by_name(db::FindByDesignName(viewName), name.c_str());
    Tcl_SetObjResult(interp, Tcl_NewStringObj(grouped ? db::DesignName(grouped).c_str() : "", -1));
    return TCL_OK;
}

// The user views the view instantiates directly.
std::vector<void*> ChildViews(void* view) {
    std::vector<void*> children;
    hier_gen_struct* insts = hier_gen_create_and_init(view, HIER_VIEW, HIER_INSTANCE);
    for (hier_gen_advance(insts); !hier_gen_is_done(insts); hier_gen_advance(insts)) {
        void* child = hier_inst_get_defining_view(hier_gen_get_current_element(insts));
        const db::View* object = ViewOf(child);
        if (object && object->flags.user &&
            std::find(children.begin(), children.end(), child) == children.end())
            children.push_back(child);
    }
    hier_gen_destroy(insts);
    return children;
}

int UngroupCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    const EditScope edit;
    if (edit.Check(interp) != TCL_OK)
        return TCL_ERROR;
    std::vector<std::string> words = Words(objc, objv);
    const bool allLevels = !words.empty() && words.front() == "-hier";
    if (allLevels)
        words.erase(words.begin());
    std::vector<void*> insts;
    if (!CollectObjects(interp, "ungroup", words, {db::kInst}, insts))
        return TCL_ERROR;
    void* view = CommonView(interp, "ungroup", insts);
    if (!view)
        return TCL_ERROR;
    const std::string module = ViewOf(view)->toolName;
    std::vector<std::string> flatten{"flatten"};
    // One level: what the instances' modules instantiate stays a module.
    std::vector<std::string> kept;
    for (void* inst : insts) {
        const db::View* definition = ViewOf(hier_inst_get_defining_view(inst));
        const std::string instName = hier_inst_get_name(inst);
        if (!definition || !definition->flags.user)
            return Fail(interp, "Error: ungroup: " + instName + " is no hierarchical instance");
        if (hier_inst_is_noopt(inst) || definition->flags.noopt)
            return Fail(interp, "Error: ungroup: " + instName + " is marked NOOPT");
        flatten.push_back(CellSelection(module, db::Get<db::Inst>(inst)->toolName));
        if (allLevels)
            continue;
        for (void* child : ChildViews(hier_inst_get_defining_view(inst)))
            if (!ViewOf(child)->flags.noopt &&
                std::find(kept.begin(), kept.end(), ViewOf(child)->toolName) == kept.end())
                kept.push_back(ViewOf(child)->toolName);
    }
    Commands commands;
    for (const std::string& child : kept)
        commands.push_back({"setattr", "-mod", "-set", "keep_hierarchy", "1", SelectionPattern(child)});
    commands.push_back(flatten);
    for (const std::string& child : kept)
        commands.push_back({"setattr", "-mod", "-unset", "keep_hierarchy", SelectionPattern(child)});
    std::string error;
    if (!StepOn(view, commands, error, kUngroupSubcode))
        return Fail(interp, error);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

// The view an unmap or unfold acts on: the view itself, or the instance's
// defining view; NULL (message) when that is not a module of the design.
void* UserViewOf(Tcl_Interp* interp, const std::string& command, void* object) {
    void* view = db::LiveType(object) == db::kInst ? hier_inst_get_defining_view(object) : object;
    const db::View* definition = ViewOf(view);
    if (!definition || !definition->flags.user) {
        Fail(interp, "Error: " + command + ": " + db::DesignName(object) + " is no view of the design");
        return nullptr;
    }
    return view;
}

// Copies of the instance's module for the instance: "copy", then the
// instance takes the copy as its type.
void AppendUnfold(void* inst, Commands& commands, NewModules& added) {
    void* definition = hier_inst_get_defining_view(inst);
    void* owner = hier_inst_get_owner(inst);
    const std::string copy =
        UniqueModuleName(hier_cell_get_name(hier_view_get_owner(definition)), nullptr, added.Modules());
    commands.push_back({"copy", ViewOf(definition)->toolName, copy});
    commands.push_back(
        {"chtype", "-set", copy, CellSelection(ViewOf(owner)->toolName, db::Get<db::Inst>(inst)->toolName)});
    added.Add(copy, definition);
}

int UnfoldCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    const EditScope edit;
    if (edit.Check(interp) != TCL_OK)
        return TCL_ERROR;
    std::vector<void*> objects;
    if (!CollectObjects(interp, "unfold", Words(objc, objv), {db::kView, db::kInst}, objects))
        return TCL_ERROR;
    Commands commands;
    NewModules added;
    void* stageView = nullptr;
    for (void* object : objects) {
        void* view = UserViewOf(interp, "unfold", object);
        if (!view) {
            added.Forget();
            return TCL_ERROR;
        }
        stageView = view;
        if (db::LiveType(object) == db::kInst) {
            AppendUnfold(object, commands, added);
            continue;
        }
        // A view: every instance but the first gets a module of its own.
        const std::vector<void*>& uses = ViewOf(view)->whereUsed;
        for (size_t i = 1; i < uses.size(); ++i)
            AppendUnfold(uses[i], commands, added);
        if (uses.size() < 2)
            util_printf("Info: unfold: %s has no second instance\n", db::DesignName(view).c_str());
    }
    std::string error;
    if (!commands.empty() && !StepOn(stageView, commands, error, kStructureSubcode)) {
        added.Forget();
        return Fail(interp, error);
    }
    Tcl_ResetResult(interp);
    return TCL_OK;
}

// The RTL view of the mapped view's cell.
void* RtlVersion(void* mapped) {
    void* cell = hier_view_get_owner(mapped);
    hier_gen_struct* views = hier_gen_create_and_init(cell, HIER_CELL, HIER_VIEW);
    void* rtl = nullptr;
    for (hier_gen_advance(views); !hier_gen_is_done(views) && !rtl; hier_gen_advance(views)) {
        void* view = hier_gen_get_current_element(views);
        if (ViewOf(view) && ViewOf(view)->flags.rtl)
            rtl = view;
    }
    hier_gen_destroy(views);
    return rtl;
}

// The mapped stage takes the RTL module of the view again, with the RTL
// modules below it that the mapped stage lacks.
Commands RemapToRtl(void* mapped, void* rtl) {
    std::set<std::string> mappedModules;
    if (db::Arena* arena = db::Database::Get().Design())
        for (const db::View& view : arena->views)
            if (view.flags.user && !view.flags.rtl)
                mappedModules.insert(view.toolName);
    const std::string module = ViewOf(mapped)->toolName;
    Commands commands{{"design", "-save", "halvaro_mapped"}, {"design", "-reset"}};
    for (auto& command : ReadRtlStage())
        commands.push_back(command);
    commands.push_back({"design", "-save", "halvaro_rtl"});
    commands.push_back({"design", "-load", "halvaro_mapped"});
    commands.push_back({"delete", SelectionPattern(module)});
    std::vector<std::string> copy{"design", "-copy-from", "halvaro_rtl", SelectionPattern(module)};
    for (void* below : ViewsBelow(rtl))
        if (!mappedModules.count(ViewOf(below)->toolName))
            copy.push_back(SelectionPattern(ViewOf(below)->toolName));
    commands.push_back(copy);
    return commands;
}

// Unmaps one view: the top of the mapped stage takes the whole mapped stage
// with it (the present design moves to its RTL view), any other mapped view
// becomes its RTL module again inside the mapped stage.
int Unmap(Tcl_Interp* interp, void* object) {
    void* view = UserViewOf(interp, "unmap", object);
    if (!view)
        return TCL_ERROR;
    void* rtl = RtlVersion(view);
    if (ViewOf(view)->flags.rtl || !rtl)
        return Fail(interp, "Error: unmap: " + db::DesignName(view) + " is not mapped");
    std::string error;
    if (!ViewOf(view)->whereUsed.empty())
        return ChangeDesign(RemapToRtl(view, rtl), error, kStructureSubcode) ? TCL_OK : Fail(interp, error);
    void* present = db::PresentDesign();
    const bool presentMapped = db::LiveType(present) == db::kView && !ViewOf(present)->flags.rtl;
    const std::string presentRtl =
        presentMapped && RtlVersion(present) ? db::DesignName(RtlVersion(present)) : "";
    if (!DropMappedStage(error, kStructureSubcode))
        return Fail(interp, error);
    if (!presentRtl.empty())
        db::SetPresentDesign(db::FindByDesignName(presentRtl));
    return TCL_OK;
}

int UnmapCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    const EditScope edit;
    if (edit.Check(interp) != TCL_OK)
        return TCL_ERROR;
    std::vector<std::string> words = Words(objc, objv);
    std::vector<void*> objects;
    if (!CollectObjects(interp, "unmap", words, {db::kView, db::kInst}, objects))
        return TCL_ERROR;
    // Each unmap replaces the design: the next object is looked up again.
    for (const std::string& word : words) {
        std::vector<void*> one;
        if (!CollectObjects(interp, "unmap", {word}, {db::kView, db::kInst}, one) ||
            Unmap(interp, one.front()) != TCL_OK)
            return TCL_ERROR;
    }
    Tcl_ResetResult(interp);
    return TCL_OK;
}

// The tool's wire of a net: the net's own name, or its bus's for a bit.
std::string WireOf(void* net) {
    const db::Net* object = db::Get<db::Net>(net);
    db::Arena* arena = db::Database::Get().Design();
    if (object && arena && !object->rels.empty()) {
        const std::string& bus = arena->rels[object->rels.front()].name;
        return bus.substr(0, bus.find('['));
    }
    return hier_net_get_name(net);
}

int ConnectToPortCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    const EditScope edit;
    if (edit.Check(interp) != TCL_OK)
        return TCL_ERROR;
    std::vector<void*> nets;
    if (!CollectObjects(interp, "connect_to_port", Words(objc, objv), {db::kNet}, nets))
        return TCL_ERROR;
    Commands commands;
    void* stageView = nullptr;
    for (void* net : nets) {
        void* view = hier_net_get_owner(net);
        const db::View* owner = ViewOf(view);
        if (!owner || !owner->flags.user)
            return Fail(interp,
                        "Error: connect_to_port: " + db::DesignName(net) + " is not in a view of the design");
        if (hier_net_num_of_ports(net) > 0)
            return Fail(interp, "Error: connect_to_port: " + db::DesignName(net) + " is a port already");
        const std::string wire = WireOf(net);
        if (wire != hier_net_get_name(net))
            util_printf("Info: connect_to_port: the port takes the whole bus %s\n", wire.c_str());
        const std::string selection = WireSelection(owner->toolName, wire);
        commands.push_back({"select", "-assert-count", "1", selection});
        commands.push_back({"expose", selection});
        stageView = view;
    }
    std::string error;
    if (!StepOn(stageView, commands, error, kStructureSubcode))
        return Fail(interp, error);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

// NOOPT, UNNOOPT, DONT_TOUCH, UNDONT_TOUCH: each object announced, marked,
// announced again.
int MarkCommand(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    const DesignCommandScope scope;
    if (scope.Check(interp) != TCL_OK)
        return TCL_ERROR;
    const std::string command = CommandName(objv);
    std::vector<void*> objects;
    if (!CollectObjects(interp, command, Words(objc, objv), {db::kView, db::kInst}, objects))
        return TCL_ERROR;
    for (void* object : objects) {
        const db::View* view =
            ViewOf(db::LiveType(object) == db::kInst ? hier_inst_get_owner(object) : object);
        if (!view || !view->flags.user)
            return Fail(interp,
                        "Error: " + command + ": " + db::DesignName(object) + " is not part of the design");
    }
    const auto mark = static_cast<db::Mark>(reinterpret_cast<intptr_t>(data) & 1);
    const bool set = (reinterpret_cast<intptr_t>(data) & 2) != 0;
    for (void* object : objects) {
        const int type = hier_object_type(object);
        Notify(VORTA_NOTIFY_BEFORE_CHANGE, object, type, kMarkSubcode);
        db::SetMark(object, mark, set);
        Notify(VORTA_NOTIFY_AFTER_CHANGE, object, type, kMarkSubcode);
    }
    Tcl_ResetResult(interp);
    return TCL_OK;
}

ClientData MarkData(db::Mark mark, bool set) {
    return reinterpret_cast<ClientData>(static_cast<intptr_t>(mark) | (set ? 2 : 0));
}

void InstallEditCommands(Tcl_Interp* interp) {
    Tcl_CreateObjCommand(interp, "group", GroupCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "ungroup", UngroupCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "unfold", UnfoldCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "unmap", UnmapCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "connect_to_port", ConnectToPortCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "NOOPT", MarkCommand, MarkData(db::Mark::kNoopt, true), nullptr);
    Tcl_CreateObjCommand(interp, "UNNOOPT", MarkCommand, MarkData(db::Mark::kNoopt, false), nullptr);
    Tcl_CreateObjCommand(interp, "DONT_TOUCH", MarkCommand, MarkData(db::Mark::kDontTouch, true), nullptr);
    Tcl_CreateObjCommand(interp, "UNDONT_TOUCH", MarkCommand, MarkData(db::Mark::kDontTouch, false), nullptr);
}

ZOROVURE_COMMAND_INSTALLER(InstallEditCommands);

} // namespace

} // namespace zorovure::flow
