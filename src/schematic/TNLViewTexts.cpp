/*
 * Builds the command texts that load ports, port buses and instances into the schematic widget,
 * and the name of the module that holds them. The methods only read the design objects and the
 * shared view context, whose modes choose between bus and member clauses and between plain and
 * hierarchical names. A port that cannot be described clears ok and gives the reason in place of
 * the text. The expanded form of a bus reuses the single-port text for its members.
 */
#include "schematic/TNLViewTexts.h"

#include "design/content/TDalContentInstance.h"
#include "design/content/TDalContentPortBus.h"

namespace {

// The suffix follows a dot: name A with suffix x gives A.x, and an empty suffix adds no dot.
QString WithSuffix(const QString& name, const QString& suffix) {
    return suffix.isEmpty() ? name : name + QLatin1Char('.') + suffix;
}

QString DirectionOf(const TDalContentPort& port) {
    return port.GetDirectionName() + port.GetPortRoleSuffix();
}

QString Quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The name of a bused group's first member up to its last "(", else up to
// its last "["; the whole name without either.
QString BusedBaseName(const QString& name) {
    // Searching from the end keeps earlier indexes: r[1](3) becomes r[1], and r[1][3] becomes r[1]
    // too. A "[" counts only when there is no "(" at all.
    qsizetype cut = name.lastIndexOf(QLatin1Char('('));
    if (cut < 0)
        cut = name.lastIndexOf(QLatin1Char('['));
    return cut < 0 ? name : name.left(cut);
}

} // namespace

QString BuildPortText(const TDalContentBase* content, const QString& suffix, bool& ok, QString& name,
                      QString& direction) {
    // Cleared before the checks, so each early return reports failure and leaves name and
    // direction as the caller had them.
    ok = false;
    const auto* port = dynamic_cast<const TDalContentPort*>(content);
    if (port == nullptr)
        return QStringLiteral("invalid pointer");
    if (port->IsBus())
        return QStringLiteral("port is bus");
    if (port->GetName().isEmpty())
        return QStringLiteral("port has no name");
    name = WithSuffix(port->GetName(), suffix);
    direction = DirectionOf(*port);
    ok = true;
    return QStringLiteral("port ") + name + QLatin1Char(' ') + direction;
}

QString TNLViewTexts::BuildModuleName(const TDalContentBase* content) const {
    QString name = content != nullptr ? content->GetPath(true) : QStringLiteral("!No Root Info!");
    // A trace is never multipage, so .multipage and .trace do not meet: a trace with the hierarchy
    // shown ends in .showhier.trace.
    if (m_context.IsMultiPage())
        name += QStringLiteral(".multipage");
    if (m_context.showHierarchy)
        name += QStringLiteral(".showhier");
    return name + m_context.KindSuffix();
}

QString TNLViewTexts::GetPortText(bool& ok, const TDalContentBase* port, const QString& suffix) const {
    QString name;
    QString direction;
    return BuildPortText(port, suffix, ok, name, direction);
}

QString TNLViewTexts::BuildPortBusText(const TDalContentBase* content, const QString& suffix, bool& ok,
                                       QString& name, QString& direction) const {
    if (content == nullptr) {
        ok = false;
        return QStringLiteral("invalid pointer");
    }
    const auto* bus = dynamic_cast<const TDalContentPortBus*>(content);
    TDalContentArray<TDalContentPort> members;
    if (bus != nullptr)
        bus->GetMemberPorts(members);
    // Expanded, the bus is just its members' port clauses; name and direction are not filled in on
    // this path.
    if (m_context.expandBuses) {
        QString text;
        for (const TDalContentPort* member : members)
            text += QLatin1Char(' ') + GetPortText(ok, member, suffix);
        return text;
    }
    ok = false;
    if (bus == nullptr)
        return QStringLiteral("port should be bus");
    if (bus->GetName().isEmpty())
        return QStringLiteral("bus has no name");
    name = WithSuffix(bus->GetName(), suffix);
    direction = DirectionOf(*bus);
    QString text = QStringLiteral("portBus ") + name + QLatin1Char(' ') + direction;
    // The count stands before the names: a bus with suffix x and members D1 and D0 ends in "2 D1.x
    // D0.x". An empty bus gets neither count nor names.
    if (!members.IsEmpty()) {
        text += QLatin1Char(' ') + QString::number(members.GetSize());
        for (const TDalContentPort* member : members)
            text += QLatin1Char(' ') + WithSuffix(member->GetName(), suffix);
    }
    ok = true;
    return text;
}

