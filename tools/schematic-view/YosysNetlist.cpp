/*
 * Turns a JSON netlist from Yosys into the text commands that load it into the schematic widget.
 * ConvertYosysJson() parses the text and hands it to a Converter, which emits bindings, the
 * module, its ports, symbols and instances, nets, bundles and finally "show". While ports and
 * cells are emitted, their pins are collected per signal bit in a Scope, so nets can be written
 * only after the cells of that module. With the hierarchy option, a cell whose type is another
 * module is opened as a box and its contents go through the same steps with a new Scope. Names
 * pass through CleanName(), since the commands are split at spaces and braces.
 */
#include "YosysNetlist.h"

#include <QHash>
#include <QSet>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>

namespace {

using json = nlohmann::json;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A name that stays one word and holds no hierarchy separator. Derived
// modules ("$paramod$<hash>\\fifo", "$paramod\\fifo\\WIDTH=8") keep their base name.
QString CleanName(QString name) {
    // Both derived forms have the base name as the second part: "$paramod$<hash>\fifo" splits into
    // "$paramod$<hash>" and "fifo", and any parameters come after that.
    if (name.startsWith(QLatin1String("$paramod"))) {
        const QStringList parts = name.split(u'\\', Qt::SkipEmptyParts);
        if (parts.size() > 1)
            name = parts[1];
    }
    if (name.startsWith(u'\\'))
        name.remove(0, 1);
    // The dot is replaced too, because Cell() uses it to join an instance name to the name of its
    // box.
    for (QChar& c : name)
        if (c.isSpace() || c == u'{' || c == u'}' || c == u'"' || c == u'.' || c == u'\\')
            c = u'_';
    // An empty name would drop a word from the command and shift the arguments after it.
    return name.isEmpty() ? QStringLiteral("_") : name;
}

// Names unique within one scope; generated names ("$abc$12$new_n5_") are
// shortened to their last part.
class Names {
public:
    // "$abc$12$new_n5_" becomes "$new_n5_"; a second name that shortens to the same text gets
    // "$new_n5__1". Names with a single "$" are kept whole. Uniqueness is tested after shortening
    // and cleaning, since either step can make two different names equal.
    QString Claim(const QString& raw) {
        QString name = raw;
        if (name.startsWith(u'$') && name.count(u'$') > 1)
            name = u'$' + name.mid(name.lastIndexOf(u'$') + 1);
        name = CleanName(name);
        QString unique = name;
        for (int n = 1; used_.contains(unique); ++n)
            unique = name + u'_' + QString::number(n);
        used_.insert(unique);
        return unique;
    }

private:
    QSet<QString> used_;
};

// Symbol pins, top ports and net terminals get their bit names here, so the names in a "load net"
// command match those the symbol or port was loaded with. A width of 1 gives "A", a width of 4
// gives "A[0]" to "A[3]".
QString BitName(const QString& name, int width, int index) {
    return width == 1 ? name : name + u'[' + QString::number(index) + u']';
}

// Starts with a space so that clauses can be appended to a symbol description. For A, input and 2
// it gives " portBus A input 2 A[0] A[1]".
QString PinClause(const QString& name, const QString& direction, int width) {
    if (width == 1)
        return QStringLiteral(" port ") + name + u' ' + direction;
    QString clause = QStringLiteral(" portBus ") + name + u' ' + direction + u' ' + QString::number(width);
    for (int i = 0; i < width; ++i)
        clause += u' ' + BitName(name, width, i);
    return clause;
}

struct Symbol {
    QString cell, view, description; // "load symbol " + description
    // Filled only for sequential symbols; for other symbols Cell() falls back to the cleaned port
    // name.
    QHash<QString, QString> renamed; // Yosys port name -> symbol pin name
};

// Maps Yosys cell types to the shape words of "load symbol". A type that is not listed is drawn as
// a plain BOX by MakeSymbol().
const QHash<QString, QString>& GateTypes() {
    static const QHash<QString, QString> types = {
        {"$_AND_", "AND"},     {"$_OR_", "OR"},        {"$_XOR_", "XOR"},      {"$_NAND_", "NAND"},
        {"$_NOR_", "NOR"},     {"$_XNOR_", "XNOR"},    {"$_NOT_", "INV"},      {"$_BUF_", "BUF"},
        {"$_MUX_", "MUX"},     {"$_TBUF_", "BUFIF1"},  {"$and", "AND"},        {"$or", "OR"},
        {"$xor", "XOR"},       {"$xnor", "XNOR"},      {"$not", "INV"},        {"$pos", "BUF"},
        {"$logic_not", "INV"}, {"$logic_and", "AND"},  {"$logic_or", "OR"},    {"$reduce_and", "AND"},
        {"$reduce_or", "OR"},  {"$reduce_bool", "OR"}, {"$reduce_xor", "XOR"}, {"$reduce_xnor", "XNOR"},
        {"$mux", "MUX"},       {"$tribuf", "BUFIF1"},  {"$add", "RTL(+)"},     {"$sub", "RTL(-)"},
        {"$neg", "RTL(-)"},    {"$mul", "RTL(*)"},     {"$div", "RTL(/)"},     {"$mod", "RTL(REM)"},
        {"$eq", "RTL(=)"},     {"$eqx", "RTL(=)"},     {"$ne", "RTL(!=)"},     {"$nex", "RTL(!=)"},
        {"$lt", "RTL(<)"},     {"$gt", "RTL(>)"},      {"$le", "RTL(<=)"},     {"$ge", "RTL(>=)"},
        {"$shl", "RTL(SLL)"},  {"$shr", "RTL(SRL)"},   {"$sshl", "RTL(SLA)"},  {"$sshr", "RTL(SRA)"},
        {"$pow", "RTL(^)"},    {"$alu", "RTL(+/-)"},
    };
    return types;
}

bool IsLatch(const QString& type) {
    return type.startsWith(QLatin1String("$_DLATCH")) || type == QLatin1String("$dlatch") ||
           type == QLatin1String("$adlatch");
}

// The trailing underscore in the prefixes matters: "$_DFF_P_" matches, but "$_DFFSR_PPP_" does not
// and is drawn as a BOX.
bool IsFlipFlop(const QString& type) {
    static const QStringList prefixes = {"$_DFF_", "$_DFFE_", "$_SDFF_", "$_SDFFE_", "$_SDFFCE_"};
    static const QStringList types = {"$dff",   "$adff",  "$sdff",   "$dffe",
                                      "$adffe", "$sdffe", "$sdffce", "$_FF_"};
    for (const QString& prefix : prefixes)
        if (type.startsWith(prefix))
            return true;
    return types.contains(type);
}

// Where the sequential symbol puts each of its pins.
const QHash<QString, QString>& SequentialLocations() {
    static const QHash<QString, QString> locations = {
        {"out", "out -loc 56 -15 52 -15 text \"Q\" -cl 46 -15 10"},
        {"in", "in -loc -5 -15 0 -15 text \"D\" -cl 1 -15 10"},
        {"clk", "in -loc -5 15 0 15"},
        {"set", "in -loc 26 -35 26 -30 text \"S\" -cc 26 -26 10"},
        {"reset", "in -loc 26 35 26 30 text \"R\" -cc 26 27 10"},
        {"ce", "in -loc -5 0 0 0 text \"CE\" -cl 1 0 10"},
    };
    return locations;
}

// A latch has no clock, so its enable takes the clock position, where the latch shape has its "G"
// label. On a flip-flop the same port is the "ce" pin. An unknown port gives an empty string,
// which makes SequentialSymbol() give up.
QString SequentialPin(const QString& port, bool latch) {
    static const QHash<QString, QString> names = {
        {"D", "in"},    {"Q", "out"},      {"C", "clk"},      {"CLK", "clk"},   {"E", "ce"},  {"EN", "ce"},
        {"R", "reset"}, {"ARST", "reset"}, {"SRST", "reset"}, {"CLR", "reset"}, {"S", "set"}, {"SET", "set"}};
    if (latch && (port == QLatin1String("E") || port == QLatin1String("EN")))
        return QStringLiteral("clk");
    return names.value(port);
}

// Serves one conversion. It holds references to the JSON tree and the options, and passes pointers
// into that tree between its methods, so both must outlive it.
class Converter {
public:
    Converter(const json& root, const NetlistOptions& options) : root_(root), options_(options) {}

