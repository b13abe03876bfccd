/*
 * Makes the Global page for the wizard and later runs its settings; without an API bound to a
 * design the wizard gets null instead of a page.
 */
#include "constraints/tool/TCnsWizardStep.h"

#include "constraints/api/TConsApi.h"
#include "constraints/pages/TCnsDlgGlobal.h"
#include "options/TOptions.h"

TFlowPage* TCnsWizardStep::CreateGlobalPage(TOptions& options) {
    TConsApi* api = TConsApi::Find();
    if (api == nullptr || !api->BindPresentDesign())
        return nullptr;
    auto* page = new TCnsDlgGlobal();
    // The options are set first because StartFromOptions fills the page from them.
    page->SetGlobalConOptions(&options.GetGlobalConOptions());
    page->StartFromOptions();
    return page;
}

void TCnsWizardStep::ApplyAndRun(TFlowPage& page) {
    if (auto* global = qobject_cast<TCnsDlgGlobal*>(&page))
        global->ApplyAndRun(false);
}
