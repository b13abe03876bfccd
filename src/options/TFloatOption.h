#pragma once

#include "options/TOptionBase.h"

// A 32-bit real number, shown and stored as "%f".
class TFloatOption : public TOptionBase {
public:
    explicit TFloatOption(const QString& name = QString());
    TFloatOption& operator=(float value);
    void SetValue(float value);
    float GetValue() const { return m_value; }
    operator float() const { return m_value; }

    void GetText(QString& out) const override;
    using TOptionBase::GetText;
    bool SetText(const QString& text) override;
    bool IsSameText(const QString& a, const QString& b) const override;
    void ResetToDefault() override;
    void TakeAsDefault() override;
    bool WriteProfile(const QString& section, const QString& key, const QString& file) override;
    void ReadProfile(const QString& section, const QString& key, const QString& file) override;

private:
    float m_value = 0.0f;
    float m_default = 0.0f;
};
