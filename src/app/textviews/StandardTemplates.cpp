/*
 * Builds one document template per standard id and hands it to the document manager. Each template
 * carries three factories, for the document, the frame window and the view, so the id alone
 * decides which classes such a window is made of. RegisterStandardTemplates runs the loop and
 * MakeTemplate picks the classes.
 */
#include "app/textviews/StandardTemplates.h"

#include "app/docview/TDocManager.h"
#include "app/docview/THVRMDIChildWin.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/docview/THVRTemplateStrings.h"
#include "app/textviews/THVREditDoc.h"
#include "app/textviews/THVREditView.h"
#include "app/textviews/THVRReadOnlyDoc.h"
#include "app/textviews/THVRReadOnlyView.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/THVRReportView.h"
#include "app/textviews/TMDIReportWin.h"

#include <memory>

namespace {

template <class Document, class View> std::unique_ptr<THVRMultiDocTemplate> MakeTextTemplate(int id) {
    return std::make_unique<THVRMultiDocTemplate>(
        id, THVRTemplateStrings::ForId(id), [] { return new Document; }, [] { return new THVRMDIChildWin; },
        [] { return new View; });
}

std::unique_ptr<THVRMultiDocTemplate> MakeTemplate(int id) {
    using namespace THVRTemplateStrings;
    switch (id) {
    case History:
        return std::make_unique<THVRMultiDocTemplate>(
            History, ForId(History), [] { return new THVRReportDoc; }, [] { return new TMDIReportWin; },
            [] { return new THVRReportView; });
    case ReportFiles:
    case LogFiles:
        return MakeTextTemplate<THVRReadOnlyDoc, THVRReadOnlyView>(id);
    case Find:
        return MakeTextTemplate<THVRDoc, THVRView>(id);
    // Any id without a case above lands here, so a new entry in StandardIds() becomes an editable
    // source template unless it gets its own case.
    default:
        return MakeTextTemplate<THVREditDoc, THVREditView>(id);
    }
}

} // namespace

THVRMultiDocTemplate* RegisterStandardTemplates(TDocManager& manager) {
    // Stays null when StandardIds() does not contain History.
    THVRMultiDocTemplate* history = nullptr;
    for (int id : THVRTemplateStrings::StandardIds()) {
        THVRMultiDocTemplate* added = manager.AddDocTemplate(MakeTemplate(id));
        if (id == THVRTemplateStrings::History)
            history = added;
    }
    return history;
}
