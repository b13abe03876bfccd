/*
 * Groups several nets under one name and answers for them as a unit. The constructor sets name and
 * scope, then hands the nets to SetMembers, which copies and sorts the list and derives the bundle
 * flag and the path. SetFromObjectId rebuilds the same state from id text through that step.
 * Owner, port count and pin count come from the first sorted member, while connected instances are
 * gathered from the members in turn. A null member list marks an unresolved content.
 */
#include "design/content/TDalContentNetBus.h"

#include "app/toolframe/DalContentNames.h"
#include "design/content/BusNames.h"
#include "design/content/ContentNames.h"
#include "design/content/ObjectIds.h"
#include "design/content/UniqueInstances.h"

namespace {

constexpr int kBundleIdWords = 4;

bool IsBundleName(const QString& name) {
    return name.startsWith(QLatin1Char('@'));
}

// A bus whose range does not cover as many bits as the id names members is
// a bundle.
bool CountsAsBundle(const QString& name, const QString& countText) {
    if (IsBundleName(name)) {
        return true;
    }
    QString base;
    int left = 0;
    int right = 0;
    int increment = 1;
    if (!ParseBusRange(name, base, left, right, increment)) {
        return true;
    }
    // Dividing by the signed step makes the width positive in either direction: d[7:0] with
    // increment -1 gives (0 - 7) / -1 + 1 = 8, so a count of 8 means a bus and a count of 3 a
    // bundle. An increment of 0 counts as one bit and is never divided by.
    const int width = increment == 0 ? 1 : (right - left) / increment + 1;
    return width != countText.toInt();
}

} // namespace

TDalContentNetBus::TDalContentNetBus(const QString& name, const TDalContentArray<TDalContentNet>& nets,
                                     const TDalContentInstance* scope, const QList<int>* indexes) {
    // Name and scope come first because SetMembers reads the name for the bundle flag and the
    // path.
    SetName(name);
    SetScopeParent(scope);
    SetMembers(nets, indexes);
}

// Written by hand because the unique_ptr member rules out the default copy. A new field must be
// added here and in operator=, or copies and Clone lose it.
TDalContentNetBus::TDalContentNetBus(const TDalContentNetBus& other)
    : TDalContentNet(other), m_bundle(other.m_bundle) {
    if (other.m_members != nullptr) {
        m_members = std::make_unique<TDalContentArray<TDalContentNet>>(*other.m_members);
    }
}

TDalContentNetBus& TDalContentNetBus::operator=(const TDalContentNetBus& other) {
    if (this != &other) {
        TDalContentNet::operator=(other);
        m_bundle = other.m_bundle;
        m_members = other.m_members != nullptr
                        ? std::make_unique<TDalContentArray<TDalContentNet>>(*other.m_members)
                        : nullptr;
    }
    return *this;
}

std::unique_ptr<TDalContentNetBus> TDalContentNetBus::Create(const QString& name,
                                                             const TDalContentArray<TDalContentNet>& nets,
                                                             const TDalContentInstance* scope) {
    return std::make_unique<TDalContentNetBus>(name, nets, scope);
}

std::unique_ptr<TDalContentNetBus> TDalContentNetBus::Create(const QString& name,
                                                             const TDalContentArray<TDalContentNet>& nets,
                                                             const QList<int>& indexes,
                                                             const TDalContentInstance* scope) {
    return std::make_unique<TDalContentNetBus>(name, nets, scope, &indexes);
}

void TDalContentNetBus::SetMembers(const TDalContentArray<TDalContentNet>& nets, const QList<int>* indexes) {
    m_members = std::make_unique<TDalContentArray<TDalContentNet>>(nets);
    m_bundle = IsBundleName(GetName());
    if (indexes != nullptr) {
        SortBusBits(*m_members, *indexes);
    } else {
        SortBusBits(*m_members);
    }
    const TDalContentNet* first = m_members->IsEmpty() ? nullptr : m_members->GetAt(0);
    QString path = first != nullptr ? first->GetPath() : QString();
    if (first != nullptr) {
        // The member's name is swapped for the bus name inside its path: with d[7] first, /v/d[7]
        // becomes /v/d[7:0]. A path that does not contain the name is kept as it is.
        const qsizetype at = path.indexOf(first->GetName());
        if (at >= 0) {
            path.replace(at, first->GetName().size(), GetName());
        }
    }
    SetPath(path);
}

// Replaces the caller's list, where AppendMemberNets adds to it; both leave it untouched and
// return false when no members are set.
bool TDalContentNetBus::GetMemberNets(TDalContentArray<TDalContentNet>& nets) const {
    if (m_members == nullptr) {
        return false;
    }
    nets = *m_members;
    return true;
}

bool TDalContentNetBus::AppendMemberNets(TDalContentArray<TDalContentNet>& nets) const {
    if (m_members == nullptr) {
        return false;
    }
    nets.Append(*m_members);
    return true;
}

