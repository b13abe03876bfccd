#pragma once

#include "widgets/schematic/model/Module.h"

#include <optional>

namespace schematic {

// Reads an object id ("inst u1", "{pin u1 A}", "net n", "portBus a ...",
// "segm n u1 Y u2 A", ...) as the owner sends it. Wire segment ids name
// their net. Fails with a message naming what is not there.
std::optional<ObjectKey> ParseObjectId(const Module& module, const QString& id, QString& error);
std::optional<ObjectKey> ParseObjectIdWords(const Module& module, const QStringList& words, QString& error);

// The long form the owner resolves: "inst u1", "pin u1 A",
// "portBus a input 2 a[0] a[1]", "netBundle b 2 n0 n1", ...
QString FormatObjectId(const Module& module, const ObjectKey& key);

// Wire segment ids between two ends of a net. An end is a pin (instance and
// pin name) or a top-level port (instance empty).
struct SegmentEnd {
    QString instance;
    QString pin;
};
QString FormatSegmentId(const QString& net, const SegmentEnd& a, const SegmentEnd& b);

// The name a pin key shows: the pin's or the member's.
QString PinName(const Module& module, const ObjectKey& key);

} // namespace schematic
