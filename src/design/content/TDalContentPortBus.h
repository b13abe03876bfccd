#pragma once

#include "design/content/TDalContentPort.h"

class TDalContentNetBus;

// A bus of ports of a view (an engine bus relation of ports): the direction,
// owner and clock questions are answered by its first member.
class TDalContentPortBus : public TDalContentPort {
public:
    static constexpr int kKindCode = 19;

    // An unresolved content, to be made by SetFromObjectId.
    TDalContentPortBus() = default;
    explicit TDalContentPortBus(void* bus);

    static TDalContentPortBus* FindOrCreate(void* bus);
    static TDalContentPortBus* FindByPath(const QString& path);

    bool GetMemberPorts(TDalContentArray<TDalContentPort>& ports) const;
    // A new net bus of the member ports' nets under the scope, named like the
    // port bus; NULL when no member has a net.
    std::unique_ptr<TDalContentNetBus> GetNetBus(const TDalContentInstance* scope) const;

    // The net bus, kept by the store.
    TDalContentNet* GetNet(const TDalContentInstance* scope) const override;
    const TDalContentPort* GetPortHandle() const override { return m_first; }
    bool HasClockAttribute() const override;
    void* GetPortObject() const override;

    std::unique_ptr<TDalContentBase> Clone() const override;
    bool WrapsPortBus(const void* object) const override { return object == GetEngineObject(); }
    QString GetTypeName() const override;
    bool SetFromObjectId(const TDalContentBase* context, const QString& id) override;
    QString GetObjectId(const TDalContentBase* context) const override;
    void* FindEngineObject(const QStringList& parts) const override;
    TDalContentView* GetOwner() const override;
    bool AppendInfoText(QStringList& lines, bool verbose) const override;
    TDalContentView* GetDefiningView() const override;
    bool IsBus() const override { return true; }
    void Reset() override;
    int GetKindCode() const override { return kKindCode; }

private:
    TDalContentPort* m_first = nullptr;
};
