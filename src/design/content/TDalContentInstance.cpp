/*
 * Handles instance occurrences, each an engine instance plus the chain of cached parents in
 * m_scope. FindOrCreate and CachedCopyOf call each other to climb that chain, so that a parent is
 * always a cached content and never a caller's temporary. Paths and object ids name an instance
 * innermost first, and FindByPath turns such a name back into a content with its chain. Questions
 * about contents, symbols and info text are passed on to the defining view, which is null while
 * the design is busy.
 */
#include "design/content/TDalContentInstance.h"

#include "app/toolframe/DalContentNames.h"
#include "design/content/CachedContent.h"
#include "design/content/ContentLookup.h"
#include "design/content/ContentNames.h"
#include "design/content/ObjectIds.h"
#include "design/content/PathLookup.h"
#include "design/content/TDalContentNet.h"
#include "design/content/TDalContentPin.h"
#include "design/content/Trace.h"
#include "engine/api/hier.h"

namespace {

constexpr int kInstancePathParts = 6;

// A schematic's name of an instance of a bused array, "BI" + two characters
// + the first member's name + "-" + a suffix, gives that member's name; an
// empty text without "-".
QString BusedInstanceMember(const QString& name) {
    // The last dash is the separator, so a member name that itself contains dashes is kept whole.
    const qsizetype dash = name.lastIndexOf(QLatin1Char('-'));
    constexpr qsizetype kPrefix = 3;
    return dash < kPrefix ? QString() : name.mid(kPrefix, dash - kPrefix);
}

void* FindEngineInstance(void* view, const QString& name) {
    return view != nullptr ? hier_view_find_inst_by_name(view, name.toUtf8().constData()) : nullptr;
}

} // namespace

TDalContentInstance::TDalContentInstance(void* instance, TDalContentInstance* scope, const QString& ownerPath)
    : TDalContentBase(instance, GetEngineObjectName(HIER_INSTANCE, instance), QString()), m_scope(scope) {
    // Set in the body because the child path is built from GetName(), which is valid only once the
    // base class has been constructed.
    SetPath(GetChildPath(ownerPath, HIER_INSTANCE, instance, GetName()));
}

TDalContentInstance* TDalContentInstance::FindOrCreate(void* instance, const TDalContentInstance* scope,
                                                       const QString& ownerPath) {
    if (instance == nullptr) {
        return nullptr;
    }
    // The key is the engine instance together with its scope, so one engine instance under two
    // parents gets two contents. The owner path plays no part in the search and matters only when
    // a new content is made.
    if (TDalContentInstance* cached = FindCached<TDalContentInstance>(instance, scope)) {
        return cached;
    }
    // Storing the caller's pointer instead could leave m_scope dangling once the caller's content
    // is gone. The cached copy lives as long as the store.
    TDalContentInstance* parent = CachedCopyOf(scope);
    return FileContent(std::make_unique<TDalContentInstance>(instance, parent, ownerPath));
}

TDalContentInstance* TDalContentInstance::CachedCopyOf(const TDalContentInstance* instance) {
    if (instance == nullptr || instance->GetEngineObject() == nullptr) {
        return nullptr;
    }
    // Recurses through FindOrCreate one parent at a time. It ends at a cached parent or at the
    // outermost instance, whose scope is null.
    return FindOrCreate(instance->GetEngineObject(), instance->m_scope);
}

TDalContentInstance* TDalContentInstance::FindByPath(const QString& path) {
    const QStringList parts = path.split(QLatin1Char('/'));
    if (parts.size() < kInstancePathParts) {
        return nullptr;
    }
    const TDalContentView* view = TDalContentView::FindByParts(parts);
    if (view == nullptr) {
        return nullptr;
    }
    // For "u3.u2.u1" the words from index 1 on, u2 and u1, are resolved first to give the parent
    // u2 inside u1. Then u3 is looked up in the view that defines u2. A name without dots is
    // looked up directly in the path's view and gets no parent.
    const QStringList names = GetPathComponent(parts, HIER_INSTANCE).split(QLatin1Char('.'));
    TDalContentInstance* parent = names.size() > 1 ? view->FindInstanceChain(names, 1) : nullptr;
    const TDalContentView* home = parent != nullptr ? parent->GetDefiningView() : view;
    if (home == nullptr) {
        return nullptr;
    }
    void* found = FindEngineInstance(home->GetEngineObject(), names.front());
    // Only a name the view does not hold is read as a bused array's name.
    if (found == nullptr && names.front().startsWith(QLatin1String("BI"))) {
        found = FindEngineInstance(home->GetEngineObject(), BusedInstanceMember(names.front()));
    }
    return FindOrCreate(found, parent);
}