bool TDalContentNetBus::HasMember(const TDalContentNet* net) const {
    return m_members != nullptr && m_members->Find(net) >= 0;
}

QString TDalContentNetBus::GetBusBaseName() const {
    QString base;
    int index = 0;
    return ParseBusBitName(GetName(), base, index) ? base : QString();
}

bool TDalContentNetBus::GetConnectedInstances(UniqueInstances& instances) const {
    if (IsDesignBusy() || m_members == nullptr) {
        return false;
    }
    for (const TDalContentNet* member : *m_members) {
        // The first member that fails ends the walk, and instances added by earlier members stay
        // in the set.
        if (!member->GetConnectedInstances(instances)) {
            return false;
        }
    }
    return true;
}

std::unique_ptr<TDalContentBase> TDalContentNetBus::Clone() const {
    return std::make_unique<TDalContentNetBus>(*this);
}

// The flag argument is ignored: comparability is asked by name in each call, and equality then
// rests on kind and path without case.
int TDalContentNetBus::Compare(const TDalContentBase* other, bool) const {
    if (other == nullptr) {
        return 1;
    }
    if (!IsComparable(other, true)) {
        return -1;
    }
    if (GetKindCode() != other->GetKindCode()) {
        return GetKindCode() - other->GetKindCode();
    }
    return GetPath().compare(other->GetPath(), Qt::CaseInsensitive);
}

QString TDalContentNetBus::GetTypeName() const {
    return QStringLiteral("Net Bus");
}

bool TDalContentNetBus::SetFromObjectId(const TDalContentBase* context, const QString& id) {
    QStringList words = SplitObjectId(id);
    for (QString& word : words) {
        word = StripBraces(word);
    }
    // The words are the keyword, the name, a count and then the members, so requiring four
    // guarantees that members[0] below exists.
    if (words.size() < kBundleIdWords ||
        words[0].compare(QLatin1String("netBundle"), Qt::CaseInsensitive) != 0) {
        Reset();
        return false;
    }
    QString name = words[1];
    // The marker goes into the name itself because SetMembers decides the bundle flag from the
    // name alone.
    if (CountsAsBundle(name, words[2]) && !IsBundleName(name)) {
        name.prepend(QLatin1Char('@'));
    }
    TDalContentArray<TDalContentNet> members;
    for (qsizetype i = 3; i < words.size(); ++i) {
        TDalContentNet member;
        if (!member.SetFromObjectId(context, QStringLiteral("net ") + words[i])) {
            Reset();
            return false;
        }
        // The local member only serves to parse the word; the list takes the content from
        // FindOrCreate instead.
        members.Add(TDalContentNet::FindOrCreate(member.GetEngineObject(), member.GetScopeParent()));
    }
    // Success and failure both pass through Reset, so no earlier members survive. Name and scope
    // must be set after it and before SetMembers.
    Reset();
    SetName(name);
    SetScopeParent(members[0]->GetScopeParent());
    SetMembers(members);
    return true;
}

QString TDalContentNetBus::GetObjectId(const TDalContentBase* context) const {
    return (QStringLiteral("netBundle ") + GetRelativeName(context)).trimmed();
}

TDalContentView* TDalContentNetBus::GetOwner() const {
    if (IsDesignBusy() || m_members == nullptr || m_members->IsEmpty()) {
        return nullptr;
    }
    return m_members->GetAt(0)->GetOwner();
}

bool TDalContentNetBus::AppendInfoText(QStringList& lines, bool verbose) const {
    lines.append(QStringLiteral("Net ") + (m_bundle ? QStringLiteral("Bundle") : QStringLiteral("Bus")) +
                 QStringLiteral(": ") + GetName());
    lines.append(QStringLiteral("----"));
    const TDalContentNet* first =
        m_members != nullptr && !m_members->IsEmpty() ? m_members->GetAt(0) : nullptr;
    lines.append(QStringLiteral("Number of Ports: %1").arg(first != nullptr ? first->GetPortCount() : 0));
    lines.append(QStringLiteral("Number of Pins: %1").arg(first != nullptr ? first->GetPinCount() : 0));
    if (m_bundle && m_members != nullptr) {
        lines.append(QStringLiteral("----"));
        lines.append(QStringLiteral("Nets: %1").arg(m_members->GetSize()));
        for (int i = 0; i < m_members->GetSize(); ++i) {
            lines.append(QStringLiteral("    Net %1: %2").arg(i).arg(m_members->GetAt(i)->GetName()));
        }
    }
    return AppendAttributeInfo(lines, verbose);
}

// The member list goes back to null, not to an empty list, so the content reads as unresolved
// again.
void TDalContentNetBus::Reset() {
    TDalContentNet::Reset();
    m_members.reset();
}
