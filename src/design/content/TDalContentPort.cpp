/*
 * Wraps one engine port and answers questions about it by asking the engine at each call, so
 * little is stored besides name, path and a path record. FindOrCreate hands out the cached content
 * of a port, and FindByPath reaches a port through its view. SetFromObjectId turns an id into such
 * a path and copies the content found. Engine questions are refused while the design is busy, so
 * callers must be ready for FALSE, NULL or an empty text. In a trace the port adds itself and
 * passes control on to its net.
 */
#include "design/content/TDalContentPort.h"

#include "app/toolframe/DalContentNames.h"
#include "design/content/CachedContent.h"
#include "design/content/ContentNames.h"
#include "design/content/DelayInfo.h"
#include "design/content/EngineWalk.h"
#include "design/content/ObjectIds.h"
#include "design/content/PathLookup.h"
#include "design/content/TDalContentNet.h"
#include "design/content/TDalContentPortBus.h"
#include "design/content/Trace.h"
#include "engine/api/hier.h"

namespace {

// A path with fewer parts cannot name a port, and FindByPath gives up on it before looking for a
// view.
constexpr int kPortPathParts = 6;
constexpr int kPortDelayCode = 6;

// The first bus relation of ports that holds the port; NULL for none.
void* ContainingPortBus(void* port) {
    void* found = nullptr;
    if (port == nullptr || hier_object_num_of_containing_relations(port) == 0) {
        return nullptr;
    }
    // The walk has no early exit, so the test on found is what keeps the first match. The element
    // type is asked only of relations that are buses, and buses of other objects are passed over.
    ForEachChild(port, HIER_PORT, HIER_CONTAINING_RELATIONS, [&found](void* relation) {
        if (found == nullptr && hier_relation_is_a_bus(relation) == 1 &&
            hier_bus_get_element_type(relation) == HIER_PORT) {
            found = relation;
        }
    });
    return found;
}

// Index and base of a "base[i]" or "base(i)" text whose brackets (the first
// ones) hold something; FALSE without such brackets.
bool ReadFirstBrackets(const QString& text, QString& base, int& index, bool& found) {
    // Square brackets are preferred and round ones are the fallback, for the opening and the
    // closing side separately.
    qsizetype open = text.indexOf(QLatin1Char('['));
    if (open < 0) {
        open = text.indexOf(QLatin1Char('('));
    }
    qsizetype close = text.indexOf(QLatin1Char(']'));
    if (close < 0) {
        close = text.indexOf(QLatin1Char(')'));
    }
    // At least one character must stand between the brackets, so "D[]" counts as having none. The
    // separate found flag lets the caller tell missing brackets from an empty base, as in "[3]".
    found = open >= 0 && close > open + 1;
    if (!found) {
        return false;
    }
    bool ok = false;
    const int value = text.mid(open + 1, close - open - 1).toInt(&ok);
    // Text that is not a plain number, such as "7:0", leaves index as the caller set it, while the
    // base is still given back. A number is narrowed to 16 bits, which hold -32768 to 32767.
    if (ok) {
        index = static_cast<qint16>(value);
    }
    base = text.left(open);
    return !base.isEmpty();
}

} // namespace

TDalContentPort::TDalContentPort(void* port, const QString& ownerPath)
    : TDalContentBase(port, GetEngineObjectName(HIER_PORT, port), QString()) {
    // The path is set in the body because it is built from GetName(), which works only once the
    // base part exists.
    SetPath(GetChildPath(ownerPath, HIER_PORT, port, GetName()));
}

TDalContentPort* TDalContentPort::FindOrCreate(void* port, const QString& ownerPath) {
    if (port == nullptr) {
        return nullptr;
    }
    // Ports are cached without a scope. On a hit ownerPath is ignored, and the content keeps the
    // path it already has.
    if (TDalContentPort* cached = FindCached<TDalContentPort>(port, nullptr)) {
        return cached;
    }
    return FileContent(std::make_unique<TDalContentPort>(port, ownerPath));
}

TDalContentPort* TDalContentPort::FindByPath(const QString& path) {
    const QStringList parts = path.split(QLatin1Char('/'));
    const TDalContentView* view =
        parts.size() < kPortPathParts ? nullptr : TDalContentView::FindByParts(parts);
    return view != nullptr ? view->FindPort(GetPathComponent(parts, HIER_PORT), false) : nullptr;
}

