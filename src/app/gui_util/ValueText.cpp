/*
 * Converts numbers to text and back. The integer parsers share one path: CheckNumberText picks the
 * base and rejects foreign characters, then ScanNumber computes an unsigned value within a bit
 * width, which the caller casts to its own type. Real numbers go through strtod_l with a fixed "C"
 * locale, and the float parser adds a range check to the double parser. The parsers write their
 * output only on success.
 */
#include "app/gui_util/ValueText.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

enum class NumberBase { Decimal, Hexadecimal };

// Decimal text is digits only; hexadecimal text starts with "0x" and holds
// digits, 'a'-'f' (either case) and 'x'. An empty text passes here and fails
// in the scan.
bool CheckNumberText(const QString& text, NumberBase& base) {
    // The prefix is tested before lowering the case, so "0X1F" counts as decimal and fails at its
    // 'X'.
    base = text.startsWith(QLatin1String("0x")) ? NumberBase::Hexadecimal : NumberBase::Decimal;
    for (const QChar c : text.toLower()) {
        const bool digit = c >= u'0' && c <= u'9';
        const bool hexExtra = (c >= u'a' && c <= u'f') || c == u'x';
        if (!digit && !(base == NumberBase::Hexadecimal && hexExtra))
            return false;
    }
    return true;
}

// Scans like "%d"/"%x": decimal digits, or "0x" and the hexadecimal digits
// that follow (stopping at the first other character). Values wider than
// `bits` fail instead of being cut silently.
bool ScanNumber(const QString& text, int bits, std::uint32_t& result) {
    NumberBase base;
    if (!CheckNumberText(text, base))
        return false;
    const QString digits = base == NumberBase::Hexadecimal ? text.mid(2) : text;
    const int radix = base == NumberBase::Hexadecimal ? 16 : 10;
    // Computed in 64 bits, so a width of 32 does not overflow the shift. As the value is checked
    // after each digit, the next multiplication cannot overflow either.
    const std::uint64_t limit = (std::uint64_t{1} << bits) - 1;
    std::uint64_t value = 0;
    qsizetype used = 0;
    for (const QChar c : digits) {
        const int digit = c.isDigit()                                    ? c.unicode() - u'0'
                          : (c.toLower() >= u'a' && c.toLower() <= u'f') ? c.toLower().unicode() - u'a' + 10
                                                                         : -1;
        // A further 'x' passes CheckNumberText but ends the number here: "0x1x2" gives 1.
        if (digit < 0 || digit >= radix)
            break;
        value = value * radix + digit;
        if (value > limit)
            return false;
        ++used;
    }
    // An empty text and a bare "0x" end here, with no digit read.
    if (used == 0)
        return false;
    result = static_cast<std::uint32_t>(value);
    return true;
}

// Created on first use and kept for the life of the process, so a process locale with a decimal
// comma does not change how "1.5" is read.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

QString FormatLong(std::int32_t value) {
    return QString::number(value);
}
QString LongToString(std::int32_t value) {
    return FormatLong(value);
}
QString& AssignLongText(QString& text, std::int32_t value) {
    return text = FormatLong(value);
}

QString FormatShort(short value) {
    return QString::number(value);
}
QString ShortToString(short value) {
    return FormatShort(value);
}
QString& AssignShortText(QString& text, short value) {
    return text = FormatShort(value);
}

QString FormatInt(int value) {
    return QString::number(value);
}
QString IntToString(int value) {
    return FormatInt(value);
}
QString& AssignIntText(QString& text, int value) {
    return text = FormatInt(value);
}

QString FormatUInt(unsigned value) {
    // The cast gives the signed reading: 4294967295 prints as "-1".
    return QString::number(static_cast<int>(value));
}
QString UIntToString(unsigned value) {
    return FormatUInt(value);
}
QString& AssignUIntText(QString& text, unsigned value) {
    return text = FormatUInt(value);
}

