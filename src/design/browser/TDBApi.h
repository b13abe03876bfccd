#pragma once

#include "app/toolframe/TDalApi.h"
#include "app/toolframe/TDalContentArray.h"

#include <functional>

// "API Database": turns the engine's design notifications into tool
// messages, the lock of the tool registry and a working-directory notice,
// and runs the design edits of the context menus as commands. Every edit is
// refused while the engine holds the design (the registry is locked).
class TDBApi : public TDalApi {
public:
    static const QString kName;
    // No change announced and not yet done.
    static constexpr int kNoPendingChange = 0xFFFF;

    TDBApi();

    // Registers and unregisters the notification callback with the engine.
    int OnRegister() override;
    int OnUnregister() override;
    // TRUE while the registry is not locked.
    bool IsAvailable() override;

    // The engine's callback: event, engine object, its type code, subcode.
    static void OnEngineNotify(int event, void* object, int type, int subcode);

    // Event 0: kind 13 for subcodes 0, 1, 2, 4, 5 and 6 (the schematics told),
    // for every subcode the change is then pending.
    void OnBeforeChange(TDalContentBase* content, int subcode);
    // Event 1: the kind of the subcode, unless another change is pending.
    void OnAfterChange(TDalContentBase* content, int subcode);
    // Event 2: kind 160.
    void SendObjectChanged(TDalContentBase* content);
    // Event 5: the views told, kind 12 with the library set to every tool.
    static void SendDesignRefresh();
    int GetPendingChange() const { return m_pendingChange; }

    bool ConnectToPort(const TDalContentArray<>& nets);
    bool Group(const TDalContentArray<>& instances);
    bool Ungroup(const TDalContentArray<>& instances);
    bool UngroupHier(const TDalContentArray<>& instances);
    bool Unmap(const TDalContentArray<>& contents);
    bool Unfold(const TDalContentArray<>& contents);
    bool SetNoopt(const TDalContentArray<>& contents);
    bool ClearNoopt(const TDalContentArray<>& contents);
    bool SetDontTouch(const TDalContentArray<>& contents);
    bool ClearDontTouch(const TDalContentArray<>& contents);
    bool SetPresentDesign(const TDalContentBase* content);
    // The first content's mark; FALSE for an empty array.
    static bool IsNoopt(const TDalContentArray<>& contents);
    static bool IsDontTouch(const TDalContentArray<>& contents);

    // What the design's open views (schematics) are told before they go stale.
    static void SetViewsChangingHook(std::function<void()> hook);
    static void NotifyDesignViewsChanging();

private:
    // FALSE at once while the engine holds the design.
    static bool Refused();
    static void Send(int kind, TDalContentBase* content, const QString& sender);

    int m_pendingChange = kNoPendingChange;
    // Events of a change that came while the registry was locked.
    bool m_droppedWhileLocked = false;
};
