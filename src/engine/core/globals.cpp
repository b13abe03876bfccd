/*
 * Looks up globals by name in the one GlobalTable and turns their stored text into C++ types. The
 * numeric readers share Number, which builds on GlobalText, so an unknown name, an unset variable
 * and unparsable text all end as nullopt.
 */
#include "engine/core/globals.h"

#include "engine/core/global_table.h"

#include <charconv>

namespace zorovure {

namespace {

template <typename T> std::optional<T> Number(std::string_view name) {
    std::optional<std::string> text = GlobalText(name);
    if (!text)
        return std::nullopt;
    T value{};
    const char* begin = text->data();
    // Real values may be stored with a plus, which from_chars rejects. Reading the first character
    // is fine even for empty text, since a std::string ends in a null character.
    if (*begin == '+')
        ++begin;
    auto [end, ec] = std::from_chars(begin, text->data() + text->size(), value);
    // A partial parse is no number: "2.5" read as long stops at the point and gives nullopt, not
    // 2.
    if (ec != std::errc() || end != text->data() + text->size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::string> GlobalText(std::string_view name) {
    GlobalVariable* variable = GlobalTable::Instance().Find(name);
    if (!variable || !variable->is_set)
        return std::nullopt;
    return variable->value;
}

bool SetGlobalText(std::string_view name, std::string_view text) {
    GlobalVariable* variable = GlobalTable::Instance().Find(name);
    // The reason for a refusal is dropped; notify stays at its default, so the listener hears of
    // the change.
    return variable && GlobalTable::Instance().Assign(*variable, text, nullptr);
}

bool GlobalBoolean(std::string_view name) {
    GlobalVariable* variable = GlobalTable::Instance().Find(name);
    return variable && GlobalTable::Instance().Truth(*variable);
}

std::optional<long> GlobalInteger(std::string_view name) {
    return Number<long>(name);
}
std::optional<double> GlobalReal(std::string_view name) {
    return Number<double>(name);
}

bool IsGlobal(std::string_view name) {
    return GlobalTable::Instance().Find(name) != nullptr;
}

bool GlobalModified(std::string_view name) {
    GlobalVariable* variable = GlobalTable::Instance().Find(name);
    return variable && variable->modified;
}

} // namespace zorovure