    NetlistCommands Run() {
        NetlistCommands result;
        const json* modules = Member(root_, "modules");
        if (!modules || !modules->is_object() || modules->empty()) {
            result.error = QStringLiteral("no modules in the netlist");
            return result;
        }
        // TopName() and FindModule() read this pointer, so it has to be set before either is
        // called. The check above also makes sure there is a first module to fall back on.
        modules_ = modules;
        const QString top = TopName();
        const json* module = FindModule(top);
        if (!module) {
            result.error = QStringLiteral("no module %1 in the netlist").arg(top);
            return result;
        }
        result.module = CleanName(top);
        out_ << ViewerBindings();
        out_ << QStringLiteral("module new ") + result.module +
                    (options_.noSplit ? QStringLiteral(" -nosplit") : QString());
        Scope scope;
        // Ports come before Body() because their bits must already be in the scope when Body()
        // writes the nets.
        TopPorts(*module, scope);
        Body(*module, scope, QString());
        out_ << QStringLiteral("show");
        result.commands = out_;
        return result;
    }

private:
    struct NetEntry {
        QString name;
        QStringList terminals;
    };
    // The nets of one module being loaded (the module or an open box).
    struct Scope {
        // Keyed by Yosys bit number, which has meaning only within one module; bit 5 of a
        // submodule is unrelated to bit 5 of its parent. The map is ordered, so nets come out by
        // rising bit number.
        std::map<long long, NetEntry> bits;
        // Index 0 collects the terminals tied to "0", index 1 those tied to "1".
        NetEntry constants[2];
        Names instanceNames, netNames;
    };

