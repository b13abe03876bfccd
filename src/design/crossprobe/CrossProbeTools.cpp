#include "design/crossprobe/CrossProbeTools.h"

#include "app/toolframe/DalToolInstallers.h"
#include "app/toolframe/TDalManager.h"
#include "design/crossprobe/TCPMAPI.h"
#include "design/crossprobe/TGuiHdlFactory.h"

void RegisterCrossProbeTools(TDalManager& manager) {
    // The registry owns its APIs and factories; a second factory is refused.
    if (manager.FindApi(TCPMAPI::kName) == nullptr)
        manager.RegisterApi(new TCPMAPI);
    if (auto* hdl = new TGuiHdlFactory(); !manager.RegisterFactory(hdl))
        delete hdl;
}

void InstallCrossProbeTools() {
    AddDalToolInstaller(&RegisterCrossProbeTools);
}
