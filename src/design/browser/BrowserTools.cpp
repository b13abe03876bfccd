/*
 * Queues a start-up function that hands two factories to the tool manager and then creates one
 * tool on the root content. The factories go in first, so that they are known to the manager when
 * it is asked for the tool.
 */
#include "design/browser/BrowserTools.h"

#include "app/toolframe/DalToolInstallers.h"
#include "app/toolframe/TDalManager.h"
#include "design/browser/TDBCtrlTool.h"
#include "design/browser/TDBHierCtrlFactory.h"
#include "design/browser/TGuiBrowserFactory.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibset.h"

void RegisterBrowserTools(TDalManager& manager) {
    // The registry owns its factories; a second registration is refused.
    if (auto* hierarchy = new TDBHierCtrlFactory(); !manager.RegisterFactory(hierarchy))
        delete hierarchy;
    if (auto* browser = new TGuiBrowserFactory(); !manager.RegisterFactory(browser))
        delete browser;
    // Without a root content no tool is created, but the factories stay registered.
    if (TDalContentBase* root = GetRootContent())
        manager.CreateTool(root, TDBCtrlTool::kName, false, false, 0, 0);
}

void InstallBrowserTools() {
    AddDalToolInstaller(&RegisterBrowserTools);
}
