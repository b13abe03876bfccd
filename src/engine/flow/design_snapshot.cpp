/*
 * Saves the current design into a folder and restores it from there. Writing gathers records in
 * memory while the files are copied, and puts the list file down last. Loading parses that list
 * into a Snapshot, copies the files into a fresh scratch folder, points the record at the copies
 * and builds the stages in a separate arena. Only then are the old design's stores replaced,
 * inside a single change notification, so the failures that end a restore all come before the
 * swap. The writer and the reader have to agree on the kind, field count and field order of each
 * record.
 */
#include "engine/flow/design_snapshot.h"

#include "engine/api/zorovure.h"
#include "engine/core/file_text.h"
#include "engine/core/notify.h"
#include "engine/db/constraint_store.h"
#include "engine/db/database.h"
#include "engine/db/present_design.h"
#include "engine/db/rename_journal.h"
#include "engine/flow/atomic_file.h"
#include "engine/flow/design_step.h"
#include "engine/flow/flow_state.h"
#include "engine/flow/tcl_words.h"
#include "engine/tech/technology_library.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

namespace zorovure::flow {

namespace {

namespace fs = std::filesystem;

constexpr const char* kListFile = "snapshot";
constexpr const char* kFormat = "halvaro_design_snapshot";
// The reader accepts exactly this text, so changing it makes existing snapshots unreadable.
constexpr const char* kVersion = "1";

using Record = std::vector<std::string>;

// The reader compares with "1", so any other text is read back as false.
std::string Flag(bool on) {
    return on ? "1" : "0";
}

// Copies a file or a folder tree; "" or the reason it failed.
std::string Copy(const fs::path& from, const fs::path& to) {
    std::error_code code;
    // Names such as "vhdl/work" or "sources/1_a.v" need their parent folder first. If that cannot
    // be made, the copy is skipped and this error is the one reported.
    fs::create_directories(to.parent_path(), code);
    if (!code)
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, code);
    return code ? from.string() + ": " + code.message() : "";
}

// Collects the records and copies the files a saved design holds.
class SnapshotWriter {
public:
    explicit SnapshotWriter(std::string folder) : folder_(std::move(folder)) {}

    // Copy failures do not stop the run at once; they are remembered and checked once all the
    // records are gathered, before the list file is written.
    bool Write(std::string& error) {
        const FlowState& state = FlowState::Get();
        // Has to stay the first record: the reader rejects a list that starts with anything else.
        Add({kFormat, kVersion});
        Stage("rtl", state.rtl);
        if (!state.mapped.Empty())
            Stage("mapped", state.mapped);
        Add({"target", state.target});
        for (void* library : db::Database::Get().Libraries())
            if (const db::Library* object = db::Get<db::Library>(library); object && object->technology)
                Add({"technology", object->name});
        // The result of Keep is not needed here. The read record keeps the original paths, and the
        // "file" records that Keep adds let the loader translate them to the restored copies.
        for (const ReadStep& step : state.reads) {
            for (const std::string& file : step.files)
                Keep(file);
            Add({"read", step.library, step.ghdlUnit, TclList(step.files), TclList(step.command)});
        }
        for (const auto& [module, library] : state.moduleLibrary)
            Add({"module_library", module, library});
        for (const auto& [module, view] : state.moduleView)
            Add({"module_view", module, view});
        for (const std::string& module : state.ghdlModules)
            Add({"ghdl_module", module});
        for (const auto& [library, files] : state.vhdlFiles) {
            Add({"vhdl_library", library, TclList(files)});
            // The compiled VHDL library is copied as a whole folder. A library without a folder
            // still gets its record, and the loader skips the missing folder as well.
            const fs::path dir = fs::path(FlowState::Get().Scratch()) / "vhdl" / library;
            if (fs::is_directory(dir))
                Copied(dir, "vhdl/" + library);
        }
        // The third field is the name of the kept copy, or empty when the input lies outside the
        // scratch folder.
        for (const auto& input : state.vhdlMap.Inputs())
            Add({"source_map", input.name, Keep(input.readFrom), TclList(input.vhdlFiles)});
        Add({"present", db::PresentDesignName()});
        for (const std::string& pushed : db::PushedDesignNames())
            Add({"pushed", pushed});
        for (const db::RenameRecord& r : db::PendingRenames())
            Add({"rename", std::to_string(r.kind), r.module, r.toolName, r.newName, Flag(r.mapped),
                 Flag(r.set)});
        AddConstraints();
        // With a failed copy no list file is written, and the reader refuses a folder that lacks
        // one.
        if (!failure_.empty()) {
            error = "Error: Cannot write " + folder_ + ": " + failure_;
            return false;
        }
        return WriteWholeFile(folder_ + "/" + kListFile, text_, error);
    }

private:
    // Quoted twice: the inner call joins the fields into a list, the outer one makes that list a
    // single element. The file as a whole is thus one Tcl list with a record per line, and a field
    // may hold spaces, braces or newlines without breaking it.
    void Add(const Record& record) { text_ += TclList({TclList(record)}) + "\n"; }

