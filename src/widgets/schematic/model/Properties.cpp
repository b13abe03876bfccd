/*
 * Stores the widget's property values as doubles indexed by PropertyId. One SCHEMATIC_PROPERTIES
 * list expands into both the enum and the info table, which keeps ids and table rows in step.
 * SetValue fits each new value to its property's type before storing it.
 */
#include "widgets/schematic/model/Properties.h"

#include <algorithm>
#include <limits>

namespace schematic {

namespace {

const std::array<PropertyInfo, Properties::kCount> kInfo = {{
#define SCHEMATIC_PROPERTY_INFO(name, type, value) {#name, PropertyType::type, value},
    SCHEMATIC_PROPERTIES(SCHEMATIC_PROPERTY_INFO)
#undef SCHEMATIC_PROPERTY_INFO
}};

// A whole number in [lo, hi]; not-a-number counts as 0.
double WholeIn(double value, double lo, double hi) {
    // NaN is the one value unequal to itself. It is caught first because clamping does not remove
    // it and casting it to an integer is undefined.
    if (!(value == value))
        return 0;
    // The inner clamp has to come before the cast, which must not overflow. The cast drops the
    // fraction: 2.9 becomes 2 and -2.9 becomes -2.
    return std::clamp(static_cast<double>(static_cast<long long>(std::clamp(value, lo, hi))), lo, hi);
}

} // namespace

Properties::Properties() : font_(QStringLiteral("Arial"), 10) {
    // Defaults bypass SetValue, so the table must hold values that already suit their types.
    for (int i = 0; i < kCount; ++i)
        values_[i] = kInfo[i].defaultValue;
}

const PropertyInfo& Properties::Info(PropertyId id) {
    return kInfo[static_cast<int>(id)];
}

std::optional<PropertyId> Properties::Find(QStringView name) {
    for (int i = 0; i < kCount; ++i)
        if (name.compare(QLatin1String(kInfo[i].name), Qt::CaseInsensitive) == 0)
            return static_cast<PropertyId>(i);
    return std::nullopt;
}

QColor Properties::Color(PropertyId id) const {
    return ColorFromRef(Int(id));
}

void Properties::SetValue(PropertyId id, double value) {
    switch (Info(id).type) {
    case PropertyType::Color:
        // The mask keeps the low 24 bits, so -1 becomes 0xFFFFFF.
        value = static_cast<double>(static_cast<long long>(WholeIn(value, -1e15, 1e15)) & 0xFFFFFF);
        break;
    case PropertyType::Short:
        value = WholeIn(value, std::numeric_limits<short>::min(), std::numeric_limits<short>::max());
        break;
    case PropertyType::Int:
        value = WholeIn(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        break;
    case PropertyType::Float:
        // NaN becomes 0 and infinities become the largest float of their sign.
        value = value == value ? static_cast<double>(static_cast<float>(std::clamp(
                                     value, -static_cast<double>(std::numeric_limits<float>::max()),
                                     static_cast<double>(std::numeric_limits<float>::max()))))
                               : 0.0;
        break;
    }
    values_[static_cast<int>(id)] = value;
}

QColor ColorFromRef(int ref) {
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

// Alpha is dropped; ColorFromRef gives an opaque colour back.
int RefFromColor(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace schematic
