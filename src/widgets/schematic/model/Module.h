#pragma once

#include "widgets/schematic/model/Symbol.h"
#include "widgets/schematic/model/Symlib.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

namespace schematic {

using Attributes = QMap<QString, QString>; // "@name" -> value

struct Port {
    QString name;
    PinDirection direction = PinDirection::Input;
    PinSide side = PinSide::Unknown;
    int bus = -1;    // the port bus this port is a member of
    int member = -1; // position in that bus
    Attributes attrs;
    bool removed = false;
};

struct PortBus {
    QString name;
    PinDirection direction = PinDirection::Input;
    QVector<int> members; // ports
    QVector<int> memberIndex;
    Attributes attrs;
    bool removed = false;
};

struct Instance {
    QString id;
    int symbol = -1;
    int parent = -1; // the open hierarchy box this instance is drawn in
    Attributes attrs;
    QHash<QString, Attributes> pinAttrs; // by pin or member name
    bool removed = false;
};

enum class TerminalKind { Port, Pin, HierPin };

// One connection of a net: a top-level port, a pin of an instance, or the
// inner side of a pin of an open hierarchy box.
struct Terminal {
    TerminalKind kind = TerminalKind::Port;
    int object = -1; // port or instance
    int pin = -1;    // symbol pin (instance kinds)
    int member = -1; // bus member, or -1
    bool operator==(const Terminal& other) const = default;
};

enum class Supply { None, Power, Ground };

struct Net {
    QString name;
    int scope = -1; // the open box the net lies in, -1 for the module itself
    QVector<Terminal> terminals;
    Supply supply = Supply::None;
    int bundle = -1;
    Attributes attrs;
    bool removed = false;
};

struct NetBundle {
    QString name;
    QStringList memberNames;
    QVector<int> nets; // loaded members, in member order (-1 for members never loaded)
    Attributes attrs;
    bool removed = false;
};

enum class ObjectKind {
    Instance,
    Port,
    PortBus,
    Net,
    NetBundle,
    Pin,
    PinBus,
    HierPin,
    HierPinBus,
};

// One selectable object of a module.
struct ObjectKey {
    ObjectKind kind = ObjectKind::Instance;
    int index = -1;  // instance, port, port bus, net or bundle
    int pin = -1;    // pin kinds
    int member = -1; // a member of a pin bus
    bool operator==(const ObjectKey& other) const = default;
};
size_t qHash(const ObjectKey& key, size_t seed = 0);

// A widget module: symbols, objects, selection and highlight.
class Module {
public:
    explicit Module(const QString& name);

    const QString& Name() const { return name_; }
    // What the sheet's frame names the module by; its name when not given.
    const QString& Title() const { return title_.isEmpty() ? name_ : title_; }
    void SetTitle(const QString& title) { title_ = title; }
    bool NoSplit() const { return noSplit_; }
    void SetNoSplit(bool noSplit) { noSplit_ = noSplit; }
    const QVector<std::shared_ptr<const Symlib>>& Symlibs() const { return symlibs_; }
    void SetSymlibs(QVector<std::shared_ptr<const Symlib>> symlibs) { symlibs_ = std::move(symlibs); }

    // Everything loaded goes; name and options stay.
    void Clear();

    // Symbols. A symbol loaded again under its key replaces the old one;
    // instances keep the pins whose names the new one still has.
    int AddSymbol(Symbol symbol);
    int FindSymbol(const QString& key) const { return symbolByKey_.value(key, -1); }
    const Symbol& SymbolAt(int index) const { return symbols_[index]; }
    const PinIndex& PinsOf(int symbol) const { return pinIndexes_[symbol]; }
    int SymbolCount() const { return static_cast<int>(symbols_.size()); }

