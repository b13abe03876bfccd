#pragma once

#include <QString>
#include <cstdint>

// Values to their text form and back, always in the "C" locale whatever the
// process locale is. Per value type: FormatX / XToString return the text,
// AssignXText stores it into an existing string and returns that string.
// Parsers answer true and store the value, or answer false and leave it.

QString FormatLong(std::int32_t value);
QString LongToString(std::int32_t value);
QString& AssignLongText(QString& text, std::int32_t value);

QString FormatShort(short value);
QString ShortToString(short value);
QString& AssignShortText(QString& text, short value);

QString FormatInt(int value);
QString IntToString(int value);
QString& AssignIntText(QString& text, int value);

// "%d": values of 2^31 and more print as negative numbers.
QString FormatUInt(unsigned value);
QString UIntToString(unsigned value);
QString& AssignUIntText(QString& text, unsigned value);

// "%.1f" from 2147483647.0 on, else "%.7g".
QString FormatDouble(double value);
QString DoubleToString(double value);
QString& AssignDoubleText(QString& text, double value);

QString CopyString(const QString& value);
QString StringToString(const QString& value);
QString& AssignText(QString& text, const QString& value);
QString CopyStringFromChars(const char* value);
QString& AssignTextFromChars(QString& text, const char* value);

// Decimal digits only, or hexadecimal after a lower-case "0x".
bool TextToInt(const QString& text, int& value);
bool TextToShort(const QString& text, short& value);
bool TextToUShort(const QString& text, unsigned short& value);
// Also a number followed by " (hex)", read as hexadecimal.
bool TextToIntHex(const QString& text, int& value);
// A finite real number, blanks and tabs around it; false for an empty text,
// for anything else after it, for "nan", "inf" and numbers beyond the range,
// and for a zero read from a text not starting with '0'.
bool TextToDouble(const QString& text, double& value);
// As TextToDouble, and within the float's range.
bool TextToFloat(const QString& text, float& value);
bool TextToString(const QString& text, QString& value);
// A text of "0" and "1" read as a binary number (any other character counts
// as 0), as "%x (hex)" of its lowest 32 bits.
QString BinaryTextToHex(const QString& text);

// The same family under one name per direction, for code generic over the
// value type.
inline QString ValueToText(int value) {
    return IntToString(value);
}
inline QString ValueToText(short value) {
    return ShortToString(value);
}
inline QString ValueToText(unsigned value) {
    return UIntToString(value);
}
inline QString ValueToText(double value) {
    return DoubleToString(value);
}
inline QString ValueToText(float value) {
    return DoubleToString(value);
}
inline QString ValueToText(const QString& value) {
    return value;
}
inline bool TextToValue(const QString& text, int& value) {
    return TextToInt(text, value);
}
inline bool TextToValue(const QString& text, short& value) {
    return TextToShort(text, value);
}
inline bool TextToValue(const QString& text, unsigned short& value) {
    return TextToUShort(text, value);
}
inline bool TextToValue(const QString& text, double& value) {
    return TextToDouble(text, value);
}
inline bool TextToValue(const QString& text, float& value) {
    return TextToFloat(text, value);
}
inline bool TextToValue(const QString& text, QString& value) {
    return TextToString(text, value);
}
