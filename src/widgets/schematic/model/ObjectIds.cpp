/*
 * Translates between the textual object ids and ObjectKey values, which address the objects of a
 * Module by index. ParseObjectId splits the text into words and ParseObjectIdWords picks the
 * lookup by the first of them; a failed lookup gives nullopt and puts the message in error.
 * FormatObjectId goes the other way and writes counted member lists for buses and bundles. Keys
 * hold plain indexes, so a key has to be formatted against the module it was parsed from.
 */
#include "widgets/schematic/model/ObjectIds.h"

#include "widgets/schematic/model/CommandWords.h"

namespace schematic {

namespace {

// Resolves "keyword instance pin" to a key. With hier the instance must be a HierBox and the
// hierarchy kinds are used; bus forces the bus kind even when the pin word names a single member,
// whose index is still kept in the key.
std::optional<ObjectKey> PinKey(const Module& module, const QStringList& words, bool hier, bool bus,
                                QString& error) {
    if (words.size() < 3) {
        error = QStringLiteral("%1 needs an instance and a pin").arg(words[0]);
        return std::nullopt;
    }
    const int instance = module.FindInstance(words[1]);
    if (instance < 0) {
        error = QStringLiteral("no instance %1").arg(words[1]);
        return std::nullopt;
    }
    // Comes after the index check because SymbolOf needs an instance that exists.
    if (hier && module.SymbolOf(instance).type != SymbolType::HierBox) {
        error = QStringLiteral("instance %1 is not an open hierarchy box").arg(words[1]);
        return std::nullopt;
    }
    const PinRef ref = module.PinsOf(module.Instances()[instance].symbol).Find(words[2]);
    if (!ref.valid()) {
        error = QStringLiteral("no pin %1 %2").arg(words[1], words[2]);
        return std::nullopt;
    }
    // The bare name of a bus pin means the whole bus. For a bus D that has a bit 3, "pin u1 D"
    // finds member -1 and becomes a PinBus, while "pin u1 D(3)" finds the member and stays a Pin.
    const bool wholeBus = module.SymbolOf(instance).pins[ref.pin].bus && ref.member < 0;
    ObjectKey key;
    key.kind = hier ? (wholeBus || bus ? ObjectKind::HierPinBus : ObjectKind::HierPin)
                    : (wholeBus || bus ? ObjectKind::PinBus : ObjectKind::Pin);
    key.index = instance;
    key.pin = ref.pin;
    key.member = ref.member;
    return key;
}

// Turns the result of a module lookup into a key. The caller has already searched; a negative
// index means nothing was found, and what and name serve only the message.
std::optional<ObjectKey> Named(ObjectKind kind, int index, const QString& what, const QString& name,
                               QString& error) {
    if (index < 0) {
        error = QStringLiteral("no %1 %2").arg(what, name);
        return std::nullopt;
    }
    return ObjectKey{kind, index};
}

// Writes the count before the names so that a reader knows how many words belong to the list.
// Names n0 and n1 give "2 n0 n1"; an empty list gives "0".
QString Members(const QStringList& names) {
    QString out = QString::number(names.size());
    for (const QString& name : names)
        out += u' ' + ListElement(name);
    return out;
}

// Does not look at key.member, so a bus key made from one member's name still prints the whole bus
// with its members.
QString PinBusId(const Module& module, const ObjectKey& key, const QString& keyword) {
    const SymbolPin& pin = module.SymbolOf(key.index).pins[key.pin];
    const QString direction = DirectionWord(pin.direction);
    return keyword + u' ' + ListElement(module.Instances()[key.index].id) + u' ' + ListElement(pin.name) +
           u' ' + (direction.isEmpty() ? QStringLiteral("unknown") : direction) + u' ' + Members(pin.members);
}

} // namespace

std::optional<ObjectKey> ParseObjectId(const Module& module, const QString& id, QString& error) {
    const std::optional<QStringList> words = SplitList(id);
    if (!words) {
        error = QStringLiteral("malformed object id \"%1\"").arg(id);
        return std::nullopt;
    }
    return ParseObjectIdWords(module, *words, error);
}

std::optional<ObjectKey> ParseObjectIdWords(const Module& module, const QStringList& words, QString& error) {
    // Guards the reads of words[0] and words[1] below. The pin kinds need a third word, which
    // PinKey checks itself.
    if (words.size() < 2) {
        error = QStringLiteral("malformed object id \"%1\"").arg(words.join(u' '));
        return std::nullopt;
    }
    const QString& keyword = words[0];
    const QString& name = words[1];
    // The three keywords all select the instance named by the second word; later words are
    // ignored.
    if (keyword == QLatin1String("inst") || keyword == QLatin1String("library") ||
        keyword == QLatin1String("view"))
        return Named(ObjectKind::Instance, module.FindInstance(name), QStringLiteral("instance"), name,
                     error);
    // The prefix test covers "segm", "segm0io" and "segm1io" as FormatSegmentId writes them. In
    // each the net is the second word, so the id resolves to the net and its two ends are dropped.
    if (keyword == QLatin1String("net") || keyword.startsWith(QLatin1String("segm")))
        return Named(ObjectKind::Net, module.FindNetAnyScope(name), QStringLiteral("net"), name, error);
    if (keyword == QLatin1String("port")) {
        // A port bus answers to its name too.
        if (module.FindPortInBus(name) < 0 && module.FindPortBus(name) >= 0)
            return ObjectKey{ObjectKind::PortBus, module.FindPortBus(name)};
        // A single port wins over a bus of the same name. A name that is neither arrives here with
        // a negative index and becomes the error.
        return Named(ObjectKind::Port, module.FindPortInBus(name), QStringLiteral("port"), name, error);
    }
    if (keyword == QLatin1String("portBus"))
        return Named(ObjectKind::PortBus, module.FindPortBus(name), QStringLiteral("portBus"), name, error);
    if (keyword == QLatin1String("netBundle"))
        return Named(ObjectKind::NetBundle, module.FindNetBundle(name), QStringLiteral("netBundle"), name,
                     error);
    // The two flags are hier and bus. Even with bus false the result is a bus kind when the name
    // is that of a bus pin.
    if (keyword == QLatin1String("pin"))
        return PinKey(module, words, false, false, error);
    if (keyword == QLatin1String("pinBus"))
        return PinKey(module, words, false, true, error);
    if (keyword == QLatin1String("hierPin"))
        return PinKey(module, words, true, false, error);
    if (keyword == QLatin1String("hierPinBus"))
        return PinKey(module, words, true, true, error);
    error = QStringLiteral("unknown object kind \"%1\"").arg(keyword);
    return std::nullopt;
}

// The key's index must be valid for the list its kind selects, and the pin kinds need a valid
// key.pin as well.
QString FormatObjectId(const Module& module, const ObjectKey& key) {
    switch (key.kind) {
    case ObjectKind::Instance:
        return QStringLiteral("inst ") + ListElement(module.Instances()[key.index].id);
    case ObjectKind::Port:
        return QStringLiteral("port ") + ListElement(module.Ports()[key.index].name);
    case ObjectKind::PortBus: {
        const PortBus& bus = module.PortBuses()[key.index];
        QStringList members;
        for (int port : bus.members)
            members << module.Ports()[port].name;
        // DirectionWord is empty for an unknown direction. The word "unknown" fills the field, so
        // that the member count stays the fourth word of the id.
        const QString direction = DirectionWord(bus.direction);
        return QStringLiteral("portBus ") + ListElement(bus.name) + u' ' +
               (direction.isEmpty() ? QStringLiteral("unknown") : direction) + u' ' + Members(members);
    }
    case ObjectKind::Net:
        return QStringLiteral("net ") + ListElement(module.Nets()[key.index].name);
    case ObjectKind::NetBundle: {
        const NetBundle& bundle = module.NetBundles()[key.index];
        return QStringLiteral("netBundle ") + ListElement(bundle.name) + u' ' + Members(bundle.memberNames);
    }
    case ObjectKind::Pin:
    case ObjectKind::HierPin:
        return (key.kind == ObjectKind::Pin ? QStringLiteral("pin ") : QStringLiteral("hierPin ")) +
               ListElement(module.Instances()[key.index].id) + u' ' + ListElement(PinName(module, key));
    case ObjectKind::PinBus:
        return PinBusId(module, key, QStringLiteral("pinBus"));
    case ObjectKind::HierPinBus:
        return PinBusId(module, key, QStringLiteral("hierPinBus"));
    }
    // A kind that no case names gives an empty string.
    return {};
}

QString FormatSegmentId(const QString& net, const SegmentEnd& a, const SegmentEnd& b) {
    // Ports first: "segm1io net port inst pin", "segm0io net port port".
    const SegmentEnd& first = a.instance.isEmpty() ? a : b;
    // Only a pin given before a port really needs the swap: with a = u1 Y and b = port p, first is
    // p and the id reads "segm1io net p u1 Y". Two ports keep their order.
    const SegmentEnd& second = a.instance.isEmpty() ? b : a;
    if (first.instance.isEmpty() && second.instance.isEmpty())
        return QStringLiteral("segm0io ") + ListElement(net) + u' ' + ListElement(first.pin) + u' ' +
               ListElement(second.pin);
    if (first.instance.isEmpty())
        return QStringLiteral("segm1io ") + ListElement(net) + u' ' + ListElement(first.pin) + u' ' +
               ListElement(second.instance) + u' ' + ListElement(second.pin);
    // With two pins the choice above makes b the first end, so this form goes back to a and b to
    // keep the caller's order.
    return QStringLiteral("segm ") + ListElement(net) + u' ' + ListElement(a.instance) + u' ' +
           ListElement(a.pin) + u' ' + ListElement(b.instance) + u' ' + ListElement(b.pin);
}

// A member of -1 stands for the pin itself. FormatObjectId uses this name too, so a member found
// as "D(3)" is written under its own name from the symbol.
QString PinName(const Module& module, const ObjectKey& key) {
    const SymbolPin& pin = module.SymbolOf(key.index).pins[key.pin];
    return key.member < 0 ? pin.name : pin.members[key.member];
}

} // namespace schematic
