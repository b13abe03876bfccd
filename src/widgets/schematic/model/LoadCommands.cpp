// The "load" commands: symbols, ports, port buses, instances, nets and
// net bundles of the current module.

#include "widgets/schematic/model/CommandInterpreter.h"
#include "widgets/schematic/model/SymbolClauses.h"
#include "widgets/schematic/model/SymbolLoading.h"

namespace schematic {

namespace {

// Open boxes nest at most this deep.
constexpr int kMaxBoxDepth = 32;

// Counts the boxes from the given one up to the module: -1 gives 0, a box placed directly in the
// module gives 1, a box inside that one gives 2. The walk stops once the count passes
// kMaxBoxDepth, so the result is at most 33 and the loop ends whatever the parent chain looks
// like.
int BoxDepth(const Module& module, int box) {
    int depth = 0;
    for (; box >= 0 && depth <= kMaxBoxDepth; box = module.Instances()[box].parent)
        ++depth;
    return depth;
}

CommandResult LoadFail(const QString& message) {
    return CommandResult::Fail(QStringLiteral("load: ") + message);
}

// The scope a terminal lies in: the open box around a pin's instance, the
// box itself for its inner side, the module for a port.
int ScopeOf(const Module& module, const Terminal& terminal) {
    // For a port or a pin, object is an index into a different vector, so the kind must be looked
    // at before object is used. A pin of an instance that lies in no box has parent -1, the same
    // value that stands for the module.
    switch (terminal.kind) {
    case TerminalKind::Port:
        return -1;
    case TerminalKind::Pin:
        return module.Instances()[terminal.object].parent;
    case TerminalKind::HierPin:
        return terminal.object;
    }
    return -1;
}

// Looks up the instance first, then the pin in the index of that instance's symbol. The terminal
// is written only on success and the error only on failure. The error text carries no command or
// net name, because LoadNet and LoadFail put those in front.
bool ParsePinTerminal(const Module& module, const QString& instanceId, const QString& pinName,
                      TerminalKind kind, Terminal& terminal, QString& error) {
    const int instance = module.FindInstance(instanceId);
    if (instance < 0) {
        error = QStringLiteral("no instance %1").arg(instanceId);
        return false;
    }
    const PinRef ref = module.PinsOf(module.Instances()[instance].symbol).Find(pinName);
    if (!ref.valid()) {
        error = QStringLiteral("no pin %1 %2").arg(instanceId, pinName);
        return false;
    }
    // Only a HierBox symbol has an inner side to connect to, so an ordinary instance is refused
    // here even when the pin name exists.
    if (kind == TerminalKind::HierPin && module.SymbolOf(instance).type != SymbolType::HierBox) {
        error = QStringLiteral("instance %1 is not an open hierarchy box").arg(instanceId);
        return false;
    }
    terminal = Terminal{kind, instance, ref.pin, ref.member};
    return true;
}

} // namespace

// Word 0 is the command itself and word 1 picks the loader. The value() call yields an empty
// string when word 1 is absent, so a bare command ends in the unknown kind error instead of
// reading past the list.
CommandResult CommandInterpreter::Load(const QStringList& words) {
    Module* module = document_.Current();
    if (!module)
        return LoadFail(QStringLiteral("no current module"));
    const QString what = words.value(1);
    CommandResult result;
    if (what == QLatin1String("symbol"))
        result = LoadSymbol(*module, words);
    else if (what == QLatin1String("port"))
        result = LoadPort(*module, words);
    else if (what == QLatin1String("portBus"))
        result = LoadPortBus(*module, words);
    else if (what == QLatin1String("inst"))
        result = LoadInstance(*module, words);
    else if (what == QLatin1String("net"))
        result = LoadNet(*module, words);
    else if (what == QLatin1String("netBundle"))
        result = LoadNetBundle(*module, words);
    else
        return LoadFail(QStringLiteral("unknown object kind \"%1\"").arg(what));
    // Listeners hear of a change only after a successful load. The port, bus, instance, net and
    // bundle loaders finish their checks before they call an adder, so their failures leave the
    // module as it was.
    if (result.ok)
        Changed(ModelChange::Contents);
    return result;
}

// The symbol description starts at word 2. The symbol is moved into the module only once it is
// fully built, and a note from the builder travels back in the successful result.
CommandResult CommandInterpreter::LoadSymbol(Module& module, const QStringList& words) {
    Symbol symbol;
    QString error, note;
    if (!BuildLoadedSymbol(module, words, 2, symbol, error, note))
        return LoadFail(QStringLiteral("symbol %1 %2: %3").arg(words.value(2), words.value(3), error));
    module.AddSymbol(std::move(symbol));
    return CommandResult::Ok(note);
}

// Takes three or four words: the command, the kind, the name and an optional side. An empty side
// word counts as none given and keeps the defaults of SideWord.
CommandResult CommandInterpreter::LoadPort(Module& module, const QStringList& words) {
    if (words.size() < 3 || words.size() > 4 || words[2].isEmpty())
        return LoadFail(QStringLiteral("port needs a name and a side"));
    const QString& name = words[2];
    // Members of port buses are found here too, because AddPortBus registers each of them as a
    // port of its own.
    if (module.FindPort(name) >= 0)
        return LoadFail(QStringLiteral("duplicate port %1").arg(name));
    SideWord side;
    if (words.size() == 4 && !words[3].isEmpty()) {
        const std::optional<SideWord> parsed = ParseSideWord(words[3]);
        if (!parsed)
            return LoadFail(QStringLiteral("port %1: unknown side \"%2\"").arg(name, words[3]));
        side = *parsed;
    }
    module.AddPort(name, side.direction, side.side);
    return CommandResult::Ok();
}

CommandResult CommandInterpreter::LoadPortBus(Module& module, const QStringList& words) {
    if (words.size() < 3 || words[2].isEmpty())
        return LoadFail(QStringLiteral("portBus needs a name"));
    const QString& name = words[2];
    if (module.FindPortBus(name) >= 0)
        return LoadFail(QStringLiteral("duplicate portBus %1").arg(name));
    int at = 3;
    SideWord side;
    // The side is optional: a word that does not parse as a side is left in place, and the next
    // step reads it as the member count.
    if (at < words.size()) {
        if (const std::optional<SideWord> parsed = ParseSideWord(words[at])) {
            side = *parsed;
            ++at;
        }
    }
    QStringList members;
    if (at < words.size()) {
        bool ok = false;
        const int count = words[at].toInt(&ok);
        // The count must equal the number of words after it. In "load portBus D 2 D0 D1" there are
        // 6 words and at is 3, so 6 - 3 - 1 = 2 matches. Leaving out the count altogether gives a
        // bus without members.
        if (!ok || count < 0 || count != words.size() - at - 1)
            return LoadFail(QStringLiteral("portBus %1: member count does not match the members").arg(name));
        members = words.mid(at + 1);
    }
    // Members are compared with the loaded ports and with each other before anything is added. A
    // repeated name would overwrite the earlier index in the port name table.
    for (const QString& member : members)
        if (module.FindPort(member) >= 0 || members.count(member) > 1)
            return LoadFail(QStringLiteral("portBus %1: duplicate port %2").arg(name, member));
    module.AddPortBus(name, side.direction, members);
    return CommandResult::Ok();
}

CommandResult CommandInterpreter::LoadInstance(Module& module, const QStringList& words) {
    if (words.size() < 5 || words[2].isEmpty())
        return LoadFail(QStringLiteral("inst needs an id, a cell and a view"));
    const QString& id = words[2];
    if (module.FindInstance(id) >= 0)
        return LoadFail(QStringLiteral("duplicate inst %1").arg(id));
    // The key must have the same form as Symbol::Key(), under which AddSymbol registers the
    // symbol. The symbol therefore has to be loaded before its instances.
    const QString key = words[3] + u' ' + words[4];
    const int symbol = module.FindSymbol(key);
    if (symbol < 0)
        return LoadFail(QStringLiteral("inst %1: no symbol %2").arg(id, key));
    int parent = -1;
    Attributes attrs;
    for (int i = 5; i < words.size(); ++i) {
        // Each option checks that its values are present. One that is cut short falls through to
        // the bad option error.
        if (words[i] == QLatin1String("-hier") && i + 1 < words.size()) {
            parent = module.FindInstance(words[++i]);
            if (parent < 0 || module.SymbolOf(parent).type != SymbolType::HierBox)
                return LoadFail(QStringLiteral("inst %1: %2 is not an open hierarchy box").arg(id, words[i]));
            // A parent at depth 31 is still accepted, but a box placed in it has depth 32 and can
            // take no instances itself.
            if (BoxDepth(module, parent) >= kMaxBoxDepth)
                return LoadFail(QStringLiteral("inst %1: open hierarchy boxes nested too deep").arg(id));
        } else if (words[i] == QLatin1String("-attr") && i + 2 < words.size() &&
                   words[i + 1].startsWith(u'@')) {
            // Giving the same attribute name twice keeps the last value. The extra step of 2 skips
            // the name and the value, and the loop's own step skips the option.
            attrs.insert(words[i + 1], words[i + 2]);
            i += 2;
        } else {
            return LoadFail(QStringLiteral("inst %1: bad option \"%2\"").arg(id, words[i]));
        }
    }
    const int instance = module.AddInstance(id, symbol, parent);
    module.InstanceAt(instance).attrs = attrs;
    return CommandResult::Ok();
}

// All terminals are gathered and checked first, and only then is the net looked up, because its
// scope follows from them. The result is either a new net or an addition to one already loaded.
CommandResult CommandInterpreter::LoadNet(Module& module, const QStringList& words) {
    if (words.size() < 3 || words[2].isEmpty())
        return LoadFail(QStringLiteral("net needs a name"));
    const QString& name = words[2];
    QVector<Terminal> terminals;
    Supply supply = Supply::None;
    for (int i = 3; i < words.size(); ++i) {
        const QString& option = words[i];
        QString error;
        Terminal terminal;
        // These are flags without a value and add no terminal, hence the continue. If both appear,
        // the later one decides.
        if (option == QLatin1String("-power") || option == QLatin1String("-ground")) {
            supply = option == QLatin1String("-power") ? Supply::Power : Supply::Ground;
            continue;
        }
        if (option == QLatin1String("-port") && i + 1 < words.size()) {
            const int port = module.FindPortInBus(words[++i]);
            if (port < 0)
                return LoadFail(QStringLiteral("net %1: no port %2").arg(name, words[i]));
            terminal = Terminal{TerminalKind::Port, port, -1, -1};
        } else if ((option == QLatin1String("-pin") || option == QLatin1String("-hierPin")) &&
                   i + 2 < words.size()) {
            const TerminalKind kind =
                option == QLatin1String("-pin") ? TerminalKind::Pin : TerminalKind::HierPin;
            if (!ParsePinTerminal(module, words[i + 1], words[i + 2], kind, terminal, error))
                return LoadFail(QStringLiteral("net %1: %2").arg(name, error));
            i += 2;
        } else {
            return LoadFail(QStringLiteral("net %1: bad option \"%2\"").arg(name, option));
        }
        // Two terminals are equal when kind, object, pin and member all agree, so two members of
        // one bus pin both stay.
        if (!terminals.contains(terminal))
            terminals << terminal;
    }
    // The first terminal alone decides the scope, and a net without terminals belongs to the
    // module. With "-pin u1 A" first and u1 inside the box with index 4, the scope is 4.
    const int scope = terminals.isEmpty() ? -1 : ScopeOf(module, terminals.front());
    const int existing = module.FindNet(name, scope);
    // The same name in another scope is a different net. Within one scope a repeated load merges,
    // and the supply is changed only when a flag was given, so a plain reload keeps a power net a
    // power net.
    if (existing >= 0) {
        module.AddTerminals(existing, terminals);
        if (supply != Supply::None)
            module.NetAt(existing).supply = supply;
        return CommandResult::Ok();
    }
    module.AddNet(name, scope, terminals, supply);
    return CommandResult::Ok();
}

// Unlike in a port bus, the member count is required here. "load netBundle B 2 a b" has 6 words,
// and 6 - 4 = 2 matches the count.
CommandResult CommandInterpreter::LoadNetBundle(Module& module, const QStringList& words) {
    if (words.size() < 4 || words[2].isEmpty())
        return LoadFail(QStringLiteral("netBundle needs a name and a member count"));
    const QString& name = words[2];
    bool ok = false;
    const int count = words[3].toInt(&ok);
    if (!ok || count < 0 || count != words.size() - 4)
        return LoadFail(QStringLiteral("netBundle %1: member count does not match the members").arg(name));
    if (module.FindNetBundle(name) >= 0)
        return LoadFail(QStringLiteral("netBundle %1 is already bundled").arg(name));
    const QStringList members = words.mid(4);
    for (const QString& member : members) {
        // A member that is not loaded yet is accepted, since AddNetBundle keeps its place open
        // until the net arrives. The lookup uses the module's own scope, as AddNetBundle does, so
        // nets inside boxes are not considered.
        const int net = module.FindNet(member, -1);
        if (net >= 0 && module.Nets()[net].bundle >= 0)
            return LoadFail(QStringLiteral("netBundle %1: net %2 is already bundled").arg(name, member));
    }
    module.AddNetBundle(name, members);
    return CommandResult::Ok();
}

} // namespace schematic