    // Gives null both for a missing key and for a value that is not an object, so optional parts
    // of the netlist can be looked up without a type check first. The result points into the tree
    // and is not a copy.
    static const json* Member(const json& object, const char* key) {
        if (!object.is_object())
            return nullptr;
        const auto found = object.find(key);
        return found == object.end() ? nullptr : &*found;
    }

    // Takes the top module from the options, else the first module marked with a "top" attribute.
    // The attribute may be a number or a string of binary digits, so any "1" in the string counts,
    // as in "00000001".
    QString TopName() const {
        if (!options_.top.isEmpty())
            return options_.top;
        for (auto it = modules_->begin(); it != modules_->end(); ++it) {
            const json* attributes = Member(it.value(), "attributes");
            const json* top = attributes ? Member(*attributes, "top") : nullptr;
            if (top && ((top->is_string() && top->get<std::string>().find('1') != std::string::npos) ||
                        (top->is_number() && top->get<double>() != 0)))
                return Q(it.key());
        }
        // With no mark, the first key is used. The JSON library keeps object keys sorted, so this
        // is the first name in sort order, not the first in the file.
        return Q(modules_->begin().key());
    }

    const json* FindModule(const QString& name) const {
        const auto found = modules_->find(name.toStdString());
        return found == modules_->end() ? nullptr : &found.value();
    }

    // The bits of a connection or port: numbers, or "0"/"1" constants (-1, -2).
    static QVector<long long> Bits(const json* bits) {
        // Values other than a bit number, "0" or "1", such as "x", become -3. They keep their
        // place in the list, so [2, "x", 7] gives 2, -3, 7 and the last entry still belongs to
        // index 2.
        QVector<long long> out;
        if (!bits || !bits->is_array())
            return out;
        for (const json& bit : *bits) {
            if (bit.is_number_integer())
                out << bit.get<long long>();
            else if (bit.is_string())
                out << (bit.get<std::string>() == "1" ? -2 : bit.get<std::string>() == "0" ? -1 : -3);
            else
                out << -3;
        }
        return out;
    }

    // A missing or non-string direction counts as an input, so a cell without "port_directions"
    // still gets a valid pin clause.
    static QString Direction(const json* direction) {
        if (!direction || !direction->is_string())
            return QStringLiteral("input");
        return Q(direction->get<std::string>());
    }

