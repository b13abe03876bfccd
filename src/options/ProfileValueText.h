#pragma once

#include <QString>

// The stored form of a value in the settings and in private-profile files.
// A value the plain form cannot hold whole - one with a line break or a NUL,
// one longer than the 2047 characters a read keeps, or one that begins like
// the encoded form - is stored as "=?" followed by the value with "%", CR,
// LF and NUL written as "%25", "%0D", "%0A" and "%00". Every other value is
// stored as it is, as earlier versions stored it.
QString EncodeProfileValue(const QString& value);
// The value of a stored text in the encoded form; false for any other text
// (then the text is the value, as it stands).
bool DecodeProfileValue(const QString& stored, QString& value);
