#pragma once

#include "options/TScalarOption.h"

// A 32-bit integer, shown and sent as value times scale (scale 0: none) and
// stored as "0x%08X" of that product.
class TIntOption : public TScalarOption<int> {
public:
    using TScalarOption::TScalarOption;

    TIntOption& operator=(int value) {
        SetValue(value);
        return *this;
    }
    void SetScale(int scale) { m_scale = scale; }

    bool IsSameText(const QString& a, const QString& b) const override;

protected:
    QString ToText(int value) const override;
    bool FromText(const QString& text, int& value) const override;
    QString ToProfileText(int value) const override;
    bool FromProfileText(const QString& text, int& value) const override;

private:
    // Value times scale, wrapped to 32 bits as the stored texts have it.
    int Scaled(int value) const;
    int Unscaled(int number) const { return m_scale ? number / m_scale : number; }

    int m_scale = 0;
};
