/*
 * Builds nine format groups from tables: each derived constructor hands over a section name and
 * its rows, and the shared base creates one option per row and registers it with its key and
 * default. Options are later fetched by row position, so the order of the rows has to match the
 * index constants the callers use, such as kTopModule. Moving or inserting a row without changing
 * those constants would make callers read another option, or cast it to the wrong type.
 */
#include "options/TFormatOptions.h"

#include "options/TBOOLOption.h"
#include "options/TDeviceOptions.h"
#include "options/TEnumOption.h"
#include "options/TIntOption.h"
#include "options/TStringOption.h"

namespace {

using Kind = TFormatOptionRow::Kind;

TFormatOptionRow TextRow(const char* key, const char* variable, const char* value = "") {
    return {Kind::Text, key, variable, value, {}};
}

// The value is a number written as text, "0" or "1" in the tables below; RegisterOptions converts
// it.
TFormatOptionRow SwitchRow(const char* key, const char* variable, const char* value) {
    return {Kind::Bool, key, variable, value, {}};
}

TFormatOptionRow EnumRow(const char* key, const char* variable, const char* index, const QStringList& names) {
    return {Kind::Enum, key, variable, index, names};
}

} // namespace

// During this constructor virtual calls resolve to TFormatOptions, so a derived class's override
// of RegisterOptions or SetDefaults would not run here. The derived classes therefore describe
// themselves through rows.
TFormatOptions::TFormatOptions(const QString& section, const std::vector<TFormatOptionRow>& rows)
    : TOptionBaseClass(section), m_rows(rows) {
    CreateOptions();
    SetDefaults(false);
    SetModified(false);
}

// New option objects are created from the copied rows before AssignFrom transfers the values, so
// the copy never shares an option with other.
TFormatOptions::TFormatOptions(const TFormatOptions& other)
    : TOptionBaseClass(other.GetSection()), m_rows(other.m_rows) {
    CreateOptions();
    AssignFrom(other);
    SetModified(false);
}

// Fills m_options in step with m_rows, so index i means the same entry in both. It must run once
// per object, since a second call would append a second set. Registration comes last because it
// needs every option to exist.
void TFormatOptions::CreateOptions() {
    for (const TFormatOptionRow& row : m_rows) {
        const QString name = QString::fromLatin1(row.variable);
        if (row.kind == Kind::Text)
            m_options.push_back(std::make_unique<TStringOption>(name));
        else if (row.kind == Kind::Bool)
            m_options.push_back(std::make_unique<TBOOLOption>(name));
        else
            m_options.push_back(std::make_unique<TEnumOption>(name, row.names));
    }
    RegisterOptions();
}

void TFormatOptions::RegisterOptions() {
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const QString key = QString::fromLatin1(m_rows[i].key);
        const QString value = QString::fromLatin1(m_rows[i].defaultValue);
        if (m_rows[i].kind == Kind::Text)
            AddOption(&Text(static_cast<int>(i)), key, 0, value);
        else
            AddOption(static_cast<TIntOption*>(m_options[i].get()), key, 0, value.toInt());
    }
}

// The cast is unchecked: index must name a Text row. The method is const yet returns a modifiable
// option, so const callers such as TFileOptions::GetTopDesign can use it.
TStringOption& TFormatOptions::Text(int index) const {
    return static_cast<TStringOption&>(GetOption(index));
}

// Needs the index of a Bool row, again without a check.
TBOOLOption& TFormatOptions::Switch(int index) const {
    return static_cast<TBOOLOption&>(GetOption(index));
}

TEnumOption& TFormatOptions::Enum(int index) const {
    return static_cast<TEnumOption&>(GetOption(index));
}

// The text rows give no value and so default to empty, which keeps "-design" and "-parameters" out
// of the read arguments until they are set.
TVerilogOptions::TVerilogOptions()
    : TFormatOptions(QStringLiteral("Verilog"),
                     {TextRow("Top Module", "module"), TextRow("Parameters", "parameters"),
                      SwitchRow("Full Case", "full_case", "0"),
                      SwitchRow("Parallel Case", "parallel_case", "0")}) {}

