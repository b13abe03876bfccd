/*
 * Answers questions about a cell by reading the engine object it wraps and, for function and kind,
 * by passing the question to the cell's first view. GetFirstView is the gate for those: it returns
 * null while the design is busy, and the methods built on it then fall back to false or to a "no
 * operator" or "no function" code. Path lookups go through FindEngineCell, so a path and the
 * engine hierarchy must agree level by level.
 */
#include "design/content/TDalContentCell.h"

#include "app/toolframe/DalContentNames.h"
#include "design/content/CachedContent.h"
#include "design/content/ContentLookup.h"
#include "design/content/ContentNames.h"
#include "design/content/EngineWalk.h"
#include "design/content/PathLookup.h"
#include "design/content/TDalContentLibrary.h"
#include "design/content/TDalContentView.h"
#include "engine/api/hier.h"

namespace {

// Counted after splitting at "/", where a leading slash yields an empty first part: "/a/b/c" has
// four parts and passes, "a/b/c" has three and is refused.
constexpr int kCellPathParts = 4;

} // namespace

bool IsInterfaceViewName(const QString& name) {
    return name.startsWith(QLatin1String("INTERFACE"), Qt::CaseInsensitive);
}

TDalContentCell::TDalContentCell(void* cell)
    : TDalContentBase(cell, GetEngineObjectName(HIER_CELL, cell), GetEnginePath(HIER_CELL, cell)) {}

TDalContentCell* TDalContentCell::FindOrCreate(void* cell) {
    return FindOrCreateContent<TDalContentCell>(cell);
}

TDalContentCell* TDalContentCell::FindByPath(const QString& path) {
    const QStringList parts = path.split(QLatin1Char('/'));
    return parts.size() < kCellPathParts ? nullptr : FindOrCreate(FindEngineCell(parts));
}

bool TDalContentCell::GetViews(TDalContentArray<TDalContentView>& views, bool skipRtl) const {
    // Leaves before the list is cleared, so on FALSE the caller still holds whatever the list had
    // before.
    if (IsDesignBusy()) {
        return false;
    }
    views.RemoveAll();
    // A cell with a single view keeps it even when that view is its own RTL version; without this
    // count, skipRtl would give an empty list for such a cell.
    const bool several = hier_cell_num_of_views(GetEngineObject()) >= 2;
    ForEachChild(GetEngineObject(), HIER_CELL, HIER_VIEW, [&](void* view) {
        if (!(skipRtl && several && hier_view_find_RTL_version(view) == view)) {
            views.Add(TDalContentView::FindOrCreate(view));
        }
    });
    return true;
}

TDalContentView* TDalContentCell::GetFirstView() const {
    return IsDesignBusy() ? nullptr
                          : TDalContentView::FindOrCreate(hier_cell_get_first_view(GetEngineObject()));
}

// Goes through the first view, so the answer is null when the cell has no views or the design is
// busy.
TDalContentView* TDalContentCell::GetRtlView() const {
    const TDalContentView* first = GetFirstView();
    return first != nullptr ? first->GetRtlVersion() : nullptr;
}

int TDalContentCell::GetViewCount() const {
    return IsDesignBusy() ? 0 : hier_cell_num_of_views(GetEngineObject());
}

TDalContentView* TDalContentCell::FindView(const QString& name) const {
    if (IsDesignBusy() || GetEngineObject() == nullptr) {
        return nullptr;
    }
    return TDalContentView::FindOrCreate(
        hier_cell_find_view_by_name(GetEngineObject(), name.toUtf8().constData()));
}

bool TDalContentCell::IsModule() const {
    return !IsDesignBusy() && GetTypeName() == QLatin1String("Module");
}

bool TDalContentCell::IsGlobalBufferCell() const {
    if (IsDesignBusy()) {
        return false;
    }
    // The cast relies on GetOwner of this class returning a TDalContentLibrary or null; a change
    // to what GetOwner returns must be matched here.
    const auto* library = static_cast<const TDalContentLibrary*>(GetOwner());
    TDalContentArray<TDalContentCell> buffers;
    return library != nullptr && library->GetGlobalBufferCells(buffers) && buffers.Find(this) >= 0;
}

