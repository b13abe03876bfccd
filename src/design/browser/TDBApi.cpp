/*
 * Carries engine notifications to the tools and sends design edits back as text commands. A
 * notification enters through the static callback, which updates the registry's lock, finds the
 * registered API object and lets it follow the event. The change hooks then send tool messages
 * through Send. In the other direction, the edit methods ask Refused first and run a command only
 * if the registry is not locked. The lock is kept by the manager and not here, so both directions
 * depend on the same state.
 */
#include "design/browser/TDBApi.h"

#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "design/browser/ContentCommands.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibset.h"
#include "engine/api/zorovure.h"

namespace {

// The tool message of an after-change subcode.
int AfterChangeKind(int subcode) {
    // A subcode without a case ends as the general design change: 4 gives DalMsgGrouped, while 0
    // and 2 both give DalMsgDesignChanged.
    switch (subcode) {
    case 1:
        return DalMsgPresentDesignChanged;
    case 3:
        return DalMsgLibrariesChanged;
    case 4:
        return DalMsgGrouped;
    case 5:
        return DalMsgUngrouped;
    case 6:
        return DalMsgStructureEdited;
    case 7:
        return DalMsgMarksChanged;
    case 8:
        return DalMsgRenamed;
    case 9:
        return DalMsgConstraintAttributesChanged;
    default:
        return DalMsgDesignChanged;
    }
}

} // namespace

// Also the key under which OnEngineNotify finds the object in the registry.
const QString TDBApi::kName = QStringLiteral("API Database");

TDBApi::TDBApi() : TDalApi(kName) {}

// A static function is handed over, so the engine holds no pointer to this object; OnUnregister
// must name the same function.
int TDBApi::OnRegister() {
    vorta_register_notify(&TDBApi::OnEngineNotify);
    return 1;
}

int TDBApi::OnUnregister() {
    vorta_unregister_notify(&TDBApi::OnEngineNotify);
    return 1;
}

bool TDBApi::IsAvailable() {
    // Without a manager there is no lock to respect, so the API counts as available.
    TDalManager* manager = GetDalManager();
    return manager == nullptr || !manager->IsLocked();
}

// The working-directory notice is the main frame's own: a second message
// would refresh its pane twice.
void TDBApi::OnEngineNotify(vorta_notify_event event, void* object, int type, int subcode) {
    // The callback has no object of its own, so the manager is needed both for the lock and for
    // finding the API; without one the event is dropped.
    TDalManager* manager = GetDalManager();
    // The lock changes before the event is followed, so whatever Follow sets off already sees the
    // new state.
    if (manager != nullptr && event == VORTA_NOTIFY_LOCK)
        manager->Lock();
    if (manager != nullptr && event == VORTA_NOTIFY_UNLOCK)
        manager->Unlock();
    // The registry's own API object, which keeps its state while it is locked.
    if (auto* self = manager != nullptr ? dynamic_cast<TDBApi*>(manager->FindApi(kName)) : nullptr)
        self->Follow(event, CreateContent(type, object, nullptr), subcode);
}

// The content is optional: without one the message goes out with an empty object list, which a
// receiver can test for.
void TDBApi::Send(int kind, TDalContentBase* content, const QString& sender) {
    TDalMessage message(sender, kind);
    if (content != nullptr)
        message.AddObject(content);
    message.SendTo(QStringLiteral("*"));
}

// The subcode is not passed on, so receivers learn what is about to change but not how.
void TDBApi::OnBeforeChange(TDalContentBase* content, int) {
    Send(DalMsgDesignChanging, content, content->GetName());
}

void TDBApi::OnAfterChange(TDalContentBase* content, int subcode) {
    // The root stands in for a missing content while the kind still follows the subcode: 5 without
    // a content sends DalMsgUngrouped with the root. Without a root nothing is sent.
    if (content == nullptr)
        content = GetRootContent();
    if (content != nullptr)
        Send(AfterChangeKind(subcode), content, content->GetName());
}

// No fallback to the root here: a change without a content is dropped.
void TDBApi::OnObjectChanged(TDalContentBase* content) {
    if (content != nullptr)
        Send(DalMsgObjectChanged, content, content->GetName());
}

void TDBApi::OnRefresh() {
    // The sender is the root's path, where the change hooks give the content's name.
    if (TDalContentBase* root = GetRootContent())
        Send(DalMsgDesignChanged, root, root->GetPath(false));
}

// The exact opposite of IsAvailable, but static; without a manager edits go through.
bool TDBApi::Refused() {
    TDalManager* manager = GetDalManager();
    return manager != nullptr && manager->IsLocked();
}

bool TDBApi::ConnectToPort(const TDalContentArray<>& nets) {
    // Refused stands first in the condition, so under a lock no command is started. The edits
    // below keep this order.
    return !Refused() && RunCommandForEach(nets, QStringLiteral("connect_to_port"));
}

bool TDBApi::Group(const TDalContentArray<>& instances) {
    // Grouping and both forms of ungrouping go through RunCommandInView; the other array edits use
    // RunCommandForEach.
    return !Refused() && RunCommandInView(instances, QStringLiteral("group"));
}

bool TDBApi::Ungroup(const TDalContentArray<>& instances) {
    return !Refused() && RunCommandInView(instances, QStringLiteral("ungroup"));
}

bool TDBApi::UngroupHier(const TDalContentArray<>& instances) {
    return !Refused() && RunCommandInView(instances, QStringLiteral("ungroup -hier"));
}

bool TDBApi::Unmap(const TDalContentArray<>& contents) {
    return !Refused() && RunCommandForEach(contents, QStringLiteral("unmap"));
}

bool TDBApi::Unfold(const TDalContentArray<>& contents) {
    return !Refused() && RunCommandForEach(contents, QStringLiteral("unfold"));
}

bool TDBApi::SetNoopt(const TDalContentArray<>& contents) {
    return !Refused() && RunCommandForEach(contents, QStringLiteral("NOOPT"));
}

bool TDBApi::ClearNoopt(const TDalContentArray<>& contents) {
    return !Refused() && RunCommandForEach(contents, QStringLiteral("UNNOOPT"));
}

bool TDBApi::SetDontTouch(const TDalContentArray<>& contents) {
    return !Refused() && RunCommandForEach(contents, QStringLiteral("DONT_TOUCH"));
}

bool TDBApi::ClearDontTouch(const TDalContentArray<>& contents) {
    return !Refused() && RunCommandForEach(contents, QStringLiteral("UNDONT_TOUCH"));
}

bool TDBApi::SetPresentDesign(const TDalContentBase* content) {
    // The null test must come before the content is dereferenced for the command.
    return !Refused() && content != nullptr && RunContentCommand(*content, QStringLiteral("present_design"));
}

bool TDBApi::IsNoopt(const TDalContentArray<>& contents) {
    // Only the first entry counts: of three contents with just the first marked the answer is
    // true, with just the second marked it is false. It only reads, so the lock is not asked.
    return !contents.IsEmpty() && contents.GetAt(0) != nullptr && contents.GetAt(0)->IsNoopt();
}

bool TDBApi::IsDontTouch(const TDalContentArray<>& contents) {
    return !contents.IsEmpty() && contents.GetAt(0) != nullptr && contents.GetAt(0)->IsDontTouch();
}
