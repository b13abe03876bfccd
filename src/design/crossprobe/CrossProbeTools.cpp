#include "design/crossprobe/CrossProbeTools.h"

#include "app/toolframe/DalToolInstallers.h"
#include "app/toolframe/TDalManager.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibset.h"
#include "design/crossprobe/TCPMAPI.h"
#include "design/crossprobe/TGuiCorbelFactory.h"
#include "design/crossprobe/TGuiHdlFactory.h"
#include "design/crossprobe/TQuilletFactory.h"

void RegisterCrossProbeTools(TDalManager& manager) {
    // The registry owns its APIs and factories; a second factory is refused.
    if (manager.FindApi(TCPMAPI::kName) == nullptr)
        manager.RegisterApi(new TCPMAPI);
    if (auto* hdl = new TGuiHdlFactory(); !manager.RegisterFactory(hdl))
        delete hdl;
    if (auto* quillet = new TQuilletFactory(); !manager.RegisterFactory(quillet))
        delete quillet;
    if (auto* corbel = new TGuiCorbelFactory(); !manager.RegisterFactory(corbel))
        delete corbel;
    // The outside tools' tools exist from the start when there is a design.
    if (TDalContentLibset* root = GetRootContent()) {
        manager.CreateTool(root, TQuilletFactory::kName, false, false, 0, 0);
        manager.CreateTool(root, TGuiCorbelFactory::kName, false, false, 0, 0);
    }
}

void InstallCrossProbeTools() {
    AddDalToolInstaller(&RegisterCrossProbeTools);
}
