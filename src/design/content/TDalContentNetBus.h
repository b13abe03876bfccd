#pragma once

#include "design/content/TDalContentNet.h"

// Several nets as one: the nets behind a port bus, the bit nets of one base
// name, or (name beginning with "@") a bundle of unrelated nets. It has no
// engine object, is never cached and never resolves; its members carry the
// connectivity. Two net buses are equal when their paths are (without case)
// under equal scopes.
class TDalContentNetBus : public TDalContentNet {
public:
    static constexpr int kKindCode = 17;

    // An unresolved content, to be made by SetFromObjectId.
    TDalContentNetBus() = default;
    // The members sorted by the indexes given (one per net, in their order),
    // else by the indexes their names carry.
    TDalContentNetBus(const QString& name, const TDalContentArray<TDalContentNet>& nets,
                      const TDalContentInstance* scope, const QList<int>* indexes = nullptr);
    // A copy has a member list of its own (the members are shared).
    TDalContentNetBus(const TDalContentNetBus& other);
    TDalContentNetBus& operator=(const TDalContentNetBus& other);

    // A new net bus of the nets (sorted by bus index) under the scope.
    static std::unique_ptr<TDalContentNetBus> Create(const QString& name,
                                                     const TDalContentArray<TDalContentNet>& nets,
                                                     const TDalContentInstance* scope);
    // The same with the nets' bus indexes known (one per net, in their order).
    static std::unique_ptr<TDalContentNetBus> Create(const QString& name,
                                                     const TDalContentArray<TDalContentNet>& nets,
                                                     const QList<int>& indexes,
                                                     const TDalContentInstance* scope);

    bool GetMemberNets(TDalContentArray<TDalContentNet>& nets) const;
    bool AppendMemberNets(TDalContentArray<TDalContentNet>& nets) const;
    // Whether a member compares equal to the net.
    bool HasMember(const TDalContentNet* net) const;
    bool IsBundle() const { return m_bundle; }
    // The base of the bus name (d for d[7:0]); empty without brackets.
    QString GetBusBaseName() const;
    bool GetConnectedInstances(UniqueInstances& instances) const override;

    std::unique_ptr<TDalContentBase> Clone() const override;
    int Compare(const TDalContentBase* other, bool byName) const override;
    QString GetTypeName() const override;
    // A "netBundle" id: the bus of the member nets the id names.
    bool SetFromObjectId(const TDalContentBase* context, const QString& id) override;
    QString GetObjectId(const TDalContentBase* context) const override;
    void* FindEngineObject(const QStringList&) const override { return nullptr; }
    TDalContentView* GetOwner() const override;
    bool AppendInfoText(QStringList& lines, bool verbose) const override;
    bool IsBus() const override { return true; }
    void Reset() override;
    int GetKindCode() const override { return kKindCode; }

private:
    // The members sorted by their indexes, read from their names without them.
    void SetMembers(const TDalContentArray<TDalContentNet>& nets, const QList<int>* indexes = nullptr);

    std::unique_ptr<TDalContentArray<TDalContentNet>> m_members;
    bool m_bundle = false;
};
