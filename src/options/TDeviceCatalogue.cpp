/*
 * Reads the technologies of an install root on demand and answers lookups on them. The first query
 * goes through EnsureLoaded, Load and LoadCatalogue to ReadCatalogueFile, which filters the
 * entries and hands the kept ones to Register; later queries use the indexes filled there.
 * m_records owns the records and the indexes hold plain pointers to them, so a pointer handed out
 * is valid until FreeTechnologies or Unload. m_state decides whether a query may read the file:
 * NotLoaded does, Loaded and Freed do not. Installation swaps the catalogue that InUse returns.
 */
#include "options/TDeviceCatalogue.h"

#include "app/gui_util/TMessageReporter.h"
#include "app/registry/registry.h"
#include "options/TOptionEnvironment.h"

#include <QFileInfo>
#include <QMenu>
#include <algorithm>

namespace {

const QString kDevicesSection = QStringLiteral("DEVICES");

bool SameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// "Acme" and "X1" give "acme_x1". Lookups by manufacturer and family ignore case through this key,
// which has to agree with TTechObject::GetKey, the key that Register files records under.
QString BuildTechnologyKey(const QString& manufacturer, const QString& family) {
    return manufacturer.toLower() + QLatin1Char('_') + family.toLower();
}

void PrintLines(const QStringList& lines) {
    for (const QString& line : lines)
        TOptionEnvironment::Current().PrintLine(line);
}

QString MissingSectionMessage(const QString& path, const QString& key, const QString& value) {
    return QStringLiteral("\nIn device.ini file \"") + path +
           QStringLiteral("\", in the [ DEVICES ] section, ") + key + QStringLiteral(" is set to ") + value +
           QStringLiteral(". There is no device section ") + QStringLiteral("named \"[") + value +
           QStringLiteral("]\"") + QStringLiteral(" in the device.ini file.");
}

// Returns a reference to the pointer so that Installation can exchange and restore it. Null means
// that nothing is installed and InUse falls back to Process.
TDeviceCatalogue*& InstalledCatalogue() {
    static TDeviceCatalogue* installed = nullptr;
    return installed;
}

} // namespace

TDeviceCatalogue::TDeviceCatalogue(RootSource rootSource) : m_rootSource(std::move(rootSource)) {}

TDeviceCatalogue::~TDeviceCatalogue() = default;

TDeviceCatalogue& TDeviceCatalogue::Process() {
    static TDeviceCatalogue catalogue([] { return GetQuasmirRootVariable(); });
    return catalogue;
}

TDeviceCatalogue& TDeviceCatalogue::InUse() {
    TDeviceCatalogue* installed = InstalledCatalogue();
    return installed ? *installed : Process();
}

// The three slots are switched together and each earlier value is kept for the destructor. The
// catalogue is not owned and must outlive the installation.
TDeviceCatalogue::Installation::Installation(TDeviceCatalogue& catalogue)
    : m_previous(std::exchange(InstalledCatalogue(), &catalogue)),
      m_previousCatalogue(TTechnologyCatalogue::Install(&catalogue)),
      m_previousMenuBuilder(TTechnologyMenuBuilder::Install(&catalogue)) {}

// Nested installations must end in reverse order of their creation. If an outer one ended first,
// the inner one would later put the outer one's catalogue back in use.
TDeviceCatalogue::Installation::~Installation() {
    TTechnologyMenuBuilder::Install(m_previousMenuBuilder);
    TTechnologyCatalogue::Install(m_previousCatalogue);
    InstalledCatalogue() = m_previous;
}

// Only a non-empty root is kept; an empty answer makes the next call ask the source again.
QString TDeviceCatalogue::GetRoot() {
    if (m_root.isEmpty())
        m_root = m_rootSource();
    return m_root;
}

QString TDeviceCatalogue::GetLibDir() {
    const QString root = GetRoot();
    if (root.isEmpty())
        return QString();
    // Either slash counts as a separator, so "/opt/q" and "/opt/q/" both give "/opt/q/lib/".
    const bool separated = root.endsWith(QLatin1Char('/')) || root.endsWith(QLatin1Char('\\'));
    return root + (separated ? QString() : QStringLiteral("/")) + QStringLiteral("lib/");
}

void TDeviceCatalogue::EnsureLoaded() {
    if (m_state == State::NotLoaded)
        Load(false);
}

// Takes effect only as the first load: once EnsureLoaded has read the file, this call does nothing
// and the technologies without a library file stay left out. The reverse holds too, since a batch
// load is not repeated by later queries.
void TDeviceCatalogue::EnsureLoadedInBatch() {
    if (m_state == State::NotLoaded)
        Load(true);
}

