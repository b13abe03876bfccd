/*
 * Turns cross-probe messages into command text for the outside probe tool, one command per source
 * line or design object. Source lines are executed directly, while object commands go to the
 * command host's interpreter, to be run or queued.
 */
#include "design/crossprobe/TQuilletTool.h"

#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/tcleval.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "design/crossprobe/CrossProbeCommands.h"
#include "design/crossprobe/TQuilletFactory.h"

TQuilletTool::TQuilletTool(TDalContentBase* content) : TDalGuiTool(content, TQuilletFactory::kName) {}

// There is no window to show, so each request to show or hide it counts as done.
bool TQuilletTool::Show(bool, int, int) {
    return true;
}

int TQuilletTool::HandleMessage(TDalMessage& message) {
    switch (message.GetKind()) {
    case DalMsgCrossProbeSourceQuillet:
        for (const TGuiHdlTextInfo* location : message.GetHdlTextInfos())
            ExecuteCommand(SourceLineCommand(QStringLiteral("quillet_from_halvaro_file"), *location), true);
        return TDalMessage::NotHandled;
    case DalMsgCrossProbeObjectsQuillet: {
        TCommandHost* host = GetCommandHost();
        // Without a command host the objects are passed over, and the result is still 0.
        for (const TDalContentBase* content : message.GetObjects())
            if (host != nullptr)
                RunOrQueueCommand(host->GetInterp(), nullptr, nullptr, ObjectCommand(content->GetPath(false)),
                                  false);
        return TDalMessage::NotHandled;
    }
    default:
        return TDalGuiTool::HandleMessage(message);
    }
}
