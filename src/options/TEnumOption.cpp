/*
 * Translates between a stored index and its name, using FindTextIndex for the way from text to
 * index.
 */
#include "options/TEnumOption.h"

short FindTextIndex(const QStringList& texts, const QString& text) {
    if (text.isEmpty())
        return -1;
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (texts[i].compare(text, Qt::CaseInsensitive) == 0)
            return static_cast<short>(i);
    return -1;
}

TEnumOption::TEnumOption(const QString& name, const QStringList& names) : TIntOption(name), m_names(names) {}

// An index outside the names gives an empty text instead of failing.
void TEnumOption::GetText(QString& out) const {
    out = m_value >= 0 && m_value < m_names.size() ? m_names[m_value] : QString();
}

// An unknown or empty text returns false and leaves the current index unchanged.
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
