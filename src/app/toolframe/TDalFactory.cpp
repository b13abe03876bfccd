/*
 * Supplies the defaults of a tool factory, which make no tools, and the shared way to show a
 * tool's window. ShowTool first looks for a fitting view in the document the tool already has and
 * activates its frame; failing that, it opens a document from the factory's template, binds the
 * tool to it and refreshes the views.
 */
#include "app/toolframe/TDalFactory.h"

#include "app/docview/THVRMultiDocTemplate.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/docview/TView.h"
#include "app/toolframe/TDalGuiTool.h"
#include "app/toolframe/TDalToolPath.h"
#include "app/toolframe/TGuiDocument.h"

TDalFactory::TDalFactory(const QString& name)
    : TDalToolBase(QString(), QStringLiteral("object factory")),
      m_ownerLink(std::make_unique<OwnerLink>(OwnerLink{this})) {
    SetPathText(name);
}

TDalFactory::~TDalFactory() = default;

TDalToolBase* TDalFactory::CreateTool(TDalContentBase* content, int a, int b) {
    (void)content;
    (void)a;
    (void)b;
    return nullptr;
}

TDalToolBase* TDalFactory::CreateToolForContent(TDalContentFile* content, int a, int b) {
    (void)content;
    (void)a;
    (void)b;
    return nullptr;
}

namespace {
TView* FindView(const TGuiDocument& document, const TDalFactory::ViewClass& viewClass) {
    for (TView* view : document.GetViews()) {
        if (viewClass(view)) {
            return view;
        }
    }
    return nullptr;
}
} // namespace

TGuiDocument* TDalFactory::ShowTool(TDalGuiTool* tool, int a, int b) {
    (void)a;
    (void)b;
    THVRMultiDocTemplate* docTemplate = GetDocTemplate();
    const ViewClass viewClass = GetViewClass();
    // The base class answers no template and an empty view class, so a factory that overrides
    // neither shows nothing.
    if (docTemplate == nullptr || !viewClass || tool == nullptr) {
        return nullptr;
    }
    if (TGuiDocument* document = tool->GetDocument()) {
        // A document without a view of this class does not count as open, and a new one is made
        // below.
        if (TView* view = FindView(*document, viewClass)) {
            if (TMdiChildFrame* frame = view->GetParentFrame()) {
                frame->ActivateFrame(-1);
            }
            return document;
        }
    }
    const QString title = TDalToolPath(tool->GetName()).GetName();
    if (title.isEmpty()) {
        return nullptr;
    }
    auto* document = dynamic_cast<TGuiDocument*>(docTemplate->OpenDocumentFile(title, true));
    if (document == nullptr) {
        return nullptr;
    }
    // The tool is set before UpdateAllViews so that the views can already reach it through the
    // document when they refresh.
    document->SetTool(tool);
    TView* view = FindView(*document, viewClass);
    document->UpdateAllViews(nullptr, 1);
    // Without a fitting view no frame is activated, yet the document is still answered.
    if (view != nullptr) {
        if (TMdiChildFrame* frame = view->GetParentFrame()) {
            frame->OnUpdateFrameTitle(true);
            frame->ActivateFrame(-1);
        }
    }
    return document;
}
