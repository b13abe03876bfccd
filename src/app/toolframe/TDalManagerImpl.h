#pragma once

#include "app/toolframe/TDalContentArray.h"

#include <QSet>
#include <QString>
#include <deque>
#include <map>
#include <memory>
#include <vector>

class TDalApi;
class TDalContentFile;
class TDalFactory;
class TDalManager;
class TDalMessage;
class TDalToolBase;
class TDocManager;

// The state of the tool registry and its delivery rules.
class TDalManagerImpl {
public:
    explicit TDalManagerImpl(TDalManager* owner);
    ~TDalManagerImpl();

    // Select and clear-selection bookkeeping, then the dispatch.
    int Deliver(TDalMessage& message);
    int Dispatch(TDalMessage& message);
    // TRUE while the tool is registered (as the first of a chain or behind it).
    bool IsRegistered(const TDalToolBase* tool) const { return registered.contains(tool); }

    // Tool name to the first tool of the chain registered under it.
    std::map<QString, TDalToolBase*> tools;
    // "object factory::<name>" to the factory.
    std::map<QString, TDalFactory*> factories;
    std::map<QString, TDalApi*> apis;
    QSet<const TDalToolBase*> registered;
    TDalContentArray<> selection;
    bool locked = false;
    bool selectionBroadcast = true;
    std::deque<std::unique_ptr<TDalMessage>> queue;
    // The file contents made for tools opened on files; they live as long as the registry.
    std::vector<std::unique_ptr<TDalContentFile>> fileContents;
    TDocManager* docManager = nullptr;

private:
    // Hands the message to the tool when it is still registered.
    int DeliverTo(TDalToolBase* tool, TDalMessage& message);
    int Broadcast(TDalMessage& message);
    int DispatchToFactories(TDalMessage& message);
    int DispatchToTools(TDalMessage& message);
};
