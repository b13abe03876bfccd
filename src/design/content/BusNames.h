#pragma once

#include "app/toolframe/TDalContentArray.h"

#include <QString>

class TDalContentNet;

// Names of bus bits and bus ranges: "a[3]" or "a(3)" is bit 3 of a; "d[7:0]",
// "d[0:6:2]" and "d[7:0,2]" are ranges of d.

// The bracket pair is the last "[" (or "(") and the last "]" (or ")") with at
// least one character between them. The base is the text around the pair;
// the index the 16-bit number inside (decimal, or hexadecimal after "0x"),
// left unchanged when it is none. TRUE when the base is not empty.
bool ParseBusBitName(const QString& name, QString& base, int& index);
// The same answer and index without making the base.
bool ParseBusBitIndex(const QString& name, int& index);
// The base in front of the pair; inside it left, right and an optional
// increment separated by ":" (or ","); without increment 1 when left is less
// than right, else -1. FALSE without a bracket pair.
bool ParseBusRange(const QString& text, QString& base, int& left, int& right, int& increment);
// The name up to its last "[" (or, without one, its last "("); the whole
// name when it has neither.
QString CutAtLastBracket(const QString& name);
// The name of a bus of bits with these indexes (in the order met): base +
// "[first:last]" for a step of 1 between the first two, else
// "[first:last:step]"; one bit gives "[i:i:0]".
QString FormatBitBusName(const QString& base, const QList<int>& indexes);
// Sorts bit nets by bus index in the direction of the first neighbours whose
// indexes differ; nothing with fewer than two bits or an index that cannot
// be read.
void SortBusBits(TDalContentArray<TDalContentNet>& bits);
// The same with the bits' indexes known (one per bit, in the bits' order).
void SortBusBits(TDalContentArray<TDalContentNet>& bits, const QList<int>& indexes);
