/*
 * Supplies the shared state and default answers of design contents: an engine object pointer, a
 * name and a slash-separated path. Identity rests on the pointer through Compare, while Resolve
 * finds the pointer again from the path. The type tests answer no and the look-ups answer null or
 * empty unless a derived class says otherwise, and several questions are passed up the owner
 * chain. Methods that read attributes, resolve or make contents first check that the design is not
 * busy.
 */
#include "app/toolframe/TDalContentBase.h"

#include "app/toolframe/DalContentNames.h"
#include "app/toolframe/TDalContentArray.h"
#include "engine/api/hier.h"

#include <cstdint>

namespace {

// -1, 0 or 1 for two handles: a difference of pointers cut to an int could
// call two objects equal.
int CompareHandles(const void* a, const void* b) {
    // Two addresses 0x100000000 apart differ by a number whose low 32 bits are zero, so a cut
    // difference would be 0; comparing whole integers gives -1 or 1.
    const auto left = reinterpret_cast<std::uintptr_t>(a);
    const auto right = reinterpret_cast<std::uintptr_t>(b);
    return left < right ? -1 : (left > right ? 1 : 0);
}

} // namespace

TDalContentBase::TDalContentBase(void* engineObject, QString name, QString path)
    : m_engineObject(engineObject), m_name(std::move(name)), m_path(std::move(path)) {}

bool TDalContentBase::IsSameContent(const TDalContentBase* other) const {
    return Compare(other, false) == 0;
}

// Tools are looked up by this text: kind Browser and path /sx0/lib/cell/view give
// Browser::/sx0/lib/cell/view. An empty kind gives the bare path.
QString TDalContentBase::GetToolPath(const QString& kind) const {
    if (kind.isEmpty()) {
        return GetPath();
    }
    return kind + QStringLiteral("::") + GetPath();
}

// False means only that the design was busy; a content without an engine object has no attributes
// and answers true. Lines are appended, so what the caller put there stays.
bool TDalContentBase::GetAttributes(QStringList& lines, bool withUnderscore, bool withDollar,
                                    bool asText) const {
    if (IsDesignBusy()) {
        return false;
    }
    if (m_engineObject == nullptr) {
        return true;
    }
    hier_gen_struct* generator = hier_gen_create_and_init(m_engineObject, GetEngineType(), HIER_ATTRIBUTE);
    // The generator is advanced once before the first element is read, and a skipped attribute
    // still passes through the advance.
    for (hier_gen_advance(generator); hier_gen_is_done(generator) == 0; hier_gen_advance(generator)) {
        void* attribute = hier_gen_get_current_element(generator);
        const QString name = QString::fromUtf8(hier_att_get_name(attribute));
        if ((name.startsWith(QLatin1Char('_')) && !withUnderscore) ||
            (name.startsWith(QLatin1Char('$')) && !withDollar)) {
            continue;
        }
        const QString value = QString::fromUtf8(hier_att_get_value(attribute));
        if (asText) {
            lines.append(QStringLiteral("   ") + name + QStringLiteral(":\t") + value);
        } else {
            // Name and value take two entries here, so three attributes add six, against three in
            // the text form.
            lines.append(name);
            lines.append(value);
        }
    }
    hier_gen_destroy(generator);
    return true;
}

QString TDalContentBase::GetAttributeValue(const QString& name) const {
    if (IsDesignBusy() || m_engineObject == nullptr) {
        return QString();
    }
    void* attribute = hier_object_find_att_by_name(m_engineObject, name.toUtf8().constData());
    return attribute != nullptr ? QString::fromUtf8(hier_att_get_value(attribute)) : QString();
}

QString TDalContentBase::GetLabel(const TDalContentBase* context) const {
    return GetTypeName() + QStringLiteral(": ") + GetRelativeName(context);
}

std::unique_ptr<TDalContentBase> TDalContentBase::Clone() const {
    return std::make_unique<TDalContentBase>(*this);
}

bool TDalContentBase::WrapsPortBus(const void*) const {
    return false;
}
bool TDalContentBase::WrapsNet(const void*) const {
    return false;
}
bool TDalContentBase::WrapsPin(const void*) const {
    return false;
}
bool TDalContentBase::WrapsPort(const void*) const {
    return false;
}
bool TDalContentBase::WrapsInstance(const void*) const {
    return false;
}
bool TDalContentBase::WrapsView(const void*) const {
    return false;
}
bool TDalContentBase::WrapsCell(const void*) const {
    return false;
}
bool TDalContentBase::WrapsLibrary(const void*) const {
    return false;
}
bool TDalContentBase::WrapsLibset(const void*) const {
    return false;
}

