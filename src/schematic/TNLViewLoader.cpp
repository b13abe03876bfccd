/*
 * Turns design content into text commands such as "load inst" and "load net", sent one by one
 * through Send. Ports and instances go before nets, because a net is attached only to ends that a
 * search command finds. An instance shown as hierarchy pushes itself as scope, loads the body of
 * its view through the same methods and pops again; names are built relative to the current scope.
 * Bused groups record their members in m_memberNames, which pin connections later use to find the
 * group instead of the single instance.
 */
#include "schematic/TNLViewLoader.h"

#include "design/content/TDalContentLibrary.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentNetBus.h"
#include "design/content/TDalContentPinBus.h"
#include "design/content/TDalContentPortBus.h"
#include "schematic/TNLViewTexts.h"

#include <algorithm>
#include <memory>

namespace {

const QString kDuplicateInstance = QStringLiteral("load: duplicate inst");

// Such instances are never sent; LoadNet marks the nets they drive with -power or -ground instead.
bool IsSource(const TDalContentInstance& instance) {
    return instance.IsFunction1() || instance.IsFunction0();
}

QString RelativeName(const TDalContentBase* content, const TDalContentBase* context) {
    return content != nullptr ? content->GetRelativeName(context) : QString();
}

// An attribute template of a symbol pin with its two places filled.
QString FillTemplate(QString text, const QString& kind, const QString& instance) {
    // Each value takes the first "%s" still left: "x %s %s" with "pin" and "u1" becomes "x pin
    // u1". With fewer places the remaining values are dropped.
    for (const QString& value : {kind, instance}) {
        const qsizetype place = text.indexOf(QStringLiteral("%s"));
        if (place >= 0)
            text.replace(place, 2, value);
    }
    return text;
}

template <class Kind> Kind* As(TDalContentBase* content) {
    return dynamic_cast<Kind*>(content);
}

template <class Kind> void AppendNew(TDalContentArray<>& list, const TDalContentArray<Kind>& objects) {
    // The size is read again for each object, so duplicates within the added objects are dropped
    // as well.
    for (Kind* object : objects)
        if (list.FindInFirst(object, list.GetSize()) < 0)
            list.Add(object);
}

} // namespace

TNLViewLoader::TNLViewLoader(TNLViewTextContext& context, const TNLViewTexts& texts, TNLViewSymbols& symbols,
                             TNLViewSymbols::Sender send)
    : m_context(context), m_texts(texts), m_symbols(symbols), m_send(std::move(send)) {}

// The filters act in LoadViewBody only, inside opened instances; LoadContents does not ask them.
// An empty filter lets everything through.
void TNLViewLoader::SetFilters(Filter includesInstance, Filter includesNet) {
    m_includesInstance = std::move(includesInstance);
    m_includesNet = std::move(includesNet);
}

void TNLViewLoader::Clear() {
    // The stack, topScope and the group tables go together: a leftover member name would send a
    // pin to a group that is no longer loaded.
    m_scopes.clear();
    m_context.topScope = nullptr;
    m_groups.clear();
    m_memberNames.clear();
}

void TNLViewLoader::PushScope(const TDalContentInstance* instance) {
    m_scopes.push_back(instance);
    // topScope mirrors the top of the stack and must change with it, since names are built from
    // the context.
    m_context.topScope = instance;
}

void TNLViewLoader::PopScope() {
    if (!m_scopes.empty())
        m_scopes.pop_back();
    m_context.topScope = GetTopScope();
}