bool TDalContentInstance::HasConnectionSignature(const TDalContentInstance* instance, const QString& text) {
    return instance != nullptr && instance->GetConnectionSignature() == text;
}

// For u3 inside u2 inside u1 the result is "u3.u2.u1", or "u1.u2.u3" with topDown. With stopAt
// equal to u1 it is "u3.u2". Only ancestors are compared with stopAt, so the instance's own name
// is always part of the result.
QString TDalContentInstance::GetHierarchicalName(const TDalContentBase* stopAt, bool topDown) const {
    QString name = GetName();
    for (const TDalContentInstance* parent = m_scope; parent != nullptr; parent = parent->m_scope) {
        if (stopAt != nullptr && parent->Compare(stopAt, false) == 0) {
            break;
        }
        name = topDown ? parent->GetName() + QLatin1Char('.') + name
                       : name + QLatin1Char('.') + parent->GetName();
    }
    return name;
}

// Climbs by asking each owner view for the instances that use it and following the first one; the
// chain in m_scope is not consulted. Where a view is used several times, the list therefore shows
// one way up, which need not be this occurrence's own.
bool TDalContentInstance::GetEnclosingInstances(const TDalContentView* view,
                                                TDalContentArray<TDalContentInstance>& list) const {
    list.RemoveAll();
    const TDalContentInstance* current = this;
    for (;;) {
        const TDalContentView* owner = current->GetOwner();
        if (owner == nullptr || owner->Compare(view, false) == 0) {
            break;
        }
        TDalContentArray<TDalContentInstance> users;
        if (!owner->GetInstanceList(users, nullptr)) {
            // Drops the part already collected, so a failed call never hands back a half-finished
            // chain.
            list.RemoveAll();
            return false;
        }
        // No users means the top has been reached. An instance already in the list means the climb
        // has come round to where it was, and without this test the loop would not end.
        if (users.IsEmpty() || list.Find(users[0]) >= 0) {
            break;
        }
        // Inserting at the front puts the outermost instance first, although the climb starts at
        // the innermost.
        list.InsertAt(0, users[0]);
        current = users[0];
    }
    return !list.IsEmpty();
}

std::unique_ptr<TDalContentBase> TDalContentInstance::Clone() const {
    return std::make_unique<TDalContentInstance>(*this);
}

bool TDalContentInstance::IsComparable(const TDalContentBase* other, bool byName) const {
    if (!other->IsInstance()) {
        return false;
    }
    const TDalContentBase* theirs = other->GetScopeParent();
    // Two instances without parents are comparable, while one with a parent and one without are
    // not. When both have parents, these must be equal, so occurrences of one engine instance
    // under different parents stay distinct.
    if (m_scope == nullptr || theirs == nullptr) {
        return m_scope == nullptr && theirs == nullptr;
    }
    return m_scope->Compare(theirs, byName) == 0;
}

bool TDalContentInstance::IsOpenable() const {
    const TDalContentView* definition = GetDefiningView();
    return definition != nullptr && definition->IsOpenable();
}

QString TDalContentInstance::GetSymbolLibraryFile(const TDalContentBase*) const {
    const TDalContentView* definition = GetDefiningView();
    // Passes this instance as the scope and ignores the argument, so the defining view answers for
    // this occurrence.
    return definition != nullptr ? definition->GetSymbolLibraryFile(this) : QString();
}

QString TDalContentInstance::GetTypeName() const {
    return QStringLiteral("Instance");
}

