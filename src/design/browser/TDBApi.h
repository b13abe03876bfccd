#pragma once

#include "app/toolframe/TDalApi.h"
#include "app/toolframe/TDalContentArray.h"
#include "app/toolframe/TDesignChangeFollower.h"

// "API Database": turns the engine's design notifications into tool
// messages and the lock of the tool registry, and runs the design edits of
// the context menus as commands. Every edit is refused while the engine
// holds the design (the registry is locked).
class TDBApi : public TDalApi, public TDesignChangeFollower {
public:
    static const QString kName;

    TDBApi();

    // Registers and unregisters the notification callback with the engine.
    int OnRegister() override;
    int OnUnregister() override;
    // TRUE while the registry is not locked.
    bool IsAvailable() override;

    // The engine's callback: event, engine object, its type code, subcode.
    static void OnEngineNotify(vorta_notify_event event, void* object, int type, int subcode);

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

protected:
    // Kind 13 for subcodes 0, 1, 2, 4, 5 and 6.
    void OnBeforeChange(TDalContentBase* content, int subcode) override;
    // The kind of the subcode; a change whose object has no content is told
    // as one of the whole design.
    void OnAfterChange(TDalContentBase* content, int subcode) override;
    // Kind 160.
    void OnObjectChanged(TDalContentBase* content) override;
    // Kind 12 with the library set to every tool.
    void OnRefresh() override;

private:
    // FALSE at once while the engine holds the design.
    static bool Refused();
    static void Send(int kind, TDalContentBase* content, const QString& sender);
};
