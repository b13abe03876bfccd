#include "options/TDeviceOptions.h"

#include "options/TBOOLOption.h"
#include "options/TDoubleAsStringOption.h"
#include "options/TIntAsStringOption.h"
#include "options/TIntOption.h"
#include "options/TLookUpOption.h"
#include "options/TMapOption.h"
#include "options/TStringOption.h"

namespace {

const QString kSection = QStringLiteral("Device");

struct Row {
    const char* key;
    TDeviceOptions::Kind kind;
    const char* variable;
    const char* defaultValue;
    char16_t prefix;
    unsigned int scope;
};

// In declaration and registration order.
const Row kRows[TDeviceOptions::kKeyCount] = {
    {"Current Manufacturer", TDeviceOptions::Kind::Text, "", "", u'\0', 1},
    {"Current Family", TDeviceOptions::Kind::Text, "", "", u'\0', 1},
    {"Speed", TDeviceOptions::Kind::LookUp, "process", "0", u'-', 0},
    {"Part", TDeviceOptions::Kind::LookUp, "part", "0", u'\0', 0},
    {"Package", TDeviceOptions::Kind::LookUp, "package", "0", u'-', 0},
    {"WireList", TDeviceOptions::Kind::LookUp, "wire_table", "0", u'\0', 0},
    {"Voltage", TDeviceOptions::Kind::Real, "voltage", "", u'\0', 0},
    {"Temperature", TDeviceOptions::Kind::Real, "temp", "", u'\0', 0},
    {"CIM", TDeviceOptions::Kind::Text, "", "Commercial", u'\0', 0},
    {"BTW", TDeviceOptions::Kind::Text, "", "Worst Case", u'\0', 0},
    {"Max PT", TDeviceOptions::Kind::Real, "max_pt", "", u'\0', 0},
    {"Max FanOut", TDeviceOptions::Kind::Real, "max_fanout_load", "", u'\0', 0},
    {"Max FanIn", TDeviceOptions::Kind::Real, "max_fanin", "", u'\0', 0},
    {"LUT Max FanOut", TDeviceOptions::Kind::Integer, "lut_max_fanout", "", u'\0', 0},
    {"Max CapLoad", TDeviceOptions::Kind::Real, "max_cap_load", "", u'\0', 0},
    {"Force User Load Values", TDeviceOptions::Kind::Bool, "force_user_load_values", "0", u'\0', 0},
    {"Global SR", TDeviceOptions::Kind::Text, "global_sr", "", u'\0', 0},
    {"Exclude Gates", TDeviceOptions::Kind::Map, "exclude_gates", "", u'\0', 0},
    {"Include Gates", TDeviceOptions::Kind::Text, "include_gates", "", u'\0', 0},
    {"Preference File", TDeviceOptions::Kind::Text, "preference_filename", "", u'\0', 0},
    {"Fd1s3ix", TDeviceOptions::Kind::Bool, "", "0", u'\0', 0},
    {"Fd1s1j", TDeviceOptions::Kind::Bool, "", "0", u'\0', 0},
    {"Fd1s3jx", TDeviceOptions::Kind::Bool, "", "0", u'\0', 0},
    {"Fd1s1i", TDeviceOptions::Kind::Bool, "", "0", u'\0', 0},
    {"Fd1p3jz", TDeviceOptions::Kind::Bool, "", "0", u'\0', 0},
    {"Fd1p3iz", TDeviceOptions::Kind::Bool, "", "0", u'\0', 0},
    {"Fl1p3jz", TDeviceOptions::Kind::Bool, "", "0", u'\0', 0},
    {"Fl1p3iz", TDeviceOptions::Kind::Bool, "", "0", u'\0', 0},
    {"Pack Logic to CLB", TDeviceOptions::Kind::Bool, "pack_clbs", "0", u'\0', 0},
    {"Write HBLKNM", TDeviceOptions::Kind::Bool, "write_clb_packing", "0", u'\0', 0},
    {"Use Fast", TDeviceOptions::Kind::Bool, "xlx_fast_slew", "0", u'\0', 0},
    {"Use F5MAPSYM", TDeviceOptions::Kind::Bool, "use_f5map", "0", u'\0', 0},
    {"Quad Clock Buffers", TDeviceOptions::Kind::Bool, "use_qclk_bufs", "0", u'\0', 0},
    {"Map LUT", TDeviceOptions::Kind::Bool, "lut_map", "1", u'\0', 0},
    {"Map Complex IO", TDeviceOptions::Kind::Bool, "complex_ios", "1", u'\0', 0},
    {"Map Clock Buffers", TDeviceOptions::Kind::Bool, "insert_global_bufs", "1", u'\0', 0},
    {"Map Cascades", TDeviceOptions::Kind::Bool, "altera_use_cascades", "1", u'\0', 0},
    {"Altera use Add Carry Sum", TDeviceOptions::Kind::Bool, "altera_add_carry_sum", "1", u'\0', 0},
    {"Flex Lock LCells", TDeviceOptions::Kind::Bool, "flex_lock_lcells", "1", u'\0', 0},
    {"Max Lock LCells", TDeviceOptions::Kind::Bool, "max_lock_lcells", "0", u'\0', 0},
    {"Write EQN", TDeviceOptions::Kind::Bool, "nowrite_eqn", "1", u'\0', 0},
    {"AutoGSR", TDeviceOptions::Kind::Bool, "infer_gsr", "1", u'\0', 0},
    {"ManGSR", TDeviceOptions::Kind::Bool, "", "0", u'\0', 0},
    {"Infer 6LUT", TDeviceOptions::Kind::Bool, "use_f6_lut", "0", u'\0', 0},
    {"Generate TimeSpec", TDeviceOptions::Kind::Bool, "timespec_generate", "0", u'\0', 0},
    {"DoLogicRepl", TDeviceOptions::Kind::Bool, "nologic_rep", "1", u'\0', 0},
    {"AddIOPads", TDeviceOptions::Kind::Bool, "", "1", u'\0', 0},
    {"Use Lowskew", TDeviceOptions::Kind::Bool, "virtex_use_lowskew", "0", u'\0', 0},
    {"Map IOB Registers", TDeviceOptions::Kind::Bool, "virtex_map_iob_registers", "0", u'\0', 0},
    {"Map Altera IO Registers", TDeviceOptions::Kind::Bool, "altera_map_complex_ios", "0", u'\0', 0},
    {"Implement RAM in ESB", TDeviceOptions::Kind::Bool, "altera_map_ram_in_ram_slice", "0", u'\0', 0},
    {"Map MUXF5", TDeviceOptions::Kind::Bool, "map_muxf5", "1", u'\0', 0},
    {"Map MUXF6", TDeviceOptions::Kind::Bool, "map_muxf6", "1", u'\0', 0},
    {"Use Clock MUX", TDeviceOptions::Kind::Bool, "virtex2_clock_mux", "0", u'\0', 0},
    {"Map 18x18", TDeviceOptions::Kind::Bool, "virtex2_multipliers", "1", u'\0', 0},
    {"Use extended mach flow", TDeviceOptions::Kind::Bool, "extended_mach_flow", "0", u'\0', 0},
    {"Write Lut Binding", TDeviceOptions::Kind::Bool, "write_lut_binding", "1", u'\0', 0},
    {"Extract MAC", TDeviceOptions::Kind::Bool, "extract_mac", "1", u'\0', 0},
    {"Extract SRL", TDeviceOptions::Kind::Bool, "extract_srl", "1", u'\0', 0},
};

std::unique_ptr<TOptionBase> MakeOption(const Row& row) {
    const QString name = QString::fromLatin1(row.variable);
    switch (row.kind) {
    case TDeviceOptions::Kind::LookUp:
        return std::make_unique<TLookUpOption>(name, QChar(row.prefix), QStringLiteral("None"));
    case TDeviceOptions::Kind::Real:
        return std::make_unique<TDoubleAsStringOption>(name);
    case TDeviceOptions::Kind::Integer:
        return std::make_unique<TIntAsStringOption>(name);
    case TDeviceOptions::Kind::Bool:
        return std::make_unique<TBOOLOption>(name);
    case TDeviceOptions::Kind::Map:
        return std::make_unique<TMapOption>(name);
    case TDeviceOptions::Kind::Text:
        break;
    }
    return std::make_unique<TStringOption>(name);
}

bool IsAbsent(const QString& text) {
    return text.isEmpty() || text.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0;
}

} // namespace

