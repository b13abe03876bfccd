#include "schematic/TNLViewSymbols.h"

#include "design/content/TDalContentNetBus.h"
#include "design/content/TDalContentPinBus.h"
#include "design/content/TDalContentPortBus.h"
#include "schematic/TNLViewTexts.h"

#include <QList>
#include <memory>

namespace {

const QString kBox = QStringLiteral("BOX");
const QString kExternal = QStringLiteral("EXT");
const QString kHierarchyBox = QStringLiteral("HIERBOX");

// The port types a mux (function 10) and a tristate buffer (function 15)
// list their pins by; empty for the others.
QList<int> PortTypeOrder(int function) {
    if (function == 10)
        return {3, 0, 1, 9};
    if (function == 15)
        return {0, 2, 9};
    return {};
}

std::unique_ptr<TDalContentCell> CellOf(const TDalContentInstance& instance) {
    std::unique_ptr<TDalContentBase> cell = instance.NewCellContent();
    if (dynamic_cast<TDalContentCell*>(cell.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<TDalContentCell>(static_cast<TDalContentCell*>(cell.release()));
}

bool HasBrackets(const QString& name) {
    return (name.contains(QLatin1Char('[')) || name.contains(QLatin1Char('('))) &&
           (name.contains(QLatin1Char(']')) || name.contains(QLatin1Char(')')));
}

// A pin bus adds "_<bus>_<members>" once; FALSE when it cannot tell its bits.
bool AppendPinBusPart(const TDalContentPinBus& bus, QString& suffix) {
    TDalContentArray<TDalContentPin> members;
    if (!bus.GetMemberPins(members) || members.IsEmpty())
        return false;
    int index = 0;
    if (!HasBrackets(bus.GetName()) &&
        (!members.GetAt(0)->GetBusIndex(index) || !members.GetAt(members.GetSize() - 1)->GetBusIndex(index)))
        return false;
    suffix += QLatin1Char('_') + bus.GetName() + QLatin1Char('_') + QString::number(members.GetSize());
    return true;
}

// The clause of one pin of a bused symbol, spread over the bits of its net
// bus; FALSE when the bits cannot be told.
bool AppendBusedPin(const TDalContentPin& pin, const QString& name, bool inPinBus, const QString& location,
                    QString& clauses) {
    const std::unique_ptr<TDalContentNetBus> netBus = pin.GetConnectedNetBus();
    if (netBus == nullptr) {
        if (!inPinBus)
            clauses += QStringLiteral(" port ") + name + QLatin1Char(' ') + location;
        return true;
    }
    TDalContentArray<TDalContentNet> nets;
    if (!netBus->AppendMemberNets(nets) || nets.IsEmpty())
        return false;
    QString bits;
    for (const TDalContentNet* net : nets) {
        int index = 0;
        if (!net->GetBusBitIndex(index))
            return false;
        bits +=
            QLatin1Char(' ') + name + QLatin1Char('(') + QString::number(index & 0xFFFF) + QLatin1Char(')');
    }
    const qsizetype blank = location.indexOf(QLatin1Char(' '));
    const QString side = blank < 0 ? location : location.left(blank);
    const QString rest = blank < 0 ? QString() : location.mid(blank + 1);
    clauses += QStringLiteral(" portBus ") + name + QLatin1Char(' ') + side + QLatin1Char(' ') +
               QString::number(nets.GetSize()) + QLatin1Char(' ') + bits + QLatin1Char(' ') + rest;
    return true;
}

// The clause of a port or port bus of a symbol with its pin's direction in
// the map and, under a suffix, the template that labels the pin.
void AppendPinClause(const TNLViewTexts& texts, const TDalContentPort& port, bool bus, const QString& suffix,
                     QString& clauses, QStringList& templates, TSymbolPinMap& pinMap) {
    bool ok = false;
    QString name;
    QString direction;
    const QString clause = bus ? texts.BuildPortBusText(&port, suffix, ok, name, direction)
                               : BuildPortText(&port, suffix, ok, name, direction);
    if (!ok)
        return;
    clauses += QLatin1Char(' ') + clause;
    pinMap.Set(name, direction);
    if (!suffix.isEmpty())
        templates << PinLabelTemplate(bus ? QStringLiteral("%sBus") : QStringLiteral("%s"), name,
                                      port.GetName());
}

} // namespace

QString BuildBusedSymbolPinSuffix(const TDalContentInstance& instance) {
    TDalContentArray<TDalContentPin> pins;
    instance.GetPins(pins, true);
    QSet<QString> seenBuses;
    QString suffix;
    for (const TDalContentPin* pin : pins) {
        const std::unique_ptr<TDalContentPinBus> bus = pin->GetPinBus();
        if (bus == nullptr) {
            suffix += QLatin1Char('_') + pin->GetName() + QStringLiteral("_1");
            continue;
        }
        if (seenBuses.contains(bus->GetName()))
            continue;
        seenBuses.insert(bus->GetName());
        if (!AppendPinBusPart(*bus, suffix))
            return QString();
    }
    return suffix;
}

QString BuildBusedPinList(const TDalContentArray<TDalContentInstance>& group, const TSymbolPinMap& pinMap) {
    if (group.IsEmpty())
        return QString();
    TDalContentArray<TDalContentPin> pins;
    group.GetAt(0)->GetPins(pins, true);
    QSet<QString> seenBuses;
    QString clauses;
    for (const TDalContentPin* pin : pins) {
        const std::unique_ptr<TDalContentPinBus> bus = pin->GetPinBus();
        const QString name = bus != nullptr ? bus->GetName() : pin->GetName();
        if (bus != nullptr) {
            if (seenBuses.contains(name))
                continue;
            seenBuses.insert(name);
        }
        QString location;
        if (!pinMap.Lookup(name, location) || !AppendBusedPin(*pin, name, bus != nullptr, location, clauses))
            return QString();
    }
    return clauses;
}

TNLViewSymbols::TNLViewSymbols(const TNLViewTexts& texts, Sender send)
    : m_texts(texts), m_send(std::move(send)) {}

bool TNLViewSymbols::LoadSymbol(const QString& key, const QString& head, const QString& body) {
    if (IsSymbolLoaded(key))
        return true;
    const bool loaded = m_send(QStringLiteral("load symbol ") + head + QLatin1Char(' ') + body, nullptr);
    if (loaded)
        m_loaded.insert(key);
    return loaded;
}

QString TNLViewSymbols::GetSymbolType(const TDalContentCell& cell, bool showAsHierarchy,
                                      TSymbolPins& pins) const {
    if (cell.IsOpenable())
        return showAsHierarchy ? kHierarchyBox : kBox;
    if (m_texts.Context().hasSymbolLibrary) {
        pins.suffix.clear();
        return kExternal;
    }
    return GetGeneratedSymbolType(cell, pins);
}

QString TNLViewSymbols::GetBusedSymbolType(const TDalContentCell& cell, TSymbolPins& pins) const {
    if (cell.IsPrimitive() && m_texts.Context().hasSymbolLibrary)
        return kExternal;
    return GetGeneratedSymbolType(cell, pins);
}

QString TNLViewSymbols::GetGeneratedSymbolType(const TDalContentCell& cell, TSymbolPins& pins) const {
    // Operators are primitives of no function: a test that gives no type
    // leaves the cell to the next.
    QString type;
    if (cell.IsPrimitive())
        type = GetPrimitiveSymbolType(cell, pins);
    if (type.isEmpty() && cell.IsOperator())
        type = GetOperatorSymbolType(m_texts, cell, pins);
    if (type.isEmpty() && cell.IsIoBufferCell(1))
        type = GetIoBufferSymbolType(cell);
    return type.isEmpty() ? kBox : type;
}

QString TNLViewSymbols::BuildInstanceSymbolHeader(bool& ok, QString& header, const TDalContentCell* cell,
                                                  const TDalContentView* view, bool showAsHierarchy,
                                                  QString& suffix, QStringList& templates) const {
    ok = cell != nullptr && view != nullptr;
    if (!ok)
        return QString();
    QString viewName = view->GetName();
    TSymbolPinMap pinMap;
    TSymbolPins pins{suffix, templates, true, pinMap};
    const QString type = GetSymbolType(*cell, showAsHierarchy, pins);
    suffix = pins.suffix;
    if (type == kHierarchyBox)
        viewName += QStringLiteral("_show_hier");
    const QString name = cell->GetName() + QLatin1Char(' ') + viewName;
    header = name + QLatin1Char(' ') + type;
    return name;
}

QString TNLViewSymbols::LoadInstanceSymbol(bool& ok, const TDalContentCell* cell, const TDalContentView* view,
                                           bool showAsHierarchy, QString& suffix, QStringList& templates) {
    QString header;
    const QString name =
        BuildInstanceSymbolHeader(ok, header, cell, view, showAsHierarchy, suffix, templates);
    if (!ok)
        return QString();
    if (IsSymbolLoaded(header))
        return name;
    QString extras;
    // A generated shape declares its own pins.
    if (!header.contains(QStringLiteral(" DEF ")))
        extras = BuildPinList(view, suffix, templates);
    if (cell->IsIoBufferCell(1))
        extras += QStringLiteral(" place io_buffer boxcolor 3");
    if (cell->IsOpenable())
        extras += QStringLiteral(" boxcolor 2");
    if (view->IsFlipFlop() || view->IsLatch())
        extras += QStringLiteral(" boxcolor 1 place latch");
    ok = LoadSymbol(header, header, extras);
    return ok ? name : QString();
}

QString TNLViewSymbols::GetInstanceSymbol(bool& ok, const TDalContentCell* cell, const TDalContentView* view,
                                          bool showAsHierarchy) {
    QString suffix;
    QStringList templates;
    return LoadInstanceSymbol(ok, cell, view, showAsHierarchy, suffix, templates);
}

QString TNLViewSymbols::GetSymbolForInstance(bool& ok, const TDalContentInstance* instance,
                                             bool showAsHierarchy) {
    const std::unique_ptr<TDalContentCell> cell = CellOf(*instance);
    return GetInstanceSymbol(ok, cell.get(), instance->GetDefiningView(), showAsHierarchy);
}

void TNLViewSymbols::ForgetInstanceSymbol(const TDalContentCell* cell, const TDalContentView* view,
                                          bool showAsHierarchy) {
    bool ok = false;
    QString header;
    QString suffix;
    QStringList templates;
    BuildInstanceSymbolHeader(ok, header, cell, view, showAsHierarchy, suffix, templates);
    if (ok)
        ForgetLoadedSymbol(header);
}

void TNLViewSymbols::ForgetSymbolOfInstance(const TDalContentInstance* instance, bool showAsHierarchy) {
    const std::unique_ptr<TDalContentCell> cell = CellOf(*instance);
    ForgetInstanceSymbol(cell.get(), instance->GetDefiningView(), showAsHierarchy);
}

QString TNLViewSymbols::BuildPinList(const TDalContentView* view, const QString& suffix,
                                     QStringList& templates) const {
    TSymbolPinMap scratch;
    return CollectPinClauses(view, suffix, templates, scratch);
}

QString TNLViewSymbols::CollectPinClauses(const TDalContentView* view, const QString& suffix,
                                          QStringList& templates, TSymbolPinMap& pinMap) const {
    const QList<int> order = PortTypeOrder(view->GetFunction());
    if (order.isEmpty())
        return AppendPortClauses(view, true, 0, suffix, templates, pinMap);
    QString clauses;
    for (const int type : order)
        clauses += AppendSinglePortClauses(view, false, type, suffix, templates, pinMap);
    return clauses + AppendPortBusClauses(view, suffix, templates, pinMap);
}

QString TNLViewSymbols::AppendPortClauses(const TDalContentView* view, bool all, int portType,
                                          const QString& suffix, QStringList& templates,
                                          TSymbolPinMap& pinMap) const {
    const QString clauses = AppendSinglePortClauses(view, all, portType, suffix, templates, pinMap);
    return clauses + AppendPortBusClauses(view, suffix, templates, pinMap);
}

QString TNLViewSymbols::AppendSinglePortClauses(const TDalContentView* view, bool all, int portType,
                                                const QString& suffix, QStringList& templates,
                                                TSymbolPinMap& pinMap) const {
    TDalContentArray<TDalContentPort> ports;
    view->GetPorts(ports, m_texts.Context().expandBuses);
    QString clauses;
    for (const TDalContentPort* port : ports)
        if (all || port->IsPortType(portType))
            AppendPinClause(m_texts, *port, false, suffix, clauses, templates, pinMap);
    return clauses;
}

QString TNLViewSymbols::AppendPortBusClauses(const TDalContentView* view, const QString& suffix,
                                             QStringList& templates, TSymbolPinMap& pinMap) const {
    if (m_texts.Context().expandBuses)
        return QString();
    TDalContentArray<TDalContentPortBus> buses;
    view->GetPortBuses(buses);
    QString clauses;
    for (const TDalContentPortBus* bus : buses)
        AppendPinClause(m_texts, *bus, true, suffix, clauses, templates, pinMap);
    return clauses;
}

QString TNLViewSymbols::BuildBusedSymbolHeader(bool& ok, QString& header,
                                               const TDalContentArray<TDalContentInstance>& group,
                                               TSymbolPinMap& pinMap) const {
    ok = !group.IsEmpty();
    if (!ok)
        return QString();
    const TDalContentInstance* first = group.GetAt(0);
    const std::unique_ptr<TDalContentCell> cell = CellOf(*first);
    ok = cell != nullptr;
    if (!ok)
        return QString();
    QStringList templates;
    TSymbolPins pins{QString(), templates, false, pinMap};
    const QString type = GetBusedSymbolType(*cell, pins);
    if (!type.contains(QStringLiteral("DEF")))
        if (const TDalContentView* view = first->GetDefiningView())
            CollectPinClauses(view, QString(), templates, pinMap);
    const QString name = cell->GetName() + QLatin1Char('_') + QString::number(group.GetSize()) +
                         BuildBusedSymbolPinSuffix(*first) + QStringLiteral(" VIEW");
    header = name + QLatin1Char(' ') + type;
    return name;
}

QString TNLViewSymbols::LoadBusedSymbol(bool& ok, const TDalContentArray<TDalContentInstance>& group) {
    QString header;
    TSymbolPinMap pinMap;
    const QString name = BuildBusedSymbolHeader(ok, header, group, pinMap);
    if (!ok)
        return QString();
    if (IsSymbolLoaded(header))
        return name;
    QString body = BuildBusedPinList(group, pinMap);
    if (group.GetAt(0)->IsIoBuffer(1))
        body += QStringLiteral(" place io_buffer boxcolor 3");
    ok = LoadSymbol(header, header, body);
    return ok ? name : QString();
}

void TNLViewSymbols::ForgetBusedSymbol(const TDalContentArray<TDalContentInstance>& group) {
    bool ok = false;
    QString header;
    TSymbolPinMap pinMap;
    BuildBusedSymbolHeader(ok, header, group, pinMap);
    if (ok)
        ForgetLoadedSymbol(header);
}

bool TNLViewSymbols::LoadInstance(const TDalContentInstance* instance) {
    const bool showAsHierarchy = m_texts.ShowAsHierarchy(instance);
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool ok = false;
        const QString symbol = GetSymbolForInstance(ok, instance, showAsHierarchy);
        QString answer;
        if (m_send(QStringLiteral("load ") + m_texts.BuildInstanceText(instance, symbol), &answer) ||
            answer.contains(QStringLiteral("load: duplicate inst")))
            return true;
        ForgetSymbolOfInstance(instance, showAsHierarchy);
    }
    return false;
}
