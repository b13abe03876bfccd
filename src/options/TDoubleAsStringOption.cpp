/*
 * Keeps a number as the text that was typed and converts it only for checking, comparing and
 * reading. Every assignment operator goes through SetText, which stores and then validates. The
 * no-limit flag changes how an empty text compares and is shown, and it travels with both kinds of
 * assignment.
 */
#include "options/TDoubleAsStringOption.h"

#include "app/gui_util/ValueText.h"
#include "options/TIntAsStringOption.h"

TDoubleAsStringOption::TDoubleAsStringOption(const QString& name) : TStringOption(name) {}

TDoubleAsStringOption& TDoubleAsStringOption::operator=(double value) {
    SetText(DoubleToString(value));
    return *this;
}

TDoubleAsStringOption& TDoubleAsStringOption::operator=(const char* text) {
    SetText(text ? QString::fromUtf8(text) : QString());
    return *this;
}

TDoubleAsStringOption& TDoubleAsStringOption::operator=(const QString& text) {
    SetText(text);
    return *this;
}

// The text is stored before it is checked, so an invalid text stays in the option; the result and
// the message are the only signs of it.
bool TDoubleAsStringOption::SetText(const QString& text) {
    SetValue(text);
    return Validate();
}

bool TDoubleAsStringOption::Validate() const {
    double number = 0.0;
    if (m_value.isEmpty() || TextToDouble(m_value, number))
        return true;
    ReportInvalidNumber();
    return false;
}

double TDoubleAsStringOption::GetDouble() const {
    double number = 0.0;
    TextToDouble(m_value, number);
    return number;
}

// Compares numbers, not spellings, and exactly, without a tolerance. With the no-limit flag ""
// equals "2147483647"; without it an empty text equals only another empty one.
bool TDoubleAsStringOption::IsSameText(const QString& a, const QString& b) const {
    if (a.isEmpty() && b.isEmpty())
        return true;
    const QString noLimit = QStringLiteral("2147483647");
    const QString left = m_emptyIsNoLimit && a.isEmpty() ? noLimit : a;
    const QString right = m_emptyIsNoLimit && b.isEmpty() ? noLimit : b;
    double x = 0.0;
    double y = 0.0;
    return TextToDouble(left, x) && TextToDouble(right, y) && x == y;
}

// The cast is unchecked, so other must be a TDoubleAsStringOption.
void TDoubleAsStringOption::AssignValue(const TOptionBase& other) {
    TStringOption::AssignValue(other);
    m_emptyIsNoLimit = static_cast<const TDoubleAsStringOption&>(other).m_emptyIsNoLimit;
}

void TDoubleAsStringOption::AssignWhole(const TOptionBase& other) {
    TStringOption::AssignWhole(other);
    m_emptyIsNoLimit = static_cast<const TDoubleAsStringOption&>(other).m_emptyIsNoLimit;
}

QString TDoubleAsStringOption::GetEmptyText() const {
    return m_emptyIsNoLimit ? QStringLiteral("2147483647") : TOptionBase::GetEmptyText();
}
