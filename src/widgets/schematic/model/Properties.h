#pragma once

#include "widgets/schematic/model/PropertyList.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <array>
#include <optional>

namespace schematic {

enum class PropertyId {
#define SCHEMATIC_PROPERTY_ID(name, type, value) name,
    SCHEMATIC_PROPERTIES(SCHEMATIC_PROPERTY_ID)
#undef SCHEMATIC_PROPERTY_ID
        Count
};

enum class PropertyType { Color, Int, Short, Float };

// The value types of the typed accessors.
using ColorValue = int;
using IntValue = int;
using ShortValue = short;
using FloatValue = float;

struct PropertyInfo {
    const char* name;
    PropertyType type;
    double defaultValue;
};

// The widget's properties: numbers by id, the log file name and the font.
class Properties {
public:
    Properties();

    static constexpr int kCount = static_cast<int>(PropertyId::Count);
    static const PropertyInfo& Info(PropertyId id);
    // Case does not matter: "sheetwidth" finds Sheetwidth.
    static std::optional<PropertyId> Find(QStringView name);

    double Value(PropertyId id) const { return values_[static_cast<int>(id)]; }
    int Int(PropertyId id) const { return static_cast<int>(Value(id)); }
    bool Flag(PropertyId id) const { return Value(id) != 0; }
    QColor Color(PropertyId id) const;
    // Kept in the range of the property's type: shorts are clamped, colours
    // keep their 24 colour bits, floats are stored as floats.
    void SetValue(PropertyId id, double value);

    const QString& Logfile() const { return logfile_; }
    void SetLogfile(const QString& path) { logfile_ = path; }
    const QFont& Font() const { return font_; }
    void SetFont(const QFont& font) { font_ = font; }

private:
    std::array<double, kCount> values_{};
    QString logfile_;
    QFont font_;
};

// A colour reference (0x00BBGGRR) as a colour and back.
QColor ColorFromRef(int ref);
int RefFromColor(const QColor& color);

} // namespace schematic
