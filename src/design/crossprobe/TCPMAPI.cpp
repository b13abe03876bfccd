/*
 * Looks up source lines for contents, and contents for source lines, by having the engine fill
 * pointer-keyed hash tables that are then converted to lists. Each table is owned by a
 * PointerTable, so early returns free it too.
 */
#include "design/crossprobe/TCPMAPI.h"

#include "design/content/ContentLookup.h"
#include "engine/api/hier.h"

#include <memory>

namespace {

struct TableFree {
    void operator()(st_table* table) const { st_free_table(table); }
};
using PointerTable = std::unique_ptr<st_table, TableFree>;

PointerTable NewPointerTable() {
    return PointerTable(st_init_table(st_ptrcmp, st_ptrhash));
}

} // namespace

const QString TCPMAPI::kName = QStringLiteral("API Crossprobe");

bool TCPMAPI::GetHdlTextInfos(const TDalContentArray<>& contents, QList<TGuiHdlTextInfo>& out) const {
    for (const TDalContentBase* content : contents) {
        PointerTable files = NewPointerTable();
        if (content == nullptr || content->GetPoRFiles(files.get()) != 0)
            return false;
        // Locations of earlier contents stay in the output when a later content fails.
        out.append(HdlInfosFromTable(files.get()));
    }
    return true;
}

bool TCPMAPI::GetCorrespondingContents(const TDalContentArray<>& contents,
                                       const TDalContentArray<>& candidates, TDalContentArray<>& out) const {
    for (const TDalContentBase* content : contents) {
        PointerTable objects = NewPointerTable();
        // A null content or a failed lookup is passed over, so one such content doesn't cost the
        // others their results.
        if (content != nullptr && content->GetPoRObjects(candidates, objects.get()) == 0)
            ContentsFromTable(objects.get(), out);
    }
    return true;
}

bool TCPMAPI::GetContentsForText(const QList<TGuiHdlTextInfo>& locations, TDalContentArray<>& out) const {
    // One table serves all lines: a key that several lines yield is entered once.
    PointerTable objects = NewPointerTable();
    for (const TGuiHdlTextInfo& location : locations) {
        const QByteArray path = location.GetPath(false).toUtf8();
        const QByteArray name = location.GetFileName().toUtf8();
        for (int line = location.GetFirstLine(); line <= location.GetLastLine(); ++line) {
            // An unchanged count, say 4 before and 4 after, triggers the query by bare name; that
            // also happens when the path gave only objects already in the table.
            const int before = st_count(objects.get());
            if (hier_PoR_file_get_objects(path.constData(), line, nullptr, objects.get()) != 0)
                return false;
            if (st_count(objects.get()) == before &&
                hier_PoR_file_get_objects(name.constData(), line, nullptr, objects.get()) != 0)
                return false;
        }
    }
    // Reached only when every lookup succeeded, so a failure leaves the output untouched.
    ContentsFromTable(objects.get(), out);
    return true;
}
