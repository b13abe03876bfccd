/*
 * Holds the registry's state and decides who receives a message. Deliver first updates the
 * selection, then Dispatch picks one of three routes: broadcast, a single receiver, or lookup by
 * destination. Receivers may register or unregister tools while they run, so each route collects
 * its targets first and DeliverTo checks every one against the registered set just before the
 * call.
 */
#include "app/toolframe/TDalManagerImpl.h"

#include "app/toolframe/TDalApi.h"
#include "app/toolframe/TDalContentFile.h"
#include "app/toolframe/TDalFactory.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"

#include <QList>

namespace {
TDalManager* g_manager = nullptr;

bool IsSelectionKind(int kind) {
    return kind == DalMsgSelect || kind == DalMsgClearSelection;
}

// The tools of a chain, first to last.
QList<TDalToolBase*> ChainOf(TDalToolBase* first) {
    // Collected up front because a tool may be deleted while the list is walked, and its link to
    // the next one would go with it.
    QList<TDalToolBase*> chain;
    for (TDalToolBase* tool = first; tool != nullptr; tool = tool->GetNextInChain()) {
        chain.append(tool);
    }
    return chain;
}
} // namespace

TDalManager* GetDalManager() {
    return g_manager;
}

TDalManagerImpl::TDalManagerImpl(TDalManager* owner) {
    g_manager = owner;
}

TDalManagerImpl::~TDalManagerImpl() {
    // Cleared first, so that a tool which sends a message during the teardown gets the answer for
    // a missing registry instead of reaching half-emptied tables.
    g_manager = nullptr;
    // Tools go before factories and factories before APIs. Each table is emptied before its
    // objects are deleted, so no entry points to a dead one.
    const auto toolTable = std::move(tools);
    tools.clear();
    for (const auto& entry : toolTable) {
        for (TDalToolBase* tool : ChainOf(entry.second)) {
            registered.remove(tool);
            tool->OnUnregister();
            delete tool;
        }
    }
    const auto factoryTable = std::move(factories);
    factories.clear();
    for (const auto& entry : factoryTable) {
        registered.remove(entry.second);
        entry.second->ShutdownFactory();
        delete entry.second;
    }
    const auto apiTable = std::move(apis);
    apis.clear();
    for (const auto& entry : apiTable) {
        entry.second->OnUnregister();
        delete entry.second;
    }
    selection.RemoveAll();
}

int TDalManagerImpl::Deliver(TDalMessage& message) {
    const int kind = message.GetKind();
    if (kind == DalMsgSelect) {
        // Payload 0 tells replacing from adding: with A selected, a message carrying B gives B
        // alone for 0, and A and B for any other value.
        if (message.GetPayload(0) == 0) {
            selection.RemoveAll();
        }
        selection.Append(message.GetObjects());
    } else if (kind == DalMsgClearSelection) {
        selection.RemoveAll();
    }
    // The stored selection is already up to date here; switching the broadcast off only keeps the
    // tools from hearing about it.
    if (!selectionBroadcast && IsSelectionKind(kind)) {
        return TDalMessage::NotHandled;
    }
    return Dispatch(message);
}

int TDalManagerImpl::DeliverTo(TDalToolBase* tool, TDalMessage& message) {
    if (!IsRegistered(tool)) {
        return TDalMessage::NotHandled;
    }
    return tool->HandleMessage(message);
}

int TDalManagerImpl::Dispatch(TDalMessage& message) {
    // True for a destination "*", but also for an empty one, as every text begins with it. Tested
    // first, so a broadcast goes to all even when a receiver is set.
    if (message.HasDestinationPrefixOf(QStringLiteral("*"))) {
        return Broadcast(message);
    }
    if (TDalToolBase* receiver = message.GetReceiver()) {
        // A posted message may outlive its receiver: only a registered one is reached.
        return DeliverTo(receiver, message);
    }
    return message.IsToFactories() ? DispatchToFactories(message) : DispatchToTools(message);
}

int TDalManagerImpl::Broadcast(TDalMessage& message) {
    // The table may change while receivers run: walk a copy of its entries.
    std::vector<TDalToolBase*> entries;
    if (message.IsToFactories()) {
        for (const auto& entry : factories) {
            entries.push_back(entry.second);
        }
    } else {
        for (const auto& entry : tools) {
            entries.push_back(entry.second);
        }
    }
    TDalToolBase* sender = message.GetSenderTool();
    int result = 0;
    for (TDalToolBase* first : entries) {
        if (!IsRegistered(first)) {
            continue;
        }
        // A sender known by name alone is skipped with its whole chain; a sender given as a tool
        // is skipped by itself below, and the others in its chain still receive the message.
        if (sender == nullptr && first->GetName() == message.GetSenderName()) {
            continue;
        }
        for (TDalToolBase* tool : ChainOf(first)) {
            if (tool != sender) {
                // Answers are OR-ed, so one receiver answering 1 makes the broadcast answer 1. The
                // lookup routes below return the last receiver's answer instead.
                result |= DeliverTo(tool, message);
            }
        }
        message.SetResult(result);
    }
    return result;
}

int TDalManagerImpl::DispatchToFactories(TDalMessage& message) {
    int result = 0;
    // A sender named "*" switches from exact lookup to prefix matching against the table's keys,
    // which begin with "object factory::".
    if (message.GetSenderName() != QStringLiteral("*")) {
        for (const QString& destination : message.GetDestinations()) {
            if (TDalFactory* factory = g_manager->FindFactory(destination)) {
                result = DeliverTo(factory, message);
            }
        }
        return result;
    }
    std::vector<TDalToolBase*> receivers;
    for (const auto& entry : factories) {
        if (message.HasDestinationPrefixOf(entry.first)) {
            receivers.push_back(entry.second);
        }
    }
    for (TDalToolBase* factory : receivers) {
        result = DeliverTo(factory, message);
    }
    return result;
}

int TDalManagerImpl::DispatchToTools(TDalMessage& message) {
    QList<TDalToolBase*> receivers;
    if (message.GetSenderName() != QStringLiteral("*")) {
        g_manager->FindTools(message, receivers);
    } else {
        for (const auto& entry : tools) {
            if (message.HasDestinationPrefixOf(entry.first)) {
                // Prefix matching takes the first tool of each matching entry, while FindTools
                // above also adds the tools chained behind it.
                receivers.append(entry.second);
            }
        }
    }
    int result = 0;
    for (TDalToolBase* tool : receivers) {
        result = DeliverTo(tool, message);
    }
    return result;
}