    // Objects. Adders check nothing: the interpreter validates first.
    int AddPort(const QString& name, PinDirection direction, PinSide side);
    int AddPortBus(const QString& name, PinDirection direction, const QStringList& members);
    int AddInstance(const QString& id, int symbol, int parent);
    int AddNet(const QString& name, int scope, QVector<Terminal> terminals, Supply supply);
    int AddNetBundle(const QString& name, const QStringList& members);

    int FindPort(const QString& name) const { return portByName_.value(name, -1); }
    int FindPortBus(const QString& name) const { return portBusByName_.value(name, -1); }
    int FindInstance(const QString& id) const { return instanceById_.value(id, -1); }
    int FindNet(const QString& name, int scope) const;
    int FindNetAnyScope(const QString& name) const;
    int FindNetBundle(const QString& name) const { return bundleByName_.value(name, -1); }
    // A port by its name, a port bus member as "X(i)" too.
    int FindPortInBus(const QString& name) const;

    const QVector<Port>& Ports() const { return ports_; }
    const QVector<PortBus>& PortBuses() const { return portBuses_; }
    const QVector<Instance>& Instances() const { return instances_; }
    const QVector<Net>& Nets() const { return nets_; }
    const QVector<NetBundle>& NetBundles() const { return bundles_; }
    Port& PortAt(int index) { return ports_[index]; }
    PortBus& PortBusAt(int index) { return portBuses_[index]; }
    Instance& InstanceAt(int index) { return instances_[index]; }
    Net& NetAt(int index) { return nets_[index]; }
    NetBundle& NetBundleAt(int index) { return bundles_[index]; }
    const Symbol& SymbolOf(int instance) const { return symbols_[instances_[instance].symbol]; }

    // Adds connections to a loaded net (a net loaded twice in one scope).
    void AddTerminals(int net, const QVector<Terminal>& terminals);
    // Removes an object and every connection to it.
    void Remove(const ObjectKey& key);

    // Selection and highlight (colour index per object).
    const QVector<ObjectKey>& Selection() const { return selection_; }
    void SetSelection(QVector<ObjectKey> keys);
    const QHash<ObjectKey, int>& Highlight() const { return highlight_; }
    void ClearHighlight() { highlight_.clear(); }
    void AddHighlight(const ObjectKey& key, int color) { highlight_.insert(key, color); }

    // Counts every change of the contents, so a layout knows it is stale.
    quint64 Revision() const { return revision_; }
    void Touch() { ++revision_; }
    // Changes when objects a drawing refers to may be gone (cleared, or a
    // symbol replaced): a drawing of an older generation must not be shown.
    quint64 Generation() const { return generation_; }
    // Unique among all modules ever made.
    quint64 Serial() const { return serial_; }
    bool Incremental() const { return incremental_; }
    void SetIncremental(bool incremental) { incremental_ = incremental; }

    bool IsLive(const ObjectKey& key) const;

private:
    void DropTerminals(const std::function<bool(const Terminal&)>& drop);
    void DropFromSelection(const std::function<bool(const ObjectKey&)>& drop);

    QString name_;
    QString title_;
    bool noSplit_ = false;
    QVector<std::shared_ptr<const Symlib>> symlibs_;

    QVector<Symbol> symbols_;
    QVector<PinIndex> pinIndexes_;
    QHash<QString, int> symbolByKey_;

    QVector<Port> ports_;
    QVector<PortBus> portBuses_;
    QVector<Instance> instances_;
    QVector<Net> nets_;
    QVector<NetBundle> bundles_;
    QHash<QString, int> portByName_, portBusByName_, instanceById_, bundleByName_;
    QHash<QString, int> netByScopedName_;
    QHash<QString, QVector<std::pair<int, int>>> pendingMembers_; // net name -> (bundle, member)

    QVector<ObjectKey> selection_;
    QHash<ObjectKey, int> highlight_;
    quint64 revision_ = 0;
    quint64 generation_ = 0;
    quint64 serial_ = 0;
    bool incremental_ = false;
};

} // namespace schematic
