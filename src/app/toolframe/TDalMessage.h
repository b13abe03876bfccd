#pragma once

#include "app/toolframe/TDalContentArray.h"
#include "app/toolframe/TGuiHdlTextInfo.h"

#include <QStringList>
#include <cstdint>
#include <memory>

class TDalToolBase;

// The record tools exchange over the registry's bus. A sender fills one on its
// stack, sends it (receivers run before the call returns) or posts it (a copy
// waits in the registry's queue for the idle loop).
class TDalMessage {
public:
    // Answers of the sending operations besides the receivers' 0 and 1.
    enum Answer { NotHandled = 0, Handled = 1, NoDestination = 2, Queued = 8 };

    TDalMessage(const QString& senderName, int kind);
    // Copies all but the result (1) and the source locations; empty names are left out.
    TDalMessage(const TDalMessage& other);
    TDalMessage& operator=(const TDalMessage&) = delete;
    virtual ~TDalMessage() = default;

    std::unique_ptr<TDalMessage> Clone() const { return std::make_unique<TDalMessage>(*this); }

    void AddDestination(const QString& name) { m_destinations.append(name); }
    const QStringList& GetDestinations() const { return m_destinations; }
    // TRUE when the text begins with one of the destinations (case-sensitive);
    // an empty destination matches every text.
    bool HasDestinationPrefixOf(const QString& text) const;

    int AddObject(TDalContentBase* content) { return m_objects.Add(content); }
    // Replaces the objects by the array's elements that are design contents.
    template <class T> void SetObjects(const TTypedObArray<T>& array) {
        m_objects.RemoveAll();
        for (T* element : array) {
            if (auto* content = dynamic_cast<TDalContentBase*>(element)) {
                m_objects.Add(content);
            }
        }
    }
    const TDalContentArray<>& GetObjects() const { return m_objects; }

    // Replaces the source locations by the array's elements that are locations.
    template <class T> void SetHdlTextInfos(const TTypedObArray<T>& array) {
        m_hdlTextInfos.RemoveAll();
        for (T* element : array) {
            if (auto* info = dynamic_cast<TGuiHdlTextInfo*>(element)) {
                m_hdlTextInfos.Add(info);
            }
        }
    }
    void AddHdlTextInfo(TGuiHdlTextInfo* info) { m_hdlTextInfos.Add(info); }
    const TTypedObArray<TGuiHdlTextInfo>& GetHdlTextInfos() const { return m_hdlTextInfos; }

    // Replaces the names by the list's non-empty strings.
    void SetNames(const QStringList& names);
    const QStringList& GetNames() const { return m_names; }

    const QString& GetSenderName() const { return m_senderName; }
    void SetSenderName(const QString& name) { m_senderName = name; }
    const QString& GetText() const { return m_text; }
    void SetText(const QString& text) { m_text = text; }
    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    int GetResult() const { return m_result; }
    void SetResult(int result) { m_result = result; }
    std::intptr_t GetPayload(int index) const { return m_payload[index]; }
    void SetPayload(int index, std::intptr_t value) { m_payload[index] = value; }
    bool IsToFactories() const { return m_toFactories; }
    void SetToFactories(bool toFactories) { m_toFactories = toFactories; }
    TDalToolBase* GetSenderTool() const { return m_senderTool; }
    void SetSenderTool(TDalToolBase* tool) { m_senderTool = tool; }
    TDalToolBase* GetReceiver() const { return m_receiver; }
    void SetReceiver(TDalToolBase* tool) { m_receiver = tool; }
    bool IsForced() const { return m_forced; }
    void SetForced(bool forced) { m_forced = forced; }

    // Delivers now: 1 without a registry, 2 without destinations, else the registry's answer.
    int Send();
    // Without a registry 1 and nothing added; else adds the destination and sends.
    int SendTo(const QString& name);
    // Queues a copy: 1 without a registry, 2 without destinations, 8 when queued,
    // 1 when dropped while the registry is locked.
    int Post();
    // Adds the destination, then posts.
    int PostTo(const QString& name);

private:
    QString m_senderName;
    QStringList m_destinations;
    QStringList m_names;
    TDalContentArray<> m_objects;
    TTypedObArray<TGuiHdlTextInfo> m_hdlTextInfos;
    QString m_text;
    int m_kind;
    int m_result = Handled;
    // Word-sized so that the window and factory payloads of some kinds fit.
    std::intptr_t m_payload[3] = {0, 0, 0};
    bool m_toFactories = false;
    TDalToolBase* m_senderTool = nullptr;
    TDalToolBase* m_receiver = nullptr;
    bool m_forced = false;
};
