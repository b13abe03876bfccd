#pragma once

#include "options/TStringOption.h"

// An integer held as text; a text that is not one is kept and reported.
class TIntAsStringOption : public TStringOption {
public:
    explicit TIntAsStringOption(const QString& name = QString());
    TIntAsStringOption& operator=(int value);
    TIntAsStringOption& operator=(const char* text);
    TIntAsStringOption& operator=(const QString& text);
    bool SetText(const QString& text) override;
    bool IsSameText(const QString& a, const QString& b) const override;
    // TRUE for an empty text or an integer; otherwise shows "Please enter a valid number".
    bool Validate() const;
};

// The message the number options show for a text that is not a number.
void ReportInvalidNumber();
