/*
 * Answers questions about an engine view by calling the engine at the time of asking, so the
 * results are not stored here. While the design is busy the engine is left alone and a neutral
 * answer such as FALSE, 0, NULL or a no-value code is given, which can look like a real one. The
 * buffer tests build on one another: the shell test looks at the instances, the I/O buffer test
 * adds the engine's flag, and the cell test adds the owner and the gate. Lookups by path or object
 * id end in FindByParts.
 */
#include "design/content/TDalContentView.h"

#include "app/toolframe/DalContentNames.h"
#include "design/content/CachedContent.h"
#include "design/content/ContentNames.h"
#include "design/content/EngineWalk.h"
#include "design/content/ObjectIds.h"
#include "design/content/PathLookup.h"
#include "design/content/TDalContentInstance.h"
#include "design/content/Trace.h"
#include "engine/api/hier.h"

namespace {

constexpr int kViewPathParts = 5;
constexpr int kFirstLogicGate = 24;
constexpr int kLastLogicGate = 29;

// The engine's flags are read in their low byte.
bool Flag(int value) {
    // A plain test against zero would let the upper bits count: 0x101 is TRUE either way, but
    // 0x100 masks to 0 and has to be FALSE.
    return (value & 0xFF) != 0;
}

bool IsSequential(int function) {
    return function >= 11 && function <= 13;
}

} // namespace

TDalContentView::TDalContentView(void* view)
    : TDalContentBase(view, GetEngineObjectName(HIER_VIEW, view), GetEnginePath(HIER_VIEW, view)) {}

TDalContentView* TDalContentView::FindOrCreate(void* view) {
    return FindOrCreateContent<TDalContentView>(view);
}

TDalContentView* TDalContentView::FindByPath(const QString& path) {
    return FindByParts(path.split(QLatin1Char('/')));
}

TDalContentView* TDalContentView::FindByParts(const QStringList& parts) {
    return parts.size() < kViewPathParts ? nullptr : FindOrCreate(FindEngineView(parts));
}

bool TDalContentView::IsPrimitive() const {
    return !IsDesignBusy() && Flag(hier_view_is_prim(GetEngineObject()));
}

bool TDalContentView::IsTechCell() const {
    return !IsDesignBusy() && Flag(hier_view_is_tech_cell(GetEngineObject()));
}

bool TDalContentView::IsBlackBox() const {
    return !IsDesignBusy() && Flag(hier_view_is_black_box(GetEngineObject()));
}

bool TDalContentView::IsUnmapped() const {
    return !IsDesignBusy() && Flag(hier_view_is_unmapped(GetEngineObject()));
}

bool TDalContentView::IsFlipFlop() const {
    return !IsDesignBusy() && Flag(hutil_view_is_flip_flop(GetEngineObject()));
}

bool TDalContentView::IsLatch() const {
    return !IsDesignBusy() && Flag(hutil_view_is_latch(GetEngineObject()));
}

// The busy answer, 20, lies outside the sequential codes 11 to 13, so it is not mistaken for a
// register.
int TDalContentView::GetFunction() const {
    return IsDesignBusy() ? kNoFunction : hier_view_get_fcn(GetEngineObject());
}

int TDalContentView::GetOperatorType() const {
    if (IsDesignBusy()) {
        return kNoOperator;
    }
    const char* text = operator_function(GetEngineObject());
    // Missing or empty operator text is answered here and does not reach type_of_operator.
    return text == nullptr || *text == '\0' ? kNoOperator : type_of_operator(text);
}

// Both bounds are included. The no-operator code, 34, lies above them, so a busy design or a view
// without operator text gives FALSE without a test of its own.
bool TDalContentView::IsLogicGate() const {
    const int type = GetOperatorType();
    return type >= kFirstLogicGate && type <= kLastLogicGate;
}

// A 0 can also mean that the design is busy, so it does not prove that the view has no ports.
int TDalContentView::GetPortCount() const {
    return IsDesignBusy() ? 0 : hier_view_num_of_ports(GetEngineObject());
}

int TDalContentView::GetNetCount() const {
    return IsDesignBusy() ? 0 : hier_view_num_of_nets(GetEngineObject());
}

TDalContentView* TDalContentView::GetRtlVersion() const {
    return IsDesignBusy() ? nullptr : FindOrCreate(hier_view_find_RTL_version(GetEngineObject()));
}

bool TDalContentView::IsBufferShell() const {
    // An empty view has to be turned away here: with no instances nothing would set sequential,
    // and an unmapped empty view would pass as a shell.
    if (IsDesignBusy() || hier_view_num_of_insts(GetEngineObject()) == 0) {
        return false;
    }
    bool sequential = false;
    // Only the view's direct instances are looked at, not what lies inside them. One without a
    // definition does not count as sequential.
    ForEachChild(GetEngineObject(), HIER_VIEW, HIER_INSTANCE, [&sequential](void* instance) {
        void* definition = hier_inst_get_defining_view(instance);
        sequential = sequential || (definition != nullptr && IsSequential(hier_view_get_fcn(definition)));
    });
    return !sequential && IsUnmapped();
}

// The engine's flag alone is not enough; a view that is mapped, empty or holds a sequential
// instance is refused by the shell test.
bool TDalContentView::IsIoBuffer(int flag) const {
    return !IsDesignBusy() && Flag(hier_view_is_io_buffer(GetEngineObject(), flag)) && IsBufferShell();
}

