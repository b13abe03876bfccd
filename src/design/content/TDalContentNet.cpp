/*
 * Wraps an engine net together with the instance through which it is seen, and follows its
 * connections for queries and traces. One engine net can have several contents, one per scoping
 * instance, and pins or drivers found from a net inherit that scope. A trace step records the net
 * and its scopes, then expands: out through the scoping instance's pins, and down into openable
 * instances. What it reaches is sorted into the nets, ports, instances and hierarchical lists of
 * the trace state. Nets driven by a constant stop the trace.
 */
#include "design/content/TDalContentNet.h"

#include "app/toolframe/DalContentNames.h"
#include "design/content/BusNames.h"
#include "design/content/CachedContent.h"
#include "design/content/ContentNames.h"
#include "design/content/DelayInfo.h"
#include "design/content/EngineWalk.h"
#include "design/content/ObjectIds.h"
#include "design/content/PathLookup.h"
#include "design/content/TDalContentNetBus.h"
#include "design/content/TDalContentPin.h"
#include "design/content/TDalContentPortBus.h"
#include "design/content/Trace.h"
#include "design/content/UniqueInstances.h"
#include "engine/api/hier.h"

namespace {

// The leading slash makes part 0 empty and the net sits at index 5, so a usable path has at least
// six parts.
constexpr int kNetPathParts = 6;
constexpr int kNetDelayCode = 5;

bool DrivenByConstant(const TDalContentNet& net) {
    return net.IsDrivenByFunction0() || net.IsDrivenByFunction1();
}

} // namespace

TDalContentNet::TDalContentNet(void* net, TDalContentInstance* scope, const QString& ownerPath)
    : TDalContentBase(net, GetEngineObjectName(HIER_NET, net), QString()), m_scope(scope) {
    // Set in the body because building the path needs GetName(), which works once the base is
    // constructed.
    SetPath(GetChildPath(ownerPath, HIER_NET, net, GetName()));
}

// The cache is searched by engine net and scope together, so the same net seen through two
// instances of a view gives two contents.
TDalContentNet* TDalContentNet::FindOrCreate(void* net, const TDalContentInstance* scope,
                                             const QString& ownerPath) {
    if (net == nullptr) {
        return nullptr;
    }
    if (TDalContentNet* cached = FindCached<TDalContentNet>(net, scope)) {
        return cached;
    }
    // The new net refers to the cached copy of its scope, not to the caller's object, which may be
    // gone sooner.
    TDalContentInstance* parent = TDalContentInstance::CachedCopyOf(scope);
    return FileContent(std::make_unique<TDalContentNet>(net, parent, ownerPath));
}

// Finds the view first, then walks down the instance chain to the net's scope, and finally asks
// for the net by name. Null is returned for a short path or an unknown view.
TDalContentNet* TDalContentNet::FindByPath(const QString& path) {
    const QStringList parts = path.split(QLatin1Char('/'));
    if (parts.size() < kNetPathParts) {
        return nullptr;
    }
    const TDalContentView* view = TDalContentView::FindByParts(parts);
    if (view == nullptr) {
        return nullptr;
    }
    // "net.u2.u1" or, from an object id, "net/u2/u1": the net, then its scope innermost first.
    constexpr int kNetPart = 5;
    const QStringList names =
        GetPathComponent(parts, HIER_NET).split(QLatin1Char('.')) + parts.mid(kNetPart + 1);
    const TDalContentInstance* scope = names.size() > 1 ? view->FindInstanceChain(names, 1) : nullptr;
    // A scoped net belongs to the view that defines its innermost instance, not to the view named
    // in the path.
    const TDalContentView* home = scope != nullptr ? scope->GetDefiningView() : view;
    return home != nullptr ? home->FindNet(names.front(), scope) : nullptr;
}

// The driver sits in the same view as the net, so it gets the same scope.
TDalContentInstance* TDalContentNet::GetDrivingInstance() const {
    if (IsDesignBusy() || GetEngineObject() == nullptr) {
        return nullptr;
    }
    return TDalContentInstance::FindOrCreate(hier_net_get_driving_inst(GetEngineObject()), m_scope);
}

