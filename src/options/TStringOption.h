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
    // Replaces each environment reference ($NAME or %NAME%) by its value; an
    // unset or empty variable empties the whole result. The result is a bare
    // path with "/" separators, unquoted even when it holds a blank.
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
    QString GetValueWord(const QString& text) const override;
    bool SetText(const QString& text) override;
    bool IsSameText(const QString& a, const QString& b) const override;
    bool IsEqualTo(const QString& text) const override;
    void ResetToDefault() override;
    void TakeAsDefault() override;
    bool WriteProfile(const QString& section, const QString& key, const QString& file) override;
    void ReadProfile(const QString& section, const QString& key, const QString& file) override;
    void AssignValue(const TOptionBase& other) override;
    void AssignWhole(const TOptionBase& other) override;
    bool IsAssignedByValue() const override { return true; }

protected:
    QString m_value;
    QString m_default;
    bool m_isPath = false;
    bool m_skipWhenEmpty = false;
};