QString TNLViewTexts::GetPortBusText(bool& ok, const TDalContentBase* bus, const QString& suffix) const {
    QString name;
    QString direction;
    return BuildPortBusText(bus, suffix, ok, name, direction);
}

bool TNLViewTexts::ShowAsHierarchy(const TDalContentInstance* instance) const {
    return (m_context.showHierarchy || m_context.traceModule) && instance->IsOpenable();
}

QString TNLViewTexts::BuildInstanceText(const TDalContentInstance* instance,
                                        const QString& symbolName) const {
    const TDalContentInstance* scope = m_context.Scope();
    const TDalContentInstance* top = m_context.topScope;
    const QString rootName =
        m_context.rootInstance != nullptr ? m_context.rootInstance->GetRelativeName(nullptr) : QString();
    const bool hierarchical = scope != nullptr;
    QString id = instance->GetRelativeName(scope);
    // The open instance's id inside this module: its name without the root's part.
    QString prefix = top != nullptr ? top->GetRelativeName(nullptr) : QString();
    // The root's part stands at the end of the name: "b.a" under root "a" becomes "b." and then
    // "b". An empty root name matches too, and then only a trailing dot can go.
    if (prefix.endsWith(rootName)) {
        prefix.chop(rootName.size());
        if (prefix.endsWith(QLatin1Char('.')))
            prefix.chop(1);
    }
    if (!prefix.isEmpty() && hierarchical && top != nullptr)
        id += QLatin1Char('.') + prefix;
    // The id has to be in the text before the label code below reuses the variable for the bare
    // instance name.
    QString text = QStringLiteral("inst ") + id + QLatin1Char(' ') + symbolName;
    // Calling an empty std::function throws, so the callback is tested first.
    const QString header = m_context.infoHeader ? m_context.infoHeader(instance) : QString();
    const QString note = header.isEmpty() ? QString() : QStringLiteral(" (") + header + QLatin1Char(')');
    QString label;
    if (hierarchical) {
        if (top != nullptr)
            text += QStringLiteral(" -hier ") + prefix;
        id = instance->GetName();
        label = id;
    }
    // A header forces a label even outside any hierarchy: id u1 with header H is labelled "u1
    // (H)". Without hierarchy and header the label stays empty and no -attr is written.
    if (!note.isEmpty())
        label = id + note;
    if (!label.isEmpty())
        text += QStringLiteral(" -attr @name ") + Quoted(label);
    return text;
}

QString TNLViewTexts::BuildBusedInstanceText(const TDalContentArray<TDalContentInstance>& group,
                                             const QString& symbolName, QString& id) const {
    if (group.IsEmpty() || symbolName.isEmpty())
        return QString();
    const TDalContentInstance* first = group.GetAt(0);
    const QString size = QString::number(group.GetSize());
    const TDalContentView* view = first->GetDefiningView();
    // Four members starting with r(0) and defined by view v give the id BI-r(0)-v_4 and the label
    // "r size 4"; without a view the part between "-" and "_" is empty.
    id = QStringLiteral("BI-") + first->GetName() + QLatin1Char('-') +
         (view != nullptr ? view->GetName() : QString()) + QLatin1Char('_') + size;
    const QString label = BusedBaseName(first->GetName()) + QStringLiteral(" size ") + size;
    return QStringLiteral("inst ") + id + QLatin1Char(' ') + symbolName + QStringLiteral(" -attr @name ") +
           Quoted(label);
}