// An undriven net answers false here and in IsDrivenByFunction1, as does a net asked while the
// design is busy.
bool TDalContentNet::IsDrivenByFunction0() const {
    const TDalContentInstance* driver = GetDrivingInstance();
    return driver != nullptr && driver->IsGroundSource();
}

bool TDalContentNet::IsDrivenByFunction1() const {
    const TDalContentInstance* driver = GetDrivingInstance();
    return driver != nullptr && driver->IsPowerSource();
}

// Zero can also mean that the design is busy; the same holds for GetPinCount.
int TDalContentNet::GetPortCount() const {
    return IsDesignBusy() ? 0 : hier_net_num_of_ports(GetEngineObject());
}

int TDalContentNet::GetPinCount() const {
    return IsDesignBusy() ? 0 : hier_net_num_of_portinsts(GetEngineObject());
}

bool TDalContentNet::GetPorts(TDalContentArray<TDalContentPort>& ports, int direction) const {
    if (IsDesignBusy()) {
        return false;
    }
    ports.RemoveAll();
    ForEachChild(GetEngineObject(), HIER_NET, HIER_PORT, [&](void* port) {
        // Direction 2 takes every port; another value must equal the port's own direction exactly.
        if (direction == 2 || hier_port_get_direction(port) == direction) {
            ports.Add(TDalContentPort::FindOrCreate(port));
        }
    });
    return true;
}

bool TDalContentNet::GetPins(TDalContentArray<TDalContentPin>& pins, int direction) const {
    if (IsDesignBusy()) {
        return false;
    }
    pins.RemoveAll();
    ForEachChild(GetEngineObject(), HIER_NET, HIER_PORTINST, [&](void* object) {
        // The owner comes first because a pin's content is made for a given instance, scoped like
        // this net.
        const TDalContentInstance* owner =
            TDalContentInstance::FindOrCreate(hier_portinst_get_owner(object), m_scope);
        TDalContentPin* pin = TDalContentPin::FindOrCreate(object, owner);
        if (pin != nullptr && pin->MatchesDirection(direction, true)) {
            pins.Add(pin);
        }
    });
    return true;
}

// Lists where the net leaves its view: the ports themselves at top level, or the matching pins of
// the scoping instance. A port without a matching pin puts a null into the array, so callers must
// test the entries.
bool TDalContentNet::GetBoundaryConnections(TDalContentArray<>& connections, int direction) const {
    TDalContentArray<TDalContentPort> ports;
    if (!GetPorts(ports, direction)) {
        return false;
    }
    connections.RemoveAll();
    for (TDalContentPort* port : ports) {
        if (m_scope == nullptr) {
            connections.Add(port);
        } else {
            connections.Add(m_scope->FindPinForPort(port));
        }
    }
    return true;
}

// Adds this net's pins, then descends through the inner nets of those pins. Both arrays grow and
// are not emptied, which lets ExpandForTrace gather several nets into one list.
bool TDalContentNet::CollectPinsDownward(TDalContentArray<TDalContentPin>& pins, TDalContentArray<>& nets,
                                         int direction) const {
    TDalContentArray<TDalContentPin> own;
    if (!GetPins(own, direction)) {
        return false;
    }
    pins.Append(own);
    for (const TDalContentPin* pin : own) {
        TDalContentNet* inner = pin->GetInnerNet();
        // The net is entered before the descent, and a negative result from AddUnique ends this
        // branch, so a net already in the list is not walked again.
        if (inner != nullptr && nets.AddUnique(inner) >= 0) {
            inner->CollectPinsDownward(pins, nets, direction);
        }
    }
    return true;
}

