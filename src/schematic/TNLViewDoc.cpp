/*
 * Ties one schematic window to its content, its tool and the list of selected objects. Opening a
 * path picks either a schematic file or the content of a registered tool, and both end in
 * ShowContent, which clears the view and opens the new root. Selection calls change m_selection
 * first and then, where they notify, send the views a hint to read it again. The control is looked
 * up through the first view at each use, so calls made before a view exists do nothing or return
 * null.
 */
#include "schematic/TNLViewDoc.h"

#include "app/docview/TDocManager.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/mainwin/THVRAppl.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalToolPath.h"
#include "schematic/TNLViewCtrl.h"
#include "schematic/TNLViewTool.h"
#include "schematic/TNLViewView.h"

namespace {

bool IsSchematicFile(const THVRMultiDocTemplate* docTemplate, const QString& path) {
    TDocument* open = nullptr;
    // MatchDocType needs a place for an open document, but only its answer counts here. Any answer
    // other than yesAttemptNative, or a missing template, makes the path a design path.
    return docTemplate && docTemplate->MatchDocType(path, open) == THVRMultiDocTemplate::yesAttemptNative;
}

} // namespace

TNLViewDoc::TNLViewDoc() = default;

TNLViewDoc::~TNLViewDoc() = default;

TNLViewView* TNLViewDoc::GetSchematicView() const {
    return dynamic_cast<TNLViewView*>(GetFirstView());
}

TNLViewCtrl* TNLViewDoc::GetSchematicControl() const {
    const TNLViewView* view = GetSchematicView();
    return view ? view->GetControl() : nullptr;
}

QWidget* TNLViewDoc::GetControl() const {
    return GetSchematicControl();
}

TNLViewTool* TNLViewDoc::GetSchematicTool() const {
    return dynamic_cast<TNLViewTool*>(GetTool());
}

TDalContentBase* TNLViewDoc::GetControlContent() const {
    const TNLViewCtrl* control = GetSchematicControl();
    return control ? control->GetCurrentRoot() : nullptr;
}

