/*
 * Wraps one engine port instance together with the instance that owns it. The outer net comes from
 * the engine under the owner's scope; direction, bus membership and the inner net come from the
 * port of the same name in the owner's defining view. FindOrCreate and its variant look in the
 * cache by pin and scope before Create files a new content. FindByPath maps path text to a pin of
 * the instance it names, and SetFromObjectId copies what that finds. TraceStep carries a trace on
 * through the outer net.
 */
#include "design/content/TDalContentPin.h"

#include "app/toolframe/DalContentNames.h"
#include "design/content/CachedContent.h"
#include "design/content/ContentNames.h"
#include "design/content/DelayInfo.h"
#include "design/content/ObjectIds.h"
#include "design/content/PathLookup.h"
#include "design/content/TDalContentNetBus.h"
#include "design/content/TDalContentPinBus.h"
#include "design/content/TDalContentPortBus.h"
#include "design/content/Trace.h"
#include "engine/api/hier.h"

namespace {

constexpr int kPinPathParts = 6;
constexpr int kPinIdWords = 3;
constexpr int kPinDelayCode = 5;

} // namespace

TDalContentPin::TDalContentPin(void* pin, TDalContentInstance* owner, const QString& ownerPath)
    : TDalContentBase(pin, GetEngineObjectName(HIER_PORTINST, pin), QString()), m_owner(owner) {
    SetPath(GetChildPath(ownerPath, HIER_PORTINST, pin, GetName()));
}

TDalContentPin* TDalContentPin::FindOrCreate(void* pin, const TDalContentInstance* owner) {
    if (pin == nullptr) {
        return nullptr;
    }
    // The cache is searched by the pin and the scope of its owner, not by the owner itself: one
    // engine pin inside two placements of its view gives two contents.
    const TDalContentInstance* scope = owner != nullptr ? owner->GetScopeParent() : nullptr;
    if (TDalContentPin* cached = FindCached<TDalContentPin>(pin, scope)) {
        return cached;
    }
    // The pin keeps a bare pointer to its owner, so it is given the cached instance and not the
    // caller's object, which may be short-lived.
    return Create(pin, TDalContentInstance::CachedCopyOf(owner));
}

// A shortcut for callers that already hold the cached owner: it skips CachedCopyOf and passes the
// pointer on as given. The owner must not be null, since its scope is read without a test.
TDalContentPin* TDalContentPin::FindOrCreateOfCachedOwner(void* pin, TDalContentInstance* owner) {
    if (pin == nullptr) {
        return nullptr;
    }
    if (TDalContentPin* cached = FindCached<TDalContentPin>(pin, owner->GetScopeParent())) {
        return cached;
    }
    return Create(pin, owner);
}

TDalContentPin* TDalContentPin::Create(void* pin, TDalContentInstance* cachedOwner) {
    // A pin's path is its engine instance's one-step path and the port. The
    // owner's path is passed as it is held: a copy would cost each pin a
    // count up and down.
    if (cachedOwner == nullptr) {
        return FileContent(std::make_unique<TDalContentPin>(pin, nullptr));
    }
    return FileContent(std::make_unique<TDalContentPin>(pin, cachedOwner, cachedOwner->GetPath()));
}

TDalContentPin* TDalContentPin::FindByPath(const QString& path) {
    // "/sx0/library/cell/view/", the instance (its chain after "." or "/",
    // innermost first) and the port.
    constexpr int kViewParts = 5;
    const QStringList parts = path.split(QLatin1Char('/'));
    // The leading slash gives an empty first part, so /sx0/lib/cell/view/u1/A splits into 7 parts,
    // the fewest accepted. Ending in u2/u1/A it has 8, and the two between view and port join to
    // u2.u1.
    if (parts.size() < kPinPathParts + 1) {
        return nullptr;
    }
    const QString instance = parts.mid(kViewParts, parts.size() - kViewParts - 1).join(QLatin1Char('.'));
    const TDalContentInstance* owner = TDalContentInstance::FindByPath(
        parts.mid(0, kViewParts).join(QLatin1Char('/')) + QLatin1Char('/') + instance);
    return owner != nullptr ? owner->FindPin(parts.back()) : nullptr;
}

