/*
 * Fits the short type into the scalar option template by supplying its two text conversions and an
 * assignment.
 */
#pragma once

#include "options/TScalarOption.h"

// A 16-bit integer, shown and stored in decimal.
class TShortOption : public TScalarOption<short> {
public:
    using TScalarOption::TScalarOption;

    // Needed because the class's implicit copy assignment hides the base's operators.
    TShortOption& operator=(short value) {
        SetValue(value);
        return *this;
    }

protected:
    QString ToText(short value) const override { return QString::number(value); }
    bool FromText(const QString& text, short& value) const override;
};
