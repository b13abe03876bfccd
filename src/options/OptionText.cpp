/*
 * Converts option texts to integers and back. Every parser trims its text, lets a leading "0x" or
 * a trailing " (hex)" choose base 16, and parses into 64 bits first; only then does it check the
 * range and narrow. That order lets signed and unsigned spellings of one bit pattern give the same
 * value.
 */
#include "options/OptionText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace optiontext {

namespace {

bool ParseLong(const QByteArray& bytes, int base, long long& out) {
    if (bytes.isEmpty())
        return false;
    // strtoll signals overflow only through errno, which it never clears itself. The end pointer
    // then refuses texts with no digits and texts with a tail, such as "12x".
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(bytes.constData(), &end, base);
    if (errno != 0 || end == bytes.constData() || *end != '\0')
        return false;
    out = value;
    return true;
}

bool IsHexPrefix(const QString& text) {
    return text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
}

bool ParseInteger(const QString& text, long long& out) {
    const QString trimmed = text.trimmed();
    if (IsHexPrefix(trimmed))
        return ParseLong(trimmed.mid(2).toLatin1(), 16, out);
    return ParseLong(trimmed.toLatin1(), 10, out);
}

} // namespace

bool TextToInt(const QString& text, int& value) {
    long long parsed = 0;
    // The range joins the signed and unsigned ones: "4294967295" passes and wraps to -1, while
    // "4294967296" is refused.
    if (!ParseInteger(text, parsed) || parsed < INT32_MIN || parsed > UINT32_MAX)
        return false;
    value = static_cast<int>(static_cast<unsigned int>(parsed));
    return true;
}

bool TextToIntHex(const QString& text, int& value) {
    const QString trimmed = text.trimmed();
    if (trimmed.endsWith(QLatin1String(" (hex)"))) {
        long long parsed = 0;
        // Six characters are the length of " (hex)", so "1F (hex)" leaves "1F" and gives 31.
        if (!ParseLong(trimmed.chopped(6).trimmed().toLatin1(), 16, parsed) || parsed < 0 ||
            parsed > UINT32_MAX)
            return false;
        value = static_cast<int>(static_cast<unsigned int>(parsed));
        return true;
    }
    return TextToInt(text, value);
}

bool TextToShort(const QString& text, short& value) {
    long long parsed = 0;
    if (!ParseInteger(text, parsed) || parsed < INT16_MIN || parsed > UINT16_MAX)
        return false;
    value = static_cast<short>(static_cast<unsigned short>(parsed));
    return true;
}

QString FormatHex(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned int>(value));
    return QString::fromLatin1(buffer);
}

} // namespace optiontext
