#pragma once

#include <QString>
#include <QStringList>

// Text conversions of option values, all in the "C" locale. Each parser
// leaves its output unchanged when it answers false.
namespace optiontext {

// Decimal, or hexadecimal after "0x" (32 bits, so "0xFFFFFFFF" is -1).
bool TextToInt(const QString& text, int& value);
// As TextToInt, and also a number followed by " (hex)", read as hexadecimal.
bool TextToIntHex(const QString& text, int& value);
// Decimal or "0x" hexadecimal 16-bit value.
bool TextToShort(const QString& text, short& value);
// A real number after leading blanks with only blanks after it; a zero result
// from a text that does not begin with "0" is rejected.
bool TextToDouble(const QString& text, double& value);
bool TextToFloat(const QString& text, float& value);
// "%.7g", and "%.1f" at and above 2147483647.0.
QString DoubleToString(double value);
QString FormatHex(int value);

// Splits at a separator; with trim each part loses its surrounding blanks,
// quote-aware keeps separators inside double quotes, dropEmpty drops empty parts.
void SplitString(const QString& text, QStringList& out, QChar separator, bool trim, bool quoteAware,
                 bool dropEmpty);
// Replaces every from by to; with quote, encloses a result holding a blank in
// double quotes unless it is quoted already.
QString ConvertPathSeparators(const QString& text, QChar from, QChar to, bool quote);
// Drops surrounding double quotes; a relative path is joined to the current directory.
QString MakeAbsolutePath(const QString& path);
// The part after the last "/" or "\".
QString GetFileNamePart(const QString& path);

} // namespace optiontext