    // Files a terminal under its signal bit or constant; -3 matches neither branch, so that pin
    // stays unconnected.
    void AddTerminal(Scope& scope, long long bit, const QString& terminal) {
        if (bit == -1 || bit == -2)
            scope.constants[bit == -2 ? 1 : 0].terminals << terminal;
        else if (bit >= 0)
            scope.bits[bit].terminals << terminal;
    }

    // A module's ports in the order they were declared: Yosys numbers
    // signal bits in that order (the file lists them by name).
    static QVector<std::pair<QString, const json*>> DeclaredPorts(const json& module) {
        QVector<std::pair<QString, const json*>> ports;
        const json* all = Member(module, "ports");
        if (!all || !all->is_object())
            return ports;
        for (auto it = all->begin(); it != all->end(); ++it)
            ports << std::pair{Q(it.key()), &it.value()};
        // The first signal bit of a port stands for its place in the declaration; constants are
        // passed over. A port with no signal bit gets the largest value and sorts last. With bits
        // clk [2], a [5, 6] and rst [3], the order is clk, rst, a.
        auto firstBit = [](const json* port) {
            const QVector<long long> bits = Bits(Member(*port, "bits"));
            for (long long bit : bits)
                if (bit >= 0)
                    return bit;
            return std::numeric_limits<long long>::max();
        };
        std::stable_sort(ports.begin(), ports.end(), [&](const auto& a, const auto& b) {
            return firstBit(a.second) < firstBit(b.second);
        });
        return ports;
    }

    // Loads the ports of the top module and records their bits as "-port" terminals. The pins of
    // an open box are recorded by Cell() as "-hierPin" instead.
    void TopPorts(const json& module, Scope& scope) {
        for (const auto& [rawName, port] : DeclaredPorts(module)) {
            const QString name = CleanName(rawName);
            const QString direction = Direction(Member(*port, "direction"));
            const QVector<long long> bits = Bits(Member(*port, "bits"));
            const int width = static_cast<int>(bits.size());
            if (width == 1) {
                out_ << QStringLiteral("load port ") + name + u' ' + direction;
            } else {
                QString command =
                    QStringLiteral("load portBus ") + name + u' ' + direction + u' ' + QString::number(width);
                for (int i = 0; i < width; ++i)
                    command += u' ' + BitName(name, width, i);
                out_ << command;
            }
            for (int i = 0; i < width; ++i)
                AddTerminal(scope, bits[i], QStringLiteral("-port ") + BitName(name, width, i));
        }
    }

    // Cells, then nets (and at the top, net bundles) of a module; `box` is
    // the open box they are drawn in.
    void Body(const json& module, Scope& scope, const QString& box) {
        // Names are assigned first so that they are known when the nets are written. Cell() then
        // adds terminals to the same entries, and may recurse into Body() for an open box.
        NameBits(module, scope);
        const json* cells = Member(module, "cells");
        if (cells && cells->is_object())
            for (auto it = cells->begin(); it != cells->end(); ++it)
                Cell(Q(it.key()), it.value(), scope, box);
        Nets(scope, box);
        // Bundles refer to nets by their final names, so they must follow Nets().
        if (box.isEmpty())
            Bundles(module, scope);
    }

