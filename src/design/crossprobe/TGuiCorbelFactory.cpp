/*
 * Converts cross-probe messages of one kind into source lines and leaves other kinds to the base
 * class. ForwardSourceLines asks the manager for a tool by kName, the name this factory registers
 * under.
 */
#include "design/crossprobe/TGuiCorbelFactory.h"

#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "design/crossprobe/CrossProbeForwarding.h"
#include "design/crossprobe/TGuiCorbelTool.h"

const QString TGuiCorbelFactory::kName = QStringLiteral("Corbel Interface");

TGuiCorbelFactory::TGuiCorbelFactory() : TDalFactory(kName) {}

TDalToolBase* TGuiCorbelFactory::CreateTool(TDalContentBase* content, int, int) {
    return new TGuiCorbelTool(content);
}

int TGuiCorbelFactory::HandleMessage(TDalMessage& message) {
    if (message.GetKind() == DalMsgCrossProbeCorbel)
        return ForwardSourceLines(kName, message);
    return TDalFactory::HandleMessage(message);
}
