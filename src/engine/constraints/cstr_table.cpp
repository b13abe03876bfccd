// The engine side of the constraint tables: filling them from the store,
// transcribing their changes into constraint commands, and saving.

#include "engine/api/constraint_types.h"
#include "engine/constraints/constraint_keys.h"
#include "engine/constraints/constraint_report.h"
#include "engine/constraints/constraint_script.h"
#include "engine/core/engine_interp.h"
#include "engine/core/globals.h"
#include "engine/flow/view_path.h"

#include <algorithm>
#include <set>
#include <tuple>

using namespace zorovure;
using namespace zorovure::constraints;

namespace {

using Lines = xCArray<xString, const xString&>;

std::vector<std::string> Names(const xStringList* list) {
    std::vector<std::string> names;
    for (auto* node = list ? list->GetHeadNode() : nullptr; node; node = node->next)
        names.push_back(node->value.c_str());
    return names;
}

// The caller owns the list and must delete it.
xStringList* NewList(const std::vector<std::string>& names) {
    auto* list = new xStringList;
    for (const std::string& name : names)
        list->AddTail(name.c_str());
    return list;
}

// Cycles are capped at 10000, from where PathLine writes a false path. Records with 10000 and
// 20000 cycles thus become equal paths.
db::ConstraintPath PathOf(const c_multicycle& record) {
    return {Names(record.GetFrom()), Names(record.GetTo()), std::min(record.GetCycles(), 10000)};
}

// The view key a path's first name lies in.
std::string PathViewKey(const db::ConstraintPath& path) {
    // The `to` names stand in when `from` is empty. ".a.b.c.d" gives ".a.b.c"; with no names, or a
    // first name that doesn't split, the result is empty.
    const std::vector<std::string>& names = path.from.empty() ? path.to : path.from;
    KeyParts parts;
    return !names.empty() && SplitKey(names.front(), parts) ? ViewKeyOf(parts) : "";
}

double GlobalDelay(const char* name) {
    const std::optional<double> value = ParseNumber(GlobalText(name).value_or(""));
    return value ? *value : cstr_table::kUnconstrained;
}

db::ConstraintKind KindOfTable(int type) {
    return type == 6   ? db::ConstraintKind::kPort
           : type == 5 ? db::ConstraintKind::kNet
                       : db::ConstraintKind::kView;
}

// The table's entries sorted by key, for a stable order of the lines.
std::vector<xCMap<cstr_list*>::Node*> SortedEntries(xCMap<cstr_list*>& map) {
    // The result points into the map, so it is valid only while no entry is added or removed.
    std::vector<xCMap<cstr_list*>::Node*> entries;
    for (auto* entry = map.First(); entry; entry = map.Next(entry))
        entries.push_back(entry);
    std::sort(entries.begin(), entries.end(),
              [](const auto* a, const auto* b) { return std::string(a->key.c_str()) < b->key.c_str(); });
    return entries;
}

std::vector<db::ConstraintPath> Sorted(std::vector<db::ConstraintPath> paths) {
    // Works on its own copy, so the caller's order stays. All three fields take part, which gives
    // equal sets the same order.
    std::sort(paths.begin(), paths.end(), [](const db::ConstraintPath& a, const db::ConstraintPath& b) {
        return std::tie(a.from, a.to, a.cycles) < std::tie(b.from, b.to, b.cycles);
    });
    return paths;
}

// The path set as text, for telling whether it changed.
std::string PathLines(const std::string& viewKey, const std::vector<db::ConstraintPath>& paths) {
    std::string text;
    for (const db::ConstraintPath& path : Sorted(paths))
        text += PathLine(viewKey, path) + "\n";
    return text;
}

} // namespace

// Goes through the Tcl command instead of touching the store, so the change takes the same road as
// a typed one. The kind is looked up in the live design, ports before nets, with view as the
// fallback.
void add_attribute_to_object(char*, const char* objectName, hier_att_struct* att, int deleted) {
    Tcl_Interp* interp = Interp();
    if (!interp || !objectName)
        return;
    const std::string key = objectName;
    db::ConstraintKind kind = db::ConstraintKind::kView;
    for (db::ConstraintKind candidate : {db::ConstraintKind::kPort, db::ConstraintKind::kNet})
        if (FindObject(candidate, key)) {
            kind = candidate;
            break;
        }
    KeyParts parts;
    // A key with an object part can't be a view, so one that matches neither a live port nor a net
    // is sent with -port.
    if (kind == db::ConstraintKind::kView && SplitKey(key, parts) && !parts.object.empty())
        kind = db::ConstraintKind::kPort;
    const char* name = hier_att_get_name(att);
    const std::string line = deleted
                                 ? RemoveAttributeLine(KindSwitch(kind), key, name ? name : "")
                                 : SetAttributeLine(KindSwitch(kind), key, name ? name : "",
                                                    hier_att_get_value(att) ? hier_att_get_value(att) : "");
    Tcl_EvalEx(interp, line.c_str(), -1, TCL_EVAL_GLOBAL);
}