TDeviceOptions::TDeviceOptions() : TOptionBaseClass(kSection, TCopyRule::Value) {
    CreateOptions();
    SetDefaults(false);
    SetModified(false);
}

TDeviceOptions::TDeviceOptions(const TDeviceOptions& other) : TOptionBaseClass(kSection, TCopyRule::Value) {
    CreateOptions();
    AssignFrom(other);
    SetModified(false);
}

void TDeviceOptions::CreateOptions() {
    for (const Row& row : kRows)
        m_options.push_back(MakeOption(row));
    Switch(kWriteEqn).SetInverted(true);
    Switch(kDologicrepl).SetInverted(true);
    Switch(kAddiopads).SetTexts(QStringLiteral("chip"), QStringLiteral("macro"));
    Switch(kAddiopads) = 1;
    RegisterOptions();
}

void TDeviceOptions::RegisterOptions() {
    for (int i = 0; i < kKeyCount; ++i) {
        const QString key = QString::fromLatin1(kRows[i].key);
        const QString value = QString::fromLatin1(kRows[i].defaultValue);
        TOptionBase* option = m_options[i].get();
        switch (kRows[i].kind) {
        case Kind::LookUp:
        case Kind::Bool:
            AddOption(static_cast<TIntOption*>(option), key, kRows[i].scope, value.toInt());
            break;
        case Kind::Map:
            AddOption(static_cast<TMapOption*>(option), key, kRows[i].scope, QList<short>());
            break;
        case Kind::Text:
        case Kind::Real:
        case Kind::Integer:
            AddOption(static_cast<TStringOption*>(option), key, kRows[i].scope, value);
            break;
        }
    }
}

