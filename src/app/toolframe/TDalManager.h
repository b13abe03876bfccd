#pragma once

#include "app/toolframe/TDalContentArray.h"

#include <QList>
#include <QString>
#include <memory>

class TDalApi;
class TDalFactory;
class TDalManagerImpl;
class TDalMessage;
class TDalToolBase;
class TDocManager;
class THVRMultiDocTemplate;

// The one registry through which the tools find each other and the one bus
// over which they talk: name-keyed tables of tools, factories and APIs (all
// owned), the current design selection, the lock the engine holds while it
// changes the design, and the queue of posted messages that the idle loop
// delivers one at a time.
class TDalManager {
public:
    TDalManager();
    ~TDalManager();
    TDalManager(const TDalManager&) = delete;
    TDalManager& operator=(const TDalManager&) = delete;

    // Takes the tool. With a tool already under its name: FALSE unless
    // add-to-chain, which links it behind the last one.
    bool RegisterTool(TDalToolBase* tool, bool addToChain);
    // Unlinks the tool from its chain, calls its OnUnregister and deletes it.
    bool UnregisterTool(TDalToolBase* tool);
    TDalToolBase* FindTool(const QString& name) const;
    // Per destination, the tool registered under it and its whole chain.
    int FindTools(const TDalMessage& message, QList<TDalToolBase*>& tools) const;
    // Takes the factory; FALSE (not taken) when one of that name is registered.
    bool RegisterFactory(TDalFactory* factory);
    // Shuts the registered factory down and deletes it; FALSE when it is not registered.
    bool UnregisterFactory(TDalFactory* factory);
    // The kind of the path ("Browser::/work/top" and "Browser" alike) names the factory.
    TDalFactory* FindFactory(const QString& path) const;
    // Takes the API; one registered under the same name is deleted first.
    bool RegisterApi(TDalApi* api);
    TDalApi* FindApi(const QString& name) const;
    // FindApi, when the API is available.
    TDalApi* GetApi(const QString& name) const;

    // Every factory adds its templates; the answers OR-ed.
    bool AddDocTemplates(TDocManager& manager);
    // The documents of the registered window tools ask to save; FALSE when one refused.
    bool SaveAllModified();
    TDalToolBase* CreateTool(TDalContentBase* content, const QString& path, bool newInstance, bool show,
                             int a, int b);
    // Asks every factory to show the file; the tool that shows it, or NULL.
    TDalToolBase* OpenFile(const QString& path);

    void Lock();
    void Unlock();
    bool IsLocked() const;
    bool IsSelectionBroadcast() const;
    void SetSelectionBroadcast(bool broadcast);
    const TDalContentArray<>& GetSelection() const;

    // Delivers now; 1 (dropped) while locked unless forced.
    int SendDalMessage(TDalMessage& message);
    // Queues a copy (8); 1 (dropped) while locked unless forced.
    int PostDalMessage(const TDalMessage& message);
    // The idle hook: delivers the oldest posted message, at most one per call,
    // nothing while locked.
    void ProcessQueue(int idleCount = 0);
    int GetQueueSize() const;

    // The application's templates, for the file dialogs.
    void SetDocManager(TDocManager* manager);
    // The File Open command: asks for a file and opens it.
    void FileOpen();
    // The application's file prompt; TRUE when the user confirmed.
    bool DoPromptFileName(QString& name, const QString& title, bool open, THVRMultiDocTemplate* docTemplate);

private:
    std::unique_ptr<TDalManagerImpl> m_impl;
};

// The running registry, or NULL before it is made and after it ends.
TDalManager* GetDalManager();
