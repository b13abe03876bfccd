#pragma once

#include "options/TScalarOption.h"

// A 32-bit real number, shown and stored as "%f"; a text that is not a
// finite number within the float's range leaves the value as it is.
class TFloatOption : public TScalarOption<float> {
public:
    using TScalarOption::TScalarOption;

    TFloatOption& operator=(float value) {
        SetValue(value);
        return *this;
    }

protected:
    QString ToText(float value) const override;
    bool FromText(const QString& text, float& value) const override;
};
