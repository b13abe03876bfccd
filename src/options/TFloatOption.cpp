#include "options/TFloatOption.h"

#include "app/gui_util/ValueText.h"

// "%f" in the "C" locale, whatever the process locale is.
QString TFloatOption::ToText(float value) const {
    return QString::asprintf("%f", static_cast<double>(value));
}

bool TFloatOption::FromText(const QString& text, float& value) const {
    return TextToFloat(text, value);
}