bool TNLViewLoader::LoadContents(const TDalContentView* view) {
    if (view == nullptr)
        return false;
    // A black box is drawn as a single symbol with its ports wired to it, not by its contents.
    if (view->IsBlackBox())
        return LoadViewSymbol(view);
    const bool expand = m_context.expandBuses;
    TDalContentArray<TDalContentPort> ports;
    // With buses expanded, the ports are asked for as single bits and the bus objects are left
    // out; otherwise the buses follow as objects of their own.
    view->GetPorts(ports, expand);
    for (const TDalContentPort* port : ports)
        if (!LoadPort(port))
            return false;
    if (!expand) {
        TDalContentArray<TDalContentPortBus> buses;
        view->GetPortBuses(buses);
        for (const TDalContentPortBus* bus : buses)
            if (!LoadPortBus(bus))
                return false;
    }
    const TDalContentInstance* scope = m_context.Scope();
    TDalContentArray<TDalContentInstance> instances;
    // Grouping splits the instances in two: arrays go to m_groups, the rest to the plain list.
    const bool listed = m_autoGroup ? view->GetInstanceArrays(instances, m_groups, scope)
                                    : view->GetInstances(instances, scope, true);
    if (!listed)
        return false;
    // Groups must be loaded before the nets, because LoadNet finds grouped pins through the names
    // recorded here.
    for (const auto& group : m_groups)
        if (!LoadInstanceGroup(group))
            return false;
    for (const TDalContentInstance* instance : instances)
        if (!LoadInstance(instance))
            return false;
    TDalContentArray<TDalContentNet> nets;
    if (!view->GetNets(nets, scope, true))
        return false;
    for (const TDalContentNet* net : nets)
        if (!LoadNet(net))
            return false;
    TDalContentArray<TDalContentNetBus> bundles;
    if (!view->GetNetBuses(bundles, scope))
        return false;
    // Bundles come last, since their command names member nets that must already be loaded.
    // Expanded buses are drawn as single nets without bundles.
    if (!expand)
        for (const TDalContentNetBus* bundle : bundles)
            if (!LoadNetBundle(bundle))
                return false;
    return true;
}

// Loads the inside of an opened instance: instances first, then nets, both through the filters.
// Ports, groups and bundles are left to LoadContents, which handles the outermost level.
bool TNLViewLoader::LoadViewBody(const TDalContentView* view) {
    const TDalContentInstance* scope = m_context.Scope();
    TDalContentArray<TDalContentInstance> instances;
    view->GetInstances(instances, scope, true);
    for (const TDalContentInstance* instance : instances)
        if ((!m_includesInstance || m_includesInstance(instance)) && !LoadInstance(instance))
            return false;
    TDalContentArray<TDalContentNet> nets;
    view->GetNets(nets, scope, true);
    for (const TDalContentNet* net : nets)
        if ((!m_includesNet || m_includesNet(net)) && !LoadNet(net))
            return false;
    return true;
}

bool TNLViewLoader::LoadPortNamed(const TDalContentPort* port, const QString& suffix) {
    bool ok = false;
    const QString text = m_texts.GetPortText(ok, port, suffix);
    return ok && LoadSuffixed(text, QStringLiteral("port"), port->GetName(), suffix);
}

bool TNLViewLoader::LoadPortBusNamed(const TDalContentPortBus* bus, const QString& suffix) {
    bool ok = false;
    const QString text = m_texts.GetPortBusText(ok, bus, suffix);
    return ok && LoadSuffixed(text, QStringLiteral("portBus"), bus->GetName(), suffix);
}

bool TNLViewLoader::LoadSuffixed(const QString& text, const QString& kind, const QString& name,
                                 const QString& suffix) {
    if (!Send(QStringLiteral("load ") + text))
        return false;
    // The suffix keeps equal port names apart, and the attribute restores the short name for
    // display. Port "a" with suffix "u1" gives "attribute {port a.u1} -attr @name a".
    return suffix.isEmpty() || Send(QStringLiteral("attribute {") + kind + QLatin1Char(' ') + name +
                                    QLatin1Char('.') + suffix + QStringLiteral("} -attr @name ") + name);
}

bool TNLViewLoader::LoadInstanceGroup(const TDalContentArray<TDalContentInstance>& group) {
    // The first member speaks for the group: if it is a constant source, the whole group is
    // skipped.
    if (group.IsEmpty() || IsSource(*group.GetAt(0)))
        return true;
    QString id;
    QString answer;
    bool ok = false;
    if (Send(QStringLiteral("load ") +
                 m_texts.BuildBusedInstanceText(group, m_symbols.LoadBusedSymbol(ok, group), id),
             &answer)) {
        // Records where each member went: for id "grp", the third member is stored under its label
        // as "grp,(2)". AppendPinConnection splits this again at the first comma.
        for (int i = 0; i < group.GetSize(); ++i)
            m_memberNames.insert(group.GetAt(i)->GetLabel(),
                                 id + QStringLiteral(",(") + QString::number(i) + QLatin1Char(')'));
        return true;
    }
    // The group is already on the page, which counts as success.
    if (answer.contains(kDuplicateInstance))
        return true;
    // Refused for another reason: send the group's own symbol again with it.
    m_symbols.ForgetBusedSymbol(group);
    return Send(QStringLiteral("load ") +
                m_texts.BuildBusedInstanceText(group, m_symbols.LoadBusedSymbol(ok, group), id));
}