    // Several names can stand for one bit. The candidates are sorted so that the best comes first,
    // and the first to reach a bit wins: visible names before hidden ones, then shorter before
    // longer. With "data_out" and "q" on the same bit, the net is called "q".
    void NameBits(const json& module, Scope& scope) {
        const json* netnames = Member(module, "netnames");
        if (!netnames || !netnames->is_object())
            return;
        struct Candidate {
            bool hidden;
            int length;
            QString name;
            const json* entry;
        };
        QVector<Candidate> candidates;
        for (auto it = netnames->begin(); it != netnames->end(); ++it) {
            const json* hide = Member(it.value(), "hide_name");
            const bool hidden =
                (hide && hide->is_number() && hide->get<double>() != 0) || it.key().rfind('$', 0) == 0;
            candidates << Candidate{hidden, static_cast<int>(it.key().size()), Q(it.key()), &it.value()};
        }
        // The sort is stable, so names of equal rank keep the key order of the JSON object and the
        // result is the same on every run.
        std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            return a.hidden != b.hidden ? !a.hidden : a.length < b.length;
        });
        for (const Candidate& candidate : candidates) {
            const QVector<long long> bits = Bits(Member(*candidate.entry, "bits"));
            const json* offset = Member(*candidate.entry, "offset");
            // The offset is the lowest index of a vector: for a bus declared [7:4] it is 4, so
            // entry 0 is named "[4]" and entry 3 "[7]". A one-bit name gets no index at all.
            const int base = offset && offset->is_number_integer() ? offset->get<int>() : 0;
            const QString name = CleanName(candidate.name);
            for (int i = 0; i < bits.size(); ++i) {
                if (bits[i] < 0)
                    continue;
                // This may create an entry for a bit that no pin uses; Nets() skips entries
                // without terminals.
                NetEntry& entry = scope.bits[bits[i]];
                if (entry.name.isEmpty())
                    entry.name = bits.size() == 1 ? name : name + u'[' + QString::number(base + i) + u']';
            }
        }
    }

    // Builds the flip-flop or latch shape, or returns nothing if the cell does not fit it: a port
    // with no known place, two ports for one place, or no data input or output. MakeSymbol() then
    // goes on to draw an ordinary box.
    std::optional<Symbol> SequentialSymbol(const QString& type,
                                           const QVector<std::pair<QString, int>>& pins) {
        const bool latch = IsLatch(type);
        Symbol symbol;
        QStringList names;
        for (const auto& [port, width] : pins) {
            const QString pin = SequentialPin(port, latch);
            if (pin.isEmpty() || names.contains(pin))
                return std::nullopt;
            names << pin;
            symbol.renamed.insert(port, pin);
        }
        if (!names.contains(QLatin1String("in")) || !names.contains(QLatin1String("out")))
            return std::nullopt;
        QString shape = QStringLiteral("DEF path 52 -30 0 -30 0 30 52 30 52 -30");
        // A latch gets a "G" label at the clock position, a flip-flop the small clock triangle.
        shape += latch ? QStringLiteral(" text \"G\" -cl 1 15 10") : QStringLiteral(" path 0 12 4 15 0 18");
        shape += QStringLiteral(" attrdsp @name -ll 30 -36 12 boxcolor 1 place latch");
        // Sorting by pin name makes the clause order independent of the port names of the cell
        // type.
        QStringList ordered = names;
        std::sort(ordered.begin(), ordered.end());
        for (const QString& pin : ordered) {
            int width = 1;
            for (const auto& [port, w] : pins)
                if (symbol.renamed.value(port) == pin)
                    width = w;
            const QString location = SequentialLocations().value(pin);
            if (width == 1) {
                shape += QStringLiteral(" port ") + pin + u' ' + location;
            } else {
                // The location text starts with the direction, but in a bus clause the width and
                // bit names must stand between the direction and the rest. For an 8-bit "in" the
                // text is cut into "in" and " -loc -5 -15 ...", giving " portBus in in 8 in[0] ...
                // in[7] -loc -5 -15 ...".
                const qsizetype blank = location.indexOf(u' ');
                shape += PinClause(pin, location.left(blank), width) + location.mid(blank);
            }
        }
        symbol.description = shape;
        return symbol;
    }

    // Cell names for cell types: derived modules keep their base name, made
    // unique when two derive from one module.
    QString CellName(const QString& type, const QString& widths) {
        // The type and widths form the key, so asking again for the same pair returns the name
        // given the first time. An "$and" with three 8-bit pins becomes "and_8_8_8"; two modules
        // derived from "fifo" become "fifo" and "fifo_1".
        const QString key = type + u'|' + widths;
        auto found = cellNames_.find(key);
        if (found == cellNames_.end()) {
            QString base =
                CleanName(type.startsWith(u'$') && !type.startsWith(QLatin1String("$paramod")) ? type.mid(1)
                                                                                               : type) +
                widths;
            QString name = base;
            for (int n = 1; usedCellNames_.contains(name); ++n)
                name = base + u'_' + QString::number(n);
            usedCellNames_.insert(name);
            found = cellNames_.insert(key, name);
        }
        return *found;
    }

    // Chooses the symbol for a cell. A type found among the modules is a BOX, or a HIERBOX when it
    // is to be opened; flip-flops and latches try their own shape first; other types take their
    // word from GateTypes().
    Symbol MakeSymbol(const QString& type, const json& cell, const QVector<std::pair<QString, int>>& pins,
                      bool open) {
        const json* directions = Member(cell, "port_directions");
        auto direction = [&](const QString& port) {
            return Direction(directions ? Member(*directions, port.toStdString().c_str()) : nullptr);
        };
        Symbol symbol;
        const bool submodule = FindModule(type) != nullptr;
        QString widths;
        for (const auto& [port, width] : pins)
            if (width > 1)
                widths += u'_' + QString::number(width);
        // A submodule gets no width suffix, since its port widths are fixed by the module itself.
        // Built-in cells vary in width from one use to the next, so the widths become part of the
        // name.
        symbol.cell = CellName(type, submodule ? QString() : widths);
        symbol.view = submodule ? (open ? QStringLiteral("rtl_show_hier") : QStringLiteral("rtl"))
                                : QStringLiteral("prim");
        QString typeWord = submodule ? (open ? QStringLiteral("HIERBOX") : QStringLiteral("BOX"))
                                     : GateTypes().value(type, QStringLiteral("BOX"));
        if (!submodule && (IsFlipFlop(type) || IsLatch(type))) {
            if (std::optional<Symbol> sequential = SequentialSymbol(type, pins)) {
                sequential->cell = symbol.cell;
                sequential->view = symbol.view;
                sequential->description = symbol.cell + u' ' + symbol.view + u' ' + sequential->description;
                return *sequential;
            }
        }
        QVector<std::pair<QString, int>> ordered = pins;
        // Goes through the names backwards because each one found is moved to the front; several
        // names thus end up in the order given.
        auto moveFirst = [&](const QStringList& names) {
            for (int n = names.size() - 1; n >= 0; --n)
                for (int i = 0; i < ordered.size(); ++i)
                    if (ordered[i].first == names[n])
                        ordered.move(i, 0);
        };
        // JSON keys are sorted, so a multiplexer arrives as A, B, S, Y; this makes it S, A, B, Y.
        if (typeWord == QLatin1String("MUX"))
            moveFirst({QStringLiteral("S")});
        QString description = symbol.cell + u' ' + symbol.view + u' ' + typeWord;
        for (const auto& [port, width] : ordered)
            description += PinClause(CleanName(port), direction(port), width);
        if (submodule)
            description += QStringLiteral(" boxcolor 2");
        symbol.description = description;
        return symbol;
    }

    // Loads the symbol if it is new, then the instance, then records the pins in the scope. For an
    // open box it goes on to load the contents, nets included, before returning to the next cell
    // of the parent.
    void Cell(const QString& rawName, const json& cell, Scope& scope, const QString& box) {
        const json* typeJson = Member(cell, "type");
        const QString type =
            typeJson && typeJson->is_string() ? Q(typeJson->get<std::string>()) : QStringLiteral("BOX");
        const json* connections = Member(cell, "connections");
        QVector<std::pair<QString, int>> pins;
        QVector<QVector<long long>> pinBits;
        if (connections && connections->is_object()) {
            for (auto it = connections->begin(); it != connections->end(); ++it) {
                // A port connected to no bits gets no pin. The two lists stay parallel: pinBits[p]
                // belongs to pins[p].
                const QVector<long long> bits = Bits(&it.value());
                if (bits.isEmpty())
                    continue;
                pins << std::pair{Q(it.key()), static_cast<int>(bits.size())};
                pinBits << bits;
            }
        }
        const json* inner = FindModule(type);
        if (inner) {
            // A submodule's pins in its ports' declared order.
            QStringList order;
            for (const auto& [name, port] : DeclaredPorts(*inner))
                order << name;
            // Sorts indices rather than the pins themselves, so that the names and their bit lists
            // can be put in the same new order. A pin the module does not declare has indexOf() -1
            // and comes first.
            QVector<int> index(pins.size());
            std::iota(index.begin(), index.end(), 0);
            std::stable_sort(index.begin(), index.end(), [&](int a, int b) {
                return order.indexOf(pins[a].first) < order.indexOf(pins[b].first);
            });
            QVector<std::pair<QString, int>> sortedPins;
            QVector<QVector<long long>> sortedBits;
            for (int i : index) {
                sortedPins << pins[i];
                sortedBits << pinBits[i];
            }
            pins = sortedPins;
            pinBits = sortedBits;
        }
        const bool open = options_.hierarchy && inner;
        const Symbol symbol = MakeSymbol(type, cell, pins, open);
        // The cell and view name identify a symbol, so it is loaded once, ahead of the first
        // instance that uses it. An open and a closed box of one module differ in their view.
        const QString key = symbol.cell + u' ' + symbol.view;
        if (!loadedSymbols_.contains(key)) {
            loadedSymbols_.insert(key);
            out_ << QStringLiteral("load symbol ") + symbol.description;
        }
        const QString plain = scope.instanceNames.Claim(rawName);
        // The box name is appended, so "u3" in box "u2.u1" becomes "u3.u2.u1", innermost first.
        // The plain name is kept as the displayed @name.
        const QString id = box.isEmpty() ? plain : plain + u'.' + box;
        QString command = QStringLiteral("load inst ") + id + u' ' + key;
        if (!box.isEmpty())
            command += QStringLiteral(" -hier ") + box + QStringLiteral(" -attr @name \"") + plain + u'"';
        out_ << command;
        for (int p = 0; p < pins.size(); ++p) {
            // Must give the same pin name as the symbol description: the renamed one for a
            // sequential symbol, as "D" to "in", else the cleaned port name.
            const QString pin = symbol.renamed.value(pins[p].first, CleanName(pins[p].first));
            for (int i = 0; i < pinBits[p].size(); ++i)
                AddTerminal(scope, pinBits[p][i],
                            QStringLiteral("-pin ") + id + u' ' + BitName(pin, pins[p].second, i));
        }
        // The depth limit also ends the recursion when a module contains itself, directly or
        // through others.
        if (open && depth_ < kMaxDepth) {
            ++depth_;
            Scope innerScope;
            // Ties the inner side of the box pins to the nets of the submodule. The outer side was
            // recorded above as "-pin" terminals in the parent's scope, so the two sides belong to
            // separate nets that meet at the box.
            for (const auto& [rawName, port] : DeclaredPorts(*inner)) {
                const QVector<long long> bits = Bits(Member(*port, "bits"));
                const QString name = CleanName(rawName);
                for (int i = 0; i < bits.size(); ++i)
                    AddTerminal(innerScope, bits[i],
                                QStringLiteral("-hierPin ") + id + u' ' +
                                    BitName(name, static_cast<int>(bits.size()), i));
            }
            Body(*inner, innerScope, id);
            --depth_;
        }
    }

    // Writes a net for every constant or bit that has terminals, constants first, marked as ground
    // or power. In a box, a signal net also gets its name as an @name attribute.
    void Nets(Scope& scope, const QString& box) {
        static const char* const kConstantNames[] = {"1'b0", "1'b1"};
        for (int value = 0; value < 2; ++value) {
            const NetEntry& entry = scope.constants[value];
            if (entry.terminals.isEmpty())
                continue;
            out_ << QStringLiteral("load net ") + QLatin1String(kConstantNames[value]) + u' ' +
                        entry.terminals.join(u' ') +
                        (value ? QStringLiteral(" -power") : QStringLiteral(" -ground"));
        }
        for (auto& [bit, entry] : scope.bits) {
            if (entry.terminals.isEmpty())
                continue;
            // The claimed name is written back to the entry, because Bundles() reads it from
            // there. A bit without a name in the netlist is called "n" plus its number, such as
            // "n42".
            entry.name = scope.netNames.Claim(
                entry.name.isEmpty() ? QStringLiteral("n") + QString::number(bit) : entry.name);
            out_ << QStringLiteral("load net ") + entry.name + u' ' + entry.terminals.join(u' ');
            if (!box.isEmpty())
                out_ << QStringLiteral("attribute { net ") + entry.name + QStringLiteral(" } -attr @name ") +
                            entry.name;
        }
    }

    // Groups the nets of a named vector into a bundle. A vector is taken whole or not at all: one
    // constant bit, one bit without a loaded net or one bit already in an earlier bundle rules it
    // out.
    void Bundles(const json& module, const Scope& scope) {
        const json* netnames = Member(module, "netnames");
        if (!netnames || !netnames->is_object())
            return;
        QSet<long long> bundled;
        for (auto it = netnames->begin(); it != netnames->end(); ++it) {
            if (it.key().rfind('$', 0) == 0)
                continue;
            const QVector<long long> bits = Bits(Member(it.value(), "bits"));
            if (bits.size() < 2)
                continue;
            QStringList members;
            for (long long bit : bits) {
                const auto found = scope.bits.find(bit);
                if (bit < 0 || bundled.contains(bit) || found == scope.bits.end() ||
                    found->second.terminals.isEmpty())
                    break;
                members << found->second.name;
            }
            // The loop above stops at the first unsuitable bit, so a shorter member list means
            // that the vector was rejected.
            if (members.size() != bits.size())
                continue;
            // Marked only once the vector is accepted, so a rejected one does not block later
            // vectors that share its bits.
            for (long long bit : bits)
                bundled.insert(bit);
            out_ << QStringLiteral("load netBundle ") + CleanName(Q(it.key())) + u' ' +
                        QString::number(members.size()) + u' ' + members.join(u' ');
        }
    }

    // Counts nested open boxes, not instances; depth_ goes back down after each box.
    static constexpr int kMaxDepth = 32;
    const json& root_;
    const NetlistOptions& options_;
    const json* modules_ = nullptr;
    QStringList out_;
    QSet<QString> loadedSymbols_;
    QHash<QString, QString> cellNames_;
    QSet<QString> usedCellNames_;
    int depth_ = 0;
};

} // namespace

