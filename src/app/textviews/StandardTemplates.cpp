#include "app/textviews/StandardTemplates.h"

#include "app/docview/TDocManager.h"
#include "app/docview/THVRMDIChildWin.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/docview/THVRTemplateStrings.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/THVRReportView.h"
#include "app/textviews/TMDIReportWin.h"
#include "app/textviews/TPlainTextDoc.h"
#include "app/textviews/TPlainTextView.h"

#include <memory>

namespace {

std::unique_ptr<THVRMultiDocTemplate> MakeHistoryTemplate() {
    return std::make_unique<THVRMultiDocTemplate>(
        THVRTemplateStrings::History, THVRTemplateStrings::ForId(THVRTemplateStrings::History),
        [] { return new THVRReportDoc; }, [] { return new TMDIReportWin; },
        [] { return new THVRReportView; });
}

std::unique_ptr<THVRMultiDocTemplate> MakeTextTemplate(int id, bool readOnly) {
    return std::make_unique<THVRMultiDocTemplate>(
        id, THVRTemplateStrings::ForId(id), [readOnly] { return new TPlainTextDoc(readOnly); },
        [] { return new THVRMDIChildWin; }, [] { return new TPlainTextView; });
}

} // namespace

THVRMultiDocTemplate* RegisterStandardTemplates(TDocManager& manager) {
    using namespace THVRTemplateStrings;
    THVRMultiDocTemplate* history = nullptr;
    for (int id : StandardIds()) {
        if (id == History)
            history = manager.AddDocTemplate(MakeHistoryTemplate());
        else
            manager.AddDocTemplate(MakeTextTemplate(id, id == ReportFiles || id == LogFiles));
    }
    return history;
}
