/*
 * Keeps a switch as the integer 0 or 1 and translates it to text as TRUE/FALSE, as two custom
 * texts, or as two Tcl variables that hold opposite values. The variable pair is used only while
 * the option has no name of its own; a named option takes the base class's way to and from the
 * engine.
 */
#include "options/TBOOLOption.h"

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

// The variable names are kept in the on and off text fields, so a later SetTexts would also change
// which variables are set and read.
void TBOOLOption::SetVariablePair(const QString& onVariable, const QString& offVariable) {
    SetTexts(onVariable, offVariable);
    m_variablePair = true;
}

void TBOOLOption::GetText(QString& out) const {
    // Inversion changes the text and not the stored value: 1 on an inverted option is written as
    // "FALSE".
    const bool on = (m_value != 0) != m_inverted;
    if (HasTexts())
        out = on ? m_onText : m_offText;
    else
        out = on ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

bool TBOOLOption::Parse(const QString& text) const {
    if (HasTexts())
        return text.compare(m_onText, Qt::CaseInsensitive) == 0;
    // For an inverted option "FALSE" or "0" stands for a stored 1.
    const QString on = m_inverted ? QStringLiteral("FALSE") : QStringLiteral("TRUE");
    const QString digit = m_inverted ? QStringLiteral("0") : QStringLiteral("1");
    return text.compare(on, Qt::CaseInsensitive) == 0 || text == digit;
}

// No text is refused: whatever Parse does not recognise as on is stored as 0.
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
    // The pair is written as opposites: 1 sets the first variable to TRUE and the second to FALSE.
    // Either command may come back empty, so the line break is added only between two real ones.
    const QString first = BuildSetCommand(m_onText, on ? trueText : falseText, force);
    const QString second = BuildSetCommand(m_offText, on ? falseText : trueText, force);
    out = first;
    if (!first.isEmpty() && !second.isEmpty())
        out += QLatin1Char('\n');
    out += second;
}

// Texts are equal when they mean the same, so "1" matches "true" on a plain option. Empty is
// handled first, since Parse would take it for off and match it with "FALSE".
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
    // With neither variable set, the option keeps its present value and the read still succeeds.
    if (unset(first) && unset(second))
        return true;
    const auto is = [](const QString& text, const char* word) {
        return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    // One variable is enough to decide. The on test comes first, so if both hold TRUE the result
    // is 1; if neither holds a known word, the value stays.
    if (is(first, "TRUE") || is(second, "FALSE"))
        m_value = 1;
    else if (is(second, "TRUE") || is(first, "FALSE"))
        m_value = 0;
    return true;
}
