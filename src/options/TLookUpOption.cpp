/*
 * Presents an index into a borrowed list as the text of the chosen entry. SetText looks the text
 * up with FindChoice and falls back to the none entry; GetText goes the other way and drops the
 * prefix. GetSetCommand and Apply both stay silent when the text is empty or is the none text.
 */
#include "options/TLookUpOption.h"

#include "options/TEnumOption.h"

TLookUpOption::TLookUpOption(const QString& name, QChar prefix, const QString& noneText)
    : TIntOption(name), m_prefix(prefix), m_noneText(noneText) {}

void TLookUpOption::GetText(QString& out) const {
    out.clear();
    // The list can be replaced after the index was set, so the index is checked on each read; out
    // of range gives an empty text.
    if (!HasChoices() || m_value < 0 || m_value >= m_list->size())
        return;
    out = m_list->at(m_value);
    if (!m_prefix.isNull() && out.startsWith(m_prefix))
        out.remove(0, 1);
}

int TLookUpOption::FindChoice(const QString& text) const {
    for (qsizetype i = 0; i < m_list->size(); ++i) {
        const QString& entry = m_list->at(i);
        // With prefix '-', both "fast" and "-fast" find the entry "-fast", in any letter case. The
        // first match in list order wins.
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
    // Written straight to the field, so the modified flag and the default stay as they were.
    m_value = none;
    return true;
}

bool TLookUpOption::IsSameText(const QString& a, const QString& b) const {
    if (a.isEmpty() && b.isEmpty())
        return true;
    if (!HasChoices())
        return false;
    // Two texts that match no choice both give -1 and so count as the same.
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
