#pragma once

// The engine's global variables: name, type, default, help text, value and
// modified mark. The Tcl mirror (tclbind/global_mirror) keeps a Tcl global of
// each name in step through the change listener.

#include "engine/api/zorovure.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zorovure {

struct GlobalDefinition {
    const char* name;
    int type;
    const char* default_text; // "" = unset
    const char* help;         // "" = advanced
    const char* true_text = "TRUE";
    const char* false_text = "FALSE";
    const char* extra_text = nullptr; // a further accepted text, kept as is
    bool (*validate)(std::string_view text) = nullptr;
};

const std::vector<GlobalDefinition>& GlobalDefinitions();

struct GlobalVariable {
    const GlobalDefinition* definition;
    std::string value;
    bool is_set = false;
    bool modified = false;

    // What Tcl shows: the value, or "not set".
    std::string TclText() const { return is_set ? value : std::string(kNotSet); }
    static constexpr std::string_view kNotSet = "not set";
};

class GlobalTable {
public:
    using ChangeListener = void (*)(const GlobalVariable& variable);

    static GlobalTable& Instance();

    GlobalVariable* Find(std::string_view name);
    // Converts text by the variable's type and stores it. "" and "not set"
    // unset it. On a text that does not fit, nothing changes and `error`
    // tells why. The listener hears of engine-side changes only.
    bool Assign(GlobalVariable& variable, std::string_view text, std::string* error, bool notify = true);
    void Reset();
    bool Truth(const GlobalVariable& variable) const;

    std::vector<GlobalVariable>& Variables() { return variables_; }
    // Names as st keys, for glob_var_init_gen.
    st_table* NameTable() const { return names_; }
    void SetChangeListener(ChangeListener listener) { listener_ = listener; }

private:
    GlobalTable();
    void Restore(GlobalVariable& variable);

    std::vector<GlobalVariable> variables_;
    std::map<std::string, size_t, std::less<>> index_;
    st_table* names_;
    ChangeListener listener_ = nullptr;
};

} // namespace zorovure
