#include "app/toolframe/CrossProbing.h"

#include "app/toolframe/DalContentNames.h"
#include "app/toolframe/TDalManager.h"

// Asked afresh each time: all factories register at start-up, so the answer
// cannot change during a run, and a test's registry gets its own answer.
bool IsCrossProbingEnabled() {
    const TDalManager* manager = GetDalManager();
    if (manager == nullptr)
        return false;
    int registered = 0;
    for (const char* name : {"Browser", "Schematic Viewer", "HDL Text"})
        if (manager->FindFactory(QString::fromLatin1(name)) != nullptr)
            ++registered;
    return registered >= 2;
}

QString GetCrossProbeToolName() {
    return GetEngineGlobalText("cross_probe_tool_name");
}
