/*
 * Stores the contents of a module in vectors whose positions serve as object indexes, with hash
 * tables leading from names to those positions. Remove only marks an object and takes its name out
 * of the table, so the indexes held by terminals, keys and bundles keep their meaning until Clear
 * empties everything. Adders append, register the name and bump the revision. Nets and bundles may
 * arrive in either order, because a bundle leaves its unknown members in a waiting table that
 * AddNet consults. Clear and the replacement of a symbol also raise the generation.
 */
#include "widgets/schematic/model/Module.h"

#include "widgets/schematic/model/SymbolClauses.h"

#include <atomic>

namespace schematic {

namespace {

// Builds the table key from scope and name: "clk" gives "-1|clk" in the module and "3|clk" in box
// 3. The number comes first and contains no bar, so different pairs cannot share a key even if a
// name contains one.
QString ScopedName(const QString& name, int scope) {
    return QString::number(scope) + u'|' + name;
}

// The key of an object that a terminal stands for, to drop with it.
bool KeyTouchesInstance(const ObjectKey& key, int instance) {
    // Pin kinds store their instance in index, so they go together with it. For the other kinds
    // the same number points into another vector and must not match.
    switch (key.kind) {
    case ObjectKind::Instance:
    case ObjectKind::Pin:
    case ObjectKind::PinBus:
    case ObjectKind::HierPin:
    case ObjectKind::HierPinBus:
        return key.index == instance;
    default:
        return false;
    }
}

} // namespace

// The counter is shared by all modules and atomic, so modules built on different threads still get
// different serials. It starts at 1, which leaves 0 unused.
Module::Module(const QString& name) : name_(name) {
    static std::atomic<quint64> next{1};
    serial_ = next++;
}

// Uses the same four fields as operator==, so equal keys hash alike. Pin 2 with member 3 gives 2 *
// 31 + 3 = 65; pin 1 with member 34 gives 65 too, and equality then tells them apart.
size_t qHash(const ObjectKey& key, size_t seed) {
    return ::qHash(static_cast<int>(key.kind), seed) ^ ::qHash(key.index, seed) ^
           ::qHash(key.pin * 31 + key.member, seed);
}

void Module::Clear() {
    symbols_.clear();
    pinIndexes_.clear();
    symbolByKey_.clear();
    ports_.clear();
    portBuses_.clear();
    instances_.clear();
    nets_.clear();
    bundles_.clear();
    portByName_.clear();
    portBusByName_.clear();
    instanceById_.clear();
    bundleByName_.clear();
    netByScopedName_.clear();
    pendingMembers_.clear();
    selection_.clear();
    highlight_.clear();
    incremental_ = false;
    // Indexes start again at 0 after this, so a number kept from before could name a different
    // object. The higher generation tells holders of old indexes to let go of them.
    ++generation_;
    Touch();
}

int Module::AddSymbol(Symbol symbol) {
    PinIndex index;
    index.Build(symbol);
    const int existing = FindSymbol(symbol.Key());
    if (existing < 0) {
        // The size is read before the append, which makes it the index of the new symbol. The key
        // must also be taken before the symbol is moved away.
        symbolByKey_.insert(symbol.Key(), static_cast<int>(symbols_.size()));
        symbols_ << std::move(symbol);
        pinIndexes_ << std::move(index);
        Touch();
        return static_cast<int>(symbols_.size() - 1);
    }
    // Instances of the old symbol keep the connections the new one still has.
    const Symbol old = symbols_[existing];
    // Carries a terminal over by name, since pin numbers may differ between the two symbols. If
    // the old pins were A, B, C and the new ones are C, A, a terminal on pin 2 moves to pin 0. A
    // bus member is looked up by its own name. False means the new symbol has no such name.
    auto remap = [&](Terminal& terminal) {
        const SymbolPin& pin = old.pins[terminal.pin];
        const QString name = terminal.member < 0 ? pin.name : pin.members[terminal.member];
        const PinRef found = index.Find(name);
        terminal.pin = found.pin;
        terminal.member = found.member;
        return found.valid();
    };
    for (Net& net : nets_) {
        QVector<Terminal> kept;
        for (Terminal terminal : net.terminals) {
            // The port test must come first, because object is then a port number and not an
            // instance. Only terminals on instances of the replaced symbol reach remap, and those
            // without a match are left out.
            if (terminal.kind == TerminalKind::Port || instances_[terminal.object].symbol != existing ||
                remap(terminal))
                kept << terminal;
        }
        net.terminals = kept;
    }
    // Selected or highlighted pins are dropped because their numbers may now mean another pin;
    // keys of whole instances stay. Testing the pin first keeps keys of other kinds from being
    // used as instance numbers.
    DropFromSelection(
        [&](const ObjectKey& key) { return key.pin >= 0 && instances_[key.index].symbol == existing; });
    // The new symbol takes the old position, so the symbol index in every instance stays right.
    // This comes after the remapping, which still needs the index that is moved here.
    symbols_[existing] = std::move(symbol);
    pinIndexes_[existing] = std::move(index);
    ++generation_;
    Touch();
    return existing;
}

int Module::AddPort(const QString& name, PinDirection direction, PinSide side) {
    Port port;
    port.name = name;
    port.direction = direction;
    port.side = side;
    ports_ << port;
    const int index = static_cast<int>(ports_.size() - 1);
    portByName_.insert(name, index);
    Touch();
    return index;
}

int Module::AddPortBus(const QString& name, PinDirection direction, const QStringList& members) {
    PortBus bus;
    bus.name = name;
    bus.direction = direction;
    // The bus is appended only after its members, so its future index is worked out beforehand for
    // the ports to point back to. Each port also records its position in the bus.
    const int busIndex = static_cast<int>(portBuses_.size());
    for (int m = 0; m < members.size(); ++m) {
        const int port = AddPort(members[m], direction, PinSide::Unknown);
        ports_[port].bus = busIndex;
        ports_[port].member = m;
        bus.members << port;
    }
    // Runs parallel to members: FindPortInBus matches a number here and returns the port at the
    // same position.
    bus.memberIndex = MemberIndexes(members);
    portBuses_ << bus;
    portBusByName_.insert(name, busIndex);
    Touch();
    return busIndex;
}

int Module::AddInstance(const QString& id, int symbol, int parent) {
    Instance instance;
    instance.id = id;
    instance.symbol = symbol;
    instance.parent = parent;
    instances_ << instance;
    const int index = static_cast<int>(instances_.size() - 1);
    instanceById_.insert(id, index);
    Touch();
    return index;
}

int Module::AddNet(const QString& name, int scope, QVector<Terminal> terminals, Supply supply) {
    Net net;
    net.name = name;
    net.scope = scope;
    net.terminals = std::move(terminals);
    net.supply = supply;
    nets_ << net;
    const int index = static_cast<int>(nets_.size() - 1);
    netByScopedName_.insert(ScopedName(name, scope), index);
    // A bundle loaded before this member learns it now.
    if (scope < 0) {
        // Only nets of the module's own scope can join a bundle. If bundle 0 was loaded with
        // members a and b before b existed, the entry (0, 1) waits under b and fills nets[1] of
        // that bundle now. take() also removes the entry, so it is used once.
        for (const auto& [bundle, member] : pendingMembers_.take(name)) {
            bundles_[bundle].nets[member] = index;
            nets_[index].bundle = bundle;
        }
    }
    Touch();
    return index;
}

int Module::AddNetBundle(const QString& name, const QStringList& members) {
    NetBundle bundle;
    bundle.name = name;
    bundle.memberNames = members;
    const int index = static_cast<int>(bundles_.size());
    // Each member gets a slot, with -1 for a net not loaded yet, so nets and memberNames stay in
    // step. AddNet later writes into that slot by its position.
    for (int m = 0; m < members.size(); ++m) {
        const int net = FindNet(members[m], -1);
        bundle.nets << net;
        if (net >= 0)
            nets_[net].bundle = index;
        else
            pendingMembers_[members[m]].append({index, m});
    }
    bundles_ << bundle;
    bundleByName_.insert(name, index);
    Touch();
    return index;
}

int Module::FindNet(const QString& name, int scope) const {
    return netByScopedName_.value(ScopedName(name, scope), -1);
}

// A net of the module itself wins over one inside a box. Otherwise the first live match in load
// order is returned; removed nets remain in the vector and have to be skipped.
int Module::FindNetAnyScope(const QString& name) const {
    const int top = FindNet(name, -1);
    if (top >= 0)
        return top;
    for (int n = 0; n < nets_.size(); ++n)
        if (!nets_[n].removed && nets_[n].name == name)
            return n;
    return -1;
}

// The full name is tried first, so a port really called "D(3)" wins over member 3 of bus D. For
// "D(3)" the bracket is at 1, the bus name is "D" and the middle part is "3". A name with nothing
// before the bracket gives -1.
int Module::FindPortInBus(const QString& name) const {
    const int port = FindPort(name);
    if (port >= 0)
        return port;
    if (!name.endsWith(u')'))
        return -1;
    const qsizetype open = name.lastIndexOf(u'(');
    const int bus = open > 0 ? FindPortBus(name.left(open)) : -1;
    if (bus < 0)
        return -1;
    bool ok = false;
    const int bit = name.mid(open + 1, name.size() - open - 2).toInt(&ok);
    const PortBus& portBus = portBuses_[bus];
    // The number is compared with the member's bus index, not with its position. Text that is no
    // number leaves ok false, and the loop does not run.
    for (int m = 0; ok && m < portBus.members.size(); ++m)
        if (portBus.memberIndex[m] == bit)
            return portBus.members[m];
    return -1;
}

void Module::AddTerminals(int net, const QVector<Terminal>& terminals) {
    // Each terminal is appended before the next is checked, so repeats within the given list are
    // dropped as well.
    for (const Terminal& terminal : terminals)
        if (!nets_[net].terminals.contains(terminal))
            nets_[net].terminals << terminal;
    Touch();
}

void Module::DropTerminals(const std::function<bool(const Terminal&)>& drop) {
    for (Net& net : nets_)
        net.terminals.removeIf(drop);
}

void Module::DropFromSelection(const std::function<bool(const ObjectKey&)>& drop) {
    selection_.removeIf(drop);
    // For a hash, removeIf hands over an iterator, so the key is taken out of it for the shared
    // predicate.
    highlight_.removeIf([&](const QHash<ObjectKey, int>::iterator& it) { return drop(it.key()); });
}

void Module::Remove(const ObjectKey& key) {
    // A key that is out of range or already removed does nothing, so the nested calls below can
    // meet an object twice without harm.
    if (!IsLive(key))
        return;
    switch (key.kind) {
    case ObjectKind::Instance: {
        Instance& instance = instances_[key.index];
        instance.removed = true;
        instanceById_.remove(instance.id);
        DropTerminals(
            [&](const Terminal& t) { return t.kind != TerminalKind::Port && t.object == key.index; });
        DropFromSelection([&](const ObjectKey& k) { return KeyTouchesInstance(k, key.index); });
        // Instances drawn inside a removed box go with it, and the call repeats for boxes within
        // boxes. Positions do not shift, because removal only sets a flag.
        for (int i = 0; i < instances_.size(); ++i)
            if (!instances_[i].removed && instances_[i].parent == key.index)
                Remove({ObjectKind::Instance, i});
        break;
    }
    case ObjectKind::Port: {
        ports_[key.index].removed = true;
        portByName_.remove(ports_[key.index].name);
        DropTerminals(
            [&](const Terminal& t) { return t.kind == TerminalKind::Port && t.object == key.index; });
        DropFromSelection([&](const ObjectKey& k) { return k == key; });
        break;
    }
    case ObjectKind::PortBus: {
        PortBus& bus = portBuses_[key.index];
        bus.removed = true;
        portBusByName_.remove(bus.name);
        for (int member : bus.members)
            Remove({ObjectKind::Port, member});
        DropFromSelection([&](const ObjectKey& k) { return k == key; });
        break;
    }
    case ObjectKind::Net: {
        Net& net = nets_[key.index];
        net.removed = true;
        netByScopedName_.remove(ScopedName(net.name, net.scope));
        DropFromSelection([&](const ObjectKey& k) { return k == key; });
        break;
    }
    case ObjectKind::NetBundle: {
        NetBundle& bundle = bundles_[key.index];
        bundle.removed = true;
        bundleByName_.remove(bundle.name);
        // The member nets stay loaded. Resetting their link lets LoadNetBundle accept them into
        // another bundle.
        for (int net : bundle.nets)
            if (net >= 0)
                nets_[net].bundle = -1;
        DropFromSelection([&](const ObjectKey& k) { return k == key; });
        break;
    }
    case ObjectKind::Pin:
    case ObjectKind::PinBus:
    case ObjectKind::HierPin:
    case ObjectKind::HierPinBus: {
        // A pin belongs to the symbol, which other instances may share, so only its connections on
        // this instance are cut. A key with pin 2 and member -1 drops the terminals of pin 2 and
        // all its members, while member 5 drops just that one.
        const bool hier = key.kind == ObjectKind::HierPin || key.kind == ObjectKind::HierPinBus;
        DropTerminals([&](const Terminal& t) {
            return t.kind == (hier ? TerminalKind::HierPin : TerminalKind::Pin) && t.object == key.index &&
                   t.pin == key.pin && (key.member < 0 || t.member == key.member);
        });
        DropFromSelection([&](const ObjectKey& k) { return k == key; });
        break;
    }
    }
    Touch();
}

void Module::SetSelection(QVector<ObjectKey> keys) {
    selection_ = std::move(keys);
}

// For pin kinds only the instance is checked, not whether the pin number exists in its symbol.
bool Module::IsLive(const ObjectKey& key) const {
    switch (key.kind) {
    case ObjectKind::Instance:
    case ObjectKind::Pin:
    case ObjectKind::PinBus:
    case ObjectKind::HierPin:
    case ObjectKind::HierPinBus:
        return key.index >= 0 && key.index < instances_.size() && !instances_[key.index].removed;
    case ObjectKind::Port:
        return key.index >= 0 && key.index < ports_.size() && !ports_[key.index].removed;
    case ObjectKind::PortBus:
        return key.index >= 0 && key.index < portBuses_.size() && !portBuses_[key.index].removed;
    case ObjectKind::Net:
        return key.index >= 0 && key.index < nets_.size() && !nets_[key.index].removed;
    case ObjectKind::NetBundle:
        return key.index >= 0 && key.index < bundles_.size() && !bundles_[key.index].removed;
    }
    return false;
}

} // namespace schematic