TDalContentBase* TDalContentPin::GetDefiningPort() const {
    // The port is matched by name. A null result, for a missing owner, view or port, makes the
    // callers below report no direction, bus or inner net.
    const TDalContentView* definition = m_owner != nullptr ? m_owner->GetDefiningView() : nullptr;
    return definition != nullptr ? definition->FindPort(GetName(), false) : nullptr;
}

TDalContentNet* TDalContentPin::GetNet() const {
    if (IsDesignBusy() || GetEngineObject() == nullptr) {
        return nullptr;
    }
    // The net lies in the same view as the owner instance, so it takes the owner's scope.
    // GetInnerNet passes the owner itself, because that net lies one level down.
    return TDalContentNet::FindOrCreate(hier_portinst_get_net(GetEngineObject()), GetScopeParent());
}

std::unique_ptr<TDalContentNetBus> TDalContentPin::GetConnectedBus() const {
    if (IsDesignBusy()) {
        return nullptr;
    }
    if (IsInBus()) {
        const std::unique_ptr<TDalContentPinBus> bus = GetPinBus();
        return bus != nullptr ? bus->GetConnectedBus() : nullptr;
    }
    const TDalContentNet* net = GetNet();
    return net != nullptr ? net->FindNetBus() : nullptr;
}

std::unique_ptr<TDalContentNetBus> TDalContentPin::GetConnectedNetBus() const {
    return GetConnectedBus();
}

TDalContentNet* TDalContentPin::GetInnerNet() const {
    if (m_owner == nullptr || !m_owner->IsOpenable()) {
        return nullptr;
    }
    const auto* port = dynamic_cast<const TDalContentPort*>(GetDefiningPort());
    return port != nullptr ? port->GetNet(m_owner) : nullptr;
}

QString TDalContentPin::GetTraceLabel() const {
    const TDalContentNet* net = GetNet();
    return QLatin1Char('_') + GetName() + QLatin1Char('_') +
           (net != nullptr ? net->GetName() : QStringLiteral("NoNet"));
}

// A requested 2 accepts a pin of any known direction. Reversed swaps 0 and 1, so a request for 0
// takes a pin of 1, while a pin of 2 then matches neither.
bool TDalContentPin::MatchesDirection(int direction, bool reversed) const {
    int own = -1;
    if (!GetDirection(own)) {
        return false;
    }
    if (direction == 2) {
        return true;
    }
    if (!reversed) {
        return own == direction;
    }
    return (direction == 0 && own == 1) || (direction == 1 && own == 0);
}

// Here 2 is a wildcard only when loose, and then on either side; a strict request for 2 matches
// only a pin of 2.
bool TDalContentPin::HasDirection(int direction, bool loose) const {
    int own = -1;
    if (!GetDirection(own)) {
        return false;
    }
    return own == direction || (loose && (own == 2 || direction == 2));
}

bool TDalContentPin::GetDirection(int& direction) const {
    const auto* port = dynamic_cast<const TDalContentPort*>(GetDefiningPort());
    return port != nullptr && port->GetDirection(direction);
}

bool TDalContentPin::IsInBus(QString* busName) const {
    const auto* port = dynamic_cast<const TDalContentPort*>(GetDefiningPort());
    QString name;
    if (port == nullptr || !port->GetContainingBusName(name)) {
        return false;
    }
    if (busName != nullptr) {
        *busName = name;
    }
    return true;
}

bool TDalContentPin::GetBusIndex(int& index) const {
    const auto* port = dynamic_cast<const TDalContentPort*>(GetDefiningPort());
    return port != nullptr && port->GetBusBitIndex(index);
}

std::unique_ptr<TDalContentPinBus> TDalContentPin::GetPinBus() const {
    const auto* port = dynamic_cast<const TDalContentPort*>(GetDefiningPort());
    const TDalContentPortBus* portBus = port != nullptr ? port->GetContainingPortBus() : nullptr;
    return portBus != nullptr && m_owner != nullptr ? m_owner->GetPinBus(portBus) : nullptr;
}

