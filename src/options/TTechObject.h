#pragma once

#include "app/gui_util/IniFile.h"
#include "options/TDefaultSelections.h"
#include "options/TTechnologyCatalogue.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

// Device forms of the catalogue's FORM key; every Lattice form reads as
// kFormLatticeMach, any other text as kFormNone.
enum TFormType : int {
    kFormNone = -2,
    kFormActel1 = 0,
    kFormActel2,
    kFormActel3,
    kFormAlteraFlex,
    kFormAlteraFlex10,
    kFormAlteraMax,
    kFormAlteraApex,
    kFormAlteraApex2,
    kFormAlteraAcex,
    kFormAlteraStratix,
    kFormAlteraMercury,
    kFormCypress,
    kFormLucent3k,
    kFormLucentOrca,
    kFormLucentOrca3c,
    kFormNeoprim,
    kFormQuickLogic,
    kFormSimprim,
    kFormXilinx3,
    kFormXilinx4,
    kFormXilinx5,
    kFormXilinx7,
    kFormXilinx9,
    kFormXilinx6,
    kFormXilinxXcv,
    kFormXilinxS,
    kFormXilinxVII,
    kFormLatticeMach,
    kFormVhdl,
    kFormAsic,
    kFormFpga
};

TFormType FormTypeFromName(const QString& name);
// The name the export writes; empty for kFormNone.
QString FormTypeName(int form);
// The place-and-route option group of a form: 0 MAX+PLUS II, 1 Quartus,
// 2 Xilinx, 3 Lattice, -1 none.
int PnrGroupOfForm(int form);

// One technology of the catalogue: its devices.ini section, and the device
// lists and automatic selections of its own ini file once they are read.
// The catalogue owns the records; lists handed out stay with the record.
class TTechObject {
public:
    enum Type { kAsic, kFpga, kCpld };
    enum Direction { kSource, kDest, kBoth };
    // The lists of the technology's ini file, in the order they are read.
    using List = TTechnologyCatalogue::DeviceList;
    static constexpr int kListCount = 5;

    TTechObject() = default;
    // From a technology section of devices.ini; missing keys take defaults.
    explicit TTechObject(const TIniKeyTable& section);
    TTechObject(const TTechObject&) = delete;
    TTechObject& operator=(const TTechObject&) = delete;

    // manufacturer and family in lower case, joined by "_".
    QString GetKey() const;
    // "manufacturer - family", or the manufacturer alone without a family.
    QString GetTitle() const;
    // lib/<INI_FILE>.ini and lib/<BMPFILE>[.bmp] under the library folder
    // (empty without one); the logo path is empty without a BMPFILE.
    QString GetIniFilePath(const QString& libDir) const;
    QString GetLogoPath(const QString& libDir) const;
    // lib/<LIBRARY_NAME>.syn exists; a positive answer is kept.
    bool IsLibraryPresent(const QString& libDir);
    // The engine's global library set holds a library of this name.
    bool IsLibraryLoaded() const;
    // wanted 0: SOURCE and BOTH; 1: DEST and BOTH; 2: all; else none.
    bool MatchesDirection(int wanted) const;
    // Reads the ini file once; FALSE (retried at the next call) while it is
    // missing. Reader errors and skipped lines go to the transcript.
    bool LoadLists(const QString& libDir);
    // The list, or none when its section is absent (or the lists are not read).
    const QStringList* GetList(List list) const { return m_lists[static_cast<int>(list)].get(); }
    const QList<TDefaultSelections>* GetDefaultSelections() const { return m_defaults.get(); }
    // The packages the part comes in (section PART_PACKAGES, the part matched
    // without case); none when the file does not say.
    const QStringList* GetPackagesOfPart(const QString& part) const;
    // The export's section: every key of devices.ini.
    TIniKeyTable WriteSection() const;
    // The check of the ini file against itself and the engine's library,
    // printed when the engine variable debug_ini_files is set.
    void VerifyIniFile(const QString& path) const;

    QString manufacturer;
    QString family;
    QString libraryName;
    QString symbolLibrary;
    QString iniFile;
    int type = kFpga;
    int direction = kBoth;
    short numberOfPasses = 0;
    QString vendorName;
    QString contact;
    int pnrGroup = -1;
    bool ipoFlow = false;
    int form = kFormNone;
    int id = 0;
    QString htmlPage;
    QString bmpFile;
    bool libraryPresent = false;
    bool registered = false;
    bool listsLoaded = false;

private:
    QString VerifyParts() const;
    QString VerifySpeeds() const;
    QString VerifyWireLoads() const;
    QString VerifyPackages() const;
    QString VerifyExcludeGates() const;
    QString VerifyDefaults() const;
    // Whether a later selection than the technology's own names these.
    bool HasDefaultsFor(const QString& part, const QString* speed) const;
    // A part and speed check is made unless there is exactly one selection.
    bool ChecksPartDefaults() const { return !m_defaults || m_defaults->size() != 1; }

    std::unique_ptr<QStringList> m_lists[kListCount];
    std::unique_ptr<QList<TDefaultSelections>> m_defaults;
    QMap<QString, QStringList> m_partPackages; // by part in lower case
};

// Appends the warnings on the order of a list to a report: duplicates, and
// the first entry out of the number-aware sorted order. withNone: the list
// ends with the "None" the loader added, which is left out of the check.
void VerifyListOrder(QString& report, const QString& label, const QStringList* list, bool withNone);
