/*
 * Parses the words of Tcl commands, converts between Tcl lists and string vectors, and reports
 * back to the interpreter. Parsing errors and refused design commands both go through Fail, which
 * sets the message and gives the code to return. The design command scopes share one counter,
 * which tells a scope whether another was alive when it began.
 */
#include "engine/flow/tcl_words.h"

namespace zorovure::flow {

// An absent option and one given an empty value both answer ""; Has tells them apart.
std::string CommandWords::Get(const std::string& name) const {
    auto found = options.find(name);
    return found == options.end() ? std::string() : found->second;
}

bool ParseWords(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[], const std::set<std::string>& valued,
                const std::set<std::string>& flags, CommandWords& out) {
    for (int i = 1; i < objc; ++i) {
        const std::string word = Tcl_GetString(objv[i]);
        // A lone "-" is too short to be an option and ends up among the remaining words.
        if (word.size() > 1 && word.front() == '-' && (valued.count(word) || flags.count(word))) {
            if (flags.count(word)) {
                out.options[word] = "1";
                continue;
            }
            if (i + 1 >= objc) {
                Fail(interp,
                     "Error: " + std::string(Tcl_GetString(objv[0])) + ": option " + word + " needs a value");
                return false;
            }
            // The next word is taken whatever it looks like, even with a leading dash, and a
            // repeated option keeps its last value.
            out.options[word] = Tcl_GetString(objv[++i]);
            continue;
        }
        // A dashed word containing a blank or tab is taken as plain text, so "-a b" passed as one
        // word goes to rest.
        if (word.size() > 1 && word.front() == '-' && word.find_first_of(" \t") == std::string::npos) {
            Fail(interp, "Error: " + std::string(Tcl_GetString(objv[0])) + ": unknown option " + word);
            return false;
        }
        out.rest.push_back(word);
    }
    return true;
}

std::string TclList(const std::vector<std::string>& words) {
    std::vector<const char*> argv;
    for (const auto& word : words)
        argv.push_back(word.c_str());
    // Tcl allocates the merged text, so it is copied into a string before being freed.
    char* merged = Tcl_Merge(static_cast<int>(argv.size()), argv.data());
    std::string text(merged);
    Tcl_Free(merged);
    return text;
}

bool SplitTclList(const std::string& text, std::vector<std::string>& out) {
    int count = 0;
    const char** elements = nullptr;
    // Without an interpreter a bad list leaves no message, and out keeps its old contents.
    if (Tcl_SplitList(nullptr, text.c_str(), &count, &elements) != TCL_OK)
        return false;
    out.assign(elements, elements + count);
    // The pointers and their strings share one block, so a single free releases both, after the
    // copy.
    Tcl_Free(reinterpret_cast<char*>(elements));
    return true;
}

std::vector<std::string> ListWords(Tcl_Interp* interp, const std::string& text) {
    int count = 0;
    const char** elements = nullptr;
    if (Tcl_SplitList(interp, text.c_str(), &count, &elements) != TCL_OK) {
        // The failed split left its message in the interpreter; it is cleared because the fallback
        // is no error. "a {b" comes back as one word.
        Tcl_ResetResult(interp);
        return {text};
    }
    std::vector<std::string> words(elements, elements + count);
    Tcl_Free(reinterpret_cast<char*>(elements));
    return words;
}

void NotifyGui(Tcl_Interp* interp, const std::vector<std::string>& words) {
    Tcl_CmdInfo info;
    if (!interp || !Tcl_GetCommandInfo(interp, "notify_gui", &info))
        return;
    std::vector<Tcl_Obj*> objv{Tcl_NewStringObj("notify_gui", -1)};
    for (const auto& word : words)
        objv.push_back(Tcl_NewStringObj(word.c_str(), static_cast<int>(word.size())));
    // Tcl_EvalObjv needs its words referenced by the caller for the whole call.
    for (Tcl_Obj* obj : objv)
        Tcl_IncrRefCount(obj);
    // The caller's result is held with its own reference, as the evaluation replaces it, and put
    // back afterwards whether the call worked or not.
    Tcl_Obj* saved = Tcl_GetObjResult(interp);
    Tcl_IncrRefCount(saved);
    Tcl_EvalObjv(interp, static_cast<int>(objv.size()), objv.data(), TCL_EVAL_GLOBAL);
    Tcl_SetObjResult(interp, saved);
    Tcl_DecrRefCount(saved);
    for (Tcl_Obj* obj : objv)
        Tcl_DecrRefCount(obj);
}

namespace {
int g_designCommands = 0;
} // namespace

// Compares the count before the increment: the first scope sees 0 and is not nested, one opened
// inside it sees 1 and is. Nested scopes count too, so each destructor takes back exactly one.
DesignCommandScope::DesignCommandScope() : nested_(g_designCommands++ > 0) {}
DesignCommandScope::~DesignCommandScope() {
    --g_designCommands;
}

// Building a scope refuses nothing by itself; the command has to call this and return on
// TCL_ERROR.
int DesignCommandScope::Check(Tcl_Interp* interp) const {
    return nested_ ? Fail(interp, "Error: The engine is busy with another design command") : TCL_OK;
}

int Fail(Tcl_Interp* interp, const std::string& message) {
    Tcl_SetObjResult(interp, Tcl_NewStringObj(message.c_str(), static_cast<int>(message.size())));
    return TCL_ERROR;
}

} // namespace zorovure::flow
