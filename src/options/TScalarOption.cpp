/*
 * Implements the value handling shared by the numeric options. SetValue and AssignValue follow the
 * setter rules, while resetting, reading a profile and AssignWhole store directly. Text conversion
 * is left to the virtual functions of each kind.
 */
#include "options/TScalarOption.h"

#include "options/ProfileStore.h"

// The early return comes before the default is considered, so setting 0 on an option already at 0
// leaves the default alone. For float, a NaN compares as equal to everything and is not stored.
template <typename T> void TScalarOption<T>::SetValue(T value) {
    // Equal when neither is less nor greater, as for a real number.
    if (!(value < m_value) && !(value > m_value))
        return;
    m_value = value;
    if (TakeFirstAsDefault())
        m_default = value;
}

// Compares the numbers, not the spelling. A text that cannot be read equals nothing, not even an
// identical text.
template <typename T> bool TScalarOption<T>::IsSameText(const QString& a, const QString& b) const {
    if (a.isEmpty() && b.isEmpty())
        return true;
    T x = T();
    T y = T();
    return FromText(a, x) && FromText(b, y) && !(x < y) && !(x > y);
}

template <typename T> void TScalarOption<T>::ResetToDefault() {
    m_value = m_default;
    m_modified = false;
}

template <typename T>
bool TScalarOption<T>::WriteProfile(const QString& section, const QString& key, const QString& file) {
    return WriteProfileText(section, key, ToProfileText(m_value), file);
}

// The current value's text is the default of the read, so a missing entry
// keeps the value.
template <typename T>
void TScalarOption<T>::ReadProfile(const QString& section, const QString& key, const QString& file) {
    const QString text = ReadProfileText(section, key, ToProfileText(m_value), file);
    // Stores straight into m_value, so the default is unaffected; an unreadable text is noted and
    // the old value stays.
    if (!FromProfileText(text, m_value))
        profilestore::NoteUnreadable(section, key, text);
}

// The cast is unchecked: other must hold the same number type.
template <typename T> void TScalarOption<T>::AssignValue(const TOptionBase& other) {
    SetValue(static_cast<const TScalarOption&>(other).m_value);
}

template <typename T> void TScalarOption<T>::AssignWhole(const TOptionBase& other) {
    const auto& source = static_cast<const TScalarOption&>(other);
    CopyFlags(source);
    m_value = source.m_value;
    m_default = source.m_default;
}

// The bodies are in this source file, so only these three types can be linked. Another type needs
// a line here and its extern partner in the header.
template class TScalarOption<int>;
template class TScalarOption<short>;
template class TScalarOption<float>;
