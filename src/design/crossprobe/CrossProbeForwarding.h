#pragma once

#include <QString>

class TDalMessage;
class TDalToolBase;

// The windowless tool of that name for the library set, made when there is
// none; NULL without a registry, root or factory.
TDalToolBase* RootTool(const QString& toolName);

// What the outside-tool factories do with a trace of design objects: the
// objects' source lines ("API Crossprobe") go to the factory's tool in one
// message of the same kind, the factory's name as sender. 0, or 2 without
// the API, a location or the tool.
int ForwardSourceLines(const QString& factoryName, const TDalMessage& message);