void TDeviceOptions::SaveGlobal(bool reset, const QString& file) {
    if (reset) {
        Text(kCurrentManufacturer) = QString();
        Text(kCurrentFamily) = QString();
    }
    TOptionBaseClass::SaveGlobal(reset, file);
}

bool TDeviceOptions::ValidateNumbers() {
    for (Key key : {kMaxPt, kMaxFanout, kMaxFanin, kMaxCapload, kTemperature, kVoltage})
        if (!static_cast<TDoubleAsStringOption&>(GetOption(key)).Validate())
            return false;
    return static_cast<TIntAsStringOption&>(GetOption(kLutMaxFanout)).Validate();
}

void TDeviceOptions::SetTechnology(const QString& manufacturer, const QString& family) {
    Switch(kAddiopads) = IsFpga(manufacturer, family) || IsCpld(manufacturer, family);
    const bool fixedFanout = manufacturer.compare(QLatin1String("quicklogic"), Qt::CaseInsensitive) == 0 ||
                             manufacturer.compare(QLatin1String("actel"), Qt::CaseInsensitive) == 0;
    GetOption(kMaxFanout).SetText(fixedFanout ? QStringLiteral("16") : QString());
}

QString TDeviceOptions::BuildTargetArgs() const {
    return QStringLiteral(" -target ") + GetLibraryName();
}

QString TDeviceOptions::BuildPartArgs(bool strict) const {
    const QString part = LookUp(kPart).GetText();
    const QString speed = LookUp(kSpeed).GetText();
    QString result;
    if (strict) {
        if (!IsAbsent(part) && !IsAbsent(speed))
            result = QStringLiteral(" -part ") + part + QStringLiteral(" -speed_grade ") + speed;
    } else {
        if (!IsAbsent(part))
            result = QStringLiteral(" -part ") + part;
        if (!IsAbsent(speed))
            result += QStringLiteral(" -speed_grade ") + speed;
    }
    if (!result.isEmpty())
        result += QLatin1Char(' ');
    return result;
}

QString TDeviceOptions::GetManufacturer() const {
    return Text(kCurrentManufacturer).GetValue();
}

QString TDeviceOptions::GetFamily() const {
    return Text(kCurrentFamily).GetValue();
}

bool TDeviceOptions::IsAsic(const QString& manufacturer, const QString& family) {
    return TTechnologyCatalogue::Current() && TTechnologyCatalogue::Current()->IsAsic(manufacturer, family);
}

bool TDeviceOptions::IsFpga(const QString& manufacturer, const QString& family) {
    return TTechnologyCatalogue::Current() && TTechnologyCatalogue::Current()->IsFpga(manufacturer, family);
}

bool TDeviceOptions::IsCpld(const QString& manufacturer, const QString& family) {
    return TTechnologyCatalogue::Current() && TTechnologyCatalogue::Current()->IsCpld(manufacturer, family);
}

QString TDeviceOptions::GetLibraryName() const {
    return TTechnologyCatalogue::Current()
               ? TTechnologyCatalogue::Current()->GetLibraryName(GetManufacturer(), GetFamily())
               : QString();
}

int TDeviceOptions::GetPnrOptionGroup() const {
    return TTechnologyCatalogue::Current()
               ? TTechnologyCatalogue::Current()->GetPnrOptionGroup(GetManufacturer(), GetFamily())
               : -1;
}

bool TDeviceOptions::IsAltera() const {
    return GetManufacturer().compare(QLatin1String("Altera"), Qt::CaseInsensitive) == 0;
}

bool TDeviceOptions::IsXilinx() const {
    return GetManufacturer().compare(QLatin1String("Xilinx"), Qt::CaseInsensitive) == 0;
}

bool TDeviceOptions::IsCypress() const {
    return GetManufacturer().compare(QLatin1String("Cypress"), Qt::CaseInsensitive) == 0;
}

TStringOption& TDeviceOptions::Text(Key key) const {
    return static_cast<TStringOption&>(GetOption(key));
}

TBOOLOption& TDeviceOptions::Switch(Key key) const {
    return static_cast<TBOOLOption&>(GetOption(key));
}

TLookUpOption& TDeviceOptions::LookUp(Key key) const {
    return static_cast<TLookUpOption&>(GetOption(key));
}

TMapOption& TDeviceOptions::ExcludeGates() const {
    return static_cast<TMapOption&>(GetOption(kExcludeGates));
}
