#pragma once

// Small helpers of the flow's Tcl commands.

#include <map>
#include <set>
#include <string>
#include <tcl.h>
#include <vector>

namespace zorovure::flow {

// Options ("-name value" for names in `valued`, "-name" alone for the rest)
// and the remaining words.
struct CommandWords {
    std::map<std::string, std::string> options;
    std::vector<std::string> rest;
    bool Has(const std::string& name) const { return options.count(name) != 0; }
    std::string Get(const std::string& name) const;
};

// False (message in the interpreter) on an unknown option or a missing value.
bool ParseWords(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[], const std::set<std::string>& valued,
                const std::set<std::string>& flags, CommandWords& out);

// The words as one Tcl list (Tcl_Merge): each word stays one element, and
// the text run as a command passes every word unsubstituted.
std::string TclList(const std::vector<std::string>& words);
// The elements of a Tcl list; false when the text is no list.
bool SplitTclList(const std::string& text, std::vector<std::string>& out);

// Words of a Tcl list text ("{ a b }", "N=4 M=5"); the text itself when it is
// not a list.
std::vector<std::string> ListWords(Tcl_Interp* interp, const std::string& text);

// `notify_gui` with the words, when the front end defined it; errors ignored.
void NotifyGui(Tcl_Interp* interp, const std::vector<std::string>& words);

// Commands that change the design do not nest: one started from the update
// handler while another waits for its tool is refused.
class DesignCommandScope {
public:
    DesignCommandScope();
    ~DesignCommandScope();
    DesignCommandScope(const DesignCommandScope&) = delete;
    DesignCommandScope& operator=(const DesignCommandScope&) = delete;
    // TCL_ERROR with a message in the interpreter when another one runs.
    int Check(Tcl_Interp* interp) const;

private:
    bool nested_;
};

// Sets the result to `message` and answers TCL_ERROR.
int Fail(Tcl_Interp* interp, const std::string& message);

} // namespace zorovure::flow
