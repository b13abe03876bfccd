// The check of a technology's ini file that debug_ini_files prints.

#include "app/gui_util/StringLists.h"
#include "engine/api/hier.h"
#include "engine/api/zorovure.h"
#include "options/TOptionEnvironment.h"
#include "options/TTechObject.h"

namespace {

// Letter case is ignored here, whereas AuthoredEntries drops only the exact spelling "None". A
// part written "NONE" is therefore passed over by the default checks but still takes part in the
// order check.
bool IsNone(const QString& text) {
    return text.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0;
}

// A null list (section absent or not read) and a list without entries count as the same thing, so
// callers can test once before they dereference.
bool IsEmptyList(const QStringList* list) {
    return !list || list->isEmpty();
}

// The entries of a loaded list without the "None" the loader put at its
// end: the order is the author's, and "None" is not among it.
QStringList AuthoredEntries(const QStringList& list, bool withNone) {
    // Only the last entry is dropped, and only when the caller says the loader adds one: {"A",
    // "B", "None"} gives {"A", "B"}, while a "None" further up stays and is checked like any other
    // entry.
    return withNone && !list.isEmpty() && list.last() == QLatin1String("None") ? list.first(list.size() - 1)
                                                                               : list;
}

// Works on a copy, since VerifyListOrder compares the result with the untouched order, and reads a
// shorter result as a sign of duplicates.
QStringList SortedUnique(const QStringList& list) {
    QStringList sorted = list;
    SortStringArray(sorted, true, true);
    return sorted;
}

// The wire-load names of the technology's library in the engine, sorted;
// false when the engine has no such table.
bool EngineWireLoads(const QString& libraryName, QStringList& names) {
    void* library =
        hier_libset_find_library_by_name(hier_get_global_libset(), libraryName.toUtf8().constData());
    // Each lookup depends on the one before: an unknown library gives no companion, and no
    // companion gives no table, so the single test of table covers all three failures.
    void* companion = library ? hier_library_get_elss_library(library) : nullptr;
    st_table* table = companion ? delay_get_wire_tables(companion) : nullptr;
    if (!table)
        return false;
    st_generator* generator = st_init_gen(table);
    char* key = nullptr;
    char* value = nullptr;
    // Entries without a value are left out. The table is walked in its own order, so the names are
    // sorted afterwards to let VerifyWireLoads compare them by index with the ini file's names.
    while (st_gen(generator, &key, &value))
        if (value)
            names.append(QString::fromUtf8(key));
    st_free_gen(generator);
    names = SortedUnique(names);
    return true;
}

// "No <what> found" for a list without entries, else the order check.
QString VerifyPlainList(const QStringList* list, const char* label, const char* what, bool withNone) {
    // A list holding nothing but the loader's "None" is not empty here. It goes on to the order
    // check, which finds no entries and reports nothing.
    if (IsEmptyList(list))
        return QStringLiteral("Warning: No %1 found\n").arg(QLatin1String(what));
    QString report;
    VerifyListOrder(report, QLatin1String(label), list, withNone);
    return report;
}

} // namespace

// A null list adds nothing, which lets VerifyWireLoads call this before it knows whether the
// section exists.
void VerifyListOrder(QString& report, const QString& label, const QStringList* list, bool withNone) {
    if (!list)
        return;
    const QStringList entries = AuthoredEntries(*list, withNone);
    const QStringList sorted = SortedUnique(entries);
    if (sorted.size() < entries.size())
        report += QStringLiteral("Warning: %1 array contains duplicates\n").arg(label);
    // The sorted list may be shorter, hence the bound. For {"A", "C", "B", "B"} it is {"A", "B",
    // "C"}: the sizes 3 and 4 give the duplicate warning, and "C" against "B" gives the order
    // warning at number 1, counted from zero. An early duplicate shifts what follows, so {"A",
    // "A", "B"} gets both warnings, but {"A", "B", "B"} only the first.
    for (qsizetype i = 0; i < std::min(sorted.size(), entries.size()); ++i)
        if (sorted[i] != entries[i]) {
            report += QStringLiteral("Warning: %1 array out of alphabetical order starting at number: %2\n")
                          .arg(label)
                          .arg(i);
            break;
        }
}

// Works on the lists already in memory; path serves only for the heading. Call it after the ini
// file has been read, as an unread list would be reported as an absent one.
void TTechObject::VerifyIniFile(const QString& path) const {
    if (!get_global_boolean("debug_ini_files"))
        return;
    QString report =
        QStringLiteral("Info: Verifying ini file: ") + path + QLatin1Char('\n') +
        QStringLiteral("Info: ================================================================\n");
    report += VerifyParts() + VerifySpeeds() + VerifyWireLoads() + VerifyPackages() + VerifyExcludeGates() +
              VerifyDefaults();
    TOptionEnvironment::Current().PrintLine(report);
}

bool TTechObject::HasDefaultsFor(const QString& part, const QString* speed) const {
    if (!m_defaults)
        return false;
    // Starts at 1 because entry 0 is the technology's own selection, which does not count as a
    // default for a particular part. A null speed accepts a selection of the part with any speed.
    for (qsizetype i = 1; i < m_defaults->size(); ++i) {
        const TDefaultSelections& selection = m_defaults->at(i);
        if (selection.part.compare(part, Qt::CaseInsensitive) == 0 &&
            (!speed || selection.speed.compare(*speed, Qt::CaseInsensitive) == 0))
            return true;
    }
    return false;
}

