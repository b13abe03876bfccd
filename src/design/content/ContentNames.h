#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// How design contents name themselves: the short names and absolute paths of
// engine objects, bus names, and the parts of a path. Two contents of one
// object always carry the same name and path, and a stored path resolves
// again after the design changed.

// Kind codes of the contents beyond the engine's type codes.
enum DalKindCode {
    kDalNetBus = 17,
    kDalPortBus = 19,
    kDalPinBus = 21,
};

// The short name by type code: a pin is named by its port, a bus (17, 19,
// 21) by FormatBusName; "unknown" for another code; empty without an object.
QString GetEngineObjectName(int typeCode, void* object);
// "/sx0/library/cell/view[/object]", built from the object upward; a bus
// segment is "/bus[7:0]/first member". A walk that meets no owner stops
// without the library-set segment.
QString GetEnginePath(int typeCode, void* object);
// GetEnginePath for an object whose owner's path is known (empty: unknown):
// the owner's path, "/" and the short name.
QString GetChildPath(const QString& ownerPath, int typeCode, void* object, const QString& name);
// name[left:right], with ",increment" before "]" when the increment is
// neither 1 nor -1; the name alone when left or right is -1.
QString FormatBusName(const QString& name, int left, int right, int increment);
// The first member object of a bus relation; NULL for none.
void* GetFirstBusMember(void* bus);
// Base and name joined with exactly one separator, then a leading and a
// trailing separator added or removed as asked.
QString JoinPath(const QString& base, const QString& name, QChar separator, bool leading, bool trailing);
// The component of a kind in a path split at "/": the library set at the
// origin (the path may lack "sx0"), library, cell, view, then the object
// (instance, net, port, buses); pins and pin buses take the last but one
// part. With extra, nets, ports and pins one part further.
QString GetPathComponent(const QStringList& parts, int typeCode, bool extra = false);
