#pragma once

#include "options/TOptionBaseClass.h"

#include <QStringList>
#include <memory>
#include <vector>

class TStringOption;
class TBOOLOption;
class TEnumOption;

// One option of a format group: its key, engine variable and default (a text,
// "0"/"1" for a switch, an index for an enumeration).
struct TFormatOptionRow {
    enum class Kind { Text, Bool, Enum };
    Kind kind;
    const char* key;
    const char* variable;
    const char* defaultValue;
    QStringList names;
};

// The settings of one netlist reader or writer: project options bound to
// engine variables. Assignment takes texts and indices through their setters
// and copies switches whole.
class TFormatOptions : public TOptionBaseClass {
public:
    TFormatOptions(const QString& section, const std::vector<TFormatOptionRow>& rows);
    TFormatOptions(const TFormatOptions& other);
    TFormatOptions& operator=(const TFormatOptions& other) {
        AssignFrom(other);
        return *this;
    }

    void RegisterOptions() override;

    TOptionBase& GetOption(int index) const { return *m_options[index]; }
    TStringOption& Text(int index) const;
    TBOOLOption& Switch(int index) const;
    TEnumOption& Enum(int index) const;

private:
    void CreateOptions();

    std::vector<TFormatOptionRow> m_rows;
    std::vector<std::unique_ptr<TOptionBase>> m_options;
};

// Sections "Verilog", "VHDL", "EDIF", "SDF", "XNF".
class TVerilogOptions : public TFormatOptions {
public:
    enum { kTopModule, kParameters, kFullCase, kParallelCase };
    TVerilogOptions();
};

class TVHDLOptions : public TFormatOptions {
public:
    enum { kTopModule, kArch, kGeneric, kVhdlStyle };
    TVHDLOptions();
};

class TEDIFOptions : public TFormatOptions {
public:
    enum { kDesign };
    TEDIFOptions();
};

class TSDFOptions : public TFormatOptions {
public:
    enum { kSdfHierarchy, kSdfType };
    TSDFOptions();
};

class TXNFOptions : public TFormatOptions {
public:
    enum { kPreserveDangle, kPreserveGsr, kPreserveGts, kPreservePinLoc };
    TXNFOptions();
};

// Sections "Verilog Out", "VHDL Out", "EDIF Out", "SDF Out".
class TVerilogOutOptions : public TFormatOptions {
public:
    enum { kAllowBuses };
    TVerilogOutOptions();
};

class TVHDLOutOptions : public TFormatOptions {
public:
    enum { kWriteBitType, kWriteVectorType, kVhdlWriteStyle, kAllowBuses };
    TVHDLOutOptions();
};

class TEDIFOutOptions : public TFormatOptions {
public:
    enum { kGnd, kPower, kAllowBuses, kPwrNGndIsNet, kWriteDontTouch };
    TEDIFOutOptions();
};

class TSDFOutOptions : public TFormatOptions {
public:
    enum { kSdfNameStyle, kWriteFlatNetlist };
    TSDFOutOptions();
    // An ASIC target writes a flat netlist, an FPGA or CPLD target does not;
    // a technology the catalogue does not know changes nothing.
    void SetTechnologyDefaults(const QString& manufacturer, const QString& family);
};