void TDeviceCatalogue::Load(bool batch) {
    // Must be set before the read, because ReadCatalogueFile uses it to decide which entries to
    // keep.
    m_batch = batch;
    QString error;
    const bool loaded = LoadCatalogue(kFirstId, error);
    // Set after a failure as well, so a missing or faulty file is not read again at every query.
    // Unload is what allows another attempt.
    m_state = State::Loaded;
    if (!loaded && !m_errorShown) {
        m_errorShown = true;
        // The messages collected for single entries start with a line break, which would otherwise
        // leave a blank first line.
        TMessageReporter::Error(error.trimmed());
    }
}

bool TDeviceCatalogue::LoadCatalogue(int firstId, QString& error) {
    // Without a root the path would name the file system's own lib folder.
    if (GetRoot().isEmpty()) {
        error = QStringLiteral("Error opening ini file: \"lib/devices.ini\". The install root QUASMIR is not "
                               "set.");
        return false;
    }
    return ReadCatalogueFile(firstId, GetLibDir() + QStringLiteral("devices.ini"), error);
}

// The caller passes an empty error text: messages for single entries are appended to it, and the
// result is TRUE only if it is still empty at the end. FALSE therefore does not mean an empty
// catalogue, as the entries without a fault have been registered by then.
bool TDeviceCatalogue::ReadCatalogueFile(int firstId, const QString& path, QString& error) {
    if (!QFileInfo(path).isFile()) {
        error = QStringLiteral("Error opening ini file: \"") + path + QStringLiteral("\".");
        return false;
    }
    TIniSectionTable sections;
    QStringList warnings;
    const bool read = ReadIniFile(path, sections, error, &warnings);
    // Printed before the result is tested, so warnings also appear when the read fails.
    PrintLines(warnings);
    if (!read)
        return false;
    const auto devices = sections.constFind(kDevicesSection);
    if (devices == sections.cend()) {
        error = QStringLiteral("Error: The device file \"") + path +
                QStringLiteral("\" has no [DEVICES] section.");
        return false;
    }
    int registered = 0;
    for (int i = 0;; ++i) {
        const QString key = QStringLiteral("DEVICE_%1").arg(i);
        const QString value = devices->value(key);
        // The first missing or empty number ends the list. With DEVICE_0, DEVICE_1 and DEVICE_3
        // present, DEVICE_3 is not reached.
        if (value.isEmpty())
            break;
        // A missing section is reported; the technologies after it still load.
        const auto section = sections.constFind(value);
        if (section == sections.cend()) {
            error += MissingSectionMessage(path, key, value);
            continue;
        }
        auto record = std::make_unique<TTechObject>(*section);
        // A technology whose library is not installed is left out without a message, since an
        // installation need not contain every library. It still uses up its entry number i.
        if (!m_batch && !record->IsLibraryPresent(GetLibDir()))
            continue;
        // Both terms never decrease and i grows with each entry, so no number repeats within one
        // read. Starting from 3000, three entries that are all registered get 3000, 3002 and 3004;
        // if the second is skipped, the third gets 3003.
        const int id = firstId + i + registered;
        // The highest number given out is 3498. A record numbered 3499 could not be told from
        // "Clear Technology" in the menu, which uses the same numbers.
        if (id >= kClearTechnologyId) {
            error += QStringLiteral("\nIn device.ini file \"") + path +
                     QStringLiteral("\", in the [ DEVICES ] section, ") + key +
                     QStringLiteral(" and the entries after it are left out: technology numbers end at %1.")
                         .arg(kClearTechnologyId - 1);
            break;
        }
        Register(std::move(record), id);
        ++registered;
    }
    return error.isEmpty();
}

// Records read from a file are the catalogue: its first question must not
// read the root's file over them, registering each technology a second time
// under the same number.
void TDeviceCatalogue::Register(std::unique_ptr<TTechObject> record, int id) {
    m_state = State::Loaded;
    record->registered = true;
    record->id = id;
    // Inserting replaces an earlier entry with the same key, title or library name, so the later
    // record wins in each of these indexes. Two technologies that share a library are both kept,
    // but a lookup by library name finds the second.
    m_byKey.insert(record->GetKey(), record.get());
    m_byTitle.insert(record->GetTitle(), record.get());
    m_byLibrary.insert(record->libraryName, record.get());
    m_byId.insert(id, record.get());
    // Comes last because the move empties the local pointer that the inserts read. The record
    // itself does not move when the vector grows, so the indexed pointers stay good.
    m_records.push_back(std::move(record));
}

