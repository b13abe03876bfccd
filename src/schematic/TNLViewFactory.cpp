#include "schematic/TNLViewFactory.h"

#include "app/docview/TDocManager.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/toolframe/DalToolInstallers.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "schematic/SchematicEngineCallbacks.h"
#include "schematic/TNLViewDoc.h"
#include "schematic/TNLViewFrame.h"
#include "schematic/TNLViewTool.h"
#include "schematic/TNLViewView.h"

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
    if (m_template != nullptr)
        return false;
    m_template = manager.AddDocTemplate(std::make_unique<THVRMultiDocTemplate>(
        kTemplateId, QStringLiteral("\nSchematic View\n\nQuasmir Logic Schematic View Files\n.nlv\n\n"),
        [] { return new TNLViewDoc; }, [] { return new TNLViewFrame; }, [] { return new TNLViewView; }));
    return m_template != nullptr;
}

TDalToolBase* TNLViewFactory::CreateTool(TDalContentBase* content, int, int) {
    return new TNLViewTool(content, m_symbolLibrary, m_outputFile);
}

int TNLViewFactory::HandleMessage(TDalMessage& message) {
    if (message.GetKind() != DalMsgAttachWindow)
        return TDalFactory::HandleMessage(message);
    TDalManager* registry = GetDalManager();
    if (registry)
        for (TDalContentBase* content : message.GetObjects())
            registry->CreateTool(content, TNLViewTool::kName, false, true, 0, 0);
    return 0;
}

void InstallSchematicViewer() {
    AddDalToolInstaller(&RegisterSchematicViewer);
}
