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

TBOOLOption::TBOOLOption(const QString& name) : TIntOption(name) {}

TBOOLOption& TBOOLOption::operator=(int value) {
    SetValue(value != 0 ? 1 : 0);
    return *this;
}

void TBOOLOption::Toggle() {
    SetValue(m_value ? 0 : 1);
}

void TBOOLOption::SetTexts(const QString& onText, const QString& offText) {
    m_onText = onText;
    m_offText = offText;
}

void TBOOLOption::SetVariablePair(const QString& onVariable, const QString& offVariable) {
    SetTexts(onVariable, offVariable);
    m_variablePair = true;
}

void TBOOLOption::GetText(QString& out) const {
    const bool on = (m_value != 0) != m_inverted;
    if (HasTexts())
        out = on ? m_onText : m_offText;
    else
        out = on ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

bool TBOOLOption::Parse(const QString& text) const {
    if (HasTexts())
        return text.compare(m_onText, Qt::CaseInsensitive) == 0;
    const QString on = m_inverted ? QStringLiteral("FALSE") : QStringLiteral("TRUE");
    const QString digit = m_inverted ? QStringLiteral("0") : QStringLiteral("1");
    return text.compare(on, Qt::CaseInsensitive) == 0 || text == digit;
}

bool TBOOLOption::SetText(const QString& text) {
    m_value = Parse(text) ? 1 : 0;
    return true;
}

void TBOOLOption::GetSetCommand(QString& out, bool force) const {
    if (!m_variablePair || !m_name.isEmpty()) {
        TOptionBase::GetSetCommand(out, force);
        return;
    }
    const QString trueText = QStringLiteral("TRUE");
    const QString falseText = QStringLiteral("FALSE");
    const bool on = m_value != 0;
    const QString first = BuildSetCommand(m_onText, on ? trueText : falseText, force);
    const QString second = BuildSetCommand(m_offText, on ? falseText : trueText, force);
    out = first;
    if (!first.isEmpty() && !second.isEmpty())
        out += QLatin1Char('\n');
    out += second;
}

bool TBOOLOption::IsSameText(const QString& a, const QString& b) const {
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() && b.isEmpty();
    return Parse(a) == Parse(b);
}

bool TBOOLOption::ReadFromEngine() {
    if (!m_variablePair || !m_name.isEmpty())
        return TOptionBase::ReadFromEngine();
    const QString first = ReadTclGlobal(m_onText);
    const QString second = ReadTclGlobal(m_offText);
    const auto unset = [](const QString& text) {
        return text.isEmpty() || text.compare(QLatin1String("not set"), Qt::CaseInsensitive) == 0;
    };
    if (unset(first) && unset(second))
        return true;
    const auto is = [](const QString& text, const char* word) {
        return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    if (is(first, "TRUE") || is(second, "FALSE"))
        m_value = 1;
    else if (is(second, "TRUE") || is(first, "FALSE"))
        m_value = 0;
    return true;
}

short FindTextIndex(const QStringList& texts, const QString& text) {
    if (text.isEmpty())
        return -1;
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (texts[i].compare(text, Qt::CaseInsensitive) == 0)
            return static_cast<short>(i);
    return -1;
}

TEnumOption::TEnumOption(const QString& name, const QStringList& names) : TIntOption(name), m_names(names) {}

void TEnumOption::GetText(QString& out) const {
    out = m_value >= 0 && m_value < m_names.size() ? m_names[m_value] : QString();
}

bool TEnumOption::SetText(const QString& text) {
    const int index = FindTextIndex(m_names, text);
    if (index < 0)
        return false;
    SetIndex(index);
    return true;
}

bool TEnumOption::IsSameText(const QString& a, const QString& b) const {
    if (a.isEmpty() && b.isEmpty())
        return true;
    return FindTextIndex(m_names, a) == FindTextIndex(m_names, b);
}

TLookUpOption::TLookUpOption(const QString& name, QChar prefix, const QString& noneText)
    : TIntOption(name), m_prefix(prefix), m_noneText(noneText) {}

void TLookUpOption::GetText(QString& out) const {
    out.clear();
    if (!HasChoices() || m_value < 0 || m_value >= m_list->size())
        return;
    out = m_list->at(m_value);
    if (!m_prefix.isNull() && out.startsWith(m_prefix))
        out.remove(0, 1);
}

int TLookUpOption::FindChoice(const QString& text) const {
    for (qsizetype i = 0; i < m_list->size(); ++i) {
        const QString& entry = m_list->at(i);
        if (entry.compare(text, Qt::CaseInsensitive) == 0 ||
            (!m_prefix.isNull() && entry.compare(m_prefix + text, Qt::CaseInsensitive) == 0))
            return static_cast<int>(i);
    }
    return -1;
}

bool TLookUpOption::SetText(const QString& text) {
    if (!HasChoices())
        return true;
    const int index = FindChoice(text);
    if (index >= 0) {
        SetIndex(index);
        return true;
    }
    const int none = m_noneText.isEmpty() ? -1 : FindTextIndex(*m_list, m_noneText);
    if (none < 0)
        return false;
    m_value = none;
    return true;
}

bool TLookUpOption::IsSameText(const QString& a, const QString& b) const {
    if (a.isEmpty() && b.isEmpty())
        return true;
    if (!HasChoices())
        return false;
    return FindChoice(a) == FindChoice(b);
}

void TLookUpOption::GetSetCommand(QString& out, bool force) const {
    const QString text = GetText();
    if (text.isEmpty() || text.compare(m_noneText, Qt::CaseInsensitive) == 0)
        out.clear();
    else
        TOptionBase::GetSetCommand(out, force);
}

void TLookUpOption::Apply(bool force) {
    const QString text = GetText();
    if (!text.isEmpty() && text.compare(m_noneText, Qt::CaseInsensitive) != 0)
        TOptionBase::Apply(force);
}
