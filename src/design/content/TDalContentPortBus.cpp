/*
 * Presents an engine bus relation of ports as one port content. The constructor looks up the first
 * member once and keeps it in m_first, to which the port-like queries are forwarded, with NULL or
 * FALSE as the answer when there is none. Member and net listings instead walk the engine relation
 * again when called. Paths and object ids reach a bus through its view, and an id lookup then
 * copies the content it finds into this one.
 */
#include "design/content/TDalContentPortBus.h"

#include "app/toolframe/DalContentNames.h"
#include "app/toolframe/TDalContentCache.h"
#include "design/content/CachedContent.h"
#include "design/content/ContentNames.h"
#include "design/content/EngineWalk.h"
#include "design/content/ObjectIds.h"
#include "design/content/PathLookup.h"
#include "design/content/TDalContentNetBus.h"
#include "engine/api/hier.h"

namespace {

// Five parts lead to the view and the sixth names the bus, so a shorter path cannot name a port
// bus.
constexpr int kPortBusPathParts = 6;
constexpr int kPortBusIdWords = 5;

// The earlier bracket of either kind wins: data[7:0] is cut at 4 to data, and a(3)[1], with round
// at 1 and square at 4, is cut to a. Without brackets both searches give -1 and the name comes
// back whole.
QString CutAtFirstBracket(const QString& name) {
    const qsizetype square = name.indexOf(QLatin1Char('['));
    const qsizetype round = name.indexOf(QLatin1Char('('));
    const qsizetype cut = square < 0 ? round : (round < 0 ? square : qMin(square, round));
    return cut < 0 ? name : name.left(cut);
}

} // namespace

TDalContentPortBus::TDalContentPortBus(void* bus)
    : TDalContentPort(bus, GetEngineObjectName(kDalPortBus, bus), GetEnginePath(kDalPortBus, bus)) {
    // A content made while the design is busy has no first member, and of the methods here only
    // SetFromObjectId can supply one later.
    if (!IsDesignBusy()) {
        m_first = TDalContentPort::FindOrCreate(GetFirstBusMember(bus));
    }
}

TDalContentPortBus* TDalContentPortBus::FindOrCreate(void* bus) {
    return FindOrCreateContent<TDalContentPortBus>(bus);
}

TDalContentPortBus* TDalContentPortBus::FindByPath(const QString& path) {
    const QStringList parts = path.split(QLatin1Char('/'));
    const TDalContentView* view =
        parts.size() < kPortBusPathParts ? nullptr : TDalContentView::FindByParts(parts);
    return view != nullptr ? view->FindPortBus(GetPathComponent(parts, kDalPortBus), false) : nullptr;
}

bool TDalContentPortBus::GetMemberPorts(TDalContentArray<TDalContentPort>& ports) const {
    // Testing before RemoveAll means that a FALSE answer leaves the caller's array as it was.
    if (IsDesignBusy()) {
        return false;
    }
    ports.RemoveAll();
    ForEachChild(GetEngineObject(), HIER_RELATION, HIER_OBJDESC, [&ports](void* descriptor) {
        ports.Add(TDalContentPort::FindOrCreate(hier_objdesc_get_object(descriptor)));
    });
    return true;
}

std::unique_ptr<TDalContentNetBus> TDalContentPortBus::GetNetBus(const TDalContentInstance* scope) const {
    TDalContentArray<TDalContentPort> members;
    if (!GetMemberPorts(members)) {
        return nullptr;
    }
    // Nets are entered once: three members of which two share a net give a bus of two nets, so its
    // bits need not match the members one to one.
    TDalContentArray<TDalContentNet> nets;
    for (const TDalContentPort* member : members) {
        nets.AddUnique(member->GetNet(scope));
    }
    return nets.IsEmpty() ? nullptr : TDalContentNetBus::Create(GetName(), nets, scope);
}

TDalContentNet* TDalContentPortBus::GetNet(const TDalContentInstance* scope) const {
    return static_cast<TDalContentNet*>(KeepContent(GetNetBus(scope)));
}

bool TDalContentPortBus::HasClockAttribute() const {
    return m_first != nullptr && m_first->HasClockAttribute();
}

void* TDalContentPortBus::GetPortObject() const {
    return m_first != nullptr ? m_first->GetEngineObject() : nullptr;
}

std::unique_ptr<TDalContentBase> TDalContentPortBus::Clone() const {
    return std::make_unique<TDalContentPortBus>(*this);
}

QString TDalContentPortBus::GetTypeName() const {
    return QStringLiteral("Port Bus");
}

bool TDalContentPortBus::SetFromObjectId(const TDalContentBase* context, const QString& id) {
    QStringList words = SplitObjectId(id);
    for (QString& word : words) {
        word = StripBraces(word);
    }
    if (words.size() < kPortBusIdWords ||
        words[0].compare(QLatin1String("portBus"), Qt::CaseInsensitive) != 0) {
        return false;
    }
    // Ids part the levels with dots and paths with slashes, so top.data becomes top/data before
    // the lookup.
    QString name = words[1].replace(QLatin1Char('.'), QLatin1Char('/'));
    QString viewPath;
    QString rest;
    // Without a context viewPath stays empty, and the name alone has to form the full path.
    if (context != nullptr) {
        context->GetPathBelowView(name, viewPath, rest);
    }
    const TDalContentPortBus* found = FindByPath(JoinPath(viewPath, name, QLatin1Char('/'), true, false));
    // This content is overwritten only after a match; on failure it keeps its former state.
    if (found == nullptr) {
        return false;
    }
    *this = *found;
    return true;
}

QString TDalContentPortBus::GetObjectId(const TDalContentBase*) const {
    return (QStringLiteral("portBus ") + GetName()).trimmed();
}

void* TDalContentPortBus::FindEngineObject(const QStringList& parts) const {
    void* view = FindEngineView(parts);
    const QString wanted = CutAtFirstBracket(GetPathComponent(parts, kDalPortBus));
    void* found = nullptr;
    if (view != nullptr) {
        // The callback cannot end the walk, so the test of found makes the first match win.
        // Comparing cut names lets data[7:0] find a bus named data[0:7], with case respected.
        ForEachChild(view, HIER_VIEW, HIER_RELATION, [&](void* relation) {
            if (found == nullptr && hier_relation_is_a_bus(relation) == 1 &&
                hier_bus_get_element_type(relation) == HIER_PORT &&
                CutAtFirstBracket(QString::fromUtf8(hier_bus_get_name(relation))) == wanted) {
                found = relation;
            }
        });
    }
    return found;
}

TDalContentView* TDalContentPortBus::GetOwner() const {
    return m_first != nullptr ? m_first->GetOwner() : nullptr;
}

bool TDalContentPortBus::AppendInfoText(QStringList& lines, bool verbose) const {
    lines.append(QStringLiteral("Port Bus: ") + GetName());
    return AppendDirectionInfo(lines, verbose);
}

TDalContentView* TDalContentPortBus::GetDefiningView() const {
    return m_first != nullptr ? m_first->GetDefiningView() : nullptr;
}

// The member goes together with the base state; a leftover m_first would keep answering for a bus
// this content no longer stands for.
void TDalContentPortBus::Reset() {
    TDalContentPort::Reset();
    m_first = nullptr;
}
