/*
 * Carries traces between one HDL source and the design in both directions. An incoming show-source
 * message has its text infos gathered into a list for the document to show. An outgoing request
 * has its source lines looked up through the cross-probe API and leaves as a selection of design
 * objects. Either direction stops early when the document, manager, root content or API it needs
 * is not there.
 */
#include "design/crossprobe/TGuiHdlTool.h"

#include "app/toolframe/TDalApi.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibset.h"
#include "design/crossprobe/TCPMAPI.h"
#include "design/crossprobe/TGuiHdlDoc.h"
#include "design/crossprobe/TGuiHdlFactory.h"

TGuiHdlTool::TGuiHdlTool(TDalContentBase* content) : TDalGuiTool(content, TGuiHdlFactory::kName) {}

TGuiHdlDoc* TGuiHdlTool::HdlDocument() const {
    return dynamic_cast<TGuiHdlDoc*>(GetDocument());
}

int TGuiHdlTool::HandleMessage(TDalMessage& message) {
    switch (message.GetKind()) {
    case DalMsgDesignChanged:
        return message.GetObjects().IsEmpty() ? TDalMessage::NoDestination : TDalMessage::Handled;
    case DalMsgShowHdlSource: {
        TGuiHdlDoc* document = HdlDocument();
        const TTypedObArray<TGuiHdlTextInfo>& infos = message.GetHdlTextInfos();
        if (document == nullptr || infos.IsEmpty())
            return TDalMessage::NoDestination;
        QList<TGuiHdlTextInfo> locations;
        for (const TGuiHdlTextInfo* info : infos)
            locations.append(*info);
        document->ShowLocations(locations);
        // NotHandled is the value 0, which senders such as THDLController::SendLinesTo read as
        // success.
        return TDalMessage::NotHandled;
    }
    default:
        return TDalGuiTool::HandleMessage(message);
    }
}

void TGuiHdlTool::PostRequest(int kind, const QList<TGuiHdlTextInfo>& locations) {
    TDalMessage message(GetName(), kind);
    // Kinds other than the trace to the design need no lookup and carry no locations.
    if (kind != DalMsgSelectAtSource) {
        message.PostTo(QStringLiteral("*"));
        return;
    }
    TDalManager* manager = GetDalManager();
    TDalContentBase* root = GetRootContent();
    if (manager == nullptr || root == nullptr)
        return;
    // The browser is made before the lookup so that it is there to receive the selection posted
    // below. It stays open even when the lookup then finds nothing.
    if (manager->FindTool(root->GetToolPath(QStringLiteral("Browser"))) == nullptr)
        manager->CreateTool(root, QStringLiteral("Browser"), false, true, 0, 0);
    TDalApiRef api(TCPMAPI::kName);
    auto* crossProbe = dynamic_cast<TCPMAPI*>(api.Get());
    TDalContentArray<> contents;
    if (crossProbe == nullptr || !crossProbe->GetContentsForText(locations, contents) || contents.IsEmpty())
        return;
    // The same message is turned into a plain selection, so the receivers get design objects and
    // need not know about source lines.
    message.SetKind(DalMsgSelect);
    message.SetObjects(contents);
    message.PostTo(QStringLiteral("*"));
}
