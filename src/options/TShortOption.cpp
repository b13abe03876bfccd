#include "options/TShortOption.h"

#include "app/gui_util/ValueText.h"
#include "options/OptionText.h"
#include "options/ProfileStore.h"

TShortOption::TShortOption(const QString& name) : TOptionBase(name) {}

TShortOption& TShortOption::operator=(short value) {
    SetValue(value);
    return *this;
}

void TShortOption::SetValue(short value) {
    if (value == m_value)
        return;
    m_value = value;
    if (TakeFirstAsDefault())
        m_default = value;
}

void TShortOption::GetText(QString& out) const {
    out = QString::number(m_value);
}

bool TShortOption::SetText(const QString& text) {
    return optiontext::TextToShort(text, m_value);
}

bool TShortOption::IsSameText(const QString& a, const QString& b) const {
    if (a.isEmpty() && b.isEmpty())
        return true;
    short x = 0;
    short y = 0;
    return optiontext::TextToShort(a, x) && optiontext::TextToShort(b, y) && x == y;
}

void TShortOption::ResetToDefault() {
    m_value = m_default;
    m_modified = false;
}

void TShortOption::TakeAsDefault() {
    m_default = m_value;
}

bool TShortOption::WriteProfile(const QString& section, const QString& key, const QString& file) {
    return WriteProfileText(section, key, QString::number(m_value), file);
}

void TShortOption::ReadProfile(const QString& section, const QString& key, const QString& file) {
    const QString text = ReadProfileText(section, key, QString::number(m_value), file);
    if (!optiontext::TextToShort(text, m_value))
        profilestore::NoteUnreadable(section, key, text);
}