// Works in three stages: boundary pins lead to the outer nets, this net's own pins are followed
// downward, and what was reached is then sorted into the trace lists.
bool TDalContentNet::ExpandForTrace(TDalTraceState& trace) const {
    if (IsDesignBusy()) {
        return false;
    }
    const int direction = trace.direction != 0 ? 1 : 0;
    TDalContentArray<> boundary;
    if (!GetBoundaryConnections(boundary, direction)) {
        return false;
    }
    TDalContentArray<TDalContentPin> reached;
    // Runs from the end because entries are removed on the way. Removing index 1 of three shifts
    // index 2 down, and that one has already been handled.
    for (int i = boundary.GetSize() - 1; i >= 0; --i) {
        TDalContentBase* connection = boundary[i];
        // Ports stay in the array and are added to the trace below. Nulls fall through, fail the
        // pin test and are removed.
        if (connection != nullptr && !connection->IsPin()) {
            continue;
        }
        // The net leaves its scoping instance through this pin: go on outside.
        if (const auto* pin = static_cast<const TDalContentPin*>(connection)) {
            if (TDalContentNet* outer = pin->GetNet()) {
                trace.nets.AddUnique(outer);
                trace.hierarchical.AddUnique(pin->GetOwner());
                outer->CollectPinsDownward(reached, trace.nets, direction);
            }
        }
        boundary.RemoveAt(i);
    }
    CollectPinsDownward(reached, trace.nets, direction);
    for (TDalContentBase* port : boundary) {
        trace.ports.AddUnique(port);
    }
    for (const TDalContentPin* pin : reached) {
        TDalContentInstance* owner = pin->GetOwner();
        // An openable owner is recorded as hierarchy; another owner is an instance the trace has
        // arrived at.
        if (owner != nullptr) {
            (owner->IsOpenable() ? trace.hierarchical : trace.instances).AddUnique(owner);
        }
    }
    return true;
}

bool TDalContentNet::IsBusBit() const {
    QString base;
    return GetBusBitBase(base);
}

bool TDalContentNet::GetBusBitBase(QString& base) const {
    int index = 0;
    return ParseBusBitName(GetName(), base, index);
}

bool TDalContentNet::GetBusBitIndex(int& index) const {
    return ParseBusBitIndex(GetName(), index);
}

// A port bus of the same base name takes precedence, since it already defines the bus; otherwise
// the view assembles one from the nets sharing the base. Null means a busy design, a name that is
// not a bus bit, no owner, or no bus found.
std::unique_ptr<TDalContentNetBus> TDalContentNet::FindNetBus(BitNetIndex* bits) const {
    QString base;
    if (IsDesignBusy() || !GetBusBitBase(base)) {
        return nullptr;
    }
    const TDalContentView* owner = GetOwner();
    if (owner == nullptr) {
        return nullptr;
    }
    if (const TDalContentPortBus* portBus = owner->FindPortBus(base, false)) {
        return portBus->GetNetBus(m_scope);
    }
    return owner->CreateBitBus(base, m_scope, bits);
}

// Adds to the given set without emptying it, so the instances of several nets can be collected in
// one. Pin direction plays no part.
bool TDalContentNet::GetConnectedInstances(UniqueInstances& instances) const {
    if (IsDesignBusy()) {
        return false;
    }
    ForEachChild(GetEngineObject(), HIER_NET, HIER_PORTINST, [&](void* pin) {
        instances.Add(TDalContentInstance::FindOrCreate(hier_portinst_get_owner(pin), m_scope));
    });
    return true;
}

std::unique_ptr<TDalContentBase> TDalContentNet::Clone() const {
    return std::make_unique<TDalContentNet>(*this);
}

// Two nets can be compared when both are at top level or their scopes compare as equal. One scoped
// and one top-level net cannot.
bool TDalContentNet::IsComparable(const TDalContentBase* other, bool byName) const {
    if (!other->IsNet()) {
        return false;
    }
    const TDalContentBase* theirs = other->GetScopeParent();
    if (m_scope == nullptr || theirs == nullptr) {
        return m_scope == nullptr && theirs == nullptr;
    }
    return m_scope->Compare(theirs, byName) == 0;
}

bool TDalContentNet::GetDelayInfo(QStringList& lines) const {
    if (IsDesignBusy()) {
        return false;
    }
    if (m_record != nullptr) {
        AppendDelayTexts(lines, m_record, kNetDelayCode);
    }
    return true;
}

QString TDalContentNet::GetTypeName() const {
    return QStringLiteral("Net");
}