bool TNLViewLoader::LoadInstance(const TDalContentInstance* instance) {
    if (instance == nullptr)
        return false;
    if (IsSource(*instance))
        return true;
    if (!m_symbols.LoadInstance(instance))
        return false;
    if (!m_texts.ShowAsHierarchy(instance))
        return true;
    // The scope has to be set while the body loads, so that nested names start from this instance.
    // It is popped before the result is returned, so a failed load leaves the stack balanced too.
    PushScope(instance);
    const bool loaded = LoadViewBody(instance->GetDefiningView());
    PopScope();
    return loaded;
}

QString TNLViewLoader::ScopePrefix(const TDalContentInstance* instance) const {
    QString path = RelativeName(instance, m_context.Scope());
    const QString root = RelativeName(m_context.rootInstance, nullptr);
    // Names run from the inside out, so the root is at the end: "b.a.top" with root "top" becomes
    // "b.a". A path equal to the root becomes empty, and without a root instance nothing is cut
    // but a trailing dot.
    if (path.endsWith(root)) {
        path.chop(root.size());
        if (path.endsWith(QLatin1Char('.')))
            path.chop(1);
    }
    return path;
}

void TNLViewLoader::AppendPortConnections(const TDalContentNet& net, QStringList& connections) {
    TDalContentArray<TDalContentPort> ports;
    net.GetPorts(ports, 2);
    const TDalContentInstance* netScope = net.GetScopeParent();
    for (const TDalContentPort* port : ports) {
        // Inside an opened instance a port is a pin on the border of that instance, written as
        // "hierPin u1 clk"; at the outermost level it is "port clk".
        const QString ref = IsNested() && netScope != nullptr
                                ? QStringLiteral("hierPin ") +
                                      RelativeName(netScope, m_context.rootInstance) + QLatin1Char(' ') +
                                      port->GetName()
                                : QStringLiteral("port ") + port->GetName();
        // The search keeps out ports that are not on the page, and the list check keeps a
        // reference from being attached twice.
        if (Send(QStringLiteral("search -in_bus -exact ") + ref) &&
            !connections.contains(QLatin1Char('-') + ref))
            connections << QLatin1Char('-') + ref;
    }
}

bool TNLViewLoader::AppendPinConnection(const TDalContentPin& pin, QStringList& connections) {
    const TDalContentInstance* owner = pin.GetOwner();
    if (owner == nullptr)
        return false;
    QString id;
    QString index;
    const auto member = m_memberNames.constFind(owner->GetLabel());
    // A grouped owner is not on the page under its own name: "grp,(2)" gives the id "grp" and the
    // index "(2)".
    if (member != m_memberNames.constEnd()) {
        id = member->section(QLatin1Char(','), 0, 0);
        index = member->section(QLatin1Char(','), 1);
    } else {
        id = owner->GetRelativeName(m_context.Scope());
    }
    const QString parentPath = ScopePrefix(owner->GetScopeParent());
    if (!parentPath.isEmpty() && IsNested())
        id += QLatin1Char('.') + parentPath;
    // The pin may be drawn singly, as part of a group or as a bus, so several spellings are tried.
    // For owner "u1" and pin "D3", bit 3 of bus "D", they are "u1 D3", "u1 D" and "u1 D(3)".
    QStringList candidates = {id + QLatin1Char(' ') + pin.GetName()};
    if (!index.isEmpty())
        candidates << id + QLatin1Char(' ') + pin.GetName() + index;
    if (const std::unique_ptr<TDalContentPinBus> bus = pin.GetPinBus()) {
        candidates << id + QLatin1Char(' ') + bus->GetName();
        int bit = 0;
        // Only the low 16 bits of the index are written, so 65537 would appear as 1.
        if (pin.GetBusIndex(bit))
            candidates << id + QLatin1Char(' ') + bus->GetName() + QStringLiteral("(%1)").arg(bit & 0xFFFF);
    }
    for (const QString& candidate : candidates) {
        if (Send(QStringLiteral("search -in_bus -exact pin ") + candidate)) {
            if (!connections.contains(QStringLiteral("-pin ") + candidate))
                connections << QStringLiteral("-pin ") + candidate;
            // The first spelling found wins. A pin found under none is left out without failing
            // the net, as when its instance is not drawn.
            break;
        }
    }
    return true;
}

