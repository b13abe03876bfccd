#pragma once

#include "design/content/TDalContentInstance.h"

class TDalContentNetBus;
class TDalContentPort;

// A pin of an instance (an engine port instance) under the content of the
// instance that owns it; named by its port.
class TDalContentPin : public TDalContentBase {
public:
    static constexpr int kKindCode = 7;

    // An unresolved content, to be made by SetFromObjectId.
    TDalContentPin() = default;
    TDalContentPin(void* pin, TDalContentInstance* owner, const QString& ownerPath = QString());

    // The cached pin of the port instance under the owner's scope.
    static TDalContentPin* FindOrCreate(void* pin, const TDalContentInstance* owner);
    // The same for an owner that is itself the cached content.
    static TDalContentPin* FindOrCreateOfCachedOwner(void* pin, TDalContentInstance* owner);
    // The pin of a path ".../view/instance/port" whose instance part may be
    // a relative name; NULL when it is not found.
    static TDalContentPin* FindByPath(const QString& path);

    virtual TDalContentBase* GetDefiningPort() const;
    virtual TDalContentNet* GetNet() const;
    // The bus of the net on the pin: through its pin bus, else the bus its
    // net is a bit of; new, NULL without one.
    virtual std::unique_ptr<TDalContentNetBus> GetConnectedBus() const;
    std::unique_ptr<TDalContentNetBus> GetConnectedNetBus() const;
    // The net inside the owner's definition on the defining port, scoped by
    // the owner; NULL unless the owner can be opened.
    virtual TDalContentNet* GetInnerNet() const;
    virtual QString GetTraceLabel() const;
    // A requested 2 matches any pin; reversed, a request 0 takes output pins
    // and 1 input pins.
    virtual bool MatchesDirection(int direction, bool reversed) const;
    virtual bool HasDirection(int direction, bool loose) const;
    virtual bool GetDirection(int& direction) const;

    // Whether the defining port belongs to a port bus (its name given back).
    bool IsInBus(QString* busName = nullptr) const;
    bool GetBusIndex(int& index) const;
    std::unique_ptr<TDalContentPinBus> GetPinBus() const;
    QString GetDirectionName() const;
    bool IsInput() const { return HasDirection(0, false); }
    bool IsOutput() const { return HasDirection(1, false); }
    bool IsInout() const { return HasDirection(2, false); }

    std::unique_ptr<TDalContentBase> Clone() const override;
    bool WrapsPin(const void* object) const override { return object == GetEngineObject(); }
    bool IsComparable(const TDalContentBase* other, bool byName) const override;
    void SetPathRecord(hilightPathRec* record) override { m_record = record; }
    bool CanHavePathRecord() const override { return true; }
    bool HasPathRecord() const override { return m_record != nullptr; }
    bool GetDelayInfo(QStringList& lines) const override;
    TDalContentInstance* GetScopeParent() const override;
    QString GetTypeName() const override;
    bool SetFromObjectId(const TDalContentBase* context, const QString& id) override;
    QString GetObjectId(const TDalContentBase* context) const override;
    QString GetRelativeName(const TDalContentBase* context) const override;
    void* Resolve() override;
    void* FindEngineObject(const QStringList& parts) const override;
    bool TraceStep(TDalTraceState& trace) const override;
    TDalContentInstance* GetOwner() const override;
    bool AppendInfoText(QStringList& lines, bool verbose) const override;
    TDalContentBase* GetContextObject() const override;
    bool IsPin() const override { return true; }
    void Reset() override;
    int GetKindCode() const override { return kKindCode; }

protected:
    TDalContentInstance* Owner() const { return m_owner; }
    void SetOwner(const TDalContentInstance* owner);
    // "Pin: owner/name", "----", "Inst: ", "Port: ", "Direction: ", "----".
    void AppendPinHeader(QStringList& lines, const QString& kind) const;

private:
    // A new cached pin of the cached owner.
    static TDalContentPin* Create(void* pin, TDalContentInstance* cachedOwner);

    TDalContentInstance* m_owner = nullptr;
    hilightPathRec* m_record = nullptr;
};
