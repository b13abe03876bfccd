/*
 * Pairs each page title of the Constraints tab with a function that creates the page, so no page
 * exists until a caller runs its maker.
 */
#include "constraints/pages/ConstraintPageList.h"

#include "constraints/pages/TClock.h"
#include "constraints/pages/TCnsDlgGlobal.h"
#include "constraints/pages/TCnsDlgModule.h"
#include "constraints/pages/TCnsDlgPath.h"
#include "constraints/pages/TCnsDlgReport.h"
#include "constraints/pages/TCnsDlgSignal.h"
#include "constraints/pages/TInput.h"
#include "constraints/pages/TOutput.h"

namespace {

template <class Page> TCnsPageBase* Make(TGlobalConOptions* group, QWidget* parent) {
    // The template gives every page class a function of the same signature, as the table needs;
    // the group is set before the caller receives the page.
    auto* page = new Page(parent);
    page->SetGlobalConOptions(group);
    return page;
}

} // namespace

const std::vector<TCnsPageMaker>& ConstraintPageMakers() {
    static const std::vector<TCnsPageMaker> makers = {
        {"Global", &Make<TCnsDlgGlobal>},
        {"Clock", &Make<TClock>},
        {"Input", &Make<TInput>},
        {"Output", &Make<TOutput>},
        {"Signal", &Make<TCnsDlgSignal>},
        {"Module", &Make<TCnsDlgModule>},
        {"Path", &Make<TCnsDlgPath>},
        {"Report", &Make<TCnsDlgReport>},
    };
    return makers;
}