// Only 0 and the sign matter: the order is by kind code first, then by name or by engine pointer.
// Kinds 3 and 5 give -2, so contents of different kinds are never equal. By name, 0 means same
// kind and same spelling apart from case, not the same object.
int TDalContentBase::Compare(const TDalContentBase* other, bool byName) const {
    if (other == nullptr) {
        return 1;
    }
    if (!IsComparable(other, byName)) {
        return -1;
    }
    if (GetKindCode() != other->GetKindCode()) {
        return GetKindCode() - other->GetKindCode();
    }
    if (byName) {
        return m_name.compare(other->m_name, Qt::CaseInsensitive);
    }
    return CompareHandles(m_engineObject, other->m_engineObject);
}

bool TDalContentBase::IsComparable(const TDalContentBase*, bool) const {
    return true;
}

void TDalContentBase::SetPathRecord(hilightPathRec*) {}

bool TDalContentBase::CanHavePathRecord() const {
    return false;
}

bool TDalContentBase::HasPathRecord() const {
    return false;
}

bool TDalContentBase::GetDelayInfo(QStringList&) const {
    return true;
}

TDalContentBase* TDalContentBase::GetScopeParent() const {
    return nullptr;
}

// Counts the steps up to the outermost scope, so a content without a parent has depth 0 and one
// with two above it has 2. The parent chain must end in null.
int TDalContentBase::GetDepth() const {
    int depth = 0;
    for (const TDalContentBase* parent = GetScopeParent(); parent != nullptr;
         parent = parent->GetScopeParent()) {
        ++depth;
    }
    return depth;
}

bool TDalContentBase::IsOpenable() const {
    return false;
}

// Asks up the owner chain until a class answers for itself; at the top, with no owner, the answer
// is empty.
QString TDalContentBase::GetSymbolLibraryFile(const TDalContentBase* scope) const {
    const TDalContentBase* owner = GetOwner();
    return owner != nullptr ? owner->GetSymbolLibraryFile(scope) : QString();
}

QString TDalContentBase::GetTypeName() const {
    return QString();
}

QString TDalContentBase::GetLabel() const {
    return GetLabel(nullptr);
}

bool TDalContentBase::SetFromObjectId(const TDalContentBase*, const QString&) {
    Reset();
    return false;
}

QString TDalContentBase::GetObjectId(const TDalContentBase*) const {
    return QString();
}

QString TDalContentBase::GetRelativeName(const TDalContentBase*) const {
    return m_name;
}

// A busy design answers null and leaves the content as it was; a failed search also answers null
// but clears pointer, name and path, so a later call has no path to search by.
void* TDalContentBase::Resolve() {
    if (IsDesignBusy()) {
        return nullptr;
    }
    QStringList parts;
    SplitPath(parts);
    void* object = FindEngineObject(parts);
    if (object == nullptr) {
        Reset();
        return nullptr;
    }
    m_engineObject = object;
    return object;
}

void* TDalContentBase::FindEngineObject(const QStringList&) const {
    return nullptr;
}

bool TDalContentBase::TraceStep(TDalTraceState&) const {
    return false;
}

QString TDalContentBase::GetPath(bool asDesignName) const {
    return asDesignName ? MakeDesignName(m_path) : m_path;
}

// The path /sx0/lib gives three parts, the first empty because of the leading slash. An empty path
// gives one empty part and answers false.
bool TDalContentBase::SplitPath(QStringList& parts) const {
    parts = m_path.split(QLatin1Char('/'));
    return !m_path.isEmpty();
}

TDalContentBase* TDalContentBase::GetOwner() const {
    return nullptr;
}

bool TDalContentBase::AppendInfoText(QStringList& lines, bool verbose) const {
    return AppendAttributeInfo(lines, verbose);
}

bool TDalContentBase::AppendAttributeInfo(QStringList& lines, bool verbose) const {
    if (!verbose) {
        return true;
    }
    // The heading is always entry 0, so only a size above 1 means that an attribute was found;
    // otherwise neither heading nor separator is added.
    QStringList block{QStringLiteral("Attributes:")};
    GetAttributes(block, false, false, true);
    if (block.size() > 1) {
        if (!lines.isEmpty()) {
            lines.append(QStringLiteral("----"));
        }
        lines.append(block);
    }
    return true;
}

