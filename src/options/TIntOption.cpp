/*
 * Converts a 32-bit value to and from its decimal text and its hexadecimal profile text. Both
 * kinds pass through the scale: writing multiplies, reading divides and truncates. With scale 10
 * the text "25" therefore gives the value 2, which is written back as "20".
 */
#include "options/TIntOption.h"

#include "options/OptionText.h"

#include <cstdint>

int TIntOption::Scaled(int value) const {
    // Widened to 64 bits because a signed 32-bit overflow would be undefined; the cast below keeps
    // the low 32 bits, so 2147483647 with scale 2 gives -2.
    const std::int64_t product = static_cast<std::int64_t>(value) * (m_scale ? m_scale : 1);
    return static_cast<int>(static_cast<std::uint32_t>(product));
}

bool TIntOption::IsSameText(const QString& a, const QString& b) const {
    if (a.isEmpty() && b.isEmpty())
        return true;
    int x = 0;
    int y = 0;
    if (!optiontext::TextToInt(a, x) || !optiontext::TextToInt(b, y))
        return false;
    const std::int64_t scale = m_scale;
    // One side may be unscaled: with scale 1000, "5" and "5000" are the same. Without the test for
    // scale 0, a 0 would match any number.
    return x == y || (scale && (x == y * scale || y == x * scale));
}

QString TIntOption::ToText(int value) const {
    return QString::number(Scaled(value));
}

bool TIntOption::FromText(const QString& text, int& value) const {
    int number = 0;
    if (!optiontext::TextToInt(text, number))
        return false;
    value = Unscaled(number);
    return true;
}

QString TIntOption::ToProfileText(int value) const {
    return optiontext::FormatHex(Scaled(value));
}

bool TIntOption::FromProfileText(const QString& text, int& value) const {
    int number = 0;
    if (!optiontext::TextToIntHex(text, number))
        return false;
    value = Unscaled(number);
    return true;
}
