/*
 * Connects the text editor to both directions of a trace. A location announced by the document
 * arrives as an update hint and becomes a line selection; a double click goes the other way,
 * through the controller of the document's first text view, which reads the highlighted lines and
 * posts them as a trace.
 */
#include "design/crossprobe/TGuiHdlView.h"

#include "app/toolframe/TDalManager.h"
#include "design/crossprobe/TGuiHdlDoc.h"
#include "design/crossprobe/THDLController.h"

TGuiHdlDoc* TGuiHdlView::GetHdlDocument() const {
    return dynamic_cast<TGuiHdlDoc*>(GetDocument());
}

void TGuiHdlView::OnUpdate(TView* sender, long hint, void* hintObject) {
    if (hint != TGuiHdlDoc::kHintShowLocation || hintObject == nullptr) {
        THVREditView::OnUpdate(sender, hint, hintObject);
        return;
    }
    const auto* location = static_cast<const TGuiHdlTextInfo*>(hintObject);
    const TGuiHdlDoc* document = GetHdlDocument();
    // The hint may name another file than the one shown here, and then the current selection stays
    // as it is.
    if (document != nullptr && location->IsForFile(document->GetPathName()))
        SelectLines(location->GetFirstLine(), location->GetLastLine());
}

std::unique_ptr<TController> TGuiHdlView::CreateController() {
    return std::make_unique<THDLController>(this);
}

void TGuiHdlView::mouseDoubleClickEvent(QMouseEvent* e) {
    // The base handles the click first, so the trace below starts from the selection as the click
    // left it.
    THVREditView::mouseDoubleClickEvent(e);
    const TDalManager* manager = GetDalManager();
    const TGuiHdlDoc* document = GetHdlDocument();
    if (manager == nullptr || !manager->IsSelectionBroadcast() || document == nullptr)
        return;
    if (auto* first = dynamic_cast<THVRView*>(document->GetFirstTextView()))
        if (auto* controller = dynamic_cast<THDLController*>(first->GetController()))
            controller->OnTraceToHierarchy();
}
