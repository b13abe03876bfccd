/*
 * Writes the design as a netlist in one Yosys run, into a temporary file that is committed over
 * the target only after the run succeeded. The run's commands are the preparation, the format's
 * writer and, for some iCE40 designs, a second JSON for place_and_route; VHDL takes a detour
 * through a JSON in the scratch folder. After the commit, WriteNetlist remembers the file's time,
 * size and mapped stage in a map shared by the process. WrittenFromMappedStage compares a path
 * with that map later, so the stamp has to be taken after the commit and not before.
 */
#include "engine/flow/netlist_output.h"

#include "engine/api/zorovure.h"
#include "engine/core/file_text.h"
#include "engine/core/globals.h"
#include "engine/core/letter_case.h"
#include "engine/flow/atomic_file.h"
#include "engine/flow/design_step.h"
#include "engine/flow/flow_state.h"
#include "engine/flow/info_once.h"
#include "engine/flow/view_path.h"
#include "engine/flow/write_failure.h"
#include "engine/netlist/vhdl_writer.h"
#include "engine/tech/technology_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace zorovure::flow {

// The models go into the scratch folder under the library's name, so a library called abc gives
// models_abc.v. Without a mapped stage or a loaded library the list is empty, and callers can put
// it in front of their commands either way.
Commands CellModelCommands() {
    const tech::TechnologyFile* file = HasMappedStage() ? tech::LoadedTechnology(MappedTarget()) : nullptr;
    if (!file)
        return {};
    const std::string stub = FlowState::Get().Scratch() + "/models_" + file->library + ".v";
    // An existing file is reused, so the models are generated once for each library name in a
    // scratch folder.
    if (!std::filesystem::exists(stub)) {
        // The stream closes at the end of this block, which puts the text on disk before a Yosys
        // run reads it.
        std::ofstream out(stub);
        out << tech::CellStubsVerilog(*file);
    }
    return {{"read_verilog", "-lib", stub}};
}

