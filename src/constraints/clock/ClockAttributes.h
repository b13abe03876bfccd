#pragma once

#include <QString>
#include <array>

// A clock port's constraints as the port table holds them, in the order they
// are written; an empty value is no constraint (a number that is exactly 0).
struct TClockAttribute {
    const char* name;
    QString value;
};
using TClockAttributes = std::array<TClockAttribute, 6>;

TClockAttributes ClockAttributeValues(double period, double pulseWidth, double offset,
                                      const QString& pinNumber, const QString& bufferSig, const QString& pad);