    void AddConstraints() {
        db::ConstraintStore& store = db::ConstraintStore::Get();
        // The bound matches the three-element array in Constraints and the "0", "1", "2" test in
        // the reader; a new constraint kind has to be added in all three places.
        for (int kind = 0; kind < 3; ++kind)
            for (const auto& [key, attributes] : store.Of(static_cast<db::ConstraintKind>(kind)))
                for (const auto& [name, value] : attributes)
                    Add({"constraint", std::to_string(kind), key, name, value});
        for (const auto& [view, paths] : store.Paths())
            for (const db::ConstraintPath& path : paths)
                Add({"path", view, TclList(path.from), TclList(path.to), std::to_string(path.cycles)});
        for (const auto& [view, clock] : store.Clocks()) {
            char mhz[40];
            // Hexadecimal floating point keeps every bit of the value, and strtod reads it back
            // unchanged: 100.5 is written as 0x1.92p+6. A rounded decimal could come back as a
            // slightly different clock.
            std::snprintf(mhz, sizeof mhz, "%a", clock.mhz);
            Add({"clock", view, mhz, Flag(clock.customDelays)});
        }
    }

    // The file names inside the snapshot depend only on the stage: "rtl" becomes rtl.il and
    // rtl.json.
    void Stage(const char* kind, const DesignStage& stage) {
        const std::string base = kind;
        Copied(stage.carrier, base + ".il");
        Copied(stage.json, base + ".json");
        Add({"stage", kind, base + ".il", base + ".json"});
    }

    // After the first failure further copies are skipped, so failure_ keeps the original reason.
    void Copied(const fs::path& from, const std::string& name) {
        if (failure_.empty())
            failure_ = Copy(from, fs::path(folder_) / name);
    }

    // A file of the scratch folder goes into the snapshot (its name there is
    // the answer); a file of the user's stays where it is ("").
    std::string Keep(const std::string& file) {
        const std::string& scratch = FlowState::Get().Scratch();
        // The slash is part of the prefix, so with a scratch folder /tmp/a the file /tmp/ab/x.v is
        // not mistaken for one inside it.
        if (file.rfind(scratch + "/", 0) != 0)
            return "";
        // A file used by several reads or source map entries is copied and recorded once; later
        // calls return the same name.
        auto [entry, added] = kept_.emplace(file, "");
        if (added) {
            // The size already includes the new entry, so numbering starts at 1: x.v becomes
            // "sources/1_x.v". The number keeps files of the same name from different folders
            // apart.
            entry->second =
                "sources/" + std::to_string(kept_.size()) + "_" + fs::path(file).filename().string();
            Copied(file, entry->second);
            Add({"file", file, entry->second});
        }
        return entry->second;
    }

    std::string folder_, text_, failure_;
    std::map<std::string, std::string> kept_;
};

// The constraint store's contents.
struct Constraints {
    // Indexed by the numeric value of the constraint kind.
    db::ConstraintStore::Objects objects[3];
    std::map<std::string, std::vector<db::ConstraintPath>> paths;
    std::map<std::string, db::ConstraintClock> clocks;