bool TDalContentView::IsIoBufferCell(int flag) const {
    if (IsDesignBusy()) {
        return false;
    }
    // Both engine variants are tried whatever the flag parameter says. That parameter only decides
    // whether a global buffer cell as owner counts too, so with flag 0 the answer goes straight on
    // to the bidirectional test.
    if (IsIoBuffer(1) || IsIoBuffer(0)) {
        return true;
    }
    const TDalContentCell* cell = GetOwner();
    if (flag != 0 && cell != nullptr && cell->IsGlobalBufferCell()) {
        return true;
    }
    return HasBidirBuffer();
}

bool TDalContentView::HasBidirBuffer() const {
    if (IsDesignBusy()) {
        return false;
    }
    void* gate = hier_view_get_gate(GetEngineObject());
    return gate != nullptr && Flag(gate_has_a_bdbuf(gate));
}

std::unique_ptr<TDalContentBase> TDalContentView::Clone() const {
    return std::make_unique<TDalContentView>(*this);
}

// The busy test is essential here: the four queries that follow answer FALSE while the design is
// busy, and their negations would make the view look openable.
bool TDalContentView::IsOpenable() const {
    return !IsDesignBusy() && !IsTechCell() && !IsPrimitive() && !IsBlackBox() && !IsOperator();
}

QString TDalContentView::GetSymbolLibraryFile(const TDalContentBase* scope) const {
    TDalContentArray<TDalContentInstance> instances;
    // A scope that is not an instance casts to NULL and is treated as the top. While the design is
    // busy the list stays empty, which leads to the view's own library below.
    GetInstances(instances, dynamic_cast<const TDalContentInstance*>(scope), true);
    if (instances.IsEmpty()) {
        const std::unique_ptr<TDalContentBase> library = NewLibraryContent();
        return library != nullptr ? library->GetSymbolLibraryFile(nullptr) : QString();
    }
    QString file;
    // The first instance that yields a file decides. Its own library is asked first, and only an
    // openable instance without a file there is searched further; if none yields one, the result
    // is empty.
    for (const TDalContentInstance* instance : instances) {
        if (const std::unique_ptr<TDalContentBase> library = instance->NewLibraryContent()) {
            file = library->GetSymbolLibraryFile(nullptr);
        }
        if (file.isEmpty() && instance->IsOpenable()) {
            file = instance->GetSymbolLibraryFile(scope);
        }
        if (!file.isEmpty()) {
            break;
        }
    }
    return file;
}

QString TDalContentView::GetTypeName() const {
    if (IsPrimitive()) {
        return QStringLiteral("View");
    }
    return IsInterfaceViewName(GetName()) ? QStringLiteral("Architecture") : QStringLiteral("Interface");
}

bool TDalContentView::SetFromObjectId(const TDalContentBase* context, const QString& id) {
    const QStringList words = SplitObjectId(id);
    if (words.size() < 2 || words[0].compare(QLatin1String("view"), Qt::CaseInsensitive) != 0) {
        return false;
    }
    QString name = StripBraces(words[1]).replace(QLatin1Char('.'), QLatin1Char('/'));
    QString prefix;
    QString rest;
    // With a view as context the prefix is that view's path; without a context the id must hold
    // the full path.
    if (context != nullptr) {
        context->GetPathBelowView(name, prefix, rest);
    }
    const TDalContentView* found = FindByPath(JoinPath(prefix, name, QLatin1Char('/'), true, false));
    if (found == nullptr) {
        return false;
    }
    *this = *found;
    return true;
}

QString TDalContentView::GetObjectId(const TDalContentBase* context) const {
    const TDalContentCell* cell = GetOwner();
    const QString cellName = cell != nullptr ? cell->GetName() : QString();
    return (QStringLiteral("inst ") + GetRelativeName(context) + QLatin1Char('.') + cellName).trimmed();
}

void* TDalContentView::FindEngineObject(const QStringList& parts) const {
    return FindEngineView(parts);
}

TDalContentCell* TDalContentView::GetOwner() const {
    return IsDesignBusy() ? nullptr : TDalContentCell::FindOrCreate(hier_view_get_owner(GetEngineObject()));
}

bool TDalContentView::AppendInfoText(QStringList& lines, bool verbose) const {
    lines.append(GetTypeName() + QStringLiteral(": ") + GetName());
    const TDalContentCell* cell = GetOwner();
    // The heading line is already in lines at this point, so a FALSE answer can leave partial text
    // behind.
    if (cell == nullptr || !cell->AppendInfoText(lines, false)) {
        return false;
    }
    return AppendAttributeInfo(lines, verbose);
}

// The pointer is this very object, not the store's copy, so it lives no longer than the object
// asked.
TDalContentView* TDalContentView::GetDefiningView() const {
    return IsDesignBusy() ? nullptr : const_cast<TDalContentView*>(this);
}

// The name is ignored and left unchanged, since the view itself is the base of the path.
void TDalContentView::GetPathBelowView(QString&, QString& prefix, QString& rest) const {
    prefix = GetPath();
    rest.clear();
}

bool TDalContentView::IsNoopt() const {
    return !IsDesignBusy() && Flag(hier_view_is_noopt(GetEngineObject()));
}

bool TDalContentView::IsDontTouch() const {
    return !IsDesignBusy() && Flag(hier_view_is_dont_touch(GetEngineObject()));
}
