/*
 * Turns a message about design objects into one about their source lines and delivers it to the
 * library set's tool of the given name. NoDestination tells the caller that nothing was sent,
 * NotHandled that the message went out.
 */
#include "design/crossprobe/CrossProbeForwarding.h"

#include "app/toolframe/TDalApi.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibset.h"
#include "design/crossprobe/TCPMAPI.h"

TDalToolBase* RootTool(const QString& toolName) {
    TDalManager* manager = GetDalManager();
    TDalContentLibset* root = GetRootContent();
    if (manager == nullptr || root == nullptr)
        return nullptr;
    return manager->CreateTool(root, toolName, false, true, 0, 0);
}

int ForwardSourceLines(const QString& factoryName, const TDalMessage& message) {
    TDalApiRef api(TCPMAPI::kName);
    const auto* crossProbe = dynamic_cast<const TCPMAPI*>(api.Get());
    QList<TGuiHdlTextInfo> locations;
    if (crossProbe == nullptr || !crossProbe->GetHdlTextInfos(message.GetObjects(), locations) ||
        locations.isEmpty())
        return TDalMessage::NoDestination;
    // The tool is asked for only once there are locations, so a trace without source lines creates
    // none.
    TDalToolBase* tool = RootTool(factoryName);
    if (tool == nullptr)
        return TDalMessage::NoDestination;
    // Sent once with every location, so the outside tool hears each line once.
    TDalMessage forward(factoryName, message.GetKind());
    // The message gets pointers into the local list, which stays unchanged until ReceiveMessage
    // returns.
    for (TGuiHdlTextInfo& location : locations)
        forward.AddHdlTextInfo(&location);
    tool->ReceiveMessage(forward);
    return TDalMessage::NotHandled;
}