// FALSE for a record whose key was taken over by a later one. Such a record remains in m_records
// and can still be found by its number.
bool TDeviceCatalogue::IsListed(const TTechObject* record) const {
    return m_byKey.value(record->GetKey()) == record;
}

// Does not load anything itself: before the first load the result is empty, so callers that need
// the file's content call EnsureLoaded first.
std::vector<TTechObject*> TDeviceCatalogue::GetTechnologies() const {
    std::vector<TTechObject*> technologies;
    for (const auto& record : m_records)
        if (IsListed(record.get()))
            technologies.push_back(record.get());
    return technologies;
}

void TDeviceCatalogue::FreeTechnologies() {
    // In the NotLoaded state nothing is freed and the state stays, so a later query can still
    // load.
    if (m_state != State::Loaded)
        return;
    // The indexes go before the records they point to, so no dangling pointer is left in them.
    m_byKey.clear();
    m_byTitle.clear();
    m_byLibrary.clear();
    m_byId.clear();
    m_records.clear();
    // Differs from NotLoaded in that queries no longer trigger a load: they find nothing until
    // Unload is called.
    m_state = State::Freed;
}

void TDeviceCatalogue::Unload() {
    // Has to run before the state changes, because it frees records only in the Loaded state.
    FreeTechnologies();
    m_state = State::NotLoaded;
    m_root.clear();
    m_batch = false;
    m_errorShown = false;
    m_noLibrariesReported = false;
}

TTechObject* TDeviceCatalogue::FindTechnology(const QString& manufacturer, const QString& family) {
    EnsureLoaded();
    return m_byKey.value(BuildTechnologyKey(manufacturer, family));
}

TTechObject* TDeviceCatalogue::FindTechnologyById(int id) {
    EnsureLoaded();
    return m_byId.value(id);
}

// Title and library name must match exactly, including case, unlike the manufacturer and family in
// FindTechnology.
TTechObject* TDeviceCatalogue::FindTechnologyByName(const QString& name, bool byTitle) {
    EnsureLoaded();
    return byTitle ? m_byTitle.value(name) : m_byLibrary.value(name);
}

// A technology whose lists cannot be read is treated like an unknown one, so the list queries
// built on this need a single null test.
TTechObject* TDeviceCatalogue::FindTechnologyWithLists(const QString& manufacturer, const QString& family) {
    TTechObject* record = FindTechnology(manufacturer, family);
    return record && record->LoadLists(GetLibDir()) ? record : nullptr;
}

bool TDeviceCatalogue::IsAsic(const QString& manufacturer, const QString& family) {
    const TTechObject* record = FindTechnology(manufacturer, family);
    return record && record->type == TTechObject::kAsic;
}

bool TDeviceCatalogue::IsFpga(const QString& manufacturer, const QString& family) {
    const TTechObject* record = FindTechnology(manufacturer, family);
    return record && record->type == TTechObject::kFpga;
}

bool TDeviceCatalogue::IsCpld(const QString& manufacturer, const QString& family) {
    const TTechObject* record = FindTechnology(manufacturer, family);
    return record && record->type == TTechObject::kCpld;
}

QString TDeviceCatalogue::GetLibraryName(const QString& manufacturer, const QString& family) {
    const TTechObject* record = FindTechnology(manufacturer, family);
    return record ? record->libraryName : QString();
}

int TDeviceCatalogue::GetPnrOptionGroup(const QString& manufacturer, const QString& family) {
    const TTechObject* record = FindTechnology(manufacturer, family);
    // -1 stands for an unknown technology.
    return record ? record->pnrGroup : -1;
}

QString TDeviceCatalogue::GetTechnologyTitleByIndex(int id) {
    const TTechObject* record = FindTechnologyById(id);
    return record ? record->GetTitle() : QString();
}

QString TDeviceCatalogue::GetLibraryNameByIndex(int id) {
    const TTechObject* record = FindTechnologyById(id);
    return record ? record->libraryName : QString();
}

QString TDeviceCatalogue::GetLibraryNameByTitle(const QString& key, bool byTitle) {
    const TTechObject* record = FindTechnologyByName(key, byTitle);
    return record ? record->libraryName : QString();
}

QString TDeviceCatalogue::GetTechnologyTitle(const QString& manufacturer, const QString& family) {
    const TTechObject* record = FindTechnology(manufacturer, family);
    return record ? record->GetTitle() : QString();
}