void TNLViewDoc::SetModifiedFlag(bool invalid) {
    // The base stores the flag first, so the title is rebuilt from the new state.
    TGuiDocument::SetModifiedFlag(invalid);
    if (TView* view = GetFirstView())
        if (TMdiChildFrame* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle(true);
    if (TNLViewCtrl* control = GetSchematicControl())
        control->SetGreyMode(invalid);
}

bool TNLViewDoc::OnOpenDocument(const QString& path) {
    if (IsSchematicFile(GetDocTemplate(), path)) {
        // The view gets a plain pointer, so the document keeps the file content alive in m_file.
        // The base opens the path only after the content was shown.
        m_file = std::make_unique<TDalContentFile>(path);
        return ShowContent(m_file.get()) && TGuiDocument::OnOpenDocument(path);
    }
    TDalManager* registry = GetDalManager();
    TDalToolBase* tool =
        registry ? registry->FindTool(TDalToolPath(TNLViewTool::kName, path).GetPathString()) : nullptr;
    auto* guiTool = dynamic_cast<TDalGuiTool*>(tool);
    // Steps along the tools registered under the same path until one has no document or an
    // unmodified one. If the chain runs out, tool is null and the cast below makes the open fail.
    while (guiTool && guiTool->GetDocument() && guiTool->GetDocument()->IsModified()) {
        tool = tool->GetNextInChain();
        guiTool = dynamic_cast<TDalGuiTool*>(tool);
    }
    auto* schematicTool = dynamic_cast<TNLViewTool*>(tool);
    if (!schematicTool)
        return false;
    // Set before the content is shown, so that GetContentName already answers with this tool's
    // symbol library during the load.
    SetTool(schematicTool);
    const bool shown = ShowContent(schematicTool->GetContent());
    // Calls the base directly: the flag is cleared without the title refresh and grey mode switch
    // of the override.
    if (shown)
        TGuiDocument::SetModifiedFlag(false);
    return shown;
}

bool TNLViewDoc::ShowContent(TDalContentBase* content) {
    TNLViewView* view = GetSchematicView();
    if (!view)
        return false;
    view->ReloadAndClear();
    return view->OpenContent(content);
}

TView* TNLViewDoc::SenderView(int sender) const {
    // Senders count from 1, so 2 means the second view; zero or less means no view sent the
    // change.
    return sender > 0 ? GetViews().value(sender - 1) : nullptr;
}

int TNLViewDoc::SelectObject(TDalContentBase* content, bool add, int sender) {
    const bool replace = !add;
    if (replace)
        m_selection.SetSize(0);
    m_selection.Add(content);
    // Adding one object leaves the views untold; only a replaced selection is announced here.
    if (replace)
        UpdateAllViews(SenderView(sender), kHintSelection);
    return 0;
}

int TNLViewDoc::SelectObjects(const TDalContentArray<>& objects, int keep, int sender) {
    if (!keep)
        m_selection.SetSize(0);
    for (TDalContentBase* object : objects)
        m_selection.Add(object);
    UpdateAllViews(SenderView(sender), kHintSelection);
    return 0;
}

bool TNLViewDoc::SetObjects(const TDalContentArray<>& objects, bool notifyTool) {
    if (objects.IsEmpty())
        return true;
    m_selection.SetSize(0);
    m_selection.Append(objects);
    if (notifyTool)
        if (TDalGuiTool* tool = GetTool())
            tool->SendSelection(m_selection);
    return true;
}

bool TNLViewDoc::SetObject(TDalContentBase* content, bool notifyTool) {
    TDalContentArray<> one;
    one.Add(content);
    m_selection.SetSize(0);
    return SetObjects(one, notifyTool);
}

void TNLViewDoc::GetSelection(TDalContentArray<>& out) const {
    out.Append(m_selection);
}

void TNLViewDoc::ClearSelection() {
    m_selection.SetSize(0);
    UpdateAllViews(nullptr, kHintSelection);
}

QString TNLViewDoc::GetContentName() const {
    const TNLViewTool* tool = GetSchematicTool();
    return tool ? tool->GetSymbolLibrary() : QString();
}

void TNLViewDoc::HighlightObjects(const TDalContentArray<>& objects) {
    // The control must hold the new highlight before ViewTrace shows it. ClearHighlight takes this
    // same path with an empty list.
    if (TNLViewCtrl* control = GetSchematicControl()) {
        control->HighlightObjects(objects);
        control->ViewTrace();
    }
}

void TNLViewDoc::ClearHighlight() {
    HighlightObjects(TDalContentArray<>());
}

void TNLViewDoc::RunWidgetCommand(const QStringList& texts) {
    if (TNLViewCtrl* control = GetSchematicControl())
        control->RunDebugCommand(texts);
}

// Valid first: a grey schematic names no symbol library, and the reload
// draws with the document's. A reload that fails makes it invalid again.
int TNLViewDoc::Reload(TDalContentBase* content) {
    SetModifiedFlag(false);
    ShowContent(content);
    ClearSelection();
    return 0;
}

int TNLViewDoc::ReloadCurrent() {
    // The root is read before Reload begins, because ShowContent clears the view before it opens
    // anything.
    return Reload(GetControlContent());
}

TNLViewDoc* FindSchematicDocument() {
    TDocManager* manager = THVRAppl::GetDocManager();
    if (!manager)
        return nullptr;
    for (THVRMultiDocTemplate* docTemplate : manager->GetTemplates()) {
        // The file name is only a probe for the template that handles this extension; no such file
        // is opened. An empty path below asks the template for a new document.
        if (!IsSchematicFile(docTemplate, QStringLiteral("foo.nlv")))
            continue;
        const QList<TDocument*>& documents = docTemplate->GetDocuments();
        if (!documents.isEmpty())
            return dynamic_cast<TNLViewDoc*>(documents.last());
        return dynamic_cast<TNLViewDoc*>(docTemplate->OpenDocumentFile(QString(), true));
    }
    return nullptr;
}
