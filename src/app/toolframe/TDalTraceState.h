#pragma once

#include "app/toolframe/TDalContentArray.h"

#include <QHash>
#include <QString>

// One run of the connectivity trace: what every content's trace step reads and
// fills. The frontiers hold contents of one kind each (instances, nets,
// ports); the result and the visited labels grow over the whole run.
struct TDalTraceState {
    // 1 forward (towards loads), 0 backward (towards drivers).
    int direction = 1;
    // Passes still to run; -1 for no limit.
    int steps = 1;
    TDalContentArray<>* result = nullptr;
    QHash<QString, TDalContentBase*> visited;
    // The view the trace started in.
    TDalContentBase* view = nullptr;
    TDalContentArray<> hierarchical;
    TDalContentArray<> instances;
    TDalContentArray<> nets;
    TDalContentArray<> ports;
};
