#pragma once

#include "options/TStringOption.h"

// A real number held as text. With the no-limit flag an empty value stands
// for 2147483647.
class TDoubleAsStringOption : public TStringOption {
public:
    explicit TDoubleAsStringOption(const QString& name = QString());
    TDoubleAsStringOption& operator=(double value);
    TDoubleAsStringOption& operator=(const char* text);
    TDoubleAsStringOption& operator=(const QString& text);
    bool SetText(const QString& text) override;
    bool IsSameText(const QString& a, const QString& b) const override;
    QString GetEmptyText() const override;
    // The value through the text setter (checked), with the no-limit flag.
    void AssignValue(const TOptionBase& other) override;
    void AssignWhole(const TOptionBase& other) override;
    // TRUE for an empty text or a real number; otherwise shows "Please enter a valid number".
    bool Validate() const;
    // The value as a number, 0.0 when it is not one.
    double GetDouble() const;
    void SetNoLimit(bool emptyIsNoLimit) { m_emptyIsNoLimit = emptyIsNoLimit; }
    bool IsNoLimit() const { return m_emptyIsNoLimit; }

private:
    bool m_emptyIsNoLimit = false;
};