void cstr::write_to_buffer(xString& buffer) const {
    buffer += SetAttributeLine(switch_, object_.c_str(), attribute_.c_str(), value_.c_str()).c_str();
}

void cstr::transcribe(xString& buffer, bool deleted) const {
    if (deleted)
        buffer += RemoveAttributeLine(switch_, object_.c_str(), attribute_.c_str()).c_str();
    else
        write_to_buffer(buffer);
}

void c_multicycle::write_to_buffer(xString& buffer) const {
    const db::ConstraintPath path = PathOf(*this);
    buffer += PathLine(PathViewKey(path), path).c_str();
}

cstr_table::cstr_table(void* view, hier_object_type_t type) {
    Fill(view, type);
}

cstr_table::~cstr_table() {
    reset_table();
}

void cstr_table::rebuild(void* view, hier_object_type_t type) {
    // Type 3 adds to the entries already there, while the other types start afresh.
    if (type != 3)
        reset_table();
    Fill(view, type);
}

void cstr_table::reset_table() {
    // The table owns the lists and their records. RemoveAll comes last because the walk still
    // needs the entries, whose pointers dangle by then.
    for (auto* entry = m_map.First(); entry; entry = m_map.Next(entry)) {
        for (auto* node = entry->value->GetHeadNode(); node; node = node->next)
            delete node->value;
        delete entry->value;
    }
    m_map.RemoveAll();
}

void cstr_table::Fill(void* view, int type) {
    m_view = view;
    // Type 3 doesn't replace the table's own type, so transcribe keeps treating the table as what
    // it was built for.
    m_type = type == 3 ? m_type : type;
    m_viewKey = constraints::ViewKey(view).c_str();
    const db::ConstraintKind kind = KindOfTable(type);
    // Type 4 leaves out the first view of the list, type 3 keeps just the first, and other types
    // cover the whole list.
    std::vector<void*> views = flow::ViewsBelow(view);
    if (type == 4 && !views.empty())
        views.erase(views.begin());
    else if (type == 3 && views.size() > 1)
        views.resize(1);
    std::set<std::string> viewKeys;
    for (void* covered : views)
        viewKeys.insert(constraints::ViewKey(covered));
    const auto listOf = [this](const std::string& key) -> cstr_list*& {
        cstr_list*& list = m_map[key.c_str()];
        if (!list)
            list = new cstr_list;
        return list;
    };
    for (const auto& [key, attributes] : EffectiveAttributes(kind, true)) {
        KeyParts parts;
        if (!SplitKey(key, parts) || !viewKeys.count(ViewKeyOf(parts)))
            continue;
        for (const auto& [name, value] : attributes) {
            auto* record = new cstr(key.c_str(), name.c_str(), value.c_str(), KindSwitch(kind));
            // A record that comes from the store is no change, so it mustn't be transcribed back.
            record->SetModified(false);
            listOf(key)->AddTail(record);
        }
    }
    // Paths, the clock and the path delays are loaded for the port table alone.
    if (type != 6)
        return;
    db::ConstraintStore& store = db::ConstraintStore::Get();
    for (const db::ConstraintPath& path : store.Paths()[m_viewKey.c_str()]) {
        xStringList* from = NewList(path.from);
        xStringList* to = NewList(path.to);
        auto* record = new c_multicycle(from, to, path.cycles,
                                        path.from.empty() ? multicycle_constraint::kToOnly
                                                          : multicycle_constraint::kFromTo);
        // Must stay after the record is built, and the record must not keep these pointers.
        delete from;
        delete to;
        record->SetModified(false);
        // Paths share the map with attribute records under the view's key, so code that walks the
        // lists checks get_type before it casts.
        listOf(m_viewKey.c_str())->AddTail(record);
    }
    const auto clock = store.Clocks().find(m_viewKey.c_str());
    const db::ConstraintClock stored = clock == store.Clocks().end() ? db::ConstraintClock{} : clock->second;
    // Current and sent values start out equal, so a table nobody edits transcribes no clock line.
    m_dClockFreq = m_dSentClockFreq = stored.mhz;
    m_bCustomDelays = m_bSentCustomDelays = stored.customDelays;
    m_sentPaths = PathLines(m_viewKey.c_str(), store.Paths()[m_viewKey.c_str()]).c_str();
    m_dInputToRegister = GlobalDelay("input2register");
    m_dRegisterToRegister = GlobalDelay("register2register");
    m_dRegisterToOutput = GlobalDelay("register2output");
    m_dInputToOutput = GlobalDelay("input2output");
}

