/*
 * Saves the engine variables that differ from their defaults, and optionally a design, as a small
 * Tcl script, and restores them without evaluating that script. Saving collects the `set` lines
 * first, then writes script and design folder through atomic objects, committing the folder before
 * the script that names it. Restoring parses one command at a time, reduces it to literal words
 * and acts on two forms, a `set` of a known variable and the design load. Both directions use the
 * same filter for the running program's own variables, so an old script cannot overwrite them
 * either.
 */
#include "engine/flow/project_script.h"

#include "engine/api/zorovure.h"
#include "engine/core/file_text.h"
#include "engine/core/global_table.h"
#include "engine/flow/atomic_file.h"
#include "engine/flow/design_snapshot.h"
#include "engine/flow/design_step.h"
#include "engine/flow/tcl_words.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

namespace zorovure::flow {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLoadDesign = "load_design_snapshot";

// Variables that belong to the running program, not to a project: set by
// the front end at start-up (interactive_gui, gui_mode), its log, its
// cross-probe socket and the open channel of it, its settings store.
bool ProgramOwnGlobal(const std::string& name) {
    for (const char* own : {"interactive_gui", "gui_mode", "log", "comm_socket", "qsmr_socket"})
        if (name == own)
            return true;
    // Searching backwards from position 0 can match only at the start: "registry_x" is the
    // program's own, "my_registry_x" is not.
    return name.rfind("registry_", 0) == 0;
}

// Keeps the design folder directly beside the script: "top.design" passes, while "../top.design"
// fails on the slash and ".." by name.
bool IsFolderName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// default_text must not be null. An empty one is taken as kNotSet, so GlobalsText compares against
// that marker and not against an empty string.
std::string DefaultTclText(const GlobalDefinition& definition) {
    return *definition.default_text ? definition.default_text : std::string(GlobalVariable::kNotSet);
}

std::string GlobalsText() {
    std::string text = "# Engine variables and design of a Halvaro project (restore_project_script)\n";
    for (const GlobalVariable& variable : GlobalTable::Instance().Variables()) {
        const std::string name = variable.definition->name;
        if (ProgramOwnGlobal(name))
            continue;
        const std::string value = variable.TclText();
        // Either test is enough: a variable flagged as modified is written even when it is back at
        // its default, and a changed value is written even when the flag was not set.
        if (variable.modified || value != DefaultTclText(*variable.definition))
            text += TclList({"set", name, value}) + "\n";
    }
    return text;
}

// The words of a parsed command when none of them substitutes anything
// (variables, commands, expansion); nullopt otherwise.
std::optional<std::vector<std::string>> LiteralWords(const Tcl_Parse& parse) {
    std::vector<std::string> words;
    const Tcl_Token* token = parse.tokenPtr;
    // A word token is followed by all its component tokens, so the next word lies 1 +
    // numComponents further on. For `set a b` the words are at tokens 0, 2 and 4.
    for (int w = 0; w < parse.numWords; ++w, token += 1 + token->numComponents) {
        // An expanded word ({*}...) has a token type of its own and is turned away here.
        if (token->type != TCL_TOKEN_SIMPLE_WORD && token->type != TCL_TOKEN_WORD)
            return std::nullopt;
        std::string word;
        for (int c = 1; c <= token->numComponents; ++c) {
            const Tcl_Token& part = token[c];
            if (part.type == TCL_TOKEN_TEXT) {
                word.append(part.start, static_cast<size_t>(part.size));
            } else if (part.type == TCL_TOKEN_BS) {
                char buffer[TCL_UTF_MAX + 1];
                // Tcl_UtfBackslash writes no terminating zero, so the returned size decides how
                // many bytes are appended.
                const int size = Tcl_UtfBackslash(part.start, nullptr, buffer);
                word.append(buffer, static_cast<size_t>(size));
            } else {
                return std::nullopt;
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Runs the lines of one script, in order.
class ScriptRestorer {
public:
    ScriptRestorer(Tcl_Interp* interp, std::string path, bool withDesign)
        : interp_(interp), path_(std::move(path)), withDesign_(withDesign) {}

    // Returns false only when a design fails to load. Other trouble is a warning, and lines
    // already applied stay in force.
    bool Run(const std::string& text, std::string& error) {
        const char* start = text.c_str();
        const char* end = start + text.size();
        for (const char* at = start; at < end;) {
            Tcl_Parse parse;
            // With a null interpreter the parser leaves no message in the result. After a parse
            // error no later command boundary can be relied on, so the run stops here.
            if (Tcl_ParseCommand(nullptr, at, static_cast<int>(end - at), 0, &parse) != TCL_OK) {
                Warn(at, start, "the rest of the script is not valid Tcl and is not run");
                return true;
            }
            const int line = LineOf(parse.commandStart, start);
            // The words and the command text are copied out before Tcl_FreeParse, which releases
            // the tokens.
            const std::optional<std::vector<std::string>> words = LiteralWords(parse);
            const std::string command(parse.commandStart, static_cast<size_t>(parse.commandSize));
            const int wordCount = parse.numWords;
            // commandSize includes the closing newline or semicolon, so the next round starts on
            // fresh text.
            at = parse.commandStart + parse.commandSize;
            Tcl_FreeParse(&parse);
            // Blank or comment-only text at the end parses as a command of no words.
            if (wordCount == 0)
                continue;
            if (!words) {
                Warn(line, "not run: " + FirstLine(command) + " (opening a project runs no foreign Tcl)");
                continue;
            }
            if (!Apply(*words, line, command, error))
                return false;
        }
        return true;
    }

private:
    bool Apply(const std::vector<std::string>& words, int line, const std::string& command,
               std::string& error) {
        if (words.size() == 3 && words[0] == "set" && GlobalTable::Instance().Find(words[1]) &&
            !ProgramOwnGlobal(words[1])) {
            Set(words[1], words[2], line);
            return true;
        }
        // The design folder is named beside the script, as save writes it.
        if (words.size() == 2 && words[0] == kLoadDesign && IsFolderName(words[1])) {
            // Without the design the line still counts as known, so it is skipped with no warning.
            if (!withDesign_)
                return true;
            // The path is made absolute first so that a bare script name gets a parent too:
            // "top.scr" run in /work gives /work/top.design.
            const fs::path folder = fs::absolute(path_).parent_path() / words[1];
            return LoadDesignSnapshot(interp_, folder.string(), error);
        }
        Warn(line, "not run: " + FirstLine(command) + " (opening a project runs no foreign Tcl)");
        return true;
    }

    void Set(const std::string& name, const std::string& value, int line) {
        // The value goes through the Tcl variable, so write traces run and may refuse it. A
        // refusal costs just this variable: its message becomes the warning and is then cleared
        // from the result.
        if (!Tcl_SetVar2(interp_, name.c_str(), nullptr, value.c_str(),
                         TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG)) {
            Warn(line, "not restored: " + std::string(Tcl_GetStringResult(interp_)));
            Tcl_ResetResult(interp_);
            return;
        }
        // Marked as changed by the user, so that a later save keeps the line.
        set_global_modified(name.c_str(), 1);
    }

    static int LineOf(const char* at, const char* start) {
        return 1 + static_cast<int>(std::count(start, at, '\n'));
    }
    static std::string FirstLine(std::string command) {
        // If nothing but separators is left, find_last_not_of gives npos, npos + 1 wraps to 0 and
        // the whole text is erased.
        command.erase(command.find_last_not_of(" \t\r\n;") + 1);
        const size_t newline = command.find('\n');
        return newline == std::string::npos ? command : command.substr(0, newline) + " ...";
    }
    void Warn(const char* at, const char* start, const std::string& message) {
        // A failed parse starts where the last command ended, perhaps on blank lines; these are
        // skipped so the warning names the line of the command itself.
        Warn(LineOf(at + std::strspn(at, " \t\r\n;"), start), message);
    }
    void Warn(int line, const std::string& message) {
        util_printf("\"%s\", line %d: Warning: %s\n", path_.c_str(), line, message.c_str());
    }

    Tcl_Interp* interp_;
    std::string path_;
    bool withDesign_;
};

} // namespace

std::string ProjectScriptPath(const std::string& path) {
    fs::path script(path);
    std::string extension = script.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The extension is compared in lower case: "Top.HVP" gives "Top.scr", while "top.tcl" is
    // returned as it is.
    if (extension == ".hvp")
        script.replace_extension(".scr");
    return script.string();
}

std::string DesignFolderName(const std::string& scriptPath) {
    // Only the last extension goes: "/work/a.b.scr" gives "a.b.design".
    return fs::path(scriptPath).stem().string() + ".design";
}

bool SaveProjectScript(const std::string& scriptPath, bool withDesign, std::string& error) {
    std::string text = GlobalsText();
    AtomicFile script(scriptPath);
    if (!script.Open(error))
        return false;
    // Declared outside the block because the folder object must still exist for Revert if the
    // script's commit fails.
    std::unique_ptr<AtomicFolder> design;
    if (withDesign && HasDesign()) {
        const std::string name = DesignFolderName(scriptPath);
        design = std::make_unique<AtomicFolder>((fs::path(scriptPath).parent_path() / name).string());
        if (!design->Open(error) || !WriteDesignSnapshot(design->TemporaryPath(), error))
            return false;
        text += TclList({kLoadDesign, name}) + "\n";
    }
    // The script text is completely written before the folder is committed, which leaves just the
    // script's own commit to fail afterwards.
    if (!script.Write(text, error) || (design && !design->Commit(error)))
        return false;
    if (!script.Commit(error)) {
        // The new folder is already in place at this point, so it is taken back to match the old
        // script.
        if (design)
            design->Revert();
        return false;
    }
    return true;
}

bool RestoreProjectScript(Tcl_Interp* interp, const std::string& scriptPath, bool withDesign,
                          std::string& error) {
    std::error_code code;
    // The error_code overload does not throw; a path that cannot be examined counts as missing.
    if (!fs::exists(scriptPath, code)) {
        util_printf("Warning: Project script %s not found: no engine variables or design restored\n",
                    scriptPath.c_str());
        return true;
    }
    std::string text;
    if (fs::is_directory(scriptPath, code) || !ReadFileText(scriptPath, text)) {
        error = "Error: Cannot read " + scriptPath;
        return false;
    }
    return ScriptRestorer(interp, scriptPath, withDesign).Run(text, error);
}

} // namespace zorovure::flow
