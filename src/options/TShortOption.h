#pragma once

#include "options/TOptionBase.h"

// A 16-bit integer, shown and stored in decimal.
class TShortOption : public TOptionBase {
public:
    explicit TShortOption(const QString& name = QString());
    TShortOption& operator=(short value);
    void SetValue(short value);
    short GetValue() const { return m_value; }
    operator short() const { return m_value; }

    void GetText(QString& out) const override;
    using TOptionBase::GetText;
    bool SetText(const QString& text) override;
    bool IsSameText(const QString& a, const QString& b) const override;
    void ResetToDefault() override;
    void TakeAsDefault() override;
    bool WriteProfile(const QString& section, const QString& key, const QString& file) override;
    void ReadProfile(const QString& section, const QString& key, const QString& file) override;

private:
    short m_value = 0;
    short m_default = 0;
};