namespace {

// The order matters: the cell models come first so the later steps know the library's ports, then
// the clean-up, then the removal of lower modules, and flattening last.
Commands Preparation(const NetlistRequest& request) {
    Commands out = CellModelCommands();
    if (request.preprocess) {
        const tech::TechnologyFile* file =
            HasMappedStage() ? tech::LoadedTechnology(MappedTarget()) : nullptr;
        if (file && !file->prewrite.empty()) {
            const std::string libdir = std::filesystem::path(file->path).parent_path().string();
            // Each line is copied because its words are changed in place; the library keeps its
            // placeholders for the next call.
            for (auto line : file->prewrite) {
                // Replaces each placeholder, 8 characters long, with the folder of the library
                // file: for a library in /opt/tech, "{libdir}/a.v" becomes "/opt/tech/a.v".
                for (auto& word : line)
                    for (size_t at; (at = word.find("{libdir}")) != std::string::npos;)
                        word.replace(at, 8, libdir);
                out.push_back(line);
            }
        } else {
            out.push_back({"opt_clean", "-purge"});
        }
    }
    if (request.singleLevel) {
        const std::vector<void*> views = ViewsBelow(TopView(HasMappedStage()));
        std::vector<std::string> below{"delete"};
        // Index 0 is the top itself, which has to stay.
        for (size_t i = 1; i < views.size(); ++i)
            below.push_back(ModuleName(views[i]));
        // A delete without names would act on the whole selection, so a top with nothing below it
        // adds no command.
        if (below.size() > 1)
            out.push_back(below);
    }
    if (request.downtoPrimitives)
        out.push_back({"flatten"});
    return out;
}

// EDIF writer options Yosys has no counterpart for, when not at their default.
void NoteEdifOptions() {
    const std::map<std::string, std::string> defaults{{"edifout_ground_net_name", "GND"},
                                                      {"edifout_power_net_name", "VCC"},
                                                      {"edifout_power_ground_style_is_net", "FALSE"},
                                                      {"edifout_write_noopted_contents", "FALSE"}};
    for (const auto& [name, value] : defaults) {
        // An unset variable reads as empty and counts as being at its default.
        const std::string now = GlobalText(name).value_or("");
        if (!now.empty() && now != value)
            InfoOnce("Info: write: " + name + " " + now + " has no effect with Yosys' EDIF writer");
    }
}

// Verilog, EDIF, BLIF and JSON go straight to target; what falls through the tests is handled as
// VHDL, where Yosys writes json instead and ConvertToVhdl fills the target afterwards.
Commands Writer(const NetlistRequest& request, const std::string& target, const std::string& json) {
    if (request.format == "VERILOG") {
        Commands out;
        // Splitting nets and ports into single bits changes the design in the run, which is why
        // WritesPlaceJson refuses Verilog without arrays.
        if (!GlobalBoolean("verilog_write_arrays"))
            out.push_back({"splitnets", "-ports"});
        out.push_back({"write_verilog", "-noattr", target});
        return out;
    }
    if (request.format == "EDIF") {
        NoteEdifOptions();
        // With arrays, port vectors are named with square brackets.
        if (GlobalBoolean("edif_write_arrays"))
            return {{"write_edif", "-pvector", "bra", target}};
        return {{"write_edif", target}};
    }
    if (request.format == "BLIF")
        return {{"write_blif", target}};
    if (request.format == "JSON")
        return {{"write_json", target}};
    // VHDL: the engine writes it from Yosys' JSON; an unmapped design is
    // taken down to Yosys' gates first.
    Commands out;
    if (!HasMappedStage())
        out = {{"memory"}, {"techmap"}, {"opt", "-fast"}};
    out.push_back({"write_json", json});
    return out;
}

// Yosys ends a netlist with these words; a file cut short by the disk does
// not (it may not even notice the failed write).
std::string NetlistClosingWord(const std::string& format) {
    if (format == "VERILOG")
        return "endmodule";
    if (format == "EDIF")
        return ")";
    if (format == "BLIF")
        return ".end";
    // An empty word means there is nothing to check. VHDL gets it because its text comes from the
    // engine's own writer.
    return format == "JSON" ? "}" : "";
}

// The end of a file: enough to find its closing word behind trailing blanks,
// without reading a large netlist again whole.
bool ReadFileTail(const std::string& path, std::string& text) {
    constexpr std::streamoff kTail = 4096;
    // Opened at its end, the file tells its size by the read position.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return false;
    const std::streamoff size = file.tellg();
    // A file of 10000 bytes is read from 5904; one of 100 bytes would give a negative offset and
    // is read from 0.
    file.seekg(std::max<std::streamoff>(0, size - kTail));
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// An unreadable or blank file fails, unless the format has no closing word.
bool NetlistEndsWhole(const std::string& format, const std::string& path) {
    const std::string closing = NetlistClosingWord(format);
    std::string text;
    if (closing.empty())
        return true;
    if (!ReadFileTail(path, text))
        return false;
    // For BLIF text "x .end" with a line feed, the last non-blank is at 5, so the comparison
    // starts at 5 + 1 - 4 = 2. The length test before it keeps the unsigned subtraction from
    // wrapping on a very short text.
    const size_t end = text.find_last_not_of(" \t\r\n");
    return end != std::string::npos && end + 1 >= closing.size() &&
           text.compare(end + 1 - closing.size(), closing.size(), closing) == 0;
}

bool ConvertToVhdl(const std::string& json, const std::string& target, AtomicFile& file, std::string& error) {
    std::string text;
    if (!ReadFileText(json, text)) {
        error = "Error: write: cannot read the netlist Yosys wrote";
        return false;
    }
    netlist::VhdlWriterOptions options;
    options.bitType = GlobalText("vhdl_write_bit").value_or("std_logic");
    options.vectorType = GlobalText("vhdl_write_bit_vector").value_or("std_logic_vector");
    options.vhdl87 = GlobalBoolean("vhdl_write_87");
    options.arrays = GlobalBoolean("vhdl_write_arrays");
    std::string vhdl;
    if (netlist::WriteVhdlNetlist(text, options, vhdl, error))
        return file.Write(vhdl, error);
    // Yosys may have been cut short by the disk: say so, not what it left.
    if (const std::string reason = WriteFailureReason(json); !reason.empty())
        error = "Error: Cannot write " + target + ": " + reason;
    return false;
}

// What a written netlist was written from, to know it again later.
struct NetlistStamp {
    // The carrier of the mapped stage at the time of writing; once the carrier differs, the file
    // no longer matches.
    std::string stage;
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    // Stage, time and size must all agree, and a member added later joins the comparison by
    // itself.
    bool operator==(const NetlistStamp&) const = default;
};

// The stamp of a written netlist, and the design as place_and_route reads it
// when the same run wrote that.
struct WrittenNetlist {
    NetlistStamp stamp;
    // A scratch file owned by this entry and removed when the same netlist is written again; empty
    // when the run wrote none.
    std::string placeJson;
    Commands renames; // replayed in that run
};

// Keyed by CanonicalNetlistPath, so look-ups have to go through it too.
std::map<std::string, WrittenNetlist>& WrittenNetlists() {
    static std::map<std::string, WrittenNetlist> written;
    return written;
}

std::optional<NetlistStamp> StampNow(const std::string& path, const std::string& stage) {
    std::error_code code;
    NetlistStamp now{stage, std::filesystem::last_write_time(path, code), 0};
    // The size is asked for only after the time succeeded, because a successful second call would
    // clear the first error.
    if (!code)
        now.size = std::filesystem::file_size(path, code);
    if (code)
        return std::nullopt;
    return now;
}

// Makes "a.v" and "./a.v" the same key. If the path cannot be resolved, the text as given serves
// as the key.
std::string CanonicalNetlistPath(const std::string& path) {
    std::error_code code;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, code);
    return code ? path : canonical.string();
}

// Takes an empty path so callers need not test for one, and ignores a failed removal.
void RemoveIfNamed(const std::string& path) {
    std::error_code ignored;
    if (!path.empty())
        std::filesystem::remove(path, ignored);
}

void RememberWrittenNetlist(const std::string& path, const std::string& placeJson, Commands renames) {
    const FlowState& state = FlowState::Get();
    const std::string key = CanonicalNetlistPath(path);
    auto& netlists = WrittenNetlists();
    // The old entry goes first, whatever follows: its file has just been overwritten, so its stamp
    // and JSON no longer describe it.
    if (const auto old = netlists.find(key); old != netlists.end()) {
        RemoveIfNamed(old->second.placeJson);
        netlists.erase(old);
    }
    const auto stamp = StampNow(path, state.mapped.carrier);
    // An unmapped design or a file that cannot be stamped gets no entry, and without an entry
    // nothing would own the JSON.
    if (!stamp || state.mapped.Empty()) {
        RemoveIfNamed(placeJson);
        return;
    }
    netlists[key] = {*stamp, placeJson, std::move(renames)};
}

// Whether the run that writes the netlist also writes the design as
// place_and_route reads it: for a design mapped for iCE40, when neither the
// preparation nor the writer changes the design (the JSON is then the one a
// run of its own would write).
bool WritesPlaceJson(const NetlistRequest& request) {
    if (!HasMappedStage() || MappedTarget() != "ice40" || request.preprocess || request.singleLevel ||
        request.downtoPrimitives)
        return false;
    if (request.format == "VERILOG")
        return GlobalBoolean("verilog_write_arrays");
    // VHDL qualifies because Writer adds its gate mapping only without a mapped stage, which the
    // first test has excluded.
    return request.format == "EDIF" || request.format == "BLIF" || request.format == "JSON" ||
           request.format == "VHDL";
}

std::string NewPlaceJsonPath() {
    // The number keeps counting through the process, so a new JSON does not overwrite one that
    // another remembered netlist still names.
    static int count = 0;
    return FlowState::Get().Scratch() + "/place_json" + std::to_string(++count) + ".json";
}

// The Yosys run (writing the design as place_and_route reads it too when
// placeJson names a file), the conversion of a VHDL netlist and the commit.
bool WriteNetlistFile(const NetlistRequest& request, AtomicFile& file, const std::string& placeJson,
                      std::string& error) {
    const std::string json = FlowState::Get().Scratch() + "/vhdl_netlist.json";
    Commands commands = Preparation(request);
    const Commands writer = Writer(request, file.TemporaryPath(), json);
    commands.insert(commands.end(), writer.begin(), writer.end());
    // Placed after the writer, in the same run, so the design is not loaded a second time.
    if (!placeJson.empty())
        commands.push_back({"write_json", placeJson});
    if (!RunOnDesign(commands, error))
        return false;
    if (request.format == "VHDL") {
        const bool converted = ConvertToVhdl(json, request.path, file, error);
        // Removed before the result is looked at, so a failed conversion leaves no JSON behind
        // either.
        RemoveIfNamed(json);
        if (!converted)
            return false;
    }
    const auto whole = [&request](const std::string& written) {
        return NetlistEndsWhole(request.format, written);
    };
    return file.Commit(error, whole);
}

} // namespace