bool TDalContentInstance::SetFromObjectId(const TDalContentBase* context, const QString& id) {
    const QStringList words = SplitObjectId(id);
    // The keyword matches in any case and words after the second are ignored. Because the split is
    // at single blanks, two blanks after "inst" make the second word empty.
    if (words.size() < 2 || words[0].compare(QLatin1String("inst"), Qt::CaseInsensitive) != 0) {
        return false;
    }
    QString name = StripBraces(words[1]);
    QString viewPath;
    QString rest;
    if (context != nullptr) {
        // The context supplies the path of the view in which the name is to be found and may also
        // rewrite the name. Without a context the path is built from the name alone.
        context->GetPathBelowView(name, viewPath, rest);
    }
    const TDalContentInstance* found = FindByPath(JoinPath(viewPath, name, QLatin1Char('/'), true, false));
    if (found == nullptr) {
        return false;
    }
    *this = *found;
    // Must follow the assignment above, which overwrites m_scope with that of the found content.
    if (const auto* scope = dynamic_cast<const TDalContentInstance*>(context)) {
        SetScopeParent(scope);
    }
    return true;
}

QString TDalContentInstance::GetObjectId(const TDalContentBase* context) const {
    // An instance that drives a constant is identified by the net on its first pin, pins of pin
    // buses left out. Without such a pin or net the id is empty.
    if (IsPowerSource() || IsGroundSource()) {
        TDalContentArray<TDalContentPin> pins;
        GetPins(pins, false);
        const TDalContentNet* net = pins.IsEmpty() ? nullptr : pins[0]->GetNet();
        return net != nullptr ? net->GetObjectId(context) : QString();
    }
    return (QStringLiteral("inst ") + GetRelativeName(context)).trimmed();
}

QString TDalContentInstance::GetRelativeName(const TDalContentBase* context) const {
    return GetHierarchicalName(context, false);
}

// The chain is refreshed only when the own object was found, and each parent does the same for its
// own parent. Parents are cached contents shared with other instances, so those see the refreshed
// state as well. The return value speaks for the own object only, not for the chain.
void* TDalContentInstance::Resolve() {
    void* object = TDalContentBase::Resolve();
    if (object != nullptr && m_scope != nullptr) {
        m_scope->Resolve();
    }
    return object;
}

void* TDalContentInstance::FindEngineObject(const QStringList& parts) const {
    return FindEngineInstance(FindEngineView(parts), GetPathComponent(parts, HIER_INSTANCE));
}

TDalContentView* TDalContentInstance::GetOwner() const {
    return IsDesignBusy() ? nullptr : TDalContentView::FindOrCreate(hier_inst_get_owner(GetEngineObject()));
}

// The innermost instance must not be null, because the top one is dereferenced after the loop. The
// two "Top" lines are written even when view or cell is missing, with nothing after the label.
void TDalContentInstance::AppendScopingPath(QStringList& lines, const TDalContentInstance* innermost) {
    lines.append(QStringLiteral("Scoping Instance Path:"));
    const TDalContentInstance* top = innermost;
    for (const TDalContentInstance* instance = innermost; instance != nullptr; instance = instance->m_scope) {
        lines.append(QStringLiteral("Instance: ") + instance->GetName());
        top = instance;
    }
    const TDalContentView* view = top->GetOwner();
    const TDalContentCell* cell = view != nullptr ? view->GetOwner() : nullptr;
    lines.append(QStringLiteral("Top View: ") + (view != nullptr ? view->GetName() : QString()));
    lines.append(QStringLiteral("Top Cell: ") + (cell != nullptr ? cell->GetName() : QString()));
}

