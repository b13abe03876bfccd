/*
 * Groups pins of one instance into a bus and answers for the group by asking its members. The
 * member list comes from the port bus constructor, a copy or SetMembers, while SetFromObjectId
 * resolves just a name, a path and an engine object. Direction questions go to the first member,
 * whereas the constant value, the net bus and the connection lines walk the list in order.
 * Questions about the definition start from the stored owner and look up the port bus of the same
 * name.
 */
#include "design/content/TDalContentPinBus.h"

#include "app/toolframe/DalContentNames.h"
#include "design/content/BusNames.h"
#include "design/content/ContentNames.h"
#include "design/content/ObjectIds.h"
#include "design/content/TDalContentNetBus.h"
#include "design/content/TDalContentPortBus.h"

namespace {

// The least an id must hold: the kind word, the instance and the bus name.
constexpr int kPinBusIdWords = 3;
// Position of the optional member name in an id, so it takes six words or more to name the member
// outright.
constexpr int kMemberWord = 5;
constexpr int kBitsPerHexDigit = 4;

// The first member's name that a bus name implies: "D(7)" for "D[7:0]"; empty
// without "[" or without ":" or "]" behind it.
QString DerivedFirstMember(const QString& busName) {
    // For "D[7:0]" the bracket is at 1 and the colon at 3, so the text between is "7". A
    // single-bit name such as "D[3]" has no colon and ends at "]" instead, giving "D(3)".
    const qsizetype open = busName.indexOf(QLatin1Char('['));
    if (open < 0) {
        return QString();
    }
    qsizetype end = busName.indexOf(QLatin1Char(':'), open);
    if (end < 0) {
        end = busName.indexOf(QLatin1Char(']'), open);
    }
    if (end < 0) {
        return QString();
    }
    return busName.left(open) + QLatin1Char('(') + busName.mid(open + 1, end - open - 1).trimmed() +
           QLatin1Char(')');
}

// Binary digits as hexadecimal of any width, "%x (hex)" for widths the
// digits fit in an int.
QString BinaryDigitsToHex(const QString& digits) {
    // Groups of four are cut from the right, so a short group can occur only at the top: "101101"
    // splits into "1101" and then "10", giving "2d". The signed qsizetype matters, as end drops
    // below zero after a short group and that ends the loop.
    QString hex;
    for (qsizetype end = digits.size(); end > 0; end -= kBitsPerHexDigit) {
        const qsizetype start = qMax<qsizetype>(end - kBitsPerHexDigit, 0);
        const int value = digits.mid(start, end - start).toInt(nullptr, 2);
        hex.prepend(QString::number(value, 16));
    }
    // One digit is kept, so eight zero bits read "0 (hex)".
    while (hex.size() > 1 && hex.front() == QLatin1Char('0')) {
        hex.remove(0, 1);
    }
    return hex + QStringLiteral(" (hex)");
}

} // namespace

TDalContentPinBus::TDalContentPinBus(const TDalContentPortBus& portBus, const TDalContentInstance* owner) {
    SetName(portBus.GetName());
    SetOwner(owner);
    m_members = std::make_unique<TDalContentArray<TDalContentPin>>();
    TDalContentArray<TDalContentPort> ports;
    // The owner is read back after SetOwner, so the pins are looked up on the stored instance and
    // not on the argument.
    const TDalContentInstance* cachedOwner = Owner();
    if (cachedOwner != nullptr && portBus.GetMemberPorts(ports)) {
        for (const TDalContentPort* port : ports) {
            // A port without a pin on the instance is skipped, so the list can be shorter than the
            // port bus.
            if (TDalContentPin* pin = cachedOwner->FindPinForPort(port)) {
                m_members->Add(pin);
            }
        }
    }
    // The path runs through the first member (owner path, bus name, member name), so without
    // members none is set. A member also proves that cachedOwner is not NULL here.
    if (!m_members->IsEmpty()) {
        const QString busPath = JoinPath(cachedOwner->GetPath(), GetName(), QLatin1Char('/'), true, false);
        SetPath(JoinPath(busPath, m_members->GetAt(0)->GetName(), QLatin1Char('/'), true, false));
    }
}

TDalContentPinBus::TDalContentPinBus(const TDalContentPinBus& other) : TDalContentPin(other) {
    if (other.m_members != nullptr) {
        m_members = std::make_unique<TDalContentArray<TDalContentPin>>(*other.m_members);
    }
}

TDalContentPinBus& TDalContentPinBus::operator=(const TDalContentPinBus& other) {
    if (this != &other) {
        TDalContentPin::operator=(other);
        // The list is replaced as a whole, and an other without a list leaves this bus without one
        // too.
        m_members = other.m_members != nullptr
                        ? std::make_unique<TDalContentArray<TDalContentPin>>(*other.m_members)
                        : nullptr;
    }
    return *this;
}

