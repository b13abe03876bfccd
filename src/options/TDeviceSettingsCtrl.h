#pragma once

#include "options/TDeviceCatalogue.h"

#include <QTreeWidget>

class QComboBox;
class QListWidget;

// The technology tree of the technology pages: manufacturers with their
// families below, under the roots "ASIC" and "FPGA/CPLD" unless ASIC is left
// out. Its statics are the queries of the technology catalogue in use; making
// a tree (or asking any query) reads the catalogue at the first need.
class TDeviceSettingsCtrl : public QTreeWidget {
    Q_OBJECT
public:
    using TFormType = ::TFormType;
    using DeviceList = TTechnologyCatalogue::DeviceList;

    explicit TDeviceSettingsCtrl(QWidget* parent = nullptr);

    // Fills the tree with the technologies (ASIC left out with noAsic; only
    // those of the wanted direction) and selects the named one. FALSE only
    // without a tree.
    static bool FillTree(TDeviceSettingsCtrl* tree, const QString& manufacturer, const QString& family,
                         bool noAsic, int direction);
    // Selects the family item of a technology, else the first top item.
    static void SelectTechnology(TDeviceSettingsCtrl* tree, const QString& manufacturer,
                                 const QString& family);
    // The technology the selection names; FALSE (texts kept) for a root, a
    // note, or a technology left out by noAsic or the direction.
    bool GetSelectedTechnology(QString& manufacturer, QString& family, bool noAsic, int direction) const;
    // The item, among item and the siblings after it (or the top items),
    // whose text is text without regard to case.
    QTreeWidgetItem* FindSiblingItem(QTreeWidgetItem* item, const QString& text) const;
    QTreeWidgetItem* FindTopItem(const QString& text) const;

    // A combo box of the technology's PART, SPEED or PACKAGE list with the
    // first entry selected; the number of entries.
    int FillPartCombo(QComboBox* combo, const QString& manufacturer, const QString& family);
    int FillSpeedCombo(QComboBox* combo, const QString& manufacturer, const QString& family);
    int FillPackageCombo(QComboBox* combo, const QString& manufacturer, const QString& family);
    // A combo box of only the packages the part comes in (all of them where
    // the catalogue does not say), the first selected; the number of entries.
    int FillPackageCombo(QComboBox* combo, const QString& manufacturer, const QString& family,
                         const QString& part);
    // A combo box of the technologies' titles (ASIC left out with noAsic;
    // only those the engine holds with loadedOnly); the number of entries.
    static int FillTechnologyCombo(QComboBox* combo, bool noAsic, int direction, bool loadedOnly);
    static int CountAsicTechnologies();
    static int CountFpgaTechnologies();