// Mouse strokes for the widget. Those with "-action callback" are left to the window:
// ViewerWindow::OnNotification() changes the page for E and W and selects an area for the shifted
// SE stroke.
QStringList ViewerBindings() {
    return {
        QStringLiteral("bind shift-stroke-1 -action \"\""),
        QStringLiteral(
            "bind shift-stroke-se-1 -echo_type rectangle -action callback -echo_text \"select area\""),
        QStringLiteral("bind stroke-N-1 -action goup -echo_type line -echo_text \"go up\""),
        QStringLiteral("bind stroke-NW-1 -action zoom_fit -echo_type line -echo_text \"zoom fit\""),
        QStringLiteral("bind stroke-SW-1 -action zoom_in -echo_type line -echo_text \"zoom +%z\""),
        QStringLiteral("bind stroke-E-1 -action callback -echo_type line -echo_text \"goto next page\""),
        QStringLiteral("bind stroke-W-1 -action callback -echo_type line -echo_text \"goto previous page\""),
        QStringLiteral("bind shift-doubleclick-1 -action callback"),
    };
}

NetlistCommands ConvertYosysJson(const QByteArray& text, const NetlistOptions& options) {
    NetlistCommands result;
    // The last argument turns parse exceptions off; bad text gives a discarded value instead,
    // which is tested next.
    const json root = json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        result.error = QStringLiteral("not a JSON netlist");
        return result;
    }
    // The JSON library throws on type errors inside the tree. Commands gathered up to that point
    // are dropped with the Converter, so the caller gets an error and no partial list.
    try {
        return Converter(root, options).Run();
    } catch (const std::exception& error) {
        result.error = QStringLiteral("malformed netlist: ") + QString::fromUtf8(error.what());
        return result;
    }
}