void TDalContentPinBus::SetMembers(const TDalContentArray<TDalContentPin>& members) {
    // Name, path and owner stay as they are; a caller that builds a bus this way sets them
    // separately.
    m_members = std::make_unique<TDalContentArray<TDalContentPin>>(members);
}

bool TDalContentPinBus::GetMemberPins(TDalContentArray<TDalContentPin>& pins) const {
    // Without a list pins is left untouched. An existing but empty list still gives TRUE.
    if (m_members == nullptr) {
        return false;
    }
    pins = *m_members;
    return true;
}

QString TDalContentPinBus::GetConstantValue() const {
    if (m_members == nullptr || m_members->IsEmpty()) {
        return QString();
    }
    // The first member gives the most significant digit: nets at 1, 1, 0, 1, 0 make "11010", shown
    // as "1a (hex)". One net that is missing or not constant makes the whole value empty.
    QString digits;
    for (const TDalContentPin* member : *m_members) {
        const TDalContentNet* net = member->GetNet();
        if (net != nullptr && net->IsDrivenByFunction1()) {
            digits += QLatin1Char('1');
        } else if (net != nullptr && net->IsDrivenByFunction0()) {
            digits += QLatin1Char('0');
        } else {
            return QString();
        }
    }
    return BinaryDigitsToHex(digits);
}

const TDalContentPin* TDalContentPinBus::FirstMember() const {
    return m_members != nullptr && !m_members->IsEmpty() ? m_members->GetAt(0) : nullptr;
}

TDalContentBase* TDalContentPinBus::GetDefiningPort() const {
    // The lookup goes by name in the owner's definition, so it depends on the bus having the same
    // name as its port bus.
    const TDalContentView* definition = Owner() != nullptr ? Owner()->GetDefiningView() : nullptr;
    return definition != nullptr ? definition->FindPortBus(GetName(), false) : nullptr;
}

std::unique_ptr<TDalContentNetBus> TDalContentPinBus::GetConnectedBus() const {
    if (IsDesignBusy() || m_members == nullptr) {
        return nullptr;
    }
    TDalContentArray<TDalContentNet> nets;
    for (const TDalContentPin* member : *m_members) {
        nets.AddUnique(member->GetNet());
    }
    // Each member must bring a net of its own. Two pins on one net leave fewer nets than members,
    // and then there is no bus.
    if (nets.IsEmpty() || nets.GetSize() != m_members->GetSize()) {
        return nullptr;
    }
    QString rangeBase;
    int left = 0;
    int right = 0;
    int increment = 0;
    QString bitBase;
    int index = 0;
    // The range is parsed just to check that the name has one; its numbers are not used further
    // on.
    if (!ParseBusRange(GetName(), rangeBase, left, right, increment) ||
        !ParseBusBitName(nets[0]->GetName(), bitBase, index)) {
        return nullptr;
    }
    // The new name joins the base of the first net with the range text of the pin bus: pins
    // "A[7:0]" whose first net is "data[15]" give "data[7:0]". The range therefore follows the
    // pins and not the bit numbers of the nets.
    const QString range = GetName().mid(CutAtLastBracket(GetName()).size());
    return TDalContentNetBus::Create(bitBase + range, nets, GetScopeParent());
}

TDalContentNet* TDalContentPinBus::GetInnerNet() const {
    if (Owner() == nullptr || !Owner()->IsOpenable()) {
        return nullptr;
    }
    // The cast also covers a definition without such a port bus, since dynamic_cast of NULL gives
    // NULL.
    const auto* portBus = dynamic_cast<const TDalContentPortBus*>(GetDefiningPort());
    return portBus != nullptr ? portBus->GetNet(Owner()) : nullptr;
}

QString TDalContentPinBus::GetTraceLabel() const {
    // The bus is made anew for each label and freed on return. Examples are "_A[7:0]_data[7:0]"
    // and "_A[7:0]_NoNetBus".
    const std::unique_ptr<TDalContentNetBus> bus = GetConnectedBus();
    return QLatin1Char('_') + GetName() + QLatin1Char('_') +
           (bus != nullptr ? bus->GetName() : QStringLiteral("NoNetBus"));
}

bool TDalContentPinBus::MatchesDirection(int direction, bool reversed) const {
    // The first member speaks for the whole bus. Without members even a request for any direction
    // fails.
    const TDalContentPin* first = FirstMember();
    return first != nullptr && first->MatchesDirection(direction, reversed);
}

bool TDalContentPinBus::HasDirection(int direction, bool loose) const {
    const TDalContentPin* first = FirstMember();
    return first != nullptr && first->HasDirection(direction, loose);
}

