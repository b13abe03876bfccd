#pragma once

#include "options/TOptionBase.h"

// An option holding one number (int, short, float): value and default, the
// setter rules (a value equal to the current one changes nothing; the first
// value assigned is also the default) and its text forms. A kind gives the
// text of a value and reads it back; a text it cannot read leaves the value.
template <typename T> class TScalarOption : public TOptionBase {
public:
    explicit TScalarOption(const QString& name = QString(), T initialValue = T())
        : TOptionBase(name), m_value(initialValue) {}

    void SetValue(T value);
    T GetValue() const { return m_value; }
    operator T() const { return m_value; }

    void GetText(QString& out) const override { out = ToText(m_value); }
    using TOptionBase::GetText;
    // Stored directly: no setter rules.
    bool SetText(const QString& text) override { return FromText(text, m_value); }
    bool IsSameText(const QString& a, const QString& b) const override;
    void ResetToDefault() override;
    void TakeAsDefault() override { m_default = m_value; }
    bool WriteProfile(const QString& section, const QString& key, const QString& file) override;
    void ReadProfile(const QString& section, const QString& key, const QString& file) override;
    void AssignValue(const TOptionBase& other) override;
    void AssignWhole(const TOptionBase& other) override;

protected:
    virtual QString ToText(T value) const = 0;
    virtual bool FromText(const QString& text, T& value) const = 0;
    virtual QString ToProfileText(T value) const { return ToText(value); }
    virtual bool FromProfileText(const QString& text, T& value) const { return FromText(text, value); }

    T m_value;
    T m_default = T();
};

extern template class TScalarOption<int>;
extern template class TScalarOption<short>;
extern template class TScalarOption<float>;