QString TDalContentPin::GetDirectionName() const {
    const auto* port = dynamic_cast<const TDalContentPort*>(GetDefiningPort());
    return port != nullptr ? port->GetDirectionName() : QString();
}

std::unique_ptr<TDalContentBase> TDalContentPin::Clone() const {
    return std::make_unique<TDalContentPin>(*this);
}

bool TDalContentPin::IsComparable(const TDalContentBase* other, bool byName) const {
    // This test must precede the static_cast, which is valid only for a pin. Pins are comparable
    // when their owners compare equal or both are missing; the other content must not be null.
    if (!other->IsPin()) {
        return false;
    }
    const auto* theirs = static_cast<const TDalContentPin*>(other)->m_owner;
    if (m_owner == nullptr || theirs == nullptr) {
        return m_owner == nullptr && theirs == nullptr;
    }
    return m_owner->Compare(theirs, byName) == 0;
}

bool TDalContentPin::GetDelayInfo(QStringList& lines) const {
    if (IsDesignBusy()) {
        return false;
    }
    if (m_record != nullptr) {
        AppendDelayTexts(lines, m_record, kPinDelayCode);
    }
    return true;
}

TDalContentInstance* TDalContentPin::GetScopeParent() const {
    return m_owner != nullptr ? m_owner->GetScopeParent() : nullptr;
}

QString TDalContentPin::GetTypeName() const {
    return QStringLiteral("Pin");
}

bool TDalContentPin::SetFromObjectId(const TDalContentBase* context, const QString& id) {
    QStringList words = SplitObjectId(id);
    if (words.size() < kPinIdWords) {
        return false;
    }
    // An instance chain may be written with dots: u2.u1 becomes u2/u1, with the separator used to
    // build the path below.
    words[1] = StripBraces(words[1]).replace(QLatin1Char('.'), QLatin1Char('/'));
    words[2] = StripBraces(words[2]);
    if (words[0].compare(QLatin1String("pin"), Qt::CaseInsensitive) != 0 &&
        words[0].compare(QLatin1String("hierPin"), Qt::CaseInsensitive) != 0) {
        return false;
    }
    QString name = words[1];
    QString path;
    QString rest;
    if (context != nullptr) {
        context->GetPathBelowView(name, path, rest);
    }
    path = JoinPath(path, name, QLatin1Char('/'), true, false);
    path = JoinPath(path, words[2], QLatin1Char('/'), true, false);
    // Nothing in this content has changed up to here, so a failed id leaves it as it was.
    const TDalContentPin* found = FindByPath(path);
    if (found == nullptr) {
        return false;
    }
    *this = *found;
    // FindByPath settles the owner from the path alone. An instance given as context supplies the
    // scope, so the owner is looked up again under it; this changes the copy, not the pin that was
    // found.
    if (const auto* scope = dynamic_cast<const TDalContentInstance*>(context)) {
        m_owner = TDalContentInstance::FindOrCreate(found->m_owner->GetEngineObject(), scope);
    }
    return true;
}

QString TDalContentPin::GetObjectId(const TDalContentBase* context) const {
    if (m_owner == nullptr) {
        return QString();
    }
    QString prefix;
    if (context != nullptr && (context->IsInstance() || context->IsView())) {
        prefix = QStringLiteral("pin ") + m_owner->GetRelativeName(context) + QLatin1Char(' ');
    } else if (context != nullptr && context->IsPort()) {
        prefix = QStringLiteral("port ");
    }
    return prefix.isEmpty() ? QString() : (prefix + GetRelativeName(context)).trimmed();
}

QString TDalContentPin::GetRelativeName(const TDalContentBase* context) const {
    QString name = GetName();
    const TDalContentInstance* scope = GetScopeParent();
    // The chain stops where the scope equals the context. Pin A with scope u1, seen from the top,
    // reads A.u1, innermost first; the owner's own name is not part of it.
    if (scope != nullptr && scope->Compare(context, false) != 0) {
        name += QLatin1Char('.') + scope->GetRelativeName(context);
    }
    return name;
}