QString TTechObject::VerifyParts() const {
    const QStringList* parts = GetList(List::Parts);
    if (IsEmptyList(parts))
        return QStringLiteral("Warning: No parts found\n");
    QString report;
    VerifyListOrder(report, QStringLiteral("Parts"), parts, true);
    // With exactly one selection HasDefaultsFor would fail for each part, so the loop is skipped
    // and VerifyDefaults gives one warning instead. Without selections the loop does run, and each
    // part other than "None" is reported.
    if (ChecksPartDefaults())
        for (const QString& part : *parts)
            if (!IsNone(part) && !HasDefaultsFor(part, nullptr))
                report += QStringLiteral("Warning: Part: ") + part + QStringLiteral(" has no defaults.\n");
    return report;
}

QString TTechObject::VerifySpeeds() const {
    const QStringList* speeds = GetList(List::Speeds);
    if (IsEmptyList(speeds))
        return QStringLiteral("Warning: No speeds found\n");
    QString report;
    VerifyListOrder(report, QStringLiteral("Speed"), speeds, true);
    const QStringList* parts = GetList(List::Parts);
    // A missing parts list was already reported by VerifyParts; without it there are no pairs to
    // check.
    if (!ChecksPartDefaults() || !parts)
        return report;
    // Every part is paired with every speed, so 3 parts and 4 speeds can give 12 warnings. A part
    // without any selection is reported here once per speed, in addition to its line from
    // VerifyParts.
    for (const QString& part : *parts)
        for (const QString& speed : *speeds)
            if (!IsNone(part) && !IsNone(speed) && !HasDefaultsFor(part, &speed))
                report += QStringLiteral("Warning: Part: ") + part + QStringLiteral(" with Speed: ") + speed +
                          QStringLiteral(" has no defaults.\n");
    return report;
}

QString TTechObject::VerifyWireLoads() const {
    const QStringList* loads = GetList(List::WireLoads);
    QString report;
    // Unlike the other lists, an empty one does not end the check here, because the engine may
    // still hold wire loads that the ini file lacks.
    if (IsEmptyList(loads))
        report += QStringLiteral("Warning: No wireloads found in ini file\n");
    VerifyListOrder(report, QStringLiteral("Wireload"), loads, true);
    QStringList engine;
    const bool inEngine = EngineWireLoads(libraryName, engine);
    if (inEngine && IsEmptyList(loads))
        report += QStringLiteral("Warning: Wireloads exists in the library, but not the ini file.\n");
    if (!inEngine && !IsEmptyList(loads))
        report += QStringLiteral("Warning: Wireloads exists in the ini file, but not the library.\n");
    if (!inEngine || IsEmptyList(loads))
        return report;
    // Both sides are sorted and free of duplicates, so the comparison is about content alone;
    // order and repeats in the file were dealt with above.
    const QStringList mine = SortedUnique(AuthoredEntries(*loads, true));
    if (mine.size() != engine.size())
        report += QStringLiteral("Warning: Wireload count differs between the ini file and the library.\n");
    // The number reported is a position in the sorted lists, not in the file. With {"W1", "W3"}
    // against the engine's {"W1", "W2", "W3"} the counts differ and the first difference is at 1;
    // against {"W1", "W3", "W5"} only the count warning appears.
    for (qsizetype i = 0; i < std::min(mine.size(), engine.size()); ++i)
        if (mine[i] != engine[i]) {
            report += QStringLiteral(
                          "Warning: Wireloads differ between the ini file and the library, starting at %1.\n")
                          .arg(i);
            break;
        }
    return report;
}

QString TTechObject::VerifyPackages() const {
    return VerifyPlainList(GetList(List::Packages), "Package", "packages", true);
}

// Passes false, so a "None" at the end of this list is treated as an ordinary entry.
QString TTechObject::VerifyExcludeGates() const {
    return VerifyPlainList(GetList(List::ExcludeGates), "Exclude Gates", "exclude gates", false);
}

QString TTechObject::VerifyDefaults() const {
    if (!m_defaults || m_defaults->isEmpty())
        return QStringLiteral("Warning: No defaults found\n");
    if (m_defaults->size() == 1)
        return QStringLiteral(
            "Warning: Only 1 default Part is listed.  This means you have only selected the\n"
            "\tdefault part for the technolgy, and not the default wireloads for a given part "
            "etc..\n");
    // The first selection speaks for the technology as a whole and HasDefaultsFor skips it, so it
    // serves its own part only if an equal entry follows. The selections X, Y, X pass silently; X,
    // Y give the warning below.
    for (qsizetype i = 1; i < m_defaults->size(); ++i)
        if (m_defaults->at(i) == m_defaults->first())
            return QString();
    return QStringLiteral("Warning: Your first default ") + m_defaults->first().Format() +
           QStringLiteral(
               "  is only listed once\n"
               "\tThis means you set the default part, speed and wireload for the technology only.  "
               "This default setting\n"
               "\twill not be used otherwise.\n");
}
