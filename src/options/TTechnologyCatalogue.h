#pragma once

#include "app/gui_util/TInstalledService.h"
#include "options/TDefaultSelections.h"

#include <QString>
#include <QStringList>

// What the option groups and input-file records ask the technology
// catalogue about a technology (manufacturer and family, compared without
// case). The catalogue installs itself; without it every technology counts
// as missing from the catalogue, and the defaults below give those answers.
class TTechnologyCatalogue : public TInstalledService<TTechnologyCatalogue> {
public:
    // The device lists of a technology's own ini file.
    enum class DeviceList { ExcludeGates, Parts, Packages, WireLoads, Speeds };

    virtual ~TTechnologyCatalogue() = default;
    virtual bool IsAsic(const QString& manufacturer, const QString& family) = 0;
    virtual bool IsFpga(const QString& manufacturer, const QString& family) = 0;
    virtual bool IsCpld(const QString& manufacturer, const QString& family) = 0;
    virtual QString GetLibraryName(const QString& manufacturer, const QString& family) = 0;
    // The vendor whose place-and-route tools a technology uses.
    enum PnrGroup { kNoPnrGroup = -1, kMaxPlusGroup, kQuartusGroup, kXilinxGroup, kLatticeGroup };
    // A PnrGroup: 0 MAX+PLUS II, 1 Quartus, 2 Xilinx, 3 Lattice, -1 none.
    virtual int GetPnrOptionGroup(const QString& manufacturer, const QString& family) = 0;
    // By catalogue identifier (an input file's source technology); the empty
    // text for -1 and for an identifier that no technology has.
    virtual QString GetTechnologyTitleByIndex(int id) {
        Q_UNUSED(id);
        return {};
    }
    virtual QString GetLibraryNameByIndex(int id) {
        Q_UNUSED(id);
        return {};
    }
    // The list (owned by the catalogue for the life of the process), or none.
    virtual const QStringList* GetDeviceList(DeviceList list, const QString& manufacturer,
                                             const QString& family) {
        Q_UNUSED(list);
        Q_UNUSED(manufacturer);
        Q_UNUSED(family);
        return nullptr;
    }
    // The technology's own automatic selection, an empty part, speed, wire
    // load or package given as "None" where that list has entries.
    virtual bool GetDefaultSelection(const QString& manufacturer, const QString& family,
                                     TDefaultSelections& out) {
        Q_UNUSED(manufacturer);
        Q_UNUSED(family);
        out = TDefaultSelections();
        return false;
    }
    // The technology's FORM value; -2 for none.
    virtual int GetFormType(const QString& manufacturer, const QString& family) {
        Q_UNUSED(manufacturer);
        Q_UNUSED(family);
        return -2;
    }
    // The technology of a LIBRARY_NAME (mapChoice 0; FALSE when the current
    // one already has it) or of a title (any other mapChoice); TRUE with the
    // two texts set when found.
    virtual bool LookupTechnologyByLibrary(const QString& key, int mapChoice, QString& manufacturer,
                                           QString& family) {
        Q_UNUSED(key);
        Q_UNUSED(mapChoice);
        Q_UNUSED(manufacturer);
        Q_UNUSED(family);
        return false;
    }
    virtual QString GetHtmlPage(const QString& manufacturer, const QString& family) {
        Q_UNUSED(manufacturer);
        Q_UNUSED(family);
        return {};
    }
    virtual QString GetLogoPath(const QString& manufacturer, const QString& family) {
        Q_UNUSED(manufacturer);
        Q_UNUSED(family);
        return {};
    }
    // libraryName := LIBRARY_NAME; TRUE when the engine holds that library.
    virtual bool IsTechnologyLibraryLoaded(const QString& manufacturer, const QString& family,
                                           QString& libraryName) {
        Q_UNUSED(manufacturer);
        Q_UNUSED(family);
        libraryName.clear();
        return false;
    }
};
