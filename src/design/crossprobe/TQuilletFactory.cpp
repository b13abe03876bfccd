/*
 * Routes cross-probe requests to the outside probe tool. Source lines go through the shared
 * forwarding function, while design objects are repacked here into a new message for the tool
 * under the root. That tool then turns the message into commands.
 */
#include "design/crossprobe/TQuilletFactory.h"

#include "app/toolframe/TDalApi.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "design/crossprobe/CrossProbeForwarding.h"
#include "design/crossprobe/TCPMAPI.h"
#include "design/crossprobe/TQuilletTool.h"

const QString TQuilletFactory::kName = QStringLiteral("CrossProbe Interface");

TQuilletFactory::TQuilletFactory() : TDalFactory(kName) {}

TDalToolBase* TQuilletFactory::CreateTool(TDalContentBase* content, int, int) {
    return new TQuilletTool(content);
}

int TQuilletFactory::HandleMessage(TDalMessage& message) {
    switch (message.GetKind()) {
    case DalMsgCrossProbeSourceQuillet:
        return ForwardSourceLines(kName, message);
    case DalMsgCrossProbeObjectsQuillet:
        return ForwardObjects(message);
    default:
        return TDalFactory::HandleMessage(message);
    }
}

int TQuilletFactory::ForwardObjects(const TDalMessage& message) {
    // The API is fetched just to see that it is there; the forwarding itself does not use it.
    if (TDalApiRef(TCPMAPI::kName).Get() == nullptr)
        return TDalMessage::NoDestination;
    TDalToolBase* tool = RootTool(kName);
    if (tool == nullptr)
        return TDalMessage::NoDestination;
    TDalMessage forward(kName, DalMsgCrossProbeObjectsQuillet);
    for (TDalContentBase* content : message.GetObjects())
        forward.AddObject(content);
    // The tool's own result is dropped, so the caller gets 0 once the tool has been reached, even
    // for a message without objects.
    tool->ReceiveMessage(forward);
    return TDalMessage::NotHandled;
}