std::optional<MappedStageNetlist> WrittenFromMappedStage(const std::string& path) {
    const FlowState& state = FlowState::Get();
    const auto found = WrittenNetlists().find(CanonicalNetlistPath(path));
    // The stamp of a vanished file is nullopt, which differs from any stored stamp, so such a file
    // ends here as well.
    if (state.mapped.Empty() || found == WrittenNetlists().end() ||
        StampNow(path, state.mapped.carrier) != found->second.stamp)
        return std::nullopt;
    const WrittenNetlist& written = found->second;
    // A rename added since the writing outdates the JSON but not the match: the netlist is still
    // recognised, with an empty placeJson.
    const bool placeJsonHolds = !written.placeJson.empty() && written.renames == PendingRenameCommands() &&
                                NetlistEndsWhole("JSON", written.placeJson);
    return MappedStageNetlist{placeJsonHolds ? written.placeJson : ""};
}

std::string NetlistFormatOf(const std::string& path) {
    static const std::map<std::string, std::string> formats{
        {".v", "VERILOG"},  {".vg", "VERILOG"}, {".vlg", "VERILOG"}, {".verilog", "VERILOG"},
        {".vm", "VERILOG"}, {".vhd", "VHDL"},   {".vhdl", "VHDL"},   {".vho", "VHDL"},
        {".edf", "EDIF"},   {".edif", "EDIF"},  {".edn", "EDIF"},    {".json", "JSON"},
        {".blif", "BLIF"},  {".xnf", "XNF"},    {".ncf", "NCF"},     {".prf", "PREFERENCE"},
        {".xdb", "XDB"},    {".sdf", "SDF"}};
    // Only the last extension counts, in any letter case: "top.VHD" gives VHDL and "a.v.edf" gives
    // EDIF.
    auto found = formats.find(Lower(std::filesystem::path(path).extension().string()));
    return found == formats.end() ? "" : found->second;
}

bool WriteNetlist(const NetlistRequest& request, std::string& error) {
    if (!HasDesign()) {
        error = "Error: No design has been read";
        return false;
    }
    AtomicFile file(request.path);
    // Opened before the Yosys run, so a target that cannot be opened fails without the wait.
    if (!file.Open(error))
        return false;
    const std::string placeJson = WritesPlaceJson(request) ? NewPlaceJsonPath() : "";
    // Taken before the run, so that the list stored with the JSON is the one that run started
    // from.
    Commands renames = PendingRenameCommands();
    if (!WriteNetlistFile(request, file, placeJson, error)) {
        // A failed run may have left part of the JSON.
        RemoveIfNamed(placeJson);
        return false;
    }
    RememberWrittenNetlist(request.path, placeJson, std::move(renames));
    util_printf("Info: Wrote the %s netlist %s\n",
                request.format == "VERILOG" ? "Verilog" : request.format.c_str(), request.path.c_str());
    return true;
}

} // namespace zorovure::flow
