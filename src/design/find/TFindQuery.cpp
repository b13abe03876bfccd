/*
 * Runs a search in the engine and turns its raw results into hits the find window can list. The
 * engine fills two parallel lists, one of object and type pairs and one of scope lists, which are
 * walked together to make a content, a full name and the column texts for each hit. The lists are
 * released here, and the hits are sorted by name before they are returned.
 */
#include "design/find/TFindQuery.h"

#include "design/content/ContentLookup.h"
#include "engine/api/hier.h"

#include <algorithm>
#include <utility>

namespace {

QString InstanceDescription(const TDalContentBase* content) {
    const TDalContentBase* view = content->GetDefiningView();
    const TDalContentBase* cell = view != nullptr ? view->GetOwner() : nullptr;
    const TDalContentBase* library = cell != nullptr ? cell->GetOwner() : nullptr;
    // The owner chain is followed from view to cell to library. A break anywhere in it leaves the
    // description empty and not half filled, so the text has either all three parts, as in
    // "view.cell.library", or none.
    if (library == nullptr)
        return QString();
    return view->GetName() + QLatin1Char('.') + cell->GetName() + QLatin1Char('.') + library->GetName();
}

QString ObjectNameWithScope(void* object, int type, lsList scope) {
    // The engine allocates the name and the caller must free it, which is done once the text has
    // been copied into the QString.
    char* name = app_make_object_name_with_scope(object, type, scope, 1);
    const QString text = QString::fromUtf8(name);
    vorta_free(name);
    return text;
}

} // namespace

QList<bool> TFindQuery::KindFlags() const {
    if (findAll)
        return QList<bool>(7, true);
    return {libraries, cells, views, instances, pins, ports, nets};
}

bool IsFindScope(const TDalContentBase* scope) {
    return scope != nullptr && (scope->IsLibset() || scope->IsLibrary() || scope->IsCell() ||
                                scope->IsView() || scope->IsInstance());
}

QList<TFindHit> FindObjects(const TFindQuery& query, const TDalContentBase& scope) {
    QList<TFindHit> hits;
    const QList<bool> kinds = query.KindFlags();
    lsList pairs = nullptr;
    lsList scopes = nullptr;
    const QByteArray text = query.text.toUtf8();
    // The seven flags are passed by position, so their order in KindFlags must match the
    // parameters of find_objects.
    const int failed = find_objects(&pairs, &scopes, text.constData(), scope.GetEngineObject(),
                                    scope.GetKindCode(), kinds[0], kinds[1], kinds[2], kinds[3], kinds[4],
                                    kinds[5], kinds[6], query.throughHierarchy, query.showScope,
                                    query.caseSensitive, query.regularExpression, query.wholeWord);
    if (failed == 0 && pairs != nullptr && scopes != nullptr) {
        lsGen pairGen = lsStart(pairs);
        lsGen scopeGen = lsStart(scopes);
        lsGeneric pairItem = nullptr;
        lsGeneric scopeItem = nullptr;
        // Both generators advance once per round, which keeps each pair with its own scope list. A
        // hit that is skipped must still have consumed both items.
        while (lsNext(pairGen, &pairItem, LS_NH) == LS_OK && lsNext(scopeGen, &scopeItem, LS_NH) == LS_OK) {
            const auto* pair = static_cast<const app_path_obj_type_pair*>(pairItem);
            auto scopeList = static_cast<lsList>(scopeItem);
            TFindHit hit;
            hit.fullName = ObjectNameWithScope(pair->object, pair->type, scopeList);
            hit.content = CreateContent(pair->type, pair->object, scopeList);
            // The scope list is needed for the name and for the content, so it is destroyed after
            // both and before the check that may skip the hit.
            lsDestroy(scopeList, nullptr);
            if (hit.content == nullptr)
                continue;
            hit.name = hit.content->GetName();
            hit.typeName = hit.content->GetTypeName();
            if (hit.content->IsInstance())
                hit.description = InstanceDescription(hit.content);
            hits.append(hit);
        }
        lsFinish(pairGen);
        lsFinish(scopeGen);
    }
    // The lists are released outside the success branch, so a failed search that had already
    // filled one of them leaves nothing behind.
    if (pairs != nullptr)
        app_destroy_path_obj_type_pair_list(pairs);
    if (scopes != nullptr)
        lsDestroy(scopes, nullptr);
    SortHits(hits, 0);
    return hits;
}

void SortHits(QList<TFindHit>& hits, int column) {
    const auto key = [column](const TFindHit& hit) -> QString {
        switch (column) {
        case 0:
            return hit.name;
        case 1:
            // The path key is taken from the content itself and not from the fullName text; a hit
            // without content sorts as an empty string.
            return hit.content != nullptr ? hit.content->GetRelativeName(nullptr) : QString();
        case 2:
            return hit.typeName;
        default:
            return QString();
        }
    };
    // Each key is built once: a path key walks the hit's owners.
    QList<std::pair<QString, TFindHit>> keyed;
    keyed.reserve(hits.size());
    for (const TFindHit& hit : std::as_const(hits))
        keyed.append({key(hit), hit});
    // Stability matters because equal keys are common: names "b", "A", "a" come out as "A", "a",
    // "b", with the last two in their former order. For column 3 all keys are empty, so nothing
    // moves.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    for (qsizetype i = 0; i < keyed.size(); ++i)
        hits[i] = std::move(keyed[i].second);
}