bool TNLViewLoader::LoadNet(const TDalContentNet* net) {
    if (net == nullptr)
        return false;
    const QString netName = net->GetRelativeName(m_context.Scope());
    QStringList connections;
    AppendPortConnections(*net, connections);
    TDalContentArray<TDalContentPin> pins;
    net->GetPins(pins, 2);
    for (const TDalContentPin* pin : pins)
        if (!AppendPinConnection(*pin, connections))
            return false;
    // A net with no end on the page is not drawn, and that is no error.
    if (connections.isEmpty())
        return true;
    QString command =
        QStringLiteral("load net ") + netName + QLatin1Char(' ') + connections.join(QLatin1Char(' '));
    if (net->IsDrivenByFunction1())
        command += QStringLiteral(" -power");
    else if (net->IsDrivenByFunction0())
        command += QStringLiteral(" -ground");
    if (!Send(command))
        return false;
    // A nested net is loaded under a name that carries its path, so the plain name is set for
    // display.
    return !IsNested() || Send(QStringLiteral("attribute { net ") + netName +
                               QStringLiteral(" } -attr @name ") + net->GetName());
}

bool TNLViewLoader::LoadNetBundle(const TDalContentNetBus* bus) {
    if (bus == nullptr)
        return false;
    const TDalContentInstance* scope = m_context.Scope();
    const QString name = bus->GetRelativeName(scope);
    TDalContentArray<TDalContentNet> members;
    if (!bus->AppendMemberNets(members))
        return false;
    if (members.IsEmpty())
        return true;
    // The member count precedes the names: bus "d" with nets "d0" and "d1" gives "load netBundle d
    // 2 d0 d1".
    QString command =
        QStringLiteral("load netBundle ") + name + QLatin1Char(' ') + QString::number(members.GetSize());
    for (const TDalContentNet* member : members)
        command += QLatin1Char(' ') + member->GetRelativeName(scope);
    QString answer;
    // A refusal because the nets are already bundled is accepted, so loading the bundle again does
    // no harm.
    if (!Send(command, &answer) && !answer.contains(QStringLiteral("is already bundled")))
        return false;
    return !IsNested() || Send(QStringLiteral("attribute { netBundle ") + name +
                               QStringLiteral(" } -attr @name ") + bus->GetName());
}

// Joins a symbol's pin to the outer port of the same name. Port "a", instance "u1" and suffix "s"
// give "load net a.u1 -pin u1 a.s -port a.u1".
bool TNLViewLoader::WireSymbolPort(const QString& port, const QString& instance, const QString& suffix) {
    const QString ref = port + QLatin1Char('.') + instance;
    QString pin = instance + QLatin1Char(' ') + port;
    if (!suffix.isEmpty())
        pin += QLatin1Char('.') + suffix;
    return Send(QStringLiteral("load net ") + ref + QStringLiteral(" -pin ") + pin +
                QStringLiteral(" -port ") + ref);
}

bool TNLViewLoader::LoadViewSymbol(const TDalContentView* view) {
    if (view == nullptr)
        return false;
    const std::unique_ptr<TDalContentBase> cellContent = view->NewCellContent();
    const auto* cell = dynamic_cast<const TDalContentCell*>(cellContent.get());
    // View and cell names together form the instance name, and it is also the suffix of the port
    // names, so several views of a cell can share a page.
    const QString name = view->GetRelativeName(nullptr) + QLatin1Char('.') + RelativeName(cell, nullptr);
    QString suffix = name;
    QStringList templates;
    bool ok = false;
    // A refusal other than a duplicate sends the symbol again with the instance.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // LoadInstanceSymbol receives both by reference, so the second attempt must start from
        // fresh values.
        suffix = name;
        templates.clear();
        const QString symbol = m_symbols.LoadInstanceSymbol(ok, cell, view, false, suffix, templates);
        QString answer;
        ok = Send(QStringLiteral("load inst ") + name + QLatin1Char(' ') + symbol +
                      QStringLiteral(" -attr @name ") + view->GetName(),
                  &answer) ||
             answer.contains(kDuplicateInstance);
        if (ok)
            break;
        // Drops the remembered symbol, so that the next attempt has to send it again.
        m_symbols.ForgetInstanceSymbol(cell, view, false);
    }
    for (const QString& format : templates)
        if (ok)
            ok = Send(FillTemplate(format, QStringLiteral("pin"), name));
    const bool expand = m_context.expandBuses;
    if (!expand) {
        TDalContentArray<TDalContentPortBus> buses;
        ok = ok && view->GetPortBuses(buses);
        for (const TDalContentPortBus* bus : buses) {
            TDalContentArray<TDalContentPort> members;
            // Once ok is false, the chained conditions send no further commands, and the loops run
            // out without effect.
            ok = ok && LoadPortBusNamed(bus, name) && bus->GetMemberPorts(members);
            QString memberList;
            for (const TDalContentPort* member : members) {
                ok = ok && WireSymbolPort(member->GetName(), name, suffix);
                memberList += member->GetName() + QLatin1Char('.') + name + QLatin1Char(' ');
            }
            // The four values are filled in one pass, so a percent sign in a bus name is not taken
            // for a place.
            ok = ok && Send(QStringLiteral("load netBundle %1.%2 %3 %4")
                                .arg(bus->GetName(), name, QString::number(members.GetSize()), memberList));
        }
    }
    TDalContentArray<TDalContentPort> ports;
    ok = ok && view->GetPorts(ports, expand);
    for (const TDalContentPort* port : ports) {
        if (!ok)
            break;
        // Members were already wired with their bus above; wiring them again here would repeat the
        // net.
        if (port->IsBusMember() && !expand)
            continue;
        // The port goes first, because the net sent next refers to it by its suffixed name.
        LoadPortNamed(port, name);
        ok = WireSymbolPort(port->GetName(), name, suffix);
    }
    return ok;
}

