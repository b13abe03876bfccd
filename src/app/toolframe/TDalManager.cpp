/*
 * Keeps the tables of tools, factories and APIs and makes tools on request, with all state in one
 * implementation object. CreateTool and OpenFile follow the same path: find a factory, look for a
 * tool already registered under the content's tool path, else make one, register it, let
 * OnRegister veto it, and show it. Messages pass the lock check here; sending delivers at once,
 * while posting queues a copy for ProcessQueue. The registry deletes what it has taken, so a
 * pointer is dead once its unregister call has succeeded.
 */
#include "app/toolframe/TDalManager.h"

#include "app/docview/TDocManager.h"
#include "app/toolframe/TDalApi.h"
#include "app/toolframe/TDalContentFile.h"
#include "app/toolframe/TDalFactory.h"
#include "app/toolframe/TDalGuiTool.h"
#include "app/toolframe/TDalManagerImpl.h"
#include "app/toolframe/TDalMessage.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "app/toolframe/TDalToolPath.h"
#include "app/toolframe/TGuiDocument.h"

namespace {
const QString FactoryKind = QStringLiteral("object factory");
const int RefuseRegistration = 2;
} // namespace

TDalManager::TDalManager() : m_impl(std::make_unique<TDalManagerImpl>(this)) {}

TDalManager::~TDalManager() {
    m_impl.reset();
}

bool TDalManager::RegisterTool(TDalToolBase* tool, bool addToChain) {
    // A FALSE answer leaves ownership as it was: a refused new tool is still the caller's to
    // delete, but one that is already registered stays with the registry.
    if (tool == nullptr || m_impl->IsRegistered(tool)) {
        return false;
    }
    const QString name = tool->GetName();
    const auto found = m_impl->tools.find(name);
    if (found == m_impl->tools.end()) {
        m_impl->tools[name] = tool;
    } else if (addToChain) {
        found->second->AppendToChain(tool);
    } else {
        return false;
    }
    m_impl->registered.insert(tool);
    return true;
}

bool TDalManager::UnregisterTool(TDalToolBase* tool) {
    if (tool == nullptr || !m_impl->IsRegistered(tool)) {
        return false;
    }
    // The successor must be fetched before the table is touched, because it may have to take over
    // the entry. With A and B chained under one name, removing A makes B the first, removing B
    // leaves the entry at A, and removing a lone tool erases the entry.
    TDalToolBase* next = tool->UnlinkFromChain();
    // The search goes by pointer, not by name, so it works even if the tool's name has changed
    // since it was registered.
    for (auto entry = m_impl->tools.begin(); entry != m_impl->tools.end(); ++entry) {
        if (entry->second != tool) {
            continue;
        }
        if (next != nullptr) {
            entry->second = next;
        } else {
            m_impl->tools.erase(entry);
        }
        // Erasing invalidates the iterator, so the loop must end here.
        break;
    }
    // The tool leaves the set before OnUnregister runs, so messages sent from there no longer
    // reach it.
    m_impl->registered.remove(tool);
    tool->OnUnregister();
    delete tool;
    return true;
}

TDalToolBase* TDalManager::FindTool(const QString& name) const {
    const auto found = m_impl->tools.find(name);
    return found != m_impl->tools.end() ? found->second : nullptr;
}

int TDalManager::FindTools(const TDalMessage& message, QList<TDalToolBase*>& tools) const {
    for (const QString& destination : message.GetDestinations()) {
        for (TDalToolBase* tool = FindTool(destination); tool != nullptr; tool = tool->GetNextInChain()) {
            tools.append(tool);
        }
    }
    // The list is appended to, not cleared, so the count includes whatever the caller had in it. A
    // destination named twice adds its tools twice.
    return static_cast<int>(tools.size());
}

bool TDalManager::RegisterFactory(TDalFactory* factory) {
    if (factory == nullptr) {
        return false;
    }
    const QString name = factory->GetName();
    if (m_impl->factories.count(name) != 0) {
        return false;
    }
    m_impl->factories[name] = factory;
    m_impl->registered.insert(factory);
    // The factory is already in the table here, so InitFactory can look it up or send messages to
    // it.
    factory->InitFactory();
    return true;
}