    // Replaces the whole store. The old contents are cleared first, so nothing of the previous
    // design's constraints mixes with the restored ones.
    void Install() const {
        db::ConstraintStore& store = db::ConstraintStore::Get();
        store.Clear();
        for (int kind = 0; kind < 3; ++kind)
            store.Of(static_cast<db::ConstraintKind>(kind)) = objects[kind];
        store.Paths() = paths;
        store.Clocks() = clocks;
    }
};

// What a snapshot holds, as read from its list file.
struct Snapshot {
    DesignRecord record; // stage and kept file names still inside the snapshot
    std::vector<std::string> technologies;
    std::map<std::string, std::string> files; // path when saved -> name in the snapshot
    std::vector<netlist::VhdlSourceMap::Input> sourceMap;
    std::string present;
    std::vector<std::string> pushed;
    std::vector<db::RenameRecord> renames;
    Constraints constraints;
};

// A name inside the snapshot folder: relative, never climbing out of it.
bool Inside(const std::string& name) {
    const fs::path path(name);
    if (name.empty() || path.is_absolute())
        return false;
    // Compares whole path components: "vhdl/../../x" is refused, while a file called "a..b" is
    // accepted.
    for (const fs::path& part : path)
        if (part == "..")
            return false;
    return true;
}

// Accepts a single path component only. A library name becomes a folder that SnapshotCopy::Install
// deletes and replaces, so it must not be able to lead to another directory.
bool PlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

class SnapshotReader {
public:
    bool Read(const std::string& folder, Snapshot& out, std::string& why) {
        std::string text;
        if (!ReadFileText(folder + "/" + kListFile, text)) {
            why = std::string(kListFile) + " is missing or unreadable";
            return false;
        }
        std::vector<std::string> records;
        // The first split yields the records, and the loop below splits each of them into its
        // fields.
        if (!SplitTclList(text, records) || records.empty()) {
            why = std::string(kListFile) + " is damaged";
            return false;
        }
        for (size_t i = 0; i < records.size(); ++i) {
            Record record;
            // The format record has to come first and may not appear again: the test fails both
            // when record 0 is of another kind and when a later record is a format record. Record
            // numbers in the message count from 1.
            if (!SplitTclList(records[i], record) || record.empty() || (i == 0) != (record[0] == kFormat) ||
                !Take(record, out)) {
                why = std::string(kListFile) + ", record " + std::to_string(i + 1) + ": not understood";
                return false;
            }
        }
        return true;
    }

private:
    // Stores one record in the snapshot. Each kind is accepted only with its exact field count,
    // and an unknown kind or a bad field returns false, which refuses the whole snapshot. The
    // "assignment, true" returns store the value and report success in one statement.
    static bool Take(const Record& r, Snapshot& out) {
        const std::string& kind = r[0];
        DesignRecord& d = out.record;
        if (kind == kFormat)
            return r.size() == 2 && r[1] == kVersion;
        if (kind == "stage" && r.size() == 4 && Inside(r[2]) && Inside(r[3])) {
            (r[1] == "mapped" ? d.mapped : d.rtl) = {r[2], r[3]};
            // A stage name other than "mapped" or "rtl" is refused here; by then the pair has been
            // put in the rtl slot, which does no harm because a refused snapshot is discarded.
            return r[1] == "mapped" || r[1] == "rtl";
        }
        if (kind == "target" && r.size() == 2)
            return d.target = r[1], true;
        if (kind == "technology" && r.size() == 2)
            return out.technologies.push_back(r[1]), true;
        if (kind == "file" && r.size() == 3 && Inside(r[2]))
            return out.files[r[1]] = r[2], true;
        if (kind == "read" && r.size() == 5)
            return Read(r, d);
        if (kind == "module_library" && r.size() == 3)
            return d.moduleLibrary[r[1]] = r[2], true;
        if (kind == "module_view" && r.size() == 3)
            return d.moduleView[r[1]] = r[2], true;
        if (kind == "ghdl_module" && r.size() == 2)
            return d.ghdlModules.insert(r[1]), true;
        if (kind == "vhdl_library" && r.size() == 3 && PlainName(r[1]))
            return SplitTclList(r[2], d.vhdlFiles[r[1]]);
        // An empty file name is valid: the writer leaves it empty for inputs that were not copied.
        if (kind == "source_map" && r.size() == 4 && (r[2].empty() || Inside(r[2]))) {
            out.sourceMap.push_back({r[1], r[2], {}});
            return SplitTclList(r[3], out.sourceMap.back().vhdlFiles);
        }
        if (kind == "present" && r.size() == 2)
            return out.present = r[1], true;
        if (kind == "pushed" && r.size() == 2)
            return out.pushed.push_back(r[1]), true;
        if (kind == "rename" && r.size() == 7)
            return Rename(r, out.renames);
        // Testing the digit first keeps the array index within 0 to 2.
        if (kind == "constraint" && r.size() == 5 && (r[1] == "0" || r[1] == "1" || r[1] == "2"))
            return out.constraints.objects[r[1][0] - '0'][r[2]][r[3]] = r[4], true;
        if (kind == "path" && r.size() == 5)
            return Path(r, out.constraints);
        if (kind == "clock" && r.size() == 4) {
            char* end = nullptr;
            const double mhz = std::strtod(r[2].c_str(), &end);
            out.constraints.clocks[r[1]] = {mhz, r[3] == "1"};
            // The number has to fill the whole field, so an empty field or trailing text such as
            // "100x" is refused.
            return !r[2].empty() && *end == 0;
        }
        return false;
    }

