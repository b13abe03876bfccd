#include "options/TIntOption.h"

#include "options/OptionText.h"
#include "options/ProfileStore.h"

TIntOption::TIntOption(const QString& name) : TOptionBase(name) {}

TIntOption::TIntOption(const QString& name, int initialValue) : TOptionBase(name), m_value(initialValue) {}

TIntOption& TIntOption::operator=(int value) {
    SetValue(value);
    return *this;
}

void TIntOption::SetValue(int value) {
    if (value == m_value)
        return;
    m_value = value;
    if (TakeFirstAsDefault())
        m_default = value;
}

void TIntOption::GetText(QString& out) const {
    out = QString::number(Scaled(m_value));
}

bool TIntOption::SetText(const QString& text) {
    int number = 0;
    if (!optiontext::TextToInt(text, number))
        return false;
    m_value = m_scale ? number / m_scale : number;
    return true;
}

bool TIntOption::IsSameText(const QString& a, const QString& b) const {
    if (a.isEmpty() && b.isEmpty())
        return true;
    int x = 0;
    int y = 0;
    if (!optiontext::TextToInt(a, x) || !optiontext::TextToInt(b, y))
        return false;
    return x == y || (m_scale && (x == y * m_scale || y == x * m_scale));
}

void TIntOption::ResetToDefault() {
    m_value = m_default;
    m_modified = false;
}

void TIntOption::TakeAsDefault() {
    m_default = m_value;
}

bool TIntOption::WriteProfile(const QString& section, const QString& key, const QString& file) {
    return WriteProfileText(section, key, optiontext::FormatHex(Scaled(m_value)), file);
}

void TIntOption::ReadProfile(const QString& section, const QString& key, const QString& file) {
    const QString text = ReadProfileText(section, key, optiontext::FormatHex(Scaled(m_value)), file);
    int number = 0;
    if (optiontext::TextToIntHex(text, number))
        m_value = m_scale ? number / m_scale : number;
    else
        profilestore::NoteUnreadable(section, key, text);
}