QString TDeviceCatalogue::GetHtmlPage(const QString& manufacturer, const QString& family) {
    const TTechObject* record = FindTechnology(manufacturer, family);
    return record ? record->htmlPage : QString();
}

QString TDeviceCatalogue::GetLogoPath(const QString& manufacturer, const QString& family) {
    const TTechObject* record = FindTechnology(manufacturer, family);
    return record ? record->GetLogoPath(GetLibDir()) : QString();
}

bool TDeviceCatalogue::HasIpoFlow(const QString& manufacturer, const QString& family) {
    const TTechObject* record = FindTechnology(manufacturer, family);
    return record && record->ipoFlow;
}

int TDeviceCatalogue::GetFormType(const QString& manufacturer, const QString& family) {
    const TTechObject* record = FindTechnology(manufacturer, family);
    return record ? record->form : kFormNone;
}

const QStringList* TDeviceCatalogue::GetDeviceList(DeviceList list, const QString& manufacturer,
                                                   const QString& family) {
    const TTechObject* record = FindTechnologyWithLists(manufacturer, family);
    return record ? record->GetList(list) : nullptr;
}

bool TDeviceCatalogue::HasExcludableGates(const QString& manufacturer, const QString& family) {
    const QStringList* gates = GetDeviceList(DeviceList::ExcludeGates, manufacturer, family);
    return gates && !gates->isEmpty();
}

bool TDeviceCatalogue::GetDefaultSelection(const QString& manufacturer, const QString& family,
                                           TDefaultSelections& out) {
    out = TDefaultSelections();
    const TTechObject* record = FindTechnologyWithLists(manufacturer, family);
    const QList<TDefaultSelections>* defaults = record ? record->GetDefaultSelections() : nullptr;
    if (!defaults || defaults->isEmpty())
        return false;
    // The first entry is the default of the whole technology; GetDefaultsForPartAndSpeed searches
    // the ones after it.
    out = defaults->first();
    // An empty text becomes "None" only where the technology has entries to choose from. With
    // "P1,,W1" and a non-empty speed list the speed becomes "None"; without speeds it stays empty.
    // The condition class and operating case are left as written.
    const auto noneWhereListed = [record](QString& text, DeviceList list) {
        const QStringList* entries = record->GetList(list);
        if (text.isEmpty() && entries && !entries->isEmpty())
            text = QStringLiteral("None");
    };
    noneWhereListed(out.part, DeviceList::Parts);
    noneWhereListed(out.wireload, DeviceList::WireLoads);
    noneWhereListed(out.speed, DeviceList::Speeds);
    noneWhereListed(out.package, DeviceList::Packages);
    return true;
}

QStringList TDeviceCatalogue::GetPackagesOfPart(const QString& manufacturer, const QString& family,
                                                const QString& part) {
    const TTechObject* record = FindTechnologyWithLists(manufacturer, family);
    const QStringList* packages = record ? record->GetList(DeviceList::Packages) : nullptr;
    if (!packages)
        return {};
    // Null means that nothing is known about this part, so no package is ruled out. A known but
    // empty list leaves only "None", if the technology lists it.
    const QStringList* ofPart = record->GetPackagesOfPart(part);
    if (!ofPart)
        return *packages;
    QStringList out;
    for (const QString& package : *packages)
        if (package == QLatin1String("None") || ofPart->contains(package, Qt::CaseInsensitive))
            out.append(package);
    return out;
}

bool TDeviceCatalogue::GetDefaultsForPart(const QString& manufacturer, const QString& family,
                                          const QString& part, TDefaultSelections& out) {
    // The null speed matches every speed, so the first entry for the part is taken.
    return GetDefaultsForPartAndSpeed(manufacturer, family, part, QString(), out);
}

bool TDeviceCatalogue::GetDefaultsForPartAndSpeed(const QString& manufacturer, const QString& family,
                                                  const QString& part, const QString& speed,
                                                  TDefaultSelections& out) {
    out = TDefaultSelections();
    const TTechObject* record = FindTechnologyWithLists(manufacturer, family);
    const QList<TDefaultSelections>* defaults = record ? record->GetDefaultSelections() : nullptr;
    if (!defaults)
        return false;
    // Starts at 1 because entry 0 is the technology's general default and not tied to a requested
    // part.
    for (qsizetype i = 1; i < defaults->size(); ++i) {
        const TDefaultSelections& selection = defaults->at(i);
        // A null speed skips the comparison, while an empty but non-null one matches only entries
        // without a speed. Callers must keep the two apart.
        if (SameText(selection.part, part) && (speed.isNull() || SameText(selection.speed, speed))) {
            out = selection;
            return true;
        }
    }
    return false;
}