bool TDalContentPort::GetDirection(int& direction) const {
    // On FALSE direction is left untouched, which is why callers here start from -1, a value that
    // matches no direction code.
    if (IsDesignBusy() || GetPortObject() == nullptr) {
        return false;
    }
    direction = hier_port_get_direction(GetPortObject());
    return true;
}

QString TDalContentPort::GetDirectionName() const {
    int direction = -1;
    if (!GetDirection(direction)) {
        return QString();
    }
    switch (direction) {
    case 0:
        return QStringLiteral("input");
    case 1:
        return QStringLiteral("output");
    case 2:
        return QStringLiteral("inout");
    default:
        return QString();
    }
}

bool TDalContentPort::MatchesDirection(int direction) const {
    int own = -1;
    // A request of 2 is answered before the engine is asked, so it holds even while busy or
    // without an engine port. An inout port does not match a request of 0 or 1 here.
    return direction == 2 || (GetDirection(own) && own == direction);
}

bool TDalContentPort::HasDirection(int direction, bool loose) const {
    int own = -1;
    if (!GetDirection(own)) {
        return false;
    }
    // For an inout port a request of 0 holds when loose and fails when strict. Unlike in
    // MatchesDirection, a direction that cannot be read fails every request, 2 included.
    return (loose && (direction == 2 || own == 2)) || own == direction;
}

void TDalContentPort::GetPortType(int& type, bool& valid) const {
    // Cleared first so that each early return reports an invalid type; type itself is then left
    // untouched.
    valid = false;
    const TDalContentView* owner = GetOwner();
    if (IsDesignBusy() || owner == nullptr) {
        return;
    }
    int engineValid = 0;
    // The "::" is needed because the method hides the engine function of the same name. The engine
    // identifies the port by the view's function and the port's name, not by the port object.
    type = ::GetPortType(engineValid, owner->GetFunction(), GetName().toUtf8().constData());
    valid = engineValid != 0;
}

bool TDalContentPort::IsPortType(int type) const {
    int own = 0;
    bool valid = false;
    GetPortType(own, valid);
    // The valid flag must be tested too: own stays 0 when the type cannot be read and would
    // otherwise match a request for type 0.
    return valid && own == type;
}

bool TDalContentPort::IsBusMember() const {
    QString name;
    return GetContainingBusName(name);
}

bool TDalContentPort::GetContainingBusName(QString& name) const {
    // The busy test comes first, so no relation is walked during that time. A port outside any bus
    // leaves name unchanged.
    void* bus = IsDesignBusy() ? nullptr : ContainingPortBus(GetPortObject());
    if (bus == nullptr) {
        return false;
    }
    name = QString::fromUtf8(hier_bus_get_name(bus));
    return true;
}

TDalContentPortBus* TDalContentPort::GetContainingPortBus() const {
    return IsDesignBusy() ? nullptr : TDalContentPortBus::FindOrCreate(ContainingPortBus(GetPortObject()));
}

bool TDalContentPort::GetBusBitParts(QString& base, int& index) const {
    QString busName;
    if (!GetContainingBusName(busName)) {
        return false;
    }
    bool found = false;
    // The bus name is tried first and the port's own name only when the former has no brackets:
    // bus "D" with port "D[3]" gives base "D" and index 3. Brackets in the bus name settle the
    // result even if their base is empty.
    const bool read = ReadFirstBrackets(busName, base, index, found);
    return found ? read : ReadFirstBrackets(GetName(), base, index, found);
}

bool TDalContentPort::GetBusBitIndex(int& index) const {
    QString base;
    return GetBusBitParts(base, index);
}

TDalContentNet* TDalContentPort::GetNet(const TDalContentInstance* scope) const {
    if (IsDesignBusy() || GetPortObject() == nullptr) {
        return nullptr;
    }
    // The port itself has no scope, so the caller's instance decides under which scope the net is
    // looked up.
    return TDalContentNet::FindOrCreate(hier_port_get_net(GetPortObject()), scope);
}

bool TDalContentPort::HasClockAttribute() const {
    // The presence of the attribute is enough; its value is not read.
    return !IsDesignBusy() && GetPortObject() != nullptr &&
           hier_object_find_att_by_name(GetPortObject(), "_CLOCK") != nullptr;
}

