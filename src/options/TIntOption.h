#pragma once

#include "options/TOptionBase.h"

// A 32-bit integer, shown and sent as value times scale (scale 0: none) and
// stored as "0x%08X" of that product. Copy assignment copies the option whole.
class TIntOption : public TOptionBase {
public:
    explicit TIntOption(const QString& name = QString());
    TIntOption(const QString& name, int initialValue);

    TIntOption& operator=(int value);
    void SetValue(int value);
    int GetValue() const { return m_value; }
    operator int() const { return m_value; }
    void SetScale(int scale) { m_scale = scale; }

    void GetText(QString& out) const override;
    using TOptionBase::GetText;
    bool SetText(const QString& text) override;
    bool IsSameText(const QString& a, const QString& b) const override;
    void ResetToDefault() override;
    void TakeAsDefault() override;
    bool WriteProfile(const QString& section, const QString& key, const QString& file) override;
    void ReadProfile(const QString& section, const QString& key, const QString& file) override;

protected:
    int Scaled(int value) const { return m_scale ? value * m_scale : value; }

    int m_value = 0;
    int m_scale = 0;
    int m_default = 0;
};
