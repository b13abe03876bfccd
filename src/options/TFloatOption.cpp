#include "options/TFloatOption.h"

#include "app/gui_util/ValueText.h"
#include "options/ProfileStore.h"

namespace {

// "%f" in the "C" locale, whatever the process locale is.
QString FloatText(float value) {
    return QString::asprintf("%f", static_cast<double>(value));
}

} // namespace

TFloatOption::TFloatOption(const QString& name) : TOptionBase(name) {}

TFloatOption& TFloatOption::operator=(float value) {
    SetValue(value);
    return *this;
}

void TFloatOption::SetValue(float value) {
    if (!(value < m_value) && !(value > m_value))
        return;
    m_value = value;
    if (TakeFirstAsDefault())
        m_default = value;
}

void TFloatOption::GetText(QString& out) const {
    out = FloatText(m_value);
}

bool TFloatOption::SetText(const QString& text) {
    return TextToFloat(text, m_value);
}

bool TFloatOption::IsSameText(const QString& a, const QString& b) const {
    if (a.isEmpty() && b.isEmpty())
        return true;
    float x = 0.0f;
    float y = 0.0f;
    return TextToFloat(a, x) && TextToFloat(b, y) && x == y;
}

void TFloatOption::ResetToDefault() {
    m_value = m_default;
    m_modified = false;
}

void TFloatOption::TakeAsDefault() {
    m_default = m_value;
}

bool TFloatOption::WriteProfile(const QString& section, const QString& key, const QString& file) {
    return WriteProfileText(section, key, FloatText(m_value), file);
}

void TFloatOption::ReadProfile(const QString& section, const QString& key, const QString& file) {
    const QString text = ReadProfileText(section, key, FloatText(m_value), file);
    if (!TextToFloat(text, m_value))
        profilestore::NoteUnreadable(section, key, text);
}
