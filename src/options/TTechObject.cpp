/*
 * Describes one target technology, built from the key table of an ini section and turned back into
 * such a table by WriteSection. The constructor maps words to enumerators with a fallback for
 * unknown text, and the form in turn selects the group number. The selection lists live in a
 * second ini file, which LoadLists reads on demand and keeps in the object; until it has
 * succeeded, GetPackagesOfPart finds nothing. File paths are made by plain joining, so the library
 * directory passed in must end with a separator.
 */
#include "options/TTechObject.h"

#include "app/gui_util/ValueText.h"
#include "engine/api/hier.h"
#include "options/TOptionEnvironment.h"

#include <QFileInfo>

namespace {

// Form names in the order of their values from 0.
const char* const kFormNames[] = {"Actel1",        "Actel2",     "Actel3",      "AlteraFlex", "AlteraFlex10",
                                  "AlteraMax",     "AlteraApex", "AlteraApex2", "AlteraAcex", "AlteraStratix",
                                  "AlteraMercury", "Cypress",    "Lucent3k",    "LucentOrca", "LucentOrca3c",
                                  "Neoprim",       "QuickLogic", "Simprim",     "Xilinx3",    "Xilinx4",
                                  "Xilinx5",       "Xilinx7",    "Xilinx9",     "Xilinx6",    "XilinxXcv",
                                  "XilinxS",       "XilinxVII",  "LatticeMach", "VHDL",       "ASIC",
                                  "FPGA"};
// These names all collapse to kFormLatticeMach, so a section read with "LatticeMach4" is written
// back as "LatticeMach".
const char* const kLatticeForms[] = {"LatticeVF1",   "LatticeMach4",   "LatticeMach4LV", "LatticeMach4A",
                                     "LatticeMach5", "LatticeMach5LV", "LatticeMach5A"};

bool Is(const QString& text, const char* word) {
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Missing or unknown text counts as FPGA.
int TypeFromName(const QString& text) {
    if (Is(text, "ASIC"))
        return TTechObject::kAsic;
    return Is(text, "CPLD") ? TTechObject::kCpld : TTechObject::kFpga;
}

// Missing or unknown text counts as both directions.
int DirectionFromName(const QString& text) {
    if (Is(text, "SOURCE"))
        return TTechObject::kSource;
    return Is(text, "DEST") ? TTechObject::kDest : TTechObject::kBoth;
}

// Entry key of each list (its section adds "S"), by TTechObject::List.
const char* const kListKeys[] = {"EXCLUDE_GATE", "PART", "PACKAGE", "WIRE_LOAD", "SPEED"};

// The entries key_0, key_1, ... of the section key + "S" up to the first
// missing or empty one; none when the section is absent.
std::unique_ptr<QStringList> ReadList(const TIniSectionTable& sections, const QString& key) {
    // For the key "PART" this is the section "PARTS" with the entries PART_0, PART_1 and so on. If
    // PART_1 is missing, a PART_2 is not reached.
    const auto section = sections.constFind(key + QLatin1Char('S'));
    // Null tells an absent section from one that is present but has no entries, which gives an
    // empty list.
    if (section == sections.cend())
        return nullptr;
    auto list = std::make_unique<QStringList>();
    for (int i = 0;; ++i) {
        const QString value = section->value(QStringLiteral("%1_%2").arg(key).arg(i));
        if (value.isEmpty())
            break;
        list->append(value);
    }
    return list;
}

} // namespace

TFormType FormTypeFromName(const QString& name) {
    // Uses the enumerator as the index, so the values must run without gaps from 0 for "Actel1" to
    // 30 for "FPGA", in step with the 31 names. A new form needs its name at the same position.
    for (int form = kFormActel1; form <= kFormFpga; ++form)
        if (Is(name, kFormNames[form]))
            return static_cast<TFormType>(form);
    for (const char* lattice : kLatticeForms)
        if (Is(name, lattice))
            return kFormLatticeMach;
    return kFormNone;
}

QString FormTypeName(int form) {
    // The range check keeps kFormNone and stray numbers out of the table. They give an empty text,
    // which FormTypeFromName reads back as kFormNone.
    return form >= kFormActel1 && form <= kFormFpga ? QLatin1String(kFormNames[form]) : QString();
}

int PnrGroupOfForm(int form) {
    switch (form) {
    case kFormAlteraFlex:
    case kFormAlteraFlex10:
    case kFormAlteraMax:
    case kFormAlteraAcex:
        return 0;
    case kFormAlteraApex:
    case kFormAlteraApex2:
    case kFormAlteraStratix:
    case kFormAlteraMercury:
        return 1;
    case kFormLatticeMach:
        return 3;
    default:
        // This is a range test on the enumerator order, running from "Xilinx3" at 18 to
        // "XilinxVII" at 26. A form inserted between them would silently join group 2; forms
        // outside it that have no case above get -1, meaning no group.
        return form >= kFormXilinx3 && form <= kFormXilinxVII ? 2 : -1;
    }
}

TTechObject::TTechObject(const TIniKeyTable& section)
    : manufacturer(section.value(QStringLiteral("MANUFACTURER"))),
      family(section.value(QStringLiteral("FAMILY"))),
      libraryName(section.value(QStringLiteral("LIBRARY_NAME"))),
      symbolLibrary(section.value(QStringLiteral("SYMBOL_LIBRARY"))),
      iniFile(section.value(QStringLiteral("INI_FILE"))),
      type(TypeFromName(section.value(QStringLiteral("TECHNOLOGY_TYPE")))),
      direction(DirectionFromName(section.value(QStringLiteral("DIRECTION")))),
      vendorName(section.value(QStringLiteral("VENDOR_NAME"))),
      contact(section.value(QStringLiteral("CONTACT"))),
      ipoFlow(Is(section.value(QStringLiteral("IPOFLOW")), "TRUE")),
      form(FormTypeFromName(section.value(QStringLiteral("FORM")))),
      htmlPage(section.value(QStringLiteral("HTML_PAGE"))),
      bmpFile(section.value(QStringLiteral("BMPFILE"))) {
    // Text that is not a number leaves a defined count of 0.
    if (!TextToShort(section.value(QStringLiteral("NUMBEROFPASSES")), numberOfPasses))
        numberOfPasses = 0;
    // Relies on form, already set in the initialiser list. A form without a group, such as
    // "Cypress", still yields -1 here, and WriteSection then writes "FALSE".
    if (Is(section.value(QStringLiteral("PROPTIONS")), "TRUE"))
        pnrGroup = PnrGroupOfForm(form);
}

// Lower case makes the key independent of the spelling in the file: "ABC" and "One" give
// "abc_one". An empty family leaves the underscore at the end, "abc_".
QString TTechObject::GetKey() const {
    return manufacturer.toLower() + QLatin1Char('_') + family.toLower();
}

QString TTechObject::GetTitle() const {
    return family.isEmpty() ? manufacturer : manufacturer + QStringLiteral(" - ") + family;
}

QString TTechObject::GetIniFilePath(const QString& libDir) const {
    return libDir.isEmpty() ? QString() : libDir + iniFile + QStringLiteral(".ini");
}

QString TTechObject::GetLogoPath(const QString& libDir) const {
    if (bmpFile.isEmpty() || libDir.isEmpty())
        return QString();
    return libDir + bmpFile + (bmpFile.endsWith(QLatin1String(".bmp")) ? QString() : QStringLiteral(".bmp"));
}

// Only a positive answer is remembered. While the file is missing each call looks again, so a
// library installed later is found; once found, the directory passed in no longer matters.
bool TTechObject::IsLibraryPresent(const QString& libDir) {
    if (!libraryPresent && !libDir.isEmpty())
        libraryPresent = QFileInfo(libDir + libraryName + QStringLiteral(".syn")).isFile();
    return libraryPresent;
}

bool TTechObject::IsLibraryLoaded() const {
    // Asks the engine on each call, so the answer follows libraries being loaded or removed. The
    // temporary UTF-8 text lives until the call has returned.
    return hier_libset_find_library_by_name(hier_get_global_libset(), libraryName.toUtf8().constData()) !=
           nullptr;
}

// kBoth has two roles: as the wanted direction it accepts every technology, and as a technology's
// own direction it satisfies both source and destination. Any other wanted value matches nothing.
bool TTechObject::MatchesDirection(int wanted) const {
    switch (wanted) {
    case kSource:
        return direction == kSource || direction == kBoth;
    case kDest:
        return direction == kDest || direction == kBoth;
    case kBoth:
        return true;
    default:
        return false;
    }
}

bool TTechObject::LoadLists(const QString& libDir) {
    if (listsLoaded)
        return true;
    const QString path = GetIniFilePath(libDir);
    // listsLoaded stays false on this path, so a later call can try again with another directory
    // or once the file exists.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    TIniSectionTable sections;
    QString error;
    QStringList warnings;
    // Errors and warnings are printed but do not stop the load; the lists are built from whatever
    // reached sections.
    ReadIniFile(path, sections, error, &warnings);
    TOptionEnvironment& environment = TOptionEnvironment::Current();
    for (const QString& warning : warnings)
        environment.PrintLine(warning);
    if (!error.isEmpty())
        environment.PrintLine(error.trimmed());
    for (int list = 0; list < kListCount; ++list) {
        m_lists[list] = ReadList(sections, QLatin1String(kListKeys[list]));
        // Offers "None" as the last choice of every list that has entries, except the excluded
        // gates, which are not a selection. Absent and empty lists stay as they are.
        if (list != static_cast<int>(List::ExcludeGates) && m_lists[list] && !m_lists[list]->isEmpty())
            m_lists[list]->append(QStringLiteral("None"));
    }
    if (const auto selections = sections.constFind(QStringLiteral("AUTO_SELECTIONS"));
        selections != sections.cend()) {
        // m_defaults is created only when the section exists. Reading stops at the first missing
        // or empty number, as in ReadList.
        m_defaults = std::make_unique<QList<TDefaultSelections>>();
        for (int i = 0;; ++i) {
            const QString value = selections->value(QStringLiteral("AUTO_SELECTION_%1").arg(i));
            if (value.isEmpty())
                break;
            m_defaults->append(TDefaultSelections::Parse(value));
        }
    }
    // Part names are stored in lower case to match the lookup in GetPackagesOfPart. A value such
    // as "A,,B" gives two packages, because empty pieces are dropped.
    if (const auto packages = sections.constFind(QStringLiteral("PART_PACKAGES"));
        packages != sections.cend())
        for (auto entry = packages->cbegin(); entry != packages->cend(); ++entry)
            m_partPackages.insert(entry.key().toLower(),
                                  entry.value().split(QLatin1Char(','), Qt::SkipEmptyParts));
    // Set before VerifyIniFile runs, so a LoadLists call made from there would return at once
    // instead of reading the file again.
    listsLoaded = true;
    VerifyIniFile(path);
    return true;
}

// The pointer refers into m_partPackages and is valid only while that table is unchanged. Null
// means the part has no entry, so callers must test it.
const QStringList* TTechObject::GetPackagesOfPart(const QString& part) const {
    const auto found = m_partPackages.constFind(part.toLower());
    return found == m_partPackages.cend() ? nullptr : &found.value();
}

TIniKeyTable TTechObject::WriteSection() const {
    // Both tables are indexed by the enumerators, so their order must follow the values from 0. A
    // number out of range is written as the last word, "CPLD" or "BOTH".
    static const char* const kTypes[] = {"ASIC", "FPGA", "CPLD"};
    static const char* const kDirections[] = {"SOURCE", "DEST", "BOTH"};
    const auto word = [](bool value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); };
    // The keys must stay the same as those the constructor reads, or a setting would be lost on
    // the way out and back. PROPTIONS is derived from pnrGroup rather than stored, so the group
    // number itself is worked out again from the form on reading.
    return TIniKeyTable{
        {QStringLiteral("MANUFACTURER"), manufacturer},
        {QStringLiteral("FAMILY"), family},
        {QStringLiteral("LIBRARY_NAME"), libraryName},
        {QStringLiteral("SYMBOL_LIBRARY"), symbolLibrary},
        {QStringLiteral("INI_FILE"), iniFile},
        {QStringLiteral("HTML_PAGE"), htmlPage},
        {QStringLiteral("BMPFILE"), bmpFile},
        {QStringLiteral("VENDOR_NAME"), vendorName},
        {QStringLiteral("CONTACT"), contact},
        {QStringLiteral("TECHNOLOGY_TYPE"),
         QLatin1String(kTypes[type >= kAsic && type <= kCpld ? type : kCpld])},
        {QStringLiteral("DIRECTION"),
         QLatin1String(kDirections[direction >= kSource && direction <= kBoth ? direction : kBoth])},
        {QStringLiteral("PROPTIONS"), word(pnrGroup != -1)},
        {QStringLiteral("IPOFLOW"), word(ipoFlow)},
        {QStringLiteral("NUMBEROFPASSES"), QString::number(numberOfPasses)},
        {QStringLiteral("FORM"), FormTypeName(form)},
    };
}