    // The path is added only after both end point lists have been split. The cycle count goes
    // through atoi, so text that is not a number reads as 0.
    static bool Path(const Record& r, Constraints& out) {
        db::ConstraintPath path;
        path.cycles = std::atoi(r[4].c_str());
        if (!SplitTclList(r[2], path.from) || !SplitTclList(r[3], path.to))
            return false;
        out.paths[r[1]].push_back(std::move(path));
        return true;
    }

    // Only what the engine's reads are: a read_verilog of files.
    static bool Read(const Record& r, DesignRecord& d) {
        ReadStep step{{}, {}, r[1], r[2]};
        // The recorded command must be a list whose first word is read_verilog; an empty command
        // or any other first word refuses the snapshot.
        if (!SplitTclList(r[3], step.files) || !SplitTclList(r[4], step.command) || step.command.empty() ||
            step.command.front() != "read_verilog")
            return false;
        d.reads.push_back(std::move(step));
        return true;
    }

    static bool Rename(const Record& r, std::vector<db::RenameRecord>& renames) {
        const int kind = std::atoi(r[1].c_str());
        // Checked before the cast, so no value outside the enumeration gets through. This relies
        // on kLibrary and kInstanceMark being the lowest and highest kinds.
        if (kind < db::RenameRecord::kLibrary || kind > db::RenameRecord::kInstanceMark)
            return false;
        renames.push_back(
            {static_cast<db::RenameRecord::Kind>(kind), r[2], r[3], r[4], r[5] == "1", r[6] == "1"});
        return true;
    }
};

// The snapshot's files copied into a folder of the scratch area, and the
// record pointed at the copies.
class SnapshotCopy {
public:
    // Keeps a reference to the snapshot and rewrites its record in place, so the snapshot has to
    // outlive this object.
    SnapshotCopy(std::string snapshot, Snapshot& contents) : from_(std::move(snapshot)), in_(contents) {}
    // Deletes the restored files unless Install has run, so a load that fails halfway leaves no
    // folder behind.
    ~SnapshotCopy() {
        if (!kept_ && !folder_.empty()) {
            std::error_code ignored;
            fs::remove_all(folder_, ignored);
        }
    }

    bool Make(std::string& why) {
        std::string pattern = FlowState::Get().Scratch() + "/restored-XXXXXX";
        // Replaces the X characters in place with a unique suffix, so each restore gets a folder
        // of its own.
        if (!mkdtemp(pattern.data())) {
            why = pattern + ": " + std::strerror(errno);
            return false;
        }
        // Set as soon as the folder exists, so that the destructor can remove it if a later step
        // fails.
        folder_ = pattern;
        DesignRecord& d = in_.record;
        d.filesFolder = folder_;
        // An empty stage is skipped, since the mapped one is saved only when it exists. Take
        // replaces the names in the record with full paths, which LoadStages uses later.
        for (DesignStage* stage : {&d.rtl, &d.mapped})
            if (!stage->Empty() && !(Take(stage->carrier, why) && Take(stage->json, why)))
                return false;
        // Two ways to the same copy. A file saved as /old/a.v and kept as sources/1_a.v is found
        // under the first key by the reads and under the second by the source map.
        std::map<std::string, std::string> moved, copies; // by path when saved, by name in the snapshot
        for (const auto& [saved, name] : in_.files) {
            std::string copy = name;
            if (!Take(copy, why))
                return false;
            moved[saved] = copies[name] = copy;
        }
        // Paths occur both in the file list and as words of the command, so both are translated. A
        // word that is not a saved path stays as it is, including files of the user's that were
        // never copied.
        for (ReadStep& step : d.reads) {
            for (std::string& file : step.files)
                Moved(moved, file);
            for (std::string& word : step.command)
                Moved(moved, word);
        }
        for (const auto& entry : d.vhdlFiles) {
            std::string library = "vhdl/" + entry.first;
            if (fs::is_directory(fs::path(from_) / library) && !Take(library, why))
                return false;
        }
        // Inputs without a kept copy get no entry in the restored map. The others are entered
        // under their new path, and the name they had when saved is added as an alias if it
        // differs.
        for (const netlist::VhdlSourceMap::Input& input : in_.sourceMap) {
            if (input.readFrom.empty())
                continue;
            std::string copy = input.readFrom;
            Moved(copies, copy);
            d.vhdlMap.AddGhdlVerilog(copy, input.vhdlFiles);
            if (input.name != copy)
                d.vhdlMap.AddAlias(input.name, copy);
        }
        return true;
    }

