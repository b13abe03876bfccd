#pragma once

#include "options/TOptionBaseClass.h"
#include "options/TTechnologyCatalogue.h"

#include <QStringList>
#include <memory>
#include <vector>

class QListWidget;
class TBOOLOption;
class TLookUpOption;
class TMapOption;
class TStringOption;

// Section "Device": the target technology, the device within it, the
// operating conditions and the technology-mapping settings. Assignment takes
// every value through its setter (the numbers held as text are checked);
// the bound choice lists stay.
class TDeviceOptions : public TOptionBaseClass {
public:
    enum Key {
        kCurrentManufacturer,
        kCurrentFamily,
        kSpeed,
        kPart,
        kPackage,
        kWirelist,
        kVoltage,
        kTemperature,
        kCim,
        kBtw,
        kMaxPt,
        kMaxFanout,
        kMaxFanin,
        kLutMaxFanout,
        kMaxCapload,
        kForceUserLoadValues,
        kGlobalSr,
        kExcludeGates,
        kIncludeGates,
        kPreferenceFile,
        kFd1S3Ix,
        kFd1S1J,
        kFd1S3Jx,
        kFd1S1I,
        kFd1P3Jz,
        kFd1P3Iz,
        kFl1P3Jz,
        kFl1P3Iz,
        kPackLogicToClb,
        kWriteHblknm,
        kUseFast,
        kUseF5Mapsym,
        kQuadClockBuffers,
        kMapLut,
        kMapComplexIo,
        kMapClockBuffers,
        kMapCascades,
        kAlteraUseAddCarrySum,
        kFlexLockLcells,
        kMaxLockLcells,
        kWriteEqn,
        kAutogsr,
        kMangsr,
        kInfer6Lut,
        kGenerateTimespec,
        kDologicrepl,
        kAddiopads,
        kUseLowskew,
        kMapIobRegisters,
        kMapAlteraIoRegisters,
        kImplementRamInEsb,
        kMapMuxf5,
        kMapMuxf6,
        kUseClockMux,
        kMap18X18,
        kUseExtendedMachFlow,
        kWriteLutBinding,
        kExtractMac,
        kExtractSrl,
        // The process an ASIC target is characterised for, as typed.
        kAsicProcess,
        kKeyCount
    };
    enum class Kind { Text, LookUp, Real, Integer, Bool, Map };

    TDeviceOptions();
    TDeviceOptions(const TDeviceOptions& other);
    TDeviceOptions& operator=(const TDeviceOptions& other) {
        AssignFrom(other);
        return *this;
    }

    void RegisterOptions() override;
    void SaveGlobal(bool reset, const QString& file) override;
    // The device lists are bound first: a look-up reads the engine's text by
    // finding it in its list.
    bool ReadFromEngine() override;
    // The device selection, the wire table emptied once it is "None", the
    // options every technology takes, the composed process value of Actel
    // and QuickLogic, and the options of the technology's form. Always TRUE.
    bool ApplyToEngine(bool force) override;
    // Checks the options that hold numbers as text; reports the first that is not one.
    bool ValidateNumbers();
    // Points the part, speed, package, wire-load and excludable-gate options
    // at the current technology's lists (none for a technology the catalogue
    // lacks).
    void BindChoiceLists();
    // After a change of technology: the I/O pads for FPGA and CPLD targets,
    // the lists, the technology's automatic selection of part, speed,
    // package, wire load, condition class and case, and the fan-out of
    // Actel and QuickLogic.
    void SetTechnology(const QString& manufacturer, const QString& family);
    // Takes the technology of a library name (mapChoice 0) or a title; FALSE
    // and no change when none has it (or, by library, the current one has).
    bool SetTechnologyFromLibrary(const QString& key, int mapChoice);
    // The engine's process as condition class, case and speed grade for
    // Actel and QuickLogic targets, and as typed for an ASIC target.
    void ApplyProcess(bool force);
    // The ticked entries of the excludable-gates list (by index) become the
    // "Exclude Gates" set; the modified flag stays. FALSE without a list.
    bool ReadExcludeGates(QListWidget* list);

    QString BuildTargetArgs() const;
    QString BuildPartArgs(bool strict) const;
    QString GetManufacturer() const;
    QString GetFamily() const;
    bool IsAsic() const { return IsAsic(GetManufacturer(), GetFamily()); }
    bool IsFpga() const { return IsFpga(GetManufacturer(), GetFamily()); }
    bool IsCpld() const { return IsCpld(GetManufacturer(), GetFamily()); }
    static bool IsAsic(const QString& manufacturer, const QString& family);
    static bool IsFpga(const QString& manufacturer, const QString& family);
    static bool IsCpld(const QString& manufacturer, const QString& family);
    QString GetLibraryName() const;
    int GetPnrOptionGroup() const;
    void GetVendorPageAndLogo(QString& htmlPage, QString& logoPath) const;
    static bool IsTargetLibraryLoaded(const QString& manufacturer, const QString& family,
                                      QString& libraryName);
    bool IsAltera() const;
    bool IsXilinx() const;
    bool IsCypress() const;

    TOptionBase& GetOption(Key key) const { return *m_options[key]; }
    TStringOption& Text(Key key) const;
    TBOOLOption& Switch(Key key) const;
    TLookUpOption& LookUp(Key key) const;
    TMapOption& ExcludeGates() const;

private:
    void CreateOptions();
    // The options the form's row of the family table sends, in order.
    void ApplyFamilyOptions(int form, bool force);
    // The flip-flop cells of the ORCA families as include_gates.
    void ApplyIncludeGatesList(int cellCount);
    // An ASIC target with a process typed: it takes the speed grade's place.
    bool HasTypedProcess() const;

    std::vector<std::unique_ptr<TOptionBase>> m_options;
};