void* TDalContentPin::Resolve() {
    void* object = TDalContentBase::Resolve();
    // The owner is resolved only after the pin itself was found, and its outcome does not affect
    // the result.
    if (object != nullptr && m_owner != nullptr) {
        m_owner->Resolve();
    }
    return object;
}

void* TDalContentPin::FindEngineObject(const QStringList& parts) const {
    void* view = FindEngineView(parts);
    const QByteArray instanceName = GetPathComponent(parts, HIER_INSTANCE).toUtf8();
    void* instance = view != nullptr ? hier_view_find_inst_by_name(view, instanceName.constData()) : nullptr;
    const QString pinName = GetPathComponent(parts, HIER_PORTINST);
    return instance != nullptr ? hier_inst_find_portinst_by_name(instance, pinName.toUtf8().constData())
                               : nullptr;
}

bool TDalContentPin::TraceStep(TDalTraceState& trace) const {
    if (IsDesignBusy()) {
        return false;
    }
    // A forward trace starts at a driver, a backward one at a load.
    const bool forward = trace.direction != 0;
    // An inout pin passes in both directions. A pin turned away here has added nothing to the
    // trace.
    if (!IsInout() && !(forward ? IsOutput() : IsInput())) {
        return false;
    }
    AddIfNew(trace, const_cast<TDalContentPin*>(this));
    for (TDalContentInstance* parent = GetScopeParent(); parent != nullptr;
         parent = parent->GetScopeParent()) {
        trace.hierarchical.AddUnique(parent);
    }
    TDalContentNet* net = GetNet();
    // The pin and its enclosing instances are already recorded when a missing net, or one driven
    // by function 0 or 1, ends the step with false.
    if (net == nullptr || net->IsDrivenByFunction0() || net->IsDrivenByFunction1()) {
        return false;
    }
    trace.nets.AddUnique(net);
    net->ExpandForTrace(trace);
    return true;
}

TDalContentInstance* TDalContentPin::GetOwner() const {
    // Null while the design is busy, unlike m_owner, which the other methods here read directly.
    return IsDesignBusy() ? nullptr : m_owner;
}

void TDalContentPin::AppendPinHeader(QStringList& lines, const QString& kind) const {
    const QString owner = m_owner != nullptr ? m_owner->GetName() : QString();
    lines.append(kind + QStringLiteral(": ") + owner + QLatin1Char('/') + GetName());
    lines.append(QStringLiteral("----"));
    lines.append(QStringLiteral("Inst: ") + owner);
    lines.append(QStringLiteral("Port: ") + GetName());
    lines.append(QStringLiteral("Direction: ") + GetDirectionName().toUpper());
    lines.append(QStringLiteral("----"));
}

bool TDalContentPin::AppendInfoText(QStringList& lines, bool) const {
    if (IsDesignBusy() || m_owner == nullptr) {
        return false;
    }
    AppendPinHeader(lines, QStringLiteral("Pin"));
    lines.append(QStringLiteral("Pin Connection:"));
    const TDalContentNet* net = GetNet();
    lines.append(QLatin1Char('\t') + GetName() + QStringLiteral(" => ") +
                 (net != nullptr ? net->GetName() : QStringLiteral("Unconnected")));
    return true;
}

TDalContentBase* TDalContentPin::GetContextObject() const {
    return m_owner != nullptr ? m_owner->GetOwner() : nullptr;
}

void TDalContentPin::Reset() {
    TDalContentBase::Reset();
    // Both pointers are dropped without deleting anything, as the pin does not own what they point
    // to.
    m_owner = nullptr;
    m_record = nullptr;
}

void TDalContentPin::SetOwner(const TDalContentInstance* owner) {
    // As in FindOrCreate, the pointer kept is the one from CachedCopyOf, not the caller's.
    m_owner = TDalContentInstance::CachedCopyOf(owner);
}