bool TDalManager::UnregisterFactory(TDalFactory* factory) {
    if (factory == nullptr) {
        return false;
    }
    const auto found = m_impl->factories.find(factory->GetName());
    if (found == m_impl->factories.end() || found->second != factory) {
        return false;
    }
    // Out of both tables before the shutdown, so no lookup or delivery finds a factory that is
    // closing down.
    m_impl->factories.erase(found);
    m_impl->registered.remove(factory);
    factory->ShutdownFactory();
    delete factory;
    return true;
}

TDalFactory* TDalManager::FindFactory(const QString& path) const {
    // A tool path names its factory by its kind ("Browser::/work/top"); a bare
    // name, or a kind that names no factory ("object factory::Browser"), by
    // the part after "::".
    const TDalToolPath split(path);
    // "Browser::/work/top" is found on the first pass, under "object factory::Browser". "object
    // factory::Browser" first tries "object factory::object factory", misses, and is found by its
    // name on the second pass.
    for (const QString& name : {split.GetKind(), split.GetName()}) {
        if (name.isEmpty()) {
            continue;
        }
        const auto found = m_impl->factories.find(TDalToolPath(FactoryKind, name).GetPathString());
        if (found != m_impl->factories.end()) {
            return found->second;
        }
    }
    return nullptr;
}

bool TDalManager::RegisterApi(TDalApi* api) {
    if (api == nullptr || api->GetNameField().isEmpty()) {
        return false;
    }
    const QString name = api->GetNameField();
    const auto found = m_impl->apis.find(name);
    if (found != m_impl->apis.end()) {
        // Registering the same API again succeeds without a second OnRegister; going on would
        // delete the very object being registered.
        if (found->second == api) {
            return true;
        }
        TDalApi* former = found->second;
        m_impl->apis.erase(found);
        former->OnUnregister();
        delete former;
    }
    api->OnRegister();
    m_impl->apis[name] = api;
    return true;
}

TDalApi* TDalManager::FindApi(const QString& name) const {
    const auto found = m_impl->apis.find(name);
    return found != m_impl->apis.end() ? found->second : nullptr;
}

TDalApi* TDalManager::GetApi(const QString& name) const {
    TDalApi* api = FindApi(name);
    return api != nullptr && api->IsAvailable() ? api : nullptr;
}

bool TDalManager::AddDocTemplates(TDocManager& manager) {
    bool added = false;
    for (const auto& entry : m_impl->factories) {
        // The call stands left of the OR so that it runs for every factory; the other way round,
        // the first TRUE would keep the later ones from adding their templates.
        added = entry.second->AddDocTemplates(manager) || added;
    }
    return added;
}

bool TDalManager::SaveAllModified() {
    std::vector<TDalToolBase*> firsts;
    for (const auto& entry : m_impl->tools) {
        firsts.push_back(entry.second);
    }
    for (TDalToolBase* tool : firsts) {
        auto* guiTool = dynamic_cast<TDalGuiTool*>(tool);
        if (m_impl->IsRegistered(tool) && guiTool != nullptr && guiTool->GetDocument() != nullptr &&
            !guiTool->GetDocument()->SaveModified()) {
            // The first refusal ends the round, and the documents after it are not asked.
            return false;
        }
    }
    return true;
}

TDalToolBase* TDalManager::CreateTool(TDalContentBase* content, const QString& path, bool newInstance,
                                      bool show, int a, int b) {
    if (m_impl->locked) {
        return nullptr;
    }
    TDalFactory* factory = FindFactory(path);
    if (factory == nullptr) {
        return nullptr;
    }
    const QString toolName = content != nullptr ? content->GetToolPath(factory->GetNameField()) : QString();
    TDalToolBase* tool = FindTool(toolName);
    // An existing tool is reused unless a new instance is wanted. In that case the new tool is
    // linked behind the one already registered under its name, which is why newInstance also
    // serves as the add-to-chain flag below.
    if (tool == nullptr || newInstance) {
        tool = factory->CreateTool(content, a, b);
        if (tool == nullptr) {
            return nullptr;
        }
        if (!RegisterTool(tool, newInstance)) {
            // Nobody else holds the refused tool.
            delete tool;
            return nullptr;
        }
        if (tool->OnRegister() == RefuseRegistration) {
            // This also calls OnUnregister and deletes the tool, so the pointer must not be used
            // afterwards.
            UnregisterTool(tool);
            return nullptr;
        }
    }
    // NULL here does not mean that no tool exists: one that could not be shown stays registered
    // and is found by the next call.
    return tool->Show(show, a, b) ? tool : nullptr;
}

