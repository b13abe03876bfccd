/*
 * Wraps an engine library as a content object and leads from it to its cells. Paths and object ids
 * are resolved to an engine library first, which FindOrCreate then turns into shared content. Cell
 * queries ask the engine anew and wrap what it returns, so no cell list is stored here. They
 * refuse to run while the design is busy, and the list-filling ones then leave the caller's array
 * alone.
 */
#include "design/content/TDalContentLibrary.h"

#include "app/toolframe/DalContentNames.h"
#include "design/content/CachedContent.h"
#include "design/content/ContentLookup.h"
#include "design/content/ContentNames.h"
#include "design/content/EngineWalk.h"
#include "design/content/ObjectIds.h"
#include "design/content/PathLookup.h"
#include "design/content/TDalContentCell.h"
#include "design/content/TDalContentLibset.h"
#include "engine/api/hier.h"

namespace {

// The leading slash yields an empty first part, so "/sx0/work" splits into three parts, while
// "/sx0" gives two and is rejected.
constexpr int kLibraryPathParts = 3;

} // namespace

TDalContentLibrary::TDalContentLibrary(void* library)
    : TDalContentBase(library, GetEngineObjectName(HIER_LIBRARY, library),
                      GetEnginePath(HIER_LIBRARY, library)) {}

TDalContentLibrary* TDalContentLibrary::FindOrCreate(void* library) {
    return FindOrCreateContent<TDalContentLibrary>(library);
}

TDalContentLibrary* TDalContentLibrary::FindByPath(const QString& path) {
    const QStringList parts = path.split(QLatin1Char('/'));
    return parts.size() < kLibraryPathParts ? nullptr : FindOrCreate(FindEngineLibrary(parts));
}

bool TDalContentLibrary::GetCells(TDalContentArray<TDalContentCell>& cells) const {
    if (IsDesignBusy()) {
        return false;
    }
    cells.RemoveAll();
    ForEachChild(GetEngineObject(), HIER_LIBRARY, HIER_CELL,
                 [&](void* cell) { cells.Add(TDalContentCell::FindOrCreate(cell)); });
    return true;
}

TDalContentCell* TDalContentLibrary::FindCell(const QString& name) const {
    if (IsDesignBusy() || GetEngineObject() == nullptr) {
        return nullptr;
    }
    // The engine takes UTF-8; the temporary bytes last until the call returns.
    return TDalContentCell::FindOrCreate(
        hier_library_find_cell_by_name(GetEngineObject(), name.toUtf8().constData()));
}

// Names without a matching cell are skipped, so success can still mean a short or empty array. On
// false the array keeps its old entries.
bool TDalContentLibrary::GetGlobalBufferCells(TDalContentArray<TDalContentCell>& cells) const {
    if (IsDesignBusy()) {
        return false;
    }
    const QString names = GetAttributeValue(QStringLiteral("global_buffer_names"));
    if (names.isEmpty()) {
        return false;
    }
    cells.RemoveAll();
    for (const QString& name : names.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (TDalContentCell* cell = FindCell(name)) {
            cells.Add(cell);
        }
    }
    return true;
}

bool TDalContentLibrary::Rename(const QString& text) {
    return RenameEngineObject(*this, text, hier_library_set_name);
}

std::unique_ptr<TDalContentBase> TDalContentLibrary::Clone() const {
    return std::make_unique<TDalContentLibrary>(*this);
}

QString TDalContentLibrary::GetSymbolLibraryFile(const TDalContentBase*) const {
    return GetAttributeValue(QStringLiteral("symbol_lib_file"));
}

QString TDalContentLibrary::GetTypeName() const {
    return QStringLiteral("Library");
}

// The first word must be "library" in any letter case. For "library {work}" the path looked up is
// "/sx0/work". This object changes only once the library has been found, by copying the shared
// content over itself.
bool TDalContentLibrary::SetFromObjectId(const TDalContentBase*, const QString& id) {
    const QStringList words = SplitObjectId(id);
    if (words.size() < 2 || words[0].compare(QLatin1String("library"), Qt::CaseInsensitive) != 0) {
        return false;
    }
    const TDalContentLibrary* found = FindByPath(QStringLiteral("/sx0/") + StripBraces(words[1]));
    if (found == nullptr) {
        return false;
    }
    *this = *found;
    return true;
}

QString TDalContentLibrary::GetObjectId(const TDalContentBase* context) const {
    return (QStringLiteral("inst ") + GetRelativeName(context)).trimmed();
}

void* TDalContentLibrary::FindEngineObject(const QStringList& parts) const {
    return FindEngineLibrary(parts);
}

TDalContentBase* TDalContentLibrary::GetOwner() const {
    return IsDesignBusy() ? nullptr : GetRootContent();
}

// The owner's text is asked for in its short form even when this one is verbose.
bool TDalContentLibrary::AppendInfoText(QStringList& lines, bool verbose) const {
    lines.append(QStringLiteral("Library: ") + GetName());
    if (const TDalContentBase* owner = GetOwner()) {
        owner->AppendInfoText(lines, false);
    }
    return AppendAttributeInfo(lines, verbose);
}

std::unique_ptr<TDalContentBase> TDalContentLibrary::NewLibraryContent() const {
    return Clone();
}

// Moves everything after the first slash from the name to the prefix, last word first: for "a/b/c"
// it joins c, then b, and leaves a as the name. Splitting gives at least one word even for an
// empty name, so front() has something to return.
void TDalContentLibrary::GetPathBelowView(QString& name, QString& prefix, QString& rest) const {
    TDalContentBase::GetPathBelowView(name, prefix, rest);
    const QStringList words = name.split(QLatin1Char('/'));
    for (qsizetype i = words.size() - 1; i >= 1; --i) {
        prefix = JoinPath(prefix, words[i], QLatin1Char('/'), true, false);
    }
    name = words.front();
}
