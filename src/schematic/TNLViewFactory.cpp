/*
 * Connects schematic windows to the tool framework. At start-up an installer is added that
 * registers the factory and the engine callbacks; the factory then supplies the document template
 * and creates tools. SetShowRequest has to come before CreateTool or ShowTool, since both read the
 * library name it stores. Messages arrive in HandleMessage, which either maps their objects to the
 * RTL view, creates a tool for each object, or leaves them to the base.
 */
#include "schematic/TNLViewFactory.h"

#include "app/docview/TDocManager.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/toolframe/DalToolInstallers.h"
#include "app/toolframe/TDalApi.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "design/content/TDalContentCell.h"
#include "design/content/TDalContentView.h"
#include "design/crossprobe/TCPMAPI.h"
#include "engine/api/zorovure.h"
#include "schematic/BrowserSchematicPane.h"
#include "schematic/SchematicEngineCallbacks.h"
#include "schematic/TNLViewDoc.h"
#include "schematic/TNLViewFrame.h"
#include "schematic/TNLViewTool.h"
#include "schematic/TNLViewView.h"
#include "schematic/symlib/SymbolLibraries.h"

namespace {

void RegisterSchematicViewer(TDalManager& manager) {
    // The registry owns its factories; a second registration is refused.
    if (auto* factory = new TNLViewFactory(); !manager.RegisterFactory(factory))
        delete factory;
    RegisterSchematicEngineCallbacks();
}

} // namespace

TNLViewFactory::TNLViewFactory() : TDalFactory(TNLViewTool::kName) {}

TDalFactory::ViewClass TNLViewFactory::GetViewClass() {
    return ViewClassOf<TNLViewView>();
}

// The filter name before its extension, so that ".nlv" files match.
bool TNLViewFactory::AddDocTemplates(TDocManager& manager) {
    // A second call is refused, so m_template keeps pointing at the one template added.
    if (m_template != nullptr)
        return false;
    m_template = manager.AddDocTemplate(std::make_unique<THVRMultiDocTemplate>(
        kTemplateId, QStringLiteral("\nSchematic View\n\nQuasmir Logic Schematic View Files\n.nlv\n\n"),
        [] { return new TNLViewDoc; }, [] { return new TNLViewFrame; }, [] { return new TNLViewView; }));
    return m_template != nullptr;
}

TDalToolBase* TNLViewFactory::CreateTool(TDalContentBase* content, int, int) {
    // The stored request is not used up: tools created before the next SetShowRequest get the same
    // library and output file.
    return new TNLViewTool(content, m_symbolLibrary, m_outputFile);
}

int TNLViewFactory::HandleMessage(TDalMessage& message) {
    if (message.GetKind() == DalMsgSelectAtSource)
        return MapToRtlView(message);
    if (message.GetKind() != DalMsgAttachWindow)
        return TDalFactory::HandleMessage(message);
    // Without a manager no tool is created, yet the message still counts as handled and returns 0.
    TDalManager* registry = GetDalManager();
    if (registry)
        for (TDalContentBase* content : message.GetObjects())
            registry->CreateTool(content, TNLViewTool::kName, false, true, 0, 0);
    return 0;
}

// Names are compared as the files they resolve to, so asking again for the
// library a schematic has is no change.
TGuiDocument* TNLViewFactory::ShowTool(TDalGuiTool* tool, int a, int b) {
    // Both values are taken before the base call, which may give the tool a document. A schematic
    // opened just now must not be taken for one that needs regenerating.
    const bool hadDocument = tool && tool->GetDocument();
    const QString newLibrary = hadDocument ? ResolveSymbolLibrary(m_symbolLibrary) : QString();
    TGuiDocument* document = TDalFactory::ShowTool(tool, a, b);
    auto* schematic = dynamic_cast<TNLViewDoc*>(document);
    auto* schematicTool = dynamic_cast<TNLViewTool*>(tool);
    // Only an existing schematic marked invalid is regenerated, and only for a library that
    // resolves to a different, non-empty name. A valid one is returned as it is, even if another
    // library was asked for.
    if (!hadDocument || !schematic || !schematicTool || !schematic->IsModified() || newLibrary.isEmpty() ||
        newLibrary == ResolveSymbolLibrary(schematic->GetContentName()))
        return document;
    util_printf(
        "Information: Your requested schematic's symbol library has changed.  Regenerating schematic\n");
    // The library goes to the tool before the reload, because the document reads its library name
    // from the tool.
    schematicTool->SetSymbolLibrary(m_symbolLibrary);
    // The root is announced as changed before ReloadCurrent draws it again; an empty schematic has
    // nothing to announce.
    if (TDalContentBase* root = schematic->GetControlContent()) {
        TDalMessage changed(root->GetPath(true), DalMsgDesignChanged);
        changed.AddObject(root);
        changed.SendTo(tool->GetName());
    }
    schematic->ReloadCurrent();
    return document;
}

int TNLViewFactory::MapToRtlView(TDalMessage& message) {
    const TDalApiRef api(TCPMAPI::kName);
    const auto* crossProbe = dynamic_cast<const TCPMAPI*>(api.Get());
    if (!crossProbe)
        return 2;
    const TDalContentArray<>& objects = message.GetObjects();
    const TDalContentBase* owner = objects.IsEmpty() ? nullptr : objects[0]->GetOwner();
    TDalContentArray<> rtlViews;
    // The first object stands for the whole list. If its owner is not a view, as with a pin owned
    // by an instance, the cell check is skipped and the cross-probe gets no RTL view.
    if (owner && owner->IsView()) {
        const std::unique_ptr<TDalContentBase> cell = owner->NewCellContent();
        const auto* cellContent = dynamic_cast<const TDalContentCell*>(cell.get());
        // With one view there is no other to map into, so the object list is emptied. A missing
        // cell is treated the same way.
        if (!cellContent || cellContent->GetViewCount() == 1) {
            message.SetObjects(TDalContentArray<>());
            return 1;
        }
        if (TDalContentView* rtl = cellContent->GetRtlView())
            rtlViews.Add(rtl);
    }
    TDalContentArray<> mapped;
    if (!crossProbe->GetCorrespondingContents(objects, rtlViews, mapped) || mapped.IsEmpty())
        return 2;
    message.SetObjects(mapped);
    return 0;
}

void InstallSchematicViewer() {
    // Only the function is handed over here; the factory is made when the installer runs with a
    // manager.
    AddDalToolInstaller(&RegisterSchematicViewer);
    InstallBrowserSchematicPane();
}