// Collects the changes since the last call, in the order clock, attributes, paths. The caller owns
// the array.
Lines* cstr_table::transcribe() {
    auto* lines = new Lines;
    if (m_type == 6)
        TranscribeClock(*lines);
    for (auto* entry : SortedEntries(m_map))
        for (auto* node = entry->value->GetHeadNode(); node; node = node->next) {
            if (node->value->get_type() != 0)
                continue;
            // write_to_buffer reads the switch from the record, so it must be set before the
            // change is turned into text.
            static_cast<cstr*>(node->value)->SetObjectSwitch(KindSwitch(KindOfTable(m_type)));
            xString line;
            node->value->transcribe_changes(line);
            if (!line.IsEmpty())
                lines->Add(line);
        }
    if (m_type == 6)
        TranscribePaths(*lines);
    return lines;
}

void cstr_table::TranscribeClock(Lines& lines) {
    // An exact comparison is enough, as the sent value is a plain copy. Raising 100 to 125 MHz
    // gives one line, and the next call gives none.
    if (m_dClockFreq == m_dSentClockFreq && m_bCustomDelays == m_bSentCustomDelays)
        return;
    lines.Add(ClockLine(m_viewKey.c_str(), {m_dClockFreq, m_bCustomDelays != 0}).c_str());
    m_dSentClockFreq = m_dClockFreq;
    m_bSentCustomDelays = m_bCustomDelays;
}

void cstr_table::TranscribePaths(Lines& lines) {
    std::vector<db::ConstraintPath> paths;
    for (auto* entry = m_map.First(); entry; entry = m_map.Next(entry))
        for (auto* node = entry->value->GetHeadNode(); node; node = node->next)
            if (node->value->get_type() == 1) {
                paths.push_back(PathOf(*static_cast<c_multicycle*>(node->value)));
                // Cleared even if the set turns out unchanged: for paths the text decides, not the
                // flag.
                node->value->SetModified(false);
            }
    const std::string text = PathLines(m_viewKey.c_str(), paths);
    if (text == m_sentPaths.c_str())
        return;
    // A changed set is sent whole. With one of three paths deleted, this gives clear_paths and two
    // path lines; with none left, clear_paths alone. The clear must come first or it would wipe
    // the new paths.
    lines.Add(ClearPathsLine(m_viewKey.c_str()).c_str());
    for (const db::ConstraintPath& path : Sorted(paths))
        lines.Add(PathLine(m_viewKey.c_str(), path).c_str());
    m_sentPaths = text.c_str();
}

xString cstr_table::WriteReport(const void* view, bool, bool) const {
    return ConstraintReport(const_cast<void*>(view ? view : m_view)).c_str();
}

cstr* cstr_table::FindRecord(cstr_list* list, const char* attributeName) {
    // Path records have no attribute name to compare, so they are passed over before the cast. A
    // null name is compared as an empty one.
    for (auto* node = list ? list->GetHeadNode() : nullptr; node; node = node->next)
        if (node->value && node->value->get_type() != 1) {
            auto* record = static_cast<cstr*>(node->value);
            if (util_strcmp(record->GetAttributeName().c_str(), attributeName ? attributeName : "") == 0)
                return record;
        }
    return nullptr;
}

// The table and the view aren't used: the constraint file covers the whole store. A failure is
// printed and returned as false.
bool save_constraints(const char* path, cstr_table*, const void*, bool) {
    std::string error;
    if (WriteConstraintFile(path ? path : "", error))
        return true;
    util_printf("%s\n", error.c_str());
    return false;
}
