/*
 * Hooks the constraint tool into start-up: an installer callback registers the factory and then
 * makes the tool on the root content, while the page source and wizard step are handed over at
 * once.
 */
#include "constraints/tool/TCnsFactory.h"

#include "app/toolframe/DalToolInstallers.h"
#include "app/toolframe/TDalManager.h"
#include "constraints/api/TConsApi.h"
#include "constraints/tool/TCnsPageSource.h"
#include "constraints/tool/TCnsTool.h"
#include "constraints/tool/TCnsWizardStep.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibset.h"

namespace {

void RegisterConstraintTools(TDalManager& manager) {
    // The registry owns its factories; a second registration is refused.
    if (auto* factory = new TCnsFactory(); !manager.RegisterFactory(factory))
        delete factory;
    // Comes after the registration because the tool is asked for by the factory's name. Without
    // root content no tool is made here.
    if (TDalContentBase* root = GetRootContent())
        manager.CreateTool(root, TCnsTool::kName, false, true, 0, 0);
}

} // namespace

TCnsFactory::TCnsFactory() : TDalFactory(TCnsTool::kName) {}

bool TCnsFactory::InitFactory() {
    if (TDalManager* manager = GetDalManager())
        manager->RegisterApi(new TConsApi()); // the registry owns its APIs
    return true;
}

TDalToolBase* TCnsFactory::CreateTool(TDalContentBase* content, int, int) {
    return new TCnsTool(content);
}

void InstallConstraintTools() {
    AddDalToolInstaller(&RegisterConstraintTools);
    // Static because only its address is handed over; it must outlive this call, and later calls
    // reuse it.
    static TCnsPageSource pages;
    TConstraintPageSource::Install(&pages);
    static TCnsWizardStep wizardStep;
    TWizardConstraints::Install(&wizardStep);
}
