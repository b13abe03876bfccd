/*
 * Keeps every global as text and converts between that text and its type only at the edges. Assign
 * is the checked way in: it parses by type, commits only on success, then calls the listener.
 * Restore puts back the default text unchecked, at construction and in Reset. Truth reads the
 * stored text as yes or no. Entries are sorted by name once and then found through an index of
 * positions, so their order must not change afterwards.
 */
#include "engine/core/global_table.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

namespace zorovure {

namespace {

std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsInteger(std::string_view text) {
    long value;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12x" parses as 12 but stops at the x and is refused. Empty
    // text and values beyond the range of long fail through ec.
    return ec == std::errc() && end == text.data() + text.size();
}

bool IsReal(std::string_view text) {
    // from_chars accepts a leading minus but no plus, so the plus is skipped here. The stored text
    // keeps it.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Returns 1 or 0 for a known word in any letter case, and -1 for anything else, so callers must
// test for >= 0 before using it as a truth value.
int TruthWord(std::string_view text) {
    for (const char* word : {"true", "1", "yes", "on"})
        if (EqualsNoCase(text, word))
            return 1;
    for (const char* word : {"false", "0", "no", "off"})
        if (EqualsNoCase(text, word))
            return 0;
    return -1;
}

// The stored text of a boolean: its own true/false texts, or the extra text.
bool BooleanText(const GlobalDefinition& def, std::string_view text, std::string* stored) {
    // The definition's own texts come before the general words, so an extra text that is also such
    // a word is kept as is. With the default texts, "yes" matches none of them and is stored as
    // "TRUE".
    if (EqualsNoCase(text, def.true_text)) {
        *stored = def.true_text;
    } else if (EqualsNoCase(text, def.false_text)) {
        *stored = def.false_text;
    } else if (def.extra_text && EqualsNoCase(text, def.extra_text)) {
        *stored = def.extra_text;
    } else if (int truth = TruthWord(text); truth >= 0) {
        *stored = truth ? def.true_text : def.false_text;
    } else {
        return false;
    }
    return true;
}

const char* TypeName(int type) {
    switch (type) {
    case VORTA_GLOBAL_INTEGER:
        return "an integer";
    case VORTA_GLOBAL_BOOLEAN:
        return "a boolean";
    case VORTA_GLOBAL_REAL:
        return "a real number";
    default:
        return "a valid text";
    }
}

} // namespace

GlobalTable& GlobalTable::Instance() {
    // Never destroyed: Tcl traces and late callers at exit still find it.
    static GlobalTable* table = new GlobalTable;
    return *table;
}

GlobalTable::GlobalTable() : names_(st_init_table(std::strcmp, st_strhash)) {
    const auto& definitions = GlobalDefinitions();
    variables_.reserve(definitions.size());
    // Each variable points into the definition list, which must therefore outlive the table and
    // never reallocate.
    for (const GlobalDefinition& def : definitions)
        variables_.push_back(GlobalVariable{&def, {}, false, false});
    std::sort(variables_.begin(), variables_.end(), [](const GlobalVariable& a, const GlobalVariable& b) {
        return std::string_view(a.definition->name) < b.definition->name;
    });
    // Positions are taken after the sort. Find hands out pointers into variables_, so users of
    // Variables() must not add, remove or reorder entries.
    for (size_t i = 0; i < variables_.size(); ++i) {
        GlobalVariable& variable = variables_[i];
        index_.emplace(variable.definition->name, i);
        // The st table keeps the key pointer itself, not a copy of the name.
        st_insert(names_, const_cast<char*>(variable.definition->name), nullptr);
        Restore(variable);
    }
}

GlobalVariable* GlobalTable::Find(std::string_view name) {
    auto found = index_.find(name);
    return found == index_.end() ? nullptr : &variables_[found->second];
}

bool GlobalTable::Assign(GlobalVariable& variable, std::string_view text, std::string* error, bool notify) {
    const GlobalDefinition& def = *variable.definition;
    // The result is built here first, so a refused text leaves the variable's old value and set
    // mark untouched.
    std::string stored;
    bool unset = text.empty() || text == GlobalVariable::kNotSet;
    bool valid = true;
    if (!unset) {
        switch (def.type) {
        case VORTA_GLOBAL_INTEGER:
            stored = Trim(text);
            valid = IsInteger(stored);
            break;
        case VORTA_GLOBAL_REAL:
            stored = Trim(text);
            valid = IsReal(stored);
            break;
        case VORTA_GLOBAL_BOOLEAN:
            valid = BooleanText(def, Trim(text), &stored);
            break;
        default:
            // Free text is kept with its blanks, unlike the other types, and the optional
            // validator sees it untrimmed.
            stored = text;
            valid = !def.validate || def.validate(stored);
            break;
        }
    }
    if (!valid) {
        if (error)
            *error =
                "Error: value \"" + std::string(text) + "\" of " + def.name + " is not " + TypeName(def.type);
        return false;
    }
    variable.is_set = !unset;
    variable.value = std::move(stored);
    // The modified mark is left alone here. Passing notify as false keeps a change that came from
    // the listener's side from being echoed back to it.
    if (notify && listener_)
        listener_(variable);
    return true;
}

void GlobalTable::Restore(GlobalVariable& variable) {
    variable.value = variable.definition->default_text;
    // An empty default means unset, the same rule Assign applies to empty text.
    variable.is_set = !variable.value.empty();
    variable.modified = false;
}

void GlobalTable::Reset() {
    for (GlobalVariable& variable : variables_) {
        Restore(variable);
        if (listener_)
            listener_(variable);
    }
}

bool GlobalTable::Truth(const GlobalVariable& variable) const {
    if (!variable.is_set)
        return false;
    const GlobalDefinition& def = *variable.definition;
    // Any text but the false one counts as true, including the extra text.
    if (def.type == VORTA_GLOBAL_BOOLEAN)
        return variable.value != def.false_text;
    // Words are tried before numbers, so "on" is true in a text variable, while "0.0" is no word
    // and becomes false through the numeric test below.
    if (int truth = TruthWord(Trim(variable.value)); truth >= 0)
        return truth == 1;
    double number;
    std::string_view text = Trim(variable.value);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    return ec == std::errc() && end == text.data() + text.size() && number != 0.0;
}

} // namespace zorovure