bool TDalContentBase::GetObjectIdKeyword(const QString& text, QString& name, QString&) const {
    name = text.section(QLatin1Char(' '), 0, 0);
    return !name.isEmpty();
}

TDalContentBase* TDalContentBase::GetDefiningView() const {
    return nullptr;
}

// A cell content comes from the nearest owner that can make one; the same walk serves
// NewLibraryContent. Null means a busy design or an owner chain that ends without one.
std::unique_ptr<TDalContentBase> TDalContentBase::NewCellContent() const {
    if (IsDesignBusy()) {
        return nullptr;
    }
    const TDalContentBase* owner = GetOwner();
    return owner != nullptr ? owner->NewCellContent() : nullptr;
}

std::unique_ptr<TDalContentBase> TDalContentBase::NewLibraryContent() const {
    if (IsDesignBusy()) {
        return nullptr;
    }
    const TDalContentBase* owner = GetOwner();
    return owner != nullptr ? owner->NewLibraryContent() : nullptr;
}

TDalContentBase* TDalContentBase::GetContextObject() const {
    return const_cast<TDalContentBase*>(this);
}

void TDalContentBase::GetPathBelowView(QString&, QString& prefix, QString& rest) const {
    // The path up to and including the view: empty part, "sx0", library, cell, view.
    constexpr int kViewParts = 5;
    // For /sx0/lib/cell/view/u1 the parts are six, the first empty; the first five joined give
    // /sx0/lib/cell/view.
    prefix = m_path.split(QLatin1Char('/')).mid(0, kViewParts).join(QLatin1Char('/'));
    rest.clear();
}

int TDalContentBase::GetPoRFiles(st_table* table) const {
    return hier_PoR_object_get_files(GetKindCode(), m_engineObject, table);
}

int TDalContentBase::GetPoRObjects(const TDalContentArray<TDalContentBase>& contents, st_table* table) const {
    array_t* objects = array_do_alloc(ARRAY_PTR_ELEMENT_SIZE, contents.GetSize());
    contents.ToEngineArray(objects);
    const int answer = hier_PoR_object_get_objects(GetKindCode(), m_engineObject, objects, table);
    array_free(objects);
    return answer;
}

int TDalContentBase::GetPoRObjectsInView(const TDalContentBase* view, st_table* table) const {
    return hier_PoR_object_get_objects(GetKindCode(), m_engineObject,
                                       view != nullptr ? view->GetEngineObject() : nullptr, table);
}

int TDalContentBase::GetEngineType() const {
    return GetKindCode();
}

bool TDalContentBase::IsFile() const {
    return false;
}
bool TDalContentBase::IsFolder() const {
    return false;
}
bool TDalContentBase::IsLibset() const {
    return false;
}
bool TDalContentBase::IsLibrary() const {
    return false;
}
bool TDalContentBase::IsCell() const {
    return false;
}
bool TDalContentBase::IsView() const {
    return false;
}
bool TDalContentBase::IsInstance() const {
    return false;
}
bool TDalContentBase::IsNet() const {
    return false;
}
bool TDalContentBase::IsPinOrPort() const {
    return IsPin() || IsPort();
}
bool TDalContentBase::IsPin() const {
    return false;
}
bool TDalContentBase::IsPort() const {
    return false;
}
bool TDalContentBase::IsBus() const {
    return false;
}
// Combined from two tests, so a class that answers yes to IsNet and IsBus needs no code here; pin
// and port buses work alike.
bool TDalContentBase::IsNetBus() const {
    return IsNet() && IsBus();
}
bool TDalContentBase::IsPinBus() const {
    return IsPin() && IsBus();
}
bool TDalContentBase::IsPortBus() const {
    return IsPort() && IsBus();
}
bool TDalContentBase::IsNoopt() const {
    return false;
}
bool TDalContentBase::IsDontTouch() const {
    return false;
}

// A libset counts as valid without an engine object; the name and path are required of every
// content.
bool TDalContentBase::IsValid() const {
    return (m_engineObject != nullptr || IsLibset()) && !m_name.isEmpty() && !m_path.isEmpty();
}

void TDalContentBase::Reset() {
    m_engineObject = nullptr;
    m_name.clear();
    m_path.clear();
}

int TDalContentBase::GetKindCode() const {
    return kFolderOrFileCode;
}