    // Puts the VHDL libraries where the engine keeps them (after the old
    // design was forgotten); the copy stays as the design's files.
    void Install() {
        // From here on the destructor leaves the folder alone, because the restored design uses
        // the files in it.
        kept_ = true;
        std::error_code ignored;
        // Reads the library names from the record, so it must run before that record is moved into
        // the flow state.
        for (const auto& entry : in_.record.vhdlFiles) {
            const fs::path copy = fs::path(folder_) / "vhdl" / entry.first;
            if (!fs::is_directory(copy))
                continue;
            const fs::path place = FlowState::Get().VhdlLibraryDir(entry.first);
            // The old folder has to go first, because a rename onto a directory that is not empty
            // fails.
            fs::remove_all(place, ignored);
            fs::rename(copy, place, ignored);
        }
    }

private:
    // The name goes in relative to the snapshot and comes out as the path of the copy. The reason
    // is overwritten on every call and is empty on success.
    bool Take(std::string& name, std::string& why) {
        const fs::path to = fs::path(folder_) / name;
        why = Copy(fs::path(from_) / name, to);
        name = to.string();
        return why.empty();
    }
    static void Moved(const std::map<std::string, std::string>& moved, std::string& path) {
        auto found = moved.find(path);
        if (found != moved.end())
            path = found->second;
    }

    std::string from_, folder_;
    Snapshot& in_;
    bool kept_ = false;
};

// Replays the renames in the order they were saved. One that no longer finds its object gives a
// warning and does not stop the restore.
void ReplayRenames(const std::vector<db::RenameRecord>& renames, const std::string& folder) {
    for (const db::RenameRecord& record : renames)
        if (!db::ReplayRename(record))
            util_printf("Warning: %s: a pending change of %s (%s) no longer finds its object\n",
                        folder.c_str(), record.module.c_str(), record.newName.c_str());
}

} // namespace

bool WriteDesignSnapshot(const std::string& folder, std::string& error) {
    if (!HasDesign()) {
        error = "Error: No design has been read";
        return false;
    }
    return SnapshotWriter(folder).Write(error);
}

bool LoadDesignSnapshot(Tcl_Interp* interp, const std::string& folder, std::string& error) {
    Snapshot snapshot;
    std::string why;
    const auto fail = [&](const std::string& reason) {
        error = "Error: Cannot restore the design from " + folder + ": " + reason;
        return false;
    };
    if (!SnapshotReader().Read(folder, snapshot, why))
        return fail(why);
    // A list with only a format record parses without error, so the presence of an RTL stage is
    // checked separately.
    if (snapshot.record.rtl.Empty())
        return fail("it holds no design");
    for (const std::string& library : snapshot.technologies)
        if (!tech::LoadTechnology(library, why))
            return fail(why);
    // Must precede SnapshotCopy::Make, which creates its folder inside the scratch area.
    if (!FlowState::Get().MakeScratch(why))
        return fail(why);
    SnapshotCopy copy(folder, snapshot);
    if (!copy.Make(why))
        return fail(why);
    // Builds the stages from the copied files into a separate arena, leaving the database as it is
    // until the swap.
    std::unique_ptr<db::Arena> arena = LoadStages(snapshot.record, why);
    if (!arena)
        return fail(why);
    db::Database& database = db::Database::Get();
    // The order matters. The old state is reset before the VHDL folders move in, and they move
    // before Adopt takes the record they are listed in. Old pending renames are dropped before the
    // saved ones are replayed, and the replay, the constraints and the present design follow
    // ReplaceDesign because they refer to objects of the new design.
    NotifyDesignSetChange(database.Libset(), 0, [&] {
        FlowState& state = FlowState::Get();
        state.Reset();
        copy.Install();
        state.Adopt(std::move(snapshot.record));
        db::TakeRenames();
        database.ReplaceDesign(std::move(arena));
        ReplayRenames(snapshot.renames, folder);
        snapshot.constraints.Install();
        db::RestorePresentDesign(snapshot.present, snapshot.pushed);
    });
    const FlowState& state = FlowState::Get();
    if (!state.vhdlFiles.empty())
        NotifyGui(interp, {"browser", "format_VHDL"});
    // The Verilog notice is sent once at most, however many Verilog reads there are; reads of GHDL
    // output do not count.
    for (const ReadStep& step : state.reads)
        if (step.ghdlUnit.empty()) {
            NotifyGui(interp, {"browser", "format_VERILOG"});
            break;
        }
    return true;
}

} // namespace zorovure::flow
