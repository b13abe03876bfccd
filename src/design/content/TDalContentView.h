#pragma once

#include "app/toolframe/TDalContentArray.h"
#include "design/content/TDalContentCell.h"

#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

class BitNetIndex;
class TDalContentInstance;
class TDalContentNet;
class TDalContentNetBus;
class TDalContentPort;
class TDalContentPortBus;

// Groups of instances that form arrays along net buses (the schematic draws
// each group as one array).
using TDalInstanceGroups = std::vector<TDalContentArray<TDalContentInstance>>;

// A view: the design unit that the browser expands into instances, nets and
// ports, that a schematic shows and that the engine calls the present design.
// Instances and nets are listed under a scope, the instance whose definition
// the view is (NULL for the top).
class TDalContentView : public TDalContentBase {
public:
    static constexpr int kKindCode = 3;

    // An unresolved content, to be made by SetFromObjectId.
    TDalContentView() = default;
    // Function code of no function (also the answer while the design is busy).
    static constexpr int kNoFunction = 20;
    // Operator code of no operator.
    static constexpr int kNoOperator = 34;

    explicit TDalContentView(void* view);

    static TDalContentView* FindOrCreate(void* view);
    // The view of a path, NULL with fewer than five parts.
    static TDalContentView* FindByPath(const QString& path);
    static TDalContentView* FindByParts(const QStringList& parts);

    bool IsPrimitive() const;
    bool IsTechCell() const;
    bool IsBlackBox() const;
    bool IsUnmapped() const;
    bool IsFlipFlop() const;
    bool IsLatch() const;
    int GetFunction() const;
    int GetOperatorType() const;
    bool IsOperator() const { return GetOperatorType() != kNoOperator; }
    // Operator codes 24 to 29: AND, OR, XOR, NAND, NOR, XNOR.
    virtual bool IsLogicGate() const;
    int GetPortCount() const;
    int GetNetCount() const;
    TDalContentView* GetRtlVersion() const;

    // Unmapped, with instances, none of them sequential (function 11 to 13).
    bool IsBufferShell() const;
    bool IsIoBuffer(int flag) const;
    bool IsIoBufferCell(int flag) const;
    bool HasBidirBuffer() const;

    TDalContentNet* FindNet(const QString& name, const TDalContentInstance* scope) const;
    TDalContentPort* FindPort(const QString& name, bool caseInsensitive) const;
    TDalContentInstance* FindInstance(const QString& name, const TDalContentInstance* scope,
                                      bool caseInsensitive) const;
    // The first port bus whose name, cut at its last bracket, equals the name cut alike.
    TDalContentPortBus* FindPortBus(const QString& name, bool caseInsensitive) const;
    // The instance that hierarchical names from start on name, each scoped by
    // the next; names that are not found are skipped.
    TDalContentInstance* FindInstanceChain(const QStringList& names, int start) const;

    // Enumerations in engine order; each empties its output, answers FALSE
    // while the design is busy. Without all: no ground or power sources, no
    // bus-bit nets, no ports of port buses.
    bool GetInstances(TDalContentArray<TDalContentInstance>& instances, const TDalContentInstance* scope,
                      bool all) const;
    // The instances (all) whose definitions are leaf cells (technology cells
    // or primitives), or with leaf FALSE those whose definitions are not;
    // only these get contents.
    bool GetInstancesByLeaf(TDalContentArray<TDalContentInstance>& instances,
                            const TDalContentInstance* scope, bool leaf) const;
    // Whether an instance's definition is a leaf cell; FALSE while the design is busy.
    bool HasLeafInstance() const;
    // The instances that instantiate this view (where used).
    bool GetInstanceList(TDalContentArray<TDalContentInstance>& instances,
                         const TDalContentInstance* scope) const;
    bool GetNets(TDalContentArray<TDalContentNet>& nets, const TDalContentInstance* scope, bool all) const;
    bool GetPorts(TDalContentArray<TDalContentPort>& ports, bool all) const;
    bool GetPortsByDirection(TDalContentArray<TDalContentPort>& ports, int direction, bool inoutMatchesAll,
                             bool all) const;
    bool GetPortBuses(TDalContentArray<TDalContentPortBus>& buses) const;
    bool GetPortBusesByDirection(TDalContentArray<TDalContentPortBus>& buses, int direction,
                                 bool inoutMatchesAll) const;
    // The net buses behind the port buses, grown through the pin buses of
    // the instances on them.
    bool GetNetBuses(TDalContentArray<TDalContentNetBus>& buses, const TDalContentInstance* scope) const;
    // The bus of the bit nets base[i] (base compared without case), named
    // base[first:last] for a step of 1, else base[first:last:step]; NULL
    // without such nets. The bits are looked up in the index when it is
    // this view's.
    std::unique_ptr<TDalContentNetBus> CreateBitBus(const QString& base, const TDalContentInstance* scope,
                                                    BitNetIndex* bits = nullptr) const;
    // The instances that form arrays along net buses as groups (in the order
    // of their keys), the others as instances.
    bool GetInstanceArrays(TDalContentArray<TDalContentInstance>& instances, TDalInstanceGroups& groups,
                           const TDalContentInstance* scope) const;
    // Every flip-flop and latch below the view by its hierarchical name.
    void CollectRegisterInstances(QHash<QString, TDalContentInstance*>& registers,
                                  const TDalContentInstance* scope) const;

    std::unique_ptr<TDalContentBase> Clone() const override;
    bool WrapsView(const void* object) const override { return object == GetEngineObject(); }
    bool IsOpenable() const override;
    QString GetSymbolLibraryFile(const TDalContentBase* scope) const override;
    QString GetTypeName() const override;
    bool SetFromObjectId(const TDalContentBase* context, const QString& id) override;
    QString GetObjectId(const TDalContentBase* context) const override;
    void* FindEngineObject(const QStringList& parts) const override;
    TDalContentCell* GetOwner() const override;
    bool AppendInfoText(QStringList& lines, bool verbose) const override;
    TDalContentView* GetDefiningView() const override;
    void GetPathBelowView(QString& name, QString& prefix, QString& rest) const override;
    bool IsView() const override { return true; }
    bool IsNoopt() const override;
    bool IsDontTouch() const override;
    int GetKindCode() const override { return kKindCode; }

private:
    template <class Kind, class Make>
    bool Enumerate(TDalContentArray<Kind>& out, int childType, Make make) const;
    void FillPortBuses(TDalContentArray<TDalContentPortBus>& buses, int direction, bool inoutMatchesAll,
                       bool filtered) const;
};