TDalToolBase* TDalManager::OpenFile(const QString& path) {
    if (m_impl->locked) {
        return nullptr;
    }
    QString converted = path;
    converted.replace(QLatin1Char('\\'), QLatin1Char('/'));
    TDalMessage query(QStringLiteral("root"), DalMsgOpenFile);
    query.SetText(converted);
    query.SetToFactories(true);
    // Sent, not posted, because the answer is read from the message right after the call: a
    // factory that takes the file leaves its own pointer in payload 0.
    query.SendTo(QStringLiteral("*"));
    auto* answering = reinterpret_cast<TDalFactory*>(query.GetPayload(0));
    // Only a registered factory may answer.
    if (answering == nullptr || !m_impl->IsRegistered(answering)) {
        return nullptr;
    }
    auto content = std::make_unique<TDalContentFile>(converted);
    TDalToolBase* tool = FindTool(content->GetToolPath(answering->GetNameField()));
    if (tool == nullptr) {
        tool = answering->CreateToolForContent(content.get(), 0, 0);
        if (tool == nullptr) {
            return nullptr;
        }
        // Set before RegisterTool reads the tool's name.
        tool->SetPathText(content->GetPath());
        // The registry takes the content before the tool is registered, so it outlives the tool,
        // and it is kept even when the registration is refused.
        m_impl->fileContents.push_back(std::move(content));
        if (!RegisterTool(tool, false)) {
            delete tool;
            return nullptr;
        }
        if (tool->OnRegister() == RefuseRegistration) {
            UnregisterTool(tool);
            return nullptr;
        }
    }
    tool->Show(true, 0, 0);
    return tool;
}

void TDalManager::Lock() {
    // A plain flag, not a count: one Unlock ends the lock however often Lock was called.
    m_impl->locked = true;
}

void TDalManager::Unlock() {
    m_impl->locked = false;
}

bool TDalManager::IsLocked() const {
    return m_impl->locked;
}

bool TDalManager::IsSelectionBroadcast() const {
    return m_impl->selectionBroadcast;
}

void TDalManager::SetSelectionBroadcast(bool broadcast) {
    m_impl->selectionBroadcast = broadcast;
}

const TDalContentArray<>& TDalManager::GetSelection() const {
    return m_impl->selection;
}

int TDalManager::SendDalMessage(TDalMessage& message) {
    // Messages that arrive while locked are dropped, not kept for later, and the sender sees the
    // same 1 as for a handled message.
    if (m_impl->locked && !message.IsForced()) {
        return TDalMessage::Handled;
    }
    return m_impl->Deliver(message);
}

int TDalManager::PostDalMessage(const TDalMessage& message) {
    if (m_impl->locked && !message.IsForced()) {
        return TDalMessage::Handled;
    }
    // The copy lets the sender's message go out of scope. A forced message is queued even while
    // locked, but ProcessQueue still holds it back until the unlock.
    m_impl->queue.push_back(message.Clone());
    return TDalMessage::Queued;
}

void TDalManager::ProcessQueue(int idleCount) {
    (void)idleCount;
    if (m_impl->locked || m_impl->queue.empty()) {
        return;
    }
    // Taken off the queue before delivery, so receivers may post further messages or run the queue
    // again without meeting this one twice.
    std::unique_ptr<TDalMessage> message = std::move(m_impl->queue.front());
    m_impl->queue.pop_front();
    m_impl->Deliver(*message);
}

int TDalManager::GetQueueSize() const {
    return static_cast<int>(m_impl->queue.size());
}

void TDalManager::SetDocManager(TDocManager* manager) {
    m_impl->docManager = manager;
}