bool TDalContentInstance::AppendInfoText(QStringList& lines, bool verbose) const {
    lines.append(QStringLiteral("Instance: ") + GetName());
    lines.append(QStringLiteral("----"));
    if (m_scope != nullptr) {
        AppendScopingPath(lines, m_scope);
        lines.append(QStringLiteral("----"));
    }
    if (const TDalContentView* definition = GetDefiningView()) {
        if (!definition->AppendInfoText(lines, false)) {
            return false;
        }
    }
    // Called before the return expression so that the equation lines precede the attribute lines,
    // and so that a FALSE here does not keep the attributes from being added. The result is TRUE
    // only when both succeed.
    const bool equations = AppendEquationInfo(lines);
    return AppendAttributeInfo(lines, verbose) && equations;
}

// "u1 (and2)" gives name "u1" and cell "and2"; " (and2)" gives an empty name and cell "and2". With
// "u1 ()" or a missing ")" the cell stays empty. The name ends at its first blank, and the call
// fails only when both parts are empty.
bool TDalContentInstance::GetObjectIdKeyword(const QString& text, QString& name, QString& cell) const {
    const qsizetype open = text.indexOf(QLatin1String(" ("));
    cell.clear();
    if (open >= 0) {
        const qsizetype close = text.indexOf(QLatin1Char(')'), open + 2);
        if (close > open + 2) {
            cell = text.mid(open + 2, close - open - 2);
        }
    }
    name = (open >= 0 ? text.left(open) : text).section(QLatin1Char(' '), 0, 0);
    return !name.isEmpty() || !cell.isEmpty();
}

TDalContentView* TDalContentInstance::GetDefiningView() const {
    return IsDesignBusy() ? nullptr
                          : TDalContentView::FindOrCreate(hier_inst_get_defining_view(GetEngineObject()));
}

std::unique_ptr<TDalContentBase> TDalContentInstance::NewCellContent() const {
    const TDalContentView* definition = GetDefiningView();
    return definition != nullptr ? definition->NewCellContent() : nullptr;
}

std::unique_ptr<TDalContentBase> TDalContentInstance::NewLibraryContent() const {
    const TDalContentView* definition = GetDefiningView();
    return definition != nullptr ? definition->NewLibraryContent() : nullptr;
}

// As a context an instance stands for the inside of its definition, so the prefix is the defining
// view's path, while rest keeps the instance's own part. The name is left untouched.
void TDalContentInstance::GetPathBelowView(QString&, QString& prefix, QString& rest) const {
    const TDalContentView* definition = GetDefiningView();
    prefix = definition != nullptr ? definition->GetPath() : QString();
    rest = GetPathComponent(GetPath().split(QLatin1Char('/')), HIER_INSTANCE);
}

bool TDalContentInstance::IsNoopt() const {
    // Only the low byte of the engine's answer counts as the flag; higher bits are masked off.
    return !IsDesignBusy() && (hier_inst_is_noopt(GetEngineObject()) & 0xFF) != 0;
}

bool TDalContentInstance::IsDontTouch() const {
    return !IsDesignBusy() && (hier_inst_is_dont_touch(GetEngineObject()) & 0xFF) != 0;
}

void TDalContentInstance::Reset() {
    TDalContentBase::Reset();
    m_scope = nullptr;
    m_record = nullptr;
}

// Going through the cached copy keeps the rule that chains hold cached contents only; a null or
// unresolved scope clears the chain.
void TDalContentInstance::SetScopeParent(const TDalContentInstance* scope) {
    m_scope = CachedCopyOf(scope);
}

bool TDalContentInstance::Rename(const QString& text) {
    if (IsDesignBusy()) {
        return false;
    }
    QString name;
    QString cell;
    if (!GetObjectIdKeyword(text, name, cell)) {
        return false;
    }
    // The instance goes first, and if its renaming fails the cell is not touched. An empty name,
    // as in " (and2)", skips this step and renames only the cell.
    if (!name.isEmpty() && !RenameEngineObject(*this, name, hier_inst_set_name)) {
        return false;
    }
    if (cell.isEmpty()) {
        return true;
    }
    const TDalContentView* definition = GetDefiningView();
    // The new name goes to the cell itself, so it shows for every instance of that cell and not
    // just for this one.
    TDalContentCell* definingCell = definition != nullptr ? definition->GetOwner() : nullptr;
    return definingCell != nullptr && definingCell->Rename(cell);
}
