#include "design/browser/TDBApi.h"

#include "app/gui_util/WindowMessages.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "design/browser/ContentCommands.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentLibset.h"
#include "engine/api/zorovure.h"

#include <QApplication>

namespace {

enum EngineEvent { kBefore = 0, kAfter = 1, kObject = 2, kLock = 3, kUnlock = 4, kRefresh = 5, kCwd = 6 };

std::function<void()>& ViewsChangingHook() {
    static std::function<void()> hook;
    return hook;
}

// The tool message of an after-change subcode.
int AfterChangeKind(int subcode) {
    switch (subcode) {
    case 1:
        return DalMsgChangedSubcode1;
    case 3:
        return DalMsgChangedSubcode3;
    case 4:
        return DalMsgChangedSubcode4;
    case 5:
        return DalMsgChangedSubcode5;
    case 6:
        return DalMsgChangedSubcode6;
    case 7:
        return DalMsgChangedSubcode7;
    case 8:
        return DalMsgRenamed;
    case 9:
        return DalMsgChangedSubcode9;
    default:
        return DalMsgDesignChanged;
    }
}

bool AnnouncesBefore(int subcode) {
    return subcode == 0 || subcode == 1 || subcode == 2 || subcode == 4 || subcode == 5 || subcode == 6;
}

bool StalesViewsAfter(int subcode) {
    return subcode == 0 || subcode == 1 || subcode == 2 || subcode == 3 || subcode == 6 || subcode == 7 ||
           subcode == 8;
}

} // namespace

const QString TDBApi::kName = QStringLiteral("API Database");

TDBApi::TDBApi() : TDalApi(kName) {}

int TDBApi::OnRegister() {
    vorta_register_notify(&TDBApi::OnEngineNotify);
    return 1;
}

int TDBApi::OnUnregister() {
    vorta_unregister_notify(&TDBApi::OnEngineNotify);
    return 1;
}

bool TDBApi::IsAvailable() {
    TDalManager* manager = GetDalManager();
    return manager == nullptr || !manager->IsLocked();
}

void TDBApi::SetViewsChangingHook(std::function<void()> hook) {
    ViewsChangingHook() = std::move(hook);
}

void TDBApi::NotifyDesignViewsChanging() {
    if (ViewsChangingHook())
        ViewsChangingHook()();
}

void TDBApi::OnEngineNotify(int event, void* object, int type, int subcode) {
    TDalManager* manager = GetDalManager();
    // The registry's own API object, which keeps its state while it is locked.
    auto* self = manager != nullptr ? dynamic_cast<TDBApi*>(manager->FindApi(kName)) : nullptr;
    const TDalApiRef api(kName);
    TDalContentBase* content = CreateContent(type, object, nullptr);
    switch (event) {
    case kBefore:
    case kAfter:
    case kObject:
        if (!api) {
            if (self != nullptr && manager->IsLocked())
                self->m_droppedWhileLocked = true;
            return;
        }
        if (event == kBefore)
            self->OnBeforeChange(content, subcode);
        else if (event == kAfter)
            self->OnAfterChange(content, subcode);
        else
            self->SendObjectChanged(content);
        return;
    case kLock:
        if (manager != nullptr)
            manager->Lock();
        return;
    case kUnlock:
        if (manager != nullptr)
            manager->Unlock();
        if (self == nullptr)
            return;
        // Whatever came during the lock is known only as "something changed".
        self->m_pendingChange = kNoPendingChange;
        if (std::exchange(self->m_droppedWhileLocked, false))
            self->SendDesignRefresh();
        return;
    case kRefresh:
        if (self != nullptr)
            self->m_pendingChange = kNoPendingChange;
        SendDesignRefresh();
        return;
    case kCwd:
        // The main frame forwards this notice itself, with or without the
        // browser's tools; a second message would refresh its pane twice.
        return;
    default:
        return;
    }
}

void TDBApi::Send(int kind, TDalContentBase* content, const QString& sender) {
    TDalMessage message(sender, kind);
    if (content != nullptr)
        message.AddObject(content);
    message.SendTo(QStringLiteral("*"));
}

void TDBApi::OnBeforeChange(TDalContentBase* content, int subcode) {
    if (m_pendingChange != kNoPendingChange || content == nullptr)
        return;
    if (!AnnouncesBefore(subcode)) {
        m_pendingChange = subcode;
        return;
    }
    Send(DalMsgDesignChanging, content, content->GetName());
    m_pendingChange = subcode;
    NotifyDesignViewsChanging();
}

void TDBApi::OnAfterChange(TDalContentBase* content, int subcode) {
    if (m_pendingChange != kNoPendingChange && m_pendingChange != subcode)
        return;
    if (StalesViewsAfter(subcode))
        NotifyDesignViewsChanging();
    // A change whose object has no content is told as one of the whole design.
    if (content == nullptr)
        content = GetRootContent();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (content != nullptr)
        Send(AfterChangeKind(subcode), content, content->GetName());
    m_pendingChange = kNoPendingChange;
    QApplication::restoreOverrideCursor();
}

void TDBApi::SendObjectChanged(TDalContentBase* content) {
    if (content != nullptr)
        Send(DalMsgObjectChanged, content, content->GetName());
}

void TDBApi::SendDesignRefresh() {
    NotifyDesignViewsChanging();
    if (TDalContentBase* root = GetRootContent())
        Send(DalMsgDesignChanged, root, root->GetPath(false));
}

bool TDBApi::Refused() {
    TDalManager* manager = GetDalManager();
    return manager != nullptr && manager->IsLocked();
}

bool TDBApi::ConnectToPort(const TDalContentArray<>& nets) {
    return !Refused() && RunCommandForEach(nets, QStringLiteral("connect_to_port"));
}

bool TDBApi::Group(const TDalContentArray<>& instances) {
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
    return !Refused() && content != nullptr && RunContentCommand(*content, QStringLiteral("present_design"));
}

bool TDBApi::IsNoopt(const TDalContentArray<>& contents) {
    return !contents.IsEmpty() && contents.GetAt(0) != nullptr && contents.GetAt(0)->IsNoopt();
}

bool TDBApi::IsDontTouch(const TDalContentArray<>& contents) {
    return !contents.IsEmpty() && contents.GetAt(0) != nullptr && contents.GetAt(0)->IsDontTouch();
}
