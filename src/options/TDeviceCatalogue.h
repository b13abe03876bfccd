#pragma once

#include "options/TTechObject.h"
#include "options/TTechnologyCatalogue.h"
#include "options/TTechnologyMenuBuilder.h"

#include <QHash>
#include <QMap>
#include <functional>
#include <memory>
#include <vector>

// The technology catalogue of an install root: the technologies of
// lib/devices.ini whose engine library lib/<LIBRARY_NAME>.syn is installed,
// each with the device lists of its own lib/<INI_FILE>.ini, read once at the
// first question and kept. The program has one (Process); a test makes its
// own over a fixture root and installs it. The static queries of
// TDeviceSettingsCtrl ask the one in use.
class TDeviceCatalogue : public TTechnologyCatalogue, public TTechnologyMenuBuilder {
public:
    using RootSource = std::function<QString()>;
    // Technology identifiers run from 3000; they are also the technology
    // menu's command numbers, which end below "Clear Technology".
    static constexpr int kFirstId = 3000;
    static constexpr int kClearTechnologyId = 3499;

    explicit TDeviceCatalogue(RootSource rootSource);
    ~TDeviceCatalogue() override;
    TDeviceCatalogue(const TDeviceCatalogue&) = delete;
    TDeviceCatalogue& operator=(const TDeviceCatalogue&) = delete;

    // The program's catalogue, under the install root QUASMIR.
    static TDeviceCatalogue& Process();
    // The catalogue installed last, else the program's.
    static TDeviceCatalogue& InUse();

    // Puts a catalogue in use for the option groups, the file list's menu
    // and the static queries while it lives; the ones before come back after.
    class Installation {
    public:
        explicit Installation(TDeviceCatalogue& catalogue);
        ~Installation();
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;

    private:
        TDeviceCatalogue* m_previous;
        TTechnologyCatalogue* m_previousCatalogue;
        TTechnologyMenuBuilder* m_previousMenuBuilder;
    };

    // The first call reads devices.ini (after it, successful or not, the
    // catalogue counts as loaded); a failure is shown once.
    void EnsureLoaded();
    // The command line's load: technologies without their .syn file stay.
    void EnsureLoadedInBatch();
    bool IsLoaded() const { return m_state == State::Loaded; }
    bool LoadCatalogue(int firstId, QString& error);
    bool ReadCatalogueFile(int firstId, const QString& path, QString& error);
    // Reads an old device file (one comma-separated line per technology)
    // into the catalogue, every technology kept (the command line is its
    // only user); the catalogue stays marked not loaded.
    bool ConvertDeviceFile(int firstId, const QString& path, QString& error);
    // Writes the catalogue as a devices.ini file; nothing for an empty path.
    // TRUE when the file was written.
    bool WriteCatalogue(const QString& path);
    // Asks for a file name and writes the catalogue there; FALSE when the
    // user cancelled or the file could not be written (reported).
    bool ExportCatalogue();
    // Asks for an old device file, keeps it as <file>.old and writes the
    // converted catalogue in its place; FALSE when the user cancelled or a
    // step failed (reported).
    bool ConvertDeviceFileInPlace();
    void FreeTechnologies();
    // Back to the state before the first use: the root is fetched and the
    // catalogue read again, and a fault shown again, at the next use.
    void Unload();

    // The install root (fetched again while empty) and its lib/ folder with
    // the separator; empty while the root is unknown, so nothing outside the
    // root is looked at.
    QString GetRoot();
    QString GetLibDir();

    // Every technology, in the order of devices.ini.
    std::vector<TTechObject*> GetTechnologies() const;
    TTechObject* FindTechnology(const QString& manufacturer, const QString& family);
    TTechObject* FindTechnologyById(int id);
    TTechObject* FindTechnologyByName(const QString& name, bool byTitle);
    // The technology with its lists read; none when absent or unreadable.
    TTechObject* FindTechnologyWithLists(const QString& manufacturer, const QString& family);

    bool IsAsic(const QString& manufacturer, const QString& family) override;
    bool IsFpga(const QString& manufacturer, const QString& family) override;
    bool IsCpld(const QString& manufacturer, const QString& family) override;
    QString GetLibraryName(const QString& manufacturer, const QString& family) override;
    int GetPnrOptionGroup(const QString& manufacturer, const QString& family) override;
    QString GetTechnologyTitleByIndex(int id) override;
    QString GetLibraryNameByIndex(int id) override;
    const QStringList* GetDeviceList(DeviceList list, const QString& manufacturer,
                                     const QString& family) override;
    bool GetDefaultSelection(const QString& manufacturer, const QString& family,
                             TDefaultSelections& out) override;
    int GetFormType(const QString& manufacturer, const QString& family) override;
    bool LookupTechnologyByLibrary(const QString& key, int mapChoice, QString& manufacturer,
                                   QString& family) override;
    QString GetHtmlPage(const QString& manufacturer, const QString& family) override;
    QString GetLogoPath(const QString& manufacturer, const QString& family) override;
    bool IsTechnologyLibraryLoaded(const QString& manufacturer, const QString& family,
                                   QString& libraryName) override;
    // "ASIC" and "FPGA/CPLD" popups of the source technologies by title
    // (a grey "No ASIC devices" or "No FPGA devices" in an empty one), a
    // separator and "Clear Technology"; each action's data is its id.
    bool BuildTechnologyMenu(QMenu* popup) override;

    QString GetLibraryNameByTitle(const QString& key, bool byTitle);
    QString GetTechnologyTitle(const QString& manufacturer, const QString& family);
    bool HasIpoFlow(const QString& manufacturer, const QString& family);
    bool HasExcludableGates(const QString& manufacturer, const QString& family);
    bool GetDefaultsForPart(const QString& manufacturer, const QString& family, const QString& part,
                            TDefaultSelections& out);
    // The technology's packages that the part comes in, in the list's order
    // with its final "None"; the whole list where the catalogue does not say
    // which packages the part has; empty without a package list.
    QStringList GetPackagesOfPart(const QString& manufacturer, const QString& family, const QString& part);
    bool GetDefaultsForPartAndSpeed(const QString& manufacturer, const QString& family, const QString& part,
                                    const QString& speed, TDefaultSelections& out);
    // The catalogue's spelling of a manufacturer; FALSE (text left in lower
    // case) when no technology has it.
    bool NormalizeManufacturerName(QString& text);
    bool ValidateTechnology(QString& manufacturer, QString& family, bool noAsic, int direction);
    int CountTechnologies(int type);
    // Prints "Error: No libraries were found. ..." the first time asked.
    void ReportNoLibraries();

private:
    enum class State { NotLoaded, Loaded, Freed };

    void Load(bool batch);
    void Register(std::unique_ptr<TTechObject> record, int id);
    bool IsListed(const TTechObject* record) const;

    RootSource m_rootSource;
    QString m_root;
    State m_state = State::NotLoaded;
    bool m_batch = false;
    bool m_errorShown = false;
    bool m_noLibrariesReported = false;
    std::vector<std::unique_ptr<TTechObject>> m_records;
    QHash<QString, TTechObject*> m_byKey;
    QHash<QString, TTechObject*> m_byTitle;
    QHash<QString, TTechObject*> m_byLibrary;
    QMap<int, TTechObject*> m_byId;
};
