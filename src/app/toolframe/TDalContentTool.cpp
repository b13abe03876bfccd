/*
 * Ties design-change messages to the content cache: HandleMessage retires the installed store for
 * them and leaves other kinds to the window tool. RegisterDalContentTool registers the factory
 * before it asks the manager for a tool of the same kind.
 */
#include "app/toolframe/TDalContentTool.h"

#include "app/toolframe/TDalContentCache.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"

namespace {

// Both ranges include their ends, so the order of the message kinds matters: one numbered in
// between retires the store too.
bool RetiresContents(int kind) {
    return (kind >= DalMsgDesignChanged && kind <= DalMsgPresentDesignChanged) ||
           (kind >= DalMsgGrouped && kind <= DalMsgRenamed);
}

} // namespace

const QString TDalContentTool::kKind = QStringLiteral("DalContent Tool");

TDalContentTool::TDalContentTool() : TDalGuiTool(nullptr, kKind) {}

int TDalContentTool::HandleMessage(TDalMessage& message) {
    if (!RetiresContents(message.GetKind())) {
        return TDalGuiTool::HandleMessage(message);
    }
    if (TDalContentCache* cache = TDalContentCache::Current()) {
        cache->Retire();
    }
    return TDalMessage::NotHandled;
}

TDalContentFactory::TDalContentFactory() : TDalFactory(TDalContentTool::kKind) {}

TDalToolBase* TDalContentFactory::CreateTool(TDalContentBase*, int, int) {
    return new TDalContentTool;
}

void RegisterDalContentTool(TDalManager& manager) {
    if (manager.FindFactory(TDalContentTool::kKind) == nullptr) {
        manager.RegisterFactory(new TDalContentFactory);
    }
    // The tool is made without a content, hence the empty name after "::" here. Both checks make a
    // repeated call harmless.
    if (manager.FindTool(TDalContentTool::kKind + QStringLiteral("::")) == nullptr) {
        manager.CreateTool(nullptr, TDalContentTool::kKind, false, false, 0, 0);
    }
}