bool TNLViewLoader::LoadCellViews(const TDalContentCell* cell) {
    TDalContentArray<TDalContentView> views;
    if (cell == nullptr || !cell->GetViews(views, false))
        return false;
    for (const TDalContentView* view : views)
        if (!LoadViewSymbol(view))
            return false;
    return true;
}

bool TNLViewLoader::LoadLibraryBox(const TDalContentLibrary* library) {
    // The symbol has to be known before the instance that names it is sent.
    if (library == nullptr || !m_symbols.LoadSymbol(QStringLiteral("LIBRARY ALL EXT"),
                                                    QStringLiteral("LIBRARY ALL"), QStringLiteral("EXT")))
        return false;
    QString answer;
    return Send(QStringLiteral("load inst ") + library->GetRelativeName(nullptr) +
                    QStringLiteral(" LIBRARY ALL"),
                &answer);
}

bool TNLViewLoader::LoadTrace(const TDalContentArray<>& traced, bool fromSelection) {
    TDalContentArray<> list;
    // Only objects at the outermost level are kept. Deeper ones appear when LoadInstance opens the
    // instance around them and the filters let them pass.
    for (TDalContentBase* object : traced)
        if (object != nullptr && object->GetScopeParent() == nullptr)
            list.Add(object);
    // The list grows during this loop, but only by ports and pins at its end, so no index shifts
    // and the loop skips the new entries as non-nets.
    for (int i = 0; fromSelection && i < list.GetSize(); ++i) {
        const auto* net = As<TDalContentNet>(list.GetAt(i));
        if (net == nullptr)
            continue;
        TDalContentArray<TDalContentPin> pins;
        TDalContentArray<TDalContentPort> ports;
        if (!net->GetPins(pins, 2) || !net->GetPorts(ports, 2))
            return false;
        AppendNew(list, ports);
        // Pins are added only when the net touches no traced instance. With pins on "u1" and "u2"
        // and "u1" in the list, "u2" is not drawn on account of this net.
        const bool instanceTraced = std::any_of(pins.begin(), pins.end(), [&list](TDalContentPin* pin) {
            return list.FindInFirst(pin->GetOwner(), list.GetSize()) >= 0;
        });
        if (!instanceTraced)
            AppendNew(list, pins);
    }
    // Ports, then the owners of pins, then instances, then nets: LoadNet connects only what its
    // searches find. Single refusals do not stop the trace.
    for (TDalContentBase* object : list)
        if (const auto* port = As<TDalContentPort>(object))
            LoadPort(port);
    for (TDalContentBase* object : list)
        if (const auto* pin = As<TDalContentPin>(object))
            LoadInstance(pin->GetOwner());
    for (TDalContentBase* object : list)
        if (const auto* instance = As<TDalContentInstance>(object))
            LoadInstance(instance);
    for (TDalContentBase* object : list)
        if (const auto* net = As<TDalContentNet>(object))
            LoadNet(net);
    return true;
}