// Shares the key "Top Module" with the Verilog group; the section name and the engine variable,
// "entity" instead of "module", keep the two apart.
TVHDLOptions::TVHDLOptions()
    : TFormatOptions(QStringLiteral("VHDL"),
                     {TextRow("Top Module", "entity"), TextRow("Arch", "architecture"),
                      TextRow("Generic", "generic"), SwitchRow("VHDL Style", "vhdl_87", "0")}) {}

TEDIFOptions::TEDIFOptions() : TFormatOptions(QStringLiteral("EDIF"), {TextRow("Design", "design")}) {}

TSDFOptions::TSDFOptions()
    : TFormatOptions(QStringLiteral("SDF"), {SwitchRow("SDF Hierarchy", "sdf_hierarchical_names", "0"),
                                             EnumRow("SDF Type", "sdf_type", "1",
                                                     {QStringLiteral("minimum"), QStringLiteral("typical"),
                                                      QStringLiteral("maximum")})}) {}

// Pin locations are the one switch here that starts on.
TXNFOptions::TXNFOptions()
    : TFormatOptions(QStringLiteral("XNF"), {SwitchRow("Preserve Dangle", "preserve_dangling_net", "0"),
                                             SwitchRow("Preserve GSR", "xlx_preserve_gsr", "0"),
                                             SwitchRow("Preserve GTS", "xlx_preserve_gts", "0"),
                                             SwitchRow("Preserve Pin Loc", "xlx_preserve_pins", "1")}) {}

TVerilogOutOptions::TVerilogOutOptions()
    : TFormatOptions(QStringLiteral("Verilog Out"), {SwitchRow("Allow Buses", "verilog_write_arrays", "1")}) {
}

// "Allow Buses" is also a key of the Verilog and EDIF output groups, each with its own engine
// variable, so the three are set independently.
TVHDLOutOptions::TVHDLOutOptions()
    : TFormatOptions(QStringLiteral("VHDL Out"),
                     {TextRow("Write Bit Type", "vhdl_write_bit", "std_logic"),
                      TextRow("Write Vector Type", "vhdl_write_bit_vector", "std_logic_vector"),
                      SwitchRow("VHDL Write Style", "vhdl_write_87", "0"),
                      SwitchRow("Allow Buses", "vhdl_write_arrays", "1")}) {}

TEDIFOutOptions::TEDIFOutOptions()
    : TFormatOptions(QStringLiteral("EDIF Out"),
                     {TextRow("Gnd", "edifout_ground_net_name", "GND"),
                      TextRow("Power", "edifout_power_net_name", "VCC"),
                      SwitchRow("Allow Buses", "edif_write_arrays", "1"),
                      SwitchRow("PwrNGnd Is Net", "edifout_power_ground_style_is_net", "0"),
                      SwitchRow("Write Dont Touch", "edifout_write_noopted_contents", "0")}) {}

TSDFOutOptions::TSDFOutOptions()
    : TFormatOptions(QStringLiteral("SDF Out"),
                     {EnumRow("SDF Name Style", "sdf_names_style", "0",
                              {QStringLiteral("vhdl"), QStringLiteral("verilog"), QString()}),
                      SwitchRow("Write Flat Netlist", "sdf_write_flat_netlist", "1")}) {}

// The ASIC test comes first and wins if a technology matches more than one. ASIC turns the flat
// netlist on, FPGA and CPLD turn it off, and a technology that matches none keeps the present
// value. A match overwrites whatever was set before.
void TSDFOutOptions::SetTechnologyDefaults(const QString& manufacturer, const QString& family) {
    if (TDeviceOptions::IsAsic(manufacturer, family))
        Switch(kWriteFlatNetlist) = true;
    else if (TDeviceOptions::IsFpga(manufacturer, family) || TDeviceOptions::IsCpld(manufacturer, family))
        Switch(kWriteFlatNetlist) = false;
}