QString FormatDouble(double value) {
    // From here on "%.7g" would switch to an exponent and lose digits: 2147483647 would print as
    // "2.147484e+09" instead of "2147483647.0". Large negative numbers still take the "%.7g" form.
    if (value >= 2147483647.0)
        return QString::asprintf("%.1f", value);
    return QString::asprintf("%.7g", value);
}
QString DoubleToString(double value) {
    return FormatDouble(value);
}
QString& AssignDoubleText(QString& text, double value) {
    return text = FormatDouble(value);
}

QString CopyString(const QString& value) {
    return value;
}
QString StringToString(const QString& value) {
    return value;
}
QString& AssignText(QString& text, const QString& value) {
    return text = value;
}
QString CopyStringFromChars(const char* value) {
    return QString::fromUtf8(value);
}
QString& AssignTextFromChars(QString& text, const char* value) {
    return text = QString::fromUtf8(value);
}

bool TextToInt(const QString& text, int& value) {
    std::uint32_t scanned = 0;
    if (!ScanNumber(text, 32, scanned))
        return false;
    // The full unsigned 32-bit range is accepted and reinterpreted as signed, so "4294967295" and
    // "0xFFFFFFFF" both give -1. A minus sign in the text is rejected, so negative numbers are
    // reached only this way.
    value = static_cast<int>(scanned);
    return true;
}

bool TextToShort(const QString& text, short& value) {
    std::uint32_t scanned = 0;
    if (!ScanNumber(text, 16, scanned))
        return false;
    // The 16 bits are read as signed: "65535" gives -1, while "65536" already failed in the scan.
    value = static_cast<short>(static_cast<std::uint16_t>(scanned));
    return true;
}

bool TextToUShort(const QString& text, unsigned short& value) {
    std::uint32_t scanned = 0;
    if (!ScanNumber(text, 16, scanned))
        return false;
    value = static_cast<unsigned short>(scanned);
    return true;
}

bool TextToIntHex(const QString& text, int& value) {
    static const QLatin1String suffix(" (hex)");
    QString number = text;
    // The suffix has 6 characters, so 7 asks for at least one before it. "1f (hex)" becomes "0x1f"
    // and gives 31; "10" without the suffix stays decimal 10.
    if (number.size() >= 7 && number.endsWith(suffix)) {
        number.chop(suffix.size());
        if (!number.startsWith(QLatin1String("0x")))
            number.prepend(QLatin1String("0x"));
    }
    return TextToInt(number, value);
}

bool TextToDouble(const QString& text, double& value) {
    if (text.isEmpty())
        return false;
    const QByteArray bytes = text.toUtf8();
    const char* p = bytes.constData();
    while (IsBlank(*p))
        ++p;
    const char first = *p;
    char* end = nullptr;
    const double number = strtod_l(p, &end, CLocale());
    // strtod_l returns 0 when it finds no number, so a zero counts only if the text begins with
    // '0' after its blanks. This rejects "abc", but also "-0", ".0" and a number so small that it
    // underflows to zero.
    if (number == 0.0 && first != '0')
        return false;
    while (IsBlank(*end))
        ++end;
    // "nan", "inf" and numbers beyond the double's range are no values.
    if (*end != '\0' || !std::isfinite(number))
        return false;
    value = number;
    return true;
}

bool TextToFloat(const QString& text, float& value) {
    double number = 0.0;
    // The range is tested before the cast, because converting a double beyond the float's range is
    // undefined behaviour.
    if (!TextToDouble(text, number) || std::fabs(number) > std::numeric_limits<float>::max())
        return false;
    value = static_cast<float>(number);
    return true;
}

bool TextToString(const QString& text, QString& value) {
    value = text;
    return true;
}

QString BinaryTextToHex(const QString& text) {
    std::uint32_t value = 0;
    // Each step shifts left by one bit and adds the new one: "1010" runs through 1, 2, 5, 10 and
    // gives "a (hex)", which TextToIntHex reads back as 10. Bits beyond 32 drop off the top; an
    // empty text gives "0 (hex)".
    for (const QChar c : text)
        value = value * 2 + (c == u'1' ? 1 : 0);
    return QStringLiteral("%1 (hex)").arg(value, 0, 16);
}