bool TDalContentNet::SetFromObjectId(const TDalContentBase* context, const QString& id) {
    const QStringList words = SplitObjectId(id);
    if (words.size() < 2 || words[0].compare(QLatin1String("net"), Qt::CaseInsensitive) != 0) {
        return false;
    }
    // Dots become slashes so that the context can split the name: "{n1.u2}" turns into "n1/u2", a
    // form FindByPath also accepts. Without a context the id itself must hold the full path.
    QString name = StripBraces(words[1]).replace(QLatin1Char('.'), QLatin1Char('/'));
    QString viewPath;
    QString rest;
    if (context != nullptr) {
        context->GetPathBelowView(name, viewPath, rest);
    }
    const TDalContentNet* found = FindByPath(JoinPath(viewPath, name, QLatin1Char('/'), true, false));
    if (found == nullptr) {
        return false;
    }
    *this = *found;
    // Done after the copy, which would otherwise overwrite the scope with that of the net found.
    if (const auto* scope = dynamic_cast<const TDalContentInstance*>(context)) {
        SetScopeParent(scope);
    }
    return true;
}

QString TDalContentNet::GetObjectId(const TDalContentBase* context) const {
    return (QStringLiteral("net ") + GetRelativeName(context)).trimmed();
}

// Builds the name innermost first, as FindByPath reads it: net n1 with scope name u2 and context
// parent u1 becomes "n1.u2.u1". Empty parts add no dot.
QString TDalContentNet::GetRelativeName(const TDalContentBase* context) const {
    QString name = GetName();
    const TDalContentBase* contextParent = context != nullptr ? context->GetScopeParent() : nullptr;
    if (m_scope != nullptr) {
        const QString scopeName = m_scope->GetRelativeName(contextParent);
        if (!scopeName.isEmpty()) {
            name += QLatin1Char('.') + scopeName;
        }
    }
    if (contextParent != nullptr) {
        const QString parentName = contextParent->GetRelativeName(nullptr);
        if (!parentName.isEmpty()) {
            name += QLatin1Char('.') + parentName;
        }
    }
    return name;
}

// The scope is resolved once the net itself has been, and its outcome does not affect the returned
// object.
void* TDalContentNet::Resolve() {
    void* object = TDalContentBase::Resolve();
    if (object != nullptr && m_scope != nullptr) {
        m_scope->Resolve();
    }
    return object;
}

void* TDalContentNet::FindEngineObject(const QStringList& parts) const {
    void* view = FindEngineView(parts);
    // Held in a local so that the bytes outlive the pointer passed to the engine below.
    const QByteArray name = GetPathComponent(parts, HIER_NET).toUtf8();
    return view != nullptr ? hier_view_find_net_by_name(view, name.constData()) : nullptr;
}

// The net is listed before it is expanded, so that the descent finds it already present. The
// result of the expansion is ignored: true means the step was taken, even if it led nowhere.
bool TDalContentNet::TraceStep(TDalTraceState& trace) const {
    if (IsDesignBusy() || DrivenByConstant(*this)) {
        return false;
    }
    trace.nets.AddUnique(const_cast<TDalContentNet*>(this));
    for (TDalContentInstance* parent = m_scope; parent != nullptr; parent = parent->GetScopeParent()) {
        trace.hierarchical.AddUnique(parent);
    }
    ExpandForTrace(trace);
    return true;
}

// The owner is the view holding the net, not the scoping instance, so contents of one engine net
// in different scopes share it.
TDalContentView* TDalContentNet::GetOwner() const {
    return IsDesignBusy() ? nullptr : TDalContentView::FindOrCreate(hier_net_get_owner(GetEngineObject()));
}

bool TDalContentNet::AppendInfoText(QStringList& lines, bool verbose) const {
    lines.append(QStringLiteral("Net: ") + GetName());
    lines.append(QStringLiteral("----"));
    lines.append(QStringLiteral("Number of Ports: %1").arg(GetPortCount()));
    lines.append(QStringLiteral("Number of Pins: %1").arg(GetPinCount()));
    if (m_scope != nullptr) {
        lines.append(QStringLiteral("----"));
        TDalContentInstance::AppendScopingPath(lines, m_scope);
    }
    return AppendAttributeInfo(lines, verbose);
}

// The pointers are dropped, not freed. With the record gone, GetDelayInfo succeeds without adding
// text.
void TDalContentNet::Reset() {
    TDalContentBase::Reset();
    m_scope = nullptr;
    m_record = nullptr;
}

// Stores the cached copy, as FindOrCreate does, so the net does not depend on how long the
// caller's instance lives.
void TDalContentNet::SetScopeParent(const TDalContentInstance* scope) {
    m_scope = TDalContentInstance::CachedCopyOf(scope);
}