bool TDalContentCell::Rename(const QString& text) {
    return RenameEngineObject(*this, text, hier_cell_set_name);
}

// This question and the ones below it on kind and function look at the first view only. Further
// views of the cell do not change the answer, and without a first view the answer is false or the
// matching "no" code.
bool TDalContentCell::IsPrimitive() const {
    const TDalContentView* view = GetFirstView();
    return view != nullptr && view->IsPrimitive();
}

bool TDalContentCell::IsTechCell() const {
    const TDalContentView* view = GetFirstView();
    return view != nullptr && view->IsTechCell();
}

bool TDalContentCell::IsOperator() const {
    const TDalContentView* view = GetFirstView();
    return view != nullptr && view->IsOperator();
}

bool TDalContentCell::IsLogicGate() const {
    const TDalContentView* view = GetFirstView();
    return view != nullptr && view->IsLogicGate();
}

bool TDalContentCell::IsIoBufferCell(int flag) const {
    const TDalContentView* view = GetFirstView();
    return view != nullptr && view->IsIoBufferCell(flag);
}

bool TDalContentCell::HasBidirBuffer() const {
    const TDalContentView* view = GetFirstView();
    return view != nullptr && view->HasBidirBuffer();
}

int TDalContentCell::GetOperatorType() const {
    const TDalContentView* view = GetFirstView();
    return view != nullptr ? view->GetOperatorType() : TDalContentView::kNoOperator;
}

int TDalContentCell::GetFunction() const {
    const TDalContentView* view = GetFirstView();
    return view != nullptr ? view->GetFunction() : TDalContentView::kNoFunction;
}

std::unique_ptr<TDalContentBase> TDalContentCell::Clone() const {
    return std::make_unique<TDalContentCell>(*this);
}

bool TDalContentCell::IsOpenable() const {
    const TDalContentView* view = GetFirstView();
    return view != nullptr && view->IsOpenable();
}

QString TDalContentCell::GetTypeName() const {
    bool entity = true;
    // While the design is busy no view is read and the flag keeps its starting value, so the text
    // is "Entity", the same as for a cell without views. One view with another kind of name is
    // enough to turn it into "Module".
    if (!IsDesignBusy()) {
        ForEachChild(GetEngineObject(), HIER_CELL, HIER_VIEW, [&entity](void* view) {
            entity = entity && IsInterfaceViewName(QString::fromUtf8(hier_view_get_name(view)));
        });
    }
    return entity ? QStringLiteral("Entity") : QStringLiteral("Module");
}

void* TDalContentCell::FindEngineObject(const QStringList& parts) const {
    return FindEngineCell(parts);
}

TDalContentBase* TDalContentCell::GetOwner() const {
    return IsDesignBusy() ? nullptr
                          : TDalContentLibrary::FindOrCreate(hier_cell_get_owner(GetEngineObject()));
}

bool TDalContentCell::AppendInfoText(QStringList& lines, bool verbose) const {
    lines.append(GetTypeName() + QStringLiteral(": ") + GetName());
    // The owner adds its lines in the short form whatever the caller asked for; verbose reaches
    // only the cell's own attributes.
    if (const TDalContentBase* owner = GetOwner()) {
        owner->AppendInfoText(lines, false);
    }
    return AppendAttributeInfo(lines, verbose);
}

std::unique_ptr<TDalContentBase> TDalContentCell::NewCellContent() const {
    return Clone();
}

// Moves a second word of the name into the prefix. If the base call leaves name "u1/rtl" and
// prefix "/lib/cell", the result is name "u1" and prefix "/lib/cell/rtl". A prefix that already
// ends with the word is left as it is, which avoids adding it twice, and words after the second
// are dropped.
void TDalContentCell::GetPathBelowView(QString& name, QString& prefix, QString& rest) const {
    TDalContentBase::GetPathBelowView(name, prefix, rest);
    const QStringList words = name.split(QLatin1Char('/'));
    if (words.size() > 1 && !prefix.endsWith(words[1])) {
        prefix += QLatin1Char('/') + words[1];
    }
    name = words.front();
}