bool TDalContentPinBus::GetDirection(int& direction) const {
    const TDalContentPin* first = FirstMember();
    return first != nullptr && first->GetDirection(direction);
}

std::unique_ptr<TDalContentBase> TDalContentPinBus::Clone() const {
    return std::make_unique<TDalContentPinBus>(*this);
}

int TDalContentPinBus::Compare(const TDalContentBase* other, bool) const {
    // The caller's choice is overridden, so buses are compared by name whatever was asked.
    return TDalContentPin::Compare(other, true);
}

QString TDalContentPinBus::GetTypeName() const {
    return QStringLiteral("Pin Bus");
}

bool TDalContentPinBus::SetFromObjectId(const TDalContentBase* context, const QString& id) {
    QStringList words = SplitObjectId(id);
    for (QString& word : words) {
        word = StripBraces(word);
    }
    // The checks up to the path leave the content unchanged; a failed engine lookup further down
    // resets it.
    if (words.size() < 2 || (words[0].compare(QLatin1String("pinBus"), Qt::CaseInsensitive) != 0 &&
                             words[0].compare(QLatin1String("hierPinBus"), Qt::CaseInsensitive) != 0)) {
        return false;
    }
    if (words.size() < kPinBusIdWords || context == nullptr || context->GetPath().isEmpty()) {
        return false;
    }
    const QString& busName = words[2];
    // With "pinBus u1 D[7:0]" the member becomes "D(7)", and the path is the context's path
    // followed by "u1/D[7:0]/D(7)".
    const QString member = words.size() > kMemberWord ? words[kMemberWord] : DerivedFirstMember(busName);
    QString path = context->GetPath();
    for (const QString& part : {words[1], busName, member}) {
        path = JoinPath(path, part, QLatin1Char('/'), true, false);
    }
    SetName(busName);
    // The path has to be set before SplitPath, which takes the parts for the engine lookup from
    // it.
    SetPath(path);
    QStringList parts;
    SplitPath(parts);
    void* object = FindEngineObject(parts);
    // The engine names the bits of a bus "D[7]" where the id's form is "D(7)".
    if (object == nullptr && member.endsWith(QLatin1Char(')'))) {
        parts.last() = QString(member)
                           .replace(QLatin1Char('('), QLatin1Char('['))
                           .replace(QLatin1Char(')'), QLatin1Char(']'));
        // The second try changes just the parts, so the stored path keeps the "D(7)" form.
        object = FindEngineObject(parts);
    }
    if (object == nullptr) {
        Reset();
        return false;
    }
    // Success does not fill the member list, so questions that go to the members need SetMembers
    // first.
    SetEngineObject(object);
    return true;
}

QString TDalContentPinBus::GetObjectId(const TDalContentBase* context) const {
    const TDalContentInstance* owner = GetOwner();
    if (owner == nullptr) {
        return QString();
    }
    // Trimming removes the trailing blank when the relative name is empty.
    return (QStringLiteral("pinBus ") + owner->GetRelativeName(context) + QLatin1Char(' ') +
            GetRelativeName(context))
        .trimmed();
}

TDalContentInstance* TDalContentPinBus::GetOwner() const {
    if (IsDesignBusy()) {
        return nullptr;
    }
    // A member's owner takes precedence over the stored one, which serves only a bus without
    // members.
    const TDalContentPin* first = FirstMember();
    return first != nullptr ? first->GetOwner() : Owner();
}

bool TDalContentPinBus::AppendInfoText(QStringList& lines, bool) const {
    if (IsDesignBusy() || GetOwner() == nullptr) {
        return false;
    }
    AppendPinHeader(lines, QStringLiteral("Pin Bus"));
    lines.append(QStringLiteral("Pin Bus Connections:"));
    // A constant replaces the list of single connections. Its text is also empty for a bus without
    // members, hence the separate test that follows, which also guards the use of m_members in the
    // loop.
    const QString constant = GetConstantValue();
    if (!constant.isEmpty()) {
        lines.append(QStringLiteral("\tConstant: ") + constant);
    } else if (FirstMember() == nullptr) {
        lines.append(QStringLiteral("Pinbus is Unconnected"));
    } else {
        for (const TDalContentPin* member : *m_members) {
            const TDalContentNet* net = member->GetNet();
            lines.append(QLatin1Char('\t') + member->GetName() + QStringLiteral(" => ") +
                         (net != nullptr ? net->GetName() : QStringLiteral("Unconnected")));
        }
    }
    return true;
}

void TDalContentPinBus::Reset() {
    TDalContentPin::Reset();
    // The list itself goes, so GetMemberPins returns FALSE afterwards and not an empty list.
    m_members.reset();
}
