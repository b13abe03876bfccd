#pragma once

#include "design/content/TDalContentInstance.h"

class TDalContentPin;
class TDalContentPort;
class UniqueInstances;

// A net of a view seen under its scoping instance, the instance whose
// defining view holds it (NULL in the top view): the same engine net inside
// two placements of its view gives two contents.
class TDalContentNet : public TDalContentBase {
public:
    static constexpr int kKindCode = 5;

    // An unresolved content, to be made by SetFromObjectId.
    TDalContentNet() = default;
    TDalContentNet(void* net, TDalContentInstance* scope, const QString& ownerPath = QString());

    static TDalContentNet* FindOrCreate(void* net, const TDalContentInstance* scope,
                                        const QString& ownerPath = QString());
    // The net of a path whose net part is "net.u2.u1" (inside u2 inside u1).
    static TDalContentNet* FindByPath(const QString& path);

    TDalContentInstance* GetDrivingInstance() const;
    bool IsDrivenByFunction0() const;
    bool IsDrivenByFunction1() const;
    int GetPortCount() const;
    int GetPinCount() const;
    // The ports on the net whose direction is the requested one (2: any).
    bool GetPorts(TDalContentArray<TDalContentPort>& ports, int direction) const;
    // The pins on the net: requested 0 gives the drivers (output pins), 1 the
    // loads (input pins), 2 every pin.
    bool GetPins(TDalContentArray<TDalContentPin>& pins, int direction) const;
    // Where the net leaves its view: the ports of the top view, else the
    // scoping instance's pins of those ports.
    bool GetBoundaryConnections(TDalContentArray<>& connections, int direction) const;
    // The pins of the direction on this net and, through every openable
    // instance on the way, on the nets inside it.
    bool CollectPinsDownward(TDalContentArray<TDalContentPin>& pins, TDalContentArray<>& nets,
                             int direction) const;
    bool ExpandForTrace(TDalTraceState& trace) const;
    bool IsBusBit() const;
    bool GetBusBitBase(QString& base) const;
    bool GetBusBitIndex(int& index) const;
    // A new net bus of the bus this net is a bit of, NULL when none; the
    // bits are looked up in the index when it is that of the net's view.
    std::unique_ptr<TDalContentNetBus> FindNetBus(BitNetIndex* bits = nullptr) const;
    // Adds the instances on the net's pins under its scope.
    virtual bool GetConnectedInstances(UniqueInstances& instances) const;

    std::unique_ptr<TDalContentBase> Clone() const override;
    bool WrapsNet(const void* object) const override { return object == GetEngineObject(); }
    bool IsComparable(const TDalContentBase* other, bool byName) const override;
    void SetPathRecord(hilightPathRec* record) override { m_record = record; }
    bool CanHavePathRecord() const override { return true; }
    bool HasPathRecord() const override { return m_record != nullptr; }
    bool GetDelayInfo(QStringList& lines) const override;
    TDalContentInstance* GetScopeParent() const override { return m_scope; }
    QString GetTypeName() const override;
    bool SetFromObjectId(const TDalContentBase* context, const QString& id) override;
    QString GetObjectId(const TDalContentBase* context) const override;
    QString GetRelativeName(const TDalContentBase* context) const override;
    void* Resolve() override;
    void* FindEngineObject(const QStringList& parts) const override;
    bool TraceStep(TDalTraceState& trace) const override;
    TDalContentView* GetOwner() const override;
    bool AppendInfoText(QStringList& lines, bool verbose) const override;
    TDalContentBase* GetContextObject() const override { return GetOwner(); }
    bool IsNet() const override { return true; }
    void Reset() override;
    int GetKindCode() const override { return kKindCode; }

    void SetScopeParent(const TDalContentInstance* scope);

protected:
    hilightPathRec* GetPathRecord() const { return m_record; }

private:
    TDalContentInstance* m_scope = nullptr;
    hilightPathRec* m_record = nullptr;
};
