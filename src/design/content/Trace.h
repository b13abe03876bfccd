#pragma once

#include "app/toolframe/TDalTraceState.h"

// The connectivity trace: from an instance, net, port or pin forward
// (direction 1, towards loads) or backward (0, towards drivers), a number of
// steps or (-1) until a pass finds nothing new. Contents are reached once by
// their label; ports and hierarchical instances end the walk where they are
// met; nets driven by ground or power sources are never entered.

// The contents reached, appended to the result in the order reached; answers
// the size of the result, 0 when nothing could be traced.
int TraceConnectivity(const TDalContentBase* start, int direction, TDalContentArray<>& result, int steps);
// Appends the content to the trace's result unless its label was visited.
bool AddIfNew(TDalTraceState& trace, TDalContentBase* content);
// AddIfNew for each element, then empties the array; TRUE when any was new.
bool AddAllIfNew(TDalTraceState& trace, TDalContentArray<>& contents);
