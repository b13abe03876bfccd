#pragma once

#include "app/gui_util/TInstalledService.h"
#include "options/TOptionBaseClass.h"

#include <QStringList>
#include <memory>
#include <vector>

class TBOOLOption;
class TLookUpOption;
class TMapOption;
class TStringOption;

// What the option groups ask the technology catalogue about a technology
// (manufacturer and family, compared without case). The catalogue installs
// itself; without it every technology counts as missing from the catalogue.
class TTechnologyCatalogue : public TInstalledService<TTechnologyCatalogue> {
public:
    virtual ~TTechnologyCatalogue() = default;
    virtual bool IsAsic(const QString& manufacturer, const QString& family) = 0;
    virtual bool IsFpga(const QString& manufacturer, const QString& family) = 0;
    virtual bool IsCpld(const QString& manufacturer, const QString& family) = 0;
    virtual QString GetLibraryName(const QString& manufacturer, const QString& family) = 0;
    // 0 MAX+PLUS II, 1 Quartus, 2 Xilinx, 3 Lattice, -1 none.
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
};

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
    // Checks the options that hold numbers as text; reports the first that is not one.
    bool ValidateNumbers();
    // The parts of a change of technology that need no device lists: the I/O
    // pads for FPGA and CPLD targets and the fan-out of Actel and QuickLogic.
    void SetTechnology(const QString& manufacturer, const QString& family);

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

    std::vector<std::unique_ptr<TOptionBase>> m_options;
};
