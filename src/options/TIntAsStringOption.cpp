/*
 * Stores an integer setting as raw text. The assignment operators shown here go through SetText,
 * which keeps the text first and judges it afterwards, so a bad entry stays in the option while
 * the user sees a warning.
 */
#include "options/TIntAsStringOption.h"

#include "app/gui_util/TMessageReporter.h"
#include "options/OptionText.h"

void ReportInvalidNumber() {
    TMessageReporter::Warning(QStringLiteral("Please enter a valid number"));
}

TIntAsStringOption::TIntAsStringOption(const QString& name) : TStringOption(name) {}

TIntAsStringOption& TIntAsStringOption::operator=(int value) {
    SetText(QString::number(value));
    return *this;
}

TIntAsStringOption& TIntAsStringOption::operator=(const char* text) {
    // A null pointer is turned into a null QString, which Validate accepts as empty.
    SetText(text ? QString::fromUtf8(text) : QString());
    return *this;
}

TIntAsStringOption& TIntAsStringOption::operator=(const QString& text) {
    SetText(text);
    return *this;
}

bool TIntAsStringOption::SetText(const QString& text) {
    SetValue(text);
    // The text is already stored here, so false means reported, not rolled back.
    return Validate();
}

bool TIntAsStringOption::Validate() const {
    int number = 0;
    if (m_value.isEmpty() || optiontext::TextToInt(m_value, number))
        return true;
    ReportInvalidNumber();
    return false;
}

bool TIntAsStringOption::IsSameText(const QString& a, const QString& b) const {
    if (a.isEmpty() && b.isEmpty())
        return true;
    int left = 0;
    int right = 0;
    // Compared as numbers, so two spellings of one integer are equal, while a text that does not
    // parse equals nothing, not even itself.
    return optiontext::TextToInt(a, left) && optiontext::TextToInt(b, right) && left == right;
}