    // The catalogue's queries (a technology by manufacturer and family,
    // without regard to case; neutral answers for one it lacks).
    static TDeviceCatalogue& Catalogue() { return TDeviceCatalogue::InUse(); }
    static TTechObject* FindTechnology(const QString& manufacturer, const QString& family) {
        return Catalogue().FindTechnology(manufacturer, family);
    }
    static TTechObject* FindTechnologyById(int id) { return Catalogue().FindTechnologyById(id); }
    static TTechObject* FindTechnologyByName(const QString& name, bool byTitle) {
        return Catalogue().FindTechnologyByName(name, byTitle);
    }
    static QString GetLibraryName(const QString& manufacturer, const QString& family) {
        return Catalogue().GetLibraryName(manufacturer, family);
    }
    static QString GetLibraryNameByIndex(int id) { return Catalogue().GetLibraryNameByIndex(id); }
    static QString GetTechnologyTitleByIndex(int id) { return Catalogue().GetTechnologyTitleByIndex(id); }
    static QString GetLibraryNameByTitle(const QString& key, bool byTitle) {
        return Catalogue().GetLibraryNameByTitle(key, byTitle);
    }
    static QString GetTechnologyTitle(const QString& manufacturer, const QString& family) {
        return Catalogue().GetTechnologyTitle(manufacturer, family);
    }
    static QString GetHtmlPage(const QString& manufacturer, const QString& family) {
        return Catalogue().GetHtmlPage(manufacturer, family);
    }
    static QString GetLogoPath(const QString& manufacturer, const QString& family) {
        return Catalogue().GetLogoPath(manufacturer, family);
    }
    static bool IsAsic(const QString& manufacturer, const QString& family) {
        return Catalogue().IsAsic(manufacturer, family);
    }
    static bool IsFpga(const QString& manufacturer, const QString& family) {
        return Catalogue().IsFpga(manufacturer, family);
    }
    static bool IsCpld(const QString& manufacturer, const QString& family) {
        return Catalogue().IsCpld(manufacturer, family);
    }
    static int GetPnrOptionGroup(const QString& manufacturer, const QString& family) {
        return Catalogue().GetPnrOptionGroup(manufacturer, family);
    }
    static bool HasIpoFlow(const QString& manufacturer, const QString& family) {
        return Catalogue().HasIpoFlow(manufacturer, family);
    }
    static int GetFormType(const QString& manufacturer, const QString& family) {
        return Catalogue().GetFormType(manufacturer, family);
    }
    static const QStringList* GetExcludableGates(const QString& manufacturer, const QString& family) {
        return Catalogue().GetDeviceList(DeviceList::ExcludeGates, manufacturer, family);
    }
    static const QStringList* GetParts(const QString& manufacturer, const QString& family) {
        return Catalogue().GetDeviceList(DeviceList::Parts, manufacturer, family);
    }
    static const QStringList* GetSpeeds(const QString& manufacturer, const QString& family) {
        return Catalogue().GetDeviceList(DeviceList::Speeds, manufacturer, family);
    }
    static const QStringList* GetPackages(const QString& manufacturer, const QString& family) {
        return Catalogue().GetDeviceList(DeviceList::Packages, manufacturer, family);
    }
    static QStringList GetPackagesOfPart(const QString& manufacturer, const QString& family,
                                         const QString& part) {
        return Catalogue().GetPackagesOfPart(manufacturer, family, part);
    }
    static const QStringList* GetWireLoads(const QString& manufacturer, const QString& family) {
        return Catalogue().GetDeviceList(DeviceList::WireLoads, manufacturer, family);
    }
    static bool HasExcludableGates(const QString& manufacturer, const QString& family) {
        return Catalogue().HasExcludableGates(manufacturer, family);
    }
    // The five lists (none where absent); the form, -2 for a technology the
    // catalogue lacks (lists then none).
    struct DeviceLists {
        const QStringList* parts = nullptr;
        const QStringList* speeds = nullptr;
        const QStringList* packages = nullptr;
        const QStringList* wireLoads = nullptr;
        const QStringList* excludeGates = nullptr;
    };
    static int GetDeviceLists(const QString& manufacturer, const QString& family, DeviceLists& out);
    // The lists only when the technology's form is form; outputs untouched otherwise.
    static bool GetDeviceListsForForm(const QString& manufacturer, const QString& family, int form,
                                      DeviceLists& out);
    QString GetSpeedAt(const QString& manufacturer, const QString& family, int index) const;
    QString GetPartAt(const QString& manufacturer, const QString& family, int index) const;
    static bool GetDefaultSelection(const QString& manufacturer, const QString& family,
                                    TDefaultSelections& out) {
        return Catalogue().GetDefaultSelection(manufacturer, family, out);
    }
    static bool GetDefaultsForPart(const QString& manufacturer, const QString& family, const QString& part,
                                   TDefaultSelections& out) {
        return Catalogue().GetDefaultsForPart(manufacturer, family, part, out);
    }
    static bool GetDefaultsForPartAndSpeed(const QString& manufacturer, const QString& family,
                                           const QString& part, const QString& speed,
                                           TDefaultSelections& out) {
        return Catalogue().GetDefaultsForPartAndSpeed(manufacturer, family, part, speed, out);
    }
    static bool IsTechnologyLibraryLoaded(const QString& manufacturer, const QString& family,
                                          QString& libraryName) {
        return Catalogue().IsTechnologyLibraryLoaded(manufacturer, family, libraryName);
    }
    static bool LookupTechnologyByLibrary(const QString& key, int mapChoice, QString& manufacturer,
                                          QString& family) {
        return Catalogue().LookupTechnologyByLibrary(key, mapChoice, manufacturer, family);
    }
    static bool NormalizeManufacturerName(QString& text) {
        return Catalogue().NormalizeManufacturerName(text);
    }
    static bool ValidateTechnology(QString& manufacturer, QString& family, bool noAsic, int direction) {
        return Catalogue().ValidateTechnology(manufacturer, family, noAsic, direction);
    }
    static bool BuildTechnologyMenu(QMenu* popup) { return Catalogue().BuildTechnologyMenu(popup); }
    static bool ExportCatalogue() { return Catalogue().ExportCatalogue(); }
    static bool WriteCatalogue(const QString& path) { return Catalogue().WriteCatalogue(path); }
    static void FreeTechnologies() { Catalogue().FreeTechnologies(); }

private:
    // Inserts an item with the text in sorted place (case ignored) under
    // parent, or among the top items.
    QTreeWidgetItem* InsertSorted(QTreeWidgetItem* parent, const QString& text);
    static int FillListCombo(QComboBox* combo, const QStringList* list);
};

// A drop-down list of the entries, as wide as the widest plus 25 pixels,
// with the entry at selection chosen (none when there is no such entry).
void FillComboBox(QComboBox* combo, const QStringList* items, int selection);
// A check list of the entries, as wide as the widest plus 35 pixels, with
// the listed indexes below the count ticked.
void FillCheckListBox(QListWidget* list, const QStringList* items, const QList<short>* checkIndexes);
