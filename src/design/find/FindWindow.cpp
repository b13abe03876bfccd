/*
 * Plugs the find document and view into their template through an installer, which does nothing
 * when the manager has no template with that id.
 */
#include "design/find/FindWindow.h"

#include "app/docview/DocTemplateInstallers.h"
#include "app/docview/TDocManager.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "design/find/TFindDoc.h"
#include "design/find/TFindView.h"

void UseFindWindow(TDocManager& manager) {
    if (THVRMultiDocTemplate* find = manager.FindTemplate(TFindDoc::kTemplateId))
        find->SetFactories([] { return new TFindDoc; }, [] { return new TFindView; });
}

void InstallFindWindow() {
    AddDocTemplateInstaller(&UseFindWindow);
}