bool TDeviceCatalogue::IsTechnologyLibraryLoaded(const QString& manufacturer, const QString& family,
                                                 QString& libraryName) {
    libraryName.clear();
    if (manufacturer.isEmpty() || family.isEmpty())
        return false;
    const TTechObject* record = FindTechnology(manufacturer, family);
    if (!record)
        return false;
    // Filled in for every known technology, so the caller has the name to load when the result is
    // FALSE.
    libraryName = record->libraryName;
    return record->IsLibraryLoaded();
}

// mapChoice 0 takes the key as a library name, any other value as a title. FALSE leaves
// manufacturer and family untouched and means either that nothing was found or that there is
// nothing to change.
bool TDeviceCatalogue::LookupTechnologyByLibrary(const QString& key, int mapChoice, QString& manufacturer,
                                                 QString& family) {
    const bool byTitle = mapChoice != 0;
    if (!byTitle) {
        // Several technologies may share a library. Without this test a current choice that
        // already uses it could be switched to another one, since the index knows only the last
        // registered.
        const TTechObject* current = FindTechnology(manufacturer, family);
        if (current && SameText(current->libraryName, key))
            return false;
    }
    const TTechObject* record = FindTechnologyByName(key, byTitle);
    if (!record)
        return false;
    manufacturer = record->manufacturer;
    family = record->family;
    return true;
}

bool TDeviceCatalogue::NormalizeManufacturerName(QString& text) {
    EnsureLoaded();
    text = text.toLower();
    const TTechObject* spelling = nullptr;
    // The loop runs to the end, so if technologies spell the manufacturer differently, the last
    // one in the list decides.
    for (const TTechObject* record : GetTechnologies())
        if (record->manufacturer.toLower() == text)
            spelling = record;
    if (spelling)
        text = spelling->manufacturer;
    return spelling != nullptr;
}

// Accepts a known technology that fits the direction and, with noAsic, is not an ASIC. Only then
// are both names replaced by the catalogue's spelling; a rejected pair stays as the caller gave
// it.
bool TDeviceCatalogue::ValidateTechnology(QString& manufacturer, QString& family, bool noAsic,
                                          int direction) {
    const TTechObject* record = FindTechnology(manufacturer, family);
    if (!record || (noAsic && record->type == TTechObject::kAsic) || !record->MatchesDirection(direction))
        return false;
    manufacturer = record->manufacturer;
    family = record->family;
    return true;
}

int TDeviceCatalogue::CountTechnologies(int type) {
    EnsureLoaded();
    int count = 0;
    for (const TTechObject* record : GetTechnologies())
        count += record->type == type ? 1 : 0;
    return count;
}

void TDeviceCatalogue::ReportNoLibraries() {
    if (m_noLibrariesReported)
        return;
    // Stays set until Unload, so repeated failures print the line once.
    m_noLibrariesReported = true;
    TOptionEnvironment::Current().PrintLine(
        QStringLiteral("Error: No libraries were found.  Check installation!"));
}

bool TDeviceCatalogue::BuildTechnologyMenu(QMenu* popup) {
    if (!popup)
        return false;
    EnsureLoaded();
    std::vector<TTechObject*> sources;
    for (TTechObject* record : GetTechnologies())
        if (record->MatchesDirection(TTechObject::kSource))
            sources.push_back(record);
    // Sorting by title ignores case, and technologies with equal titles keep their order from the
    // file.
    std::stable_sort(sources.begin(), sources.end(), [](const TTechObject* a, const TTechObject* b) {
        return a->GetTitle().compare(b->GetTitle(), Qt::CaseInsensitive) < 0;
    });
    const auto fill = [&sources](QMenu* group, bool asic, const QString& none) {
        for (const TTechObject* record : sources)
            if ((record->type == TTechObject::kAsic) == asic)
                group->addAction(QString(record->GetTitle()).replace(QLatin1Char('&'), QStringLiteral("&&")))
                    ->setData(record->id);
        // The disabled entry carries no data and cannot be chosen; it keeps an empty popup from
        // opening blank.
        if (group->isEmpty())
            group->addAction(none)->setEnabled(false);
    };
    fill(popup->addMenu(QStringLiteral("ASIC")), true, QStringLiteral("No ASIC devices"));
    fill(popup->addMenu(QStringLiteral("FPGA/CPLD")), false, QStringLiteral("No FPGA devices"));
    popup->addSeparator();
    popup->addAction(QStringLiteral("Clear Technology"))->setData(kClearTechnologyId);
    return true;
}