std::unique_ptr<TDalContentBase> TDalContentPort::Clone() const {
    // The copy is owned by the caller and is not filed in the cache, but it points to the same
    // path record.
    return std::make_unique<TDalContentPort>(*this);
}

bool TDalContentPort::GetDelayInfo(QStringList& lines) const {
    if (IsDesignBusy()) {
        return false;
    }
    // A port without a record still gives TRUE and adds no lines; FALSE means only that the design
    // is busy.
    if (m_record != nullptr) {
        AppendDelayTexts(lines, m_record, kPortDelayCode);
    }
    return true;
}

QString TDalContentPort::GetTypeName() const {
    return QStringLiteral("Port");
}

bool TDalContentPort::SetFromObjectId(const TDalContentBase* context, const QString& id) {
    const QStringList words = SplitObjectId(id);
    if (words.size() < 2 || words[0].compare(QLatin1String("port"), Qt::CaseInsensitive) != 0) {
        return false;
    }
    // Dots become slashes before the lookup, so "port u1.A" is searched as "u1/A".
    QString name = StripBraces(QString(words[1]).replace(QLatin1Char('.'), QLatin1Char('/')));
    QString viewPath;
    QString rest;
    // GetPathBelowView can adjust both the name and the view path. Without a context viewPath
    // stays empty, and the id has to carry the full path itself.
    if (context != nullptr) {
        context->GetPathBelowView(name, viewPath, rest);
    }
    const TDalContentPort* found = FindByPath(JoinPath(viewPath, name, QLatin1Char('/'), true, false));
    // Nothing has been changed up to this point, so a failed lookup leaves the content as it was.
    // On success the cached port is copied whole, its path record pointer included.
    if (found == nullptr) {
        return false;
    }
    *this = *found;
    return true;
}

QString TDalContentPort::GetObjectId(const TDalContentBase* context) const {
    return (QStringLiteral("port ") + GetRelativeName(context)).trimmed();
}

void* TDalContentPort::FindEngineObject(const QStringList& parts) const {
    void* view = FindEngineView(parts);
    // The bytes are kept in a local so that the pointer given to the engine stays valid during the
    // call.
    const QByteArray name = GetPathComponent(parts, HIER_PORT).toUtf8();
    return view != nullptr ? hier_view_find_port_by_name(view, name.constData()) : nullptr;
}

bool TDalContentPort::TraceStep(TDalTraceState& trace) const {
    if (IsDesignBusy()) {
        return false;
    }
    // A forward trace starts at an input, a backward one at an output.
    const bool forward = trace.direction != 0;
    // An inout port takes part in both directions.
    if (!IsInout() && !(forward ? IsInput() : IsOutput())) {
        return false;
    }
    // The port is added before its net is checked, so it appears in the trace even when the step
    // ends here with FALSE.
    AddIfNew(trace, const_cast<TDalContentPort*>(this));
    TDalContentNet* net = GetNet(nullptr);
    // A trace stops at a net that is tied to constant 0 or 1.
    if (net == nullptr || net->IsDrivenByFunction0() || net->IsDrivenByFunction1()) {
        return false;
    }
    // The net is listed before it expands, so the expansion works on a trace that already holds
    // it.
    trace.nets.Add(net);
    net->ExpandForTrace(trace);
    return true;
}

TDalContentView* TDalContentPort::GetOwner() const {
    if (IsDesignBusy() || GetPortObject() == nullptr) {
        return nullptr;
    }
    // The view is looked up at each call and not stored with the port.
    return TDalContentView::FindOrCreate(hier_port_get_owner(GetPortObject()));
}

bool TDalContentPort::AppendDirectionInfo(QStringList& lines, bool verbose) const {
    lines.append(QStringLiteral("----"));
    // A direction that cannot be read leaves the text after the colon empty.
    lines.append(QStringLiteral("Direction: ") + GetDirectionName().toUpper());
    return AppendAttributeInfo(lines, verbose);
}

bool TDalContentPort::AppendInfoText(QStringList& lines, bool verbose) const {
    lines.append(QStringLiteral("Port: ") + GetName());
    return AppendDirectionInfo(lines, verbose);
}

void TDalContentPort::Reset() {
    TDalContentBase::Reset();
    // The record is only let go, not deleted, as the port does not own it.
    m_record = nullptr;
}
