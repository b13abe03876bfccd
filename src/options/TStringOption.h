#pragma once

#include "options/TOptionBase.h"

// A text option. With the path flag its engine text has "/" separators and is
// quoted when it holds a blank.
class TStringOption : public TOptionBase {
public:
    explicit TStringOption(const QString& name = QString());
    TStringOption(const TStringOption&) = default;

    TStringOption& operator=(const QString& text);
    TStringOption& operator=(const char* text);
    // Takes the other option's value with the setter rules.
    TStringOption& operator=(const TStringOption& other);
    void SetValue(const QString& text);
    // Copies value, default and flags without the setter rules.
    void CopyWhole(const TStringOption& other);
    // Replaces each environment reference ($NAME or %NAME%) by its value; an
    // unset or empty variable empties the whole result.
    void SetExpanded(const QString& text);
    const QString& GetValue() const { return m_value; }
    operator const QString&() const { return m_value; }
    bool IsEmpty() const { return m_value.isEmpty(); }
    void SetPath(bool isPath) { m_isPath = isPath; }
    // An empty value is then never sent.
    void SetSkipWhenEmpty(bool skip) { m_skipWhenEmpty = skip; }
    bool SkipWhenEmpty() const override { return m_skipWhenEmpty; }

    void GetText(QString& out) const override;
    using TOptionBase::GetText;
    bool SetText(const QString& text) override;
    bool IsSameText(const QString& a, const QString& b) const override;
    bool IsEqualTo(const QString& text) const override;
    void ResetToDefault() override;
    void TakeAsDefault() override;
    bool WriteProfile(const QString& section, const QString& key, const QString& file) override;
    void ReadProfile(const QString& section, const QString& key, const QString& file) override;

protected:
    QString m_value;
    QString m_default;
    bool m_isPath = false;
    bool m_skipWhenEmpty = false;
};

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
    // TRUE for an empty text or a real number; otherwise shows "Please enter a valid number".
    bool Validate() const;
    // The value as a number, 0.0 when it is not one.
    double GetDouble() const;
    void SetNoLimit(bool emptyIsNoLimit) { m_emptyIsNoLimit = emptyIsNoLimit; }
    bool IsNoLimit() const { return m_emptyIsNoLimit; }

private:
    bool m_emptyIsNoLimit = false;
};

// The message the number options show for a text that is not a number.
void ReportInvalidNumber();
