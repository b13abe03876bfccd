/*
 * Links the flow bar to the constraint API and to the list of page makers, so that the bar needs
 * no knowledge of the page classes.
 */
#include "constraints/tool/TCnsPageSource.h"

#include "constraints/api/TConsApi.h"
#include "constraints/pages/ConstraintPageList.h"
#include "constraints/pages/TCnsDlgGlobal.h"
#include "constraints/pages/TCnsPageBase.h"
#include "options/TOptions.h"

bool TCnsPageSource::BindPresentDesign() {
    TConsApi* api = TConsApi::Find();
    return api != nullptr && api->BindPresentDesign();
}

QList<QPair<TFlowPage*, QString>> TCnsPageSource::CreatePages(TOptions* options, QWidget* parent) {
    // Without options each maker gets a null group.
    TGlobalConOptions* group = options != nullptr ? &options->GetGlobalConOptions() : nullptr;
    QList<QPair<TFlowPage*, QString>> pages;
    // The pages keep the order of the maker list.
    for (const TCnsPageMaker& maker : ConstraintPageMakers())
        pages.append({maker.make(group, parent), QString::fromLatin1(maker.title)});
    return pages;
}

void TCnsPageSource::ResetGlobalConstraints(const QList<QPair<TFlowPage*, QString>>& pages) {
    // Every page is tried, and the cast gives null for those that are not the Global page.
    for (const auto& [page, title] : pages)
        if (auto* global = qobject_cast<TCnsDlgGlobal*>(page))
            global->ResetOptions();
}
