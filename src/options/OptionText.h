#pragma once

#include <QString>

// Integer texts of option values: "%d"-like signed decimal or "0x"
// hexadecimal (32 bits, so "0xFFFFFFFF" is -1). Each parser leaves its output
// unchanged when it answers false.
namespace optiontext {

bool TextToInt(const QString& text, int& value);
// As TextToInt, and also a number followed by " (hex)", read as hexadecimal.
bool TextToIntHex(const QString& text, int& value);
bool TextToShort(const QString& text, short& value);
// "0x%08X".
QString FormatHex(int value);

} // namespace optiontext
