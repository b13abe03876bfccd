/*
 * Holds the options of the "Device" section and turns them into engine settings and command
 * arguments. One static table describes the options; the constructors build an option object from
 * each row, and the accessors find these again by key, so table and enum must keep the same order.
 * The stored manufacturer and family select choice lists, defaults and the form type from the
 * shared technology catalogue, which may be absent. Binding the lists comes before reading,
 * selecting or applying look-up values. Applying sends the device selection first, then the common
 * options, the composed process value and the options of the technology's form.
 */
#include "options/TDeviceOptions.h"

#include "app/gui_util/TclValueText.h"
#include "options/TBOOLOption.h"
#include "options/TDoubleAsStringOption.h"
#include "options/TIntAsStringOption.h"
#include "options/TIntOption.h"
#include "options/TLookUpOption.h"
#include "options/TMapOption.h"
#include "options/TStringOption.h"
#include "options/TTechObject.h"

#include <QListWidget>
#include <map>

namespace {

const QString kSection = QStringLiteral("Device");

// One option's description. The position of a row is its identity: m_options is filled in row
// order and indexed by Key, so a row added, removed or moved here needs the same change in the
// enum. The kind decides both the class that MakeOption creates and the cast that RegisterOptions
// makes. The default is kept as text and converted at registration, and the prefix reaches look-up
// options only.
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
    {"ASIC Process", TDeviceOptions::Kind::Text, "", "", u'\0', 0},
};

// Builds the unregistered option object for a row; the caller owns it. The class chosen for a kind
// must derive from the type RegisterOptions and the typed accessors cast to, since those casts are
// unchecked.
std::unique_ptr<TOptionBase> MakeOption(const Row& row) {
    const QString name = QString::fromLatin1(row.variable);
    switch (row.kind) {
    case TDeviceOptions::Kind::LookUp:
        // "None" is the same word that IsAbsent tests for, so a look-up showing it counts as no
        // selection.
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
    // Text rows leave the switch and arrive here, which also gives the function a result on every
    // path.
    return std::make_unique<TStringOption>(name);
}

// Treats an empty text and "None" in any letter case alike, so callers need one test for a device
// choice that is not made.
bool IsAbsent(const QString& text) {
    return text.isEmpty() || text.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0;
}

// Compares whole words without regard to case: "Actel" matches "actel", but "Actel2" does not. An
// empty text matches none of the words used here.
bool IsOneOf(const QString& text, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The result can be null, so each caller tests it before use and falls back to its own neutral
// result.
TTechnologyCatalogue* Catalogue() {
    return TTechnologyCatalogue::Current();
}

using FamilyRow = std::vector<TDeviceOptions::Key>;
using enum TDeviceOptions::Key;

// The options each form sends after the device selection, in order; "Global
// SR" only while "AutoGSR" is off.
const std::map<int, FamilyRow>& FamilyTable() {
    // Used as it stands by the first Actel form alone. The second adds the quad clock buffers and
    // the third leaves out complex I/O mapping, so both spell out their own rows, and a change
    // here does not reach them.
    static const FamilyRow actel = {kForceUserLoadValues, kMaxFanout,    kMaxCapload,
                                    kDologicrepl,         kMapComplexIo, kMapClockBuffers};
    // Serves the plain FLEX form only; the longer list below repeats these five entries instead of
    // building on them, so a common change has to be made in both.
    static const FamilyRow flex = {kAlteraUseAddCarrySum, kFlexLockLcells, kMapCascades, kLutMaxFanout,
                                   kMapLut};
    // Shared by the FLEX 10, APEX, APEX 2, ACEX and Mercury forms, so an edit changes what all
    // five send. It is the FLEX list followed by I/O register mapping and RAM in ESB.
    static const FamilyRow flex10 = {kAlteraUseAddCarrySum, kFlexLockLcells, kMapCascades,
                                     kLutMaxFanout,         kMapLut,         kMapAlteraIoRegisters,
                                     kImplementRamInEsb};
    // Shared by the Xilinx 4 and Xilinx S forms. The order of the entries is the order in which
    // their settings are sent.
    static const FamilyRow xilinx4 = {kMapLut,           kWriteLutBinding, kPackLogicToClb,  kWriteHblknm,
                                      kGenerateTimespec, kMapComplexIo,    kUseFast,         kAutogsr,
                                      kGlobalSr,         kLutMaxFanout,    kMapClockBuffers, kWriteEqn};
    // Built once, on the first call, and constant afterwards, so references and iterators into it
    // stay valid. A form without a row sends no family options.
    static const std::map<int, FamilyRow> table = {
        {kFormActel1, actel},
        {kFormActel2,
         {kForceUserLoadValues, kMaxFanout, kMaxCapload, kDologicrepl, kMapComplexIo, kMapClockBuffers,
          kQuadClockBuffers}},
        {kFormActel3, {kForceUserLoadValues, kMaxFanout, kMaxCapload, kDologicrepl, kMapClockBuffers}},
        {kFormAlteraFlex, flex},
        {kFormAlteraFlex10, flex10},
        {kFormAlteraApex, flex10},
        {kFormAlteraApex2, flex10},
        {kFormAlteraAcex, flex10},
        {kFormAlteraMercury, flex10},
        {kFormAlteraMax, {kMaxLockLcells, kMapCascades, kLutMaxFanout, kMaxFanin, kMaxPt}},
        {kFormAlteraStratix,
         {kAlteraUseAddCarrySum, kFlexLockLcells, kMapCascades, kLutMaxFanout, kMapLut, kMapAlteraIoRegisters,
          kExtractMac, kExtractSrl}},
        {kFormLucent3k,
         {kWriteLutBinding, kMapComplexIo, kWriteEqn, kLutMaxFanout, kMapLut, kGenerateTimespec}},
        {kFormLucentOrca,
         {kAutogsr, kGlobalSr, kPreferenceFile, kInfer6Lut, kLutMaxFanout, kMapLut, kWriteEqn}},
        {kFormLucentOrca3c, {kAutogsr, kGlobalSr, kPreferenceFile, kLutMaxFanout, kMapLut, kWriteEqn}},
        {kFormQuickLogic, {kMaxCapload, kForceUserLoadValues, kMaxFanout}},
        {kFormXilinx3,
         {kMapLut, kWriteLutBinding, kGenerateTimespec, kMapComplexIo, kMapClockBuffers, kWriteEqn,
          kLutMaxFanout}},
        {kFormXilinx4, xilinx4},
        {kFormXilinxS, xilinx4},
        {kFormXilinx5,
         {kAutogsr, kGlobalSr, kMapLut, kWriteLutBinding, kPackLogicToClb, kGenerateTimespec, kUseFast,
          kUseF5Mapsym, kLutMaxFanout, kMapClockBuffers, kWriteEqn}},
        {kFormXilinx6, {kLutMaxFanout}},
        {kFormXilinxXcv,
         {kMapMuxf5, kMapMuxf6, kMapClockBuffers, kLutMaxFanout, kMapIobRegisters, kUseLowskew}},
        {kFormXilinxVII,
         {kMapMuxf5, kMapMuxf6, kUseClockMux, kMap18X18, kMapClockBuffers, kLutMaxFanout, kMapIobRegisters,
          kUseLowskew}},
        {kFormLatticeMach, {kUseExtendedMachFlow}},
        {kFormAsic, {kTemperature, kVoltage, kMaxFanout}},
    };
    return table;
}

// The flip-flop options of the ORCA families and the cells they allow.
const std::pair<TDeviceOptions::Key, const char*> kIncludeGateCells[] = {
    {kFd1S3Ix, "FD1S3IX"}, {kFd1S1J, "FD1S1J"},   {kFd1S3Jx, "FD1S3JX"}, {kFd1S1I, "FD1S1I"},
    {kFd1P3Jz, "FD1P3JZ"}, {kFd1P3Iz, "FD1P3IZ"}, {kFl1P3Jz, "FL1P3JZ"}, {kFl1P3Iz, "FL1P3IZ"}};

// BTW's first letter as the process case: W, T and B (exact case) give WC,
// then typical (T) as given, and BC; any other text stays.
QString ProcessCase(const QString& btw, const char* typical) {
    // "Worst Case" gives "WC" and "Typical" gives the caller's word, "TC" or "TYP", while a
    // lower-case "worst" fails every test and is returned unchanged.
    if (btw.startsWith(QLatin1Char('W')))
        return QStringLiteral("WC");
    if (btw.startsWith(QLatin1Char('T')))
        return QLatin1String(typical);
    if (btw.startsWith(QLatin1Char('B')))
        return QStringLiteral("BC");
    // An empty text also ends here and stays empty, so it adds nothing to the composed process.
    return btw;
}

} // namespace

// The options must exist and be registered before the defaults can be set on them. Clearing the
// modified flag last makes a fresh object count as unchanged whatever the set-up did to the flag.
TDeviceOptions::TDeviceOptions() : TOptionBaseClass(kSection, TCopyRule::Value) {
    CreateOptions();
    SetDefaults(false);
    SetModified(false);
}

// The base is built afresh, not copied, because each object owns its options through unique
// pointers and must register its own. The values then come over through AssignFrom, so no defaults
// need setting first, and the copy starts as unmodified even when the source was not.
TDeviceOptions::TDeviceOptions(const TDeviceOptions& other) : TOptionBaseClass(kSection, TCopyRule::Value) {
    CreateOptions();
    AssignFrom(other);
    SetModified(false);
}

// Called once by each constructor. The vector must be complete before the first Switch call, which
// indexes it by key, and before registration, which walks it in step with the rows.
void TDeviceOptions::CreateOptions() {
    for (const Row& row : kRows)
        m_options.push_back(MakeOption(row));
    // The engine variables of these two, nowrite_eqn and nologic_rep, say the opposite of their
    // options. Marking them inverted lets the rest of the code treat a set switch as "write" and
    // "replicate".
    Switch(kWriteEqn).SetInverted(true);
    Switch(kDologicrepl).SetInverted(true);
    // The switch stands for a choice between two words, "chip" and "macro", in place of a plain
    // yes or no.
    Switch(kAddiopads).SetTexts(QStringLiteral("chip"), QStringLiteral("macro"));
    Switch(kAddiopads) = 1;
    RegisterOptions();
}

// Relies on m_options holding an object for every row. The cast to the value type selects the
// AddOption overload, so look-ups and switches register as numbers, and texts and numbers kept as
// text register as strings.
void TDeviceOptions::RegisterOptions() {
    for (int i = 0; i < kKeyCount; ++i) {
        const QString key = QString::fromLatin1(kRows[i].key);
        const QString value = QString::fromLatin1(kRows[i].defaultValue);
        TOptionBase* option = m_options[i].get();
        switch (kRows[i].kind) {
        case Kind::LookUp:
        case Kind::Bool:
            // Converts the default from the row's text: "1" registers as 1 and "0" as 0.
            AddOption(static_cast<TIntOption*>(option), key, kRows[i].scope, value.toInt());
            break;
        case Kind::Map:
            // A map starts as an empty set of indexes; the default text of its row is not
            // consulted.
            AddOption(static_cast<TMapOption*>(option), key, kRows[i].scope, QList<short>());
            break;
        case Kind::Text:
        case Kind::Real:
        case Kind::Integer:
            // Real and integer options share this path because they hold their number as text,
            // which allows a default with no number at all.
            AddOption(static_cast<TStringOption*>(option), key, kRows[i].scope, value);
            break;
        }
    }
}

// On a reset the technology is blanked before the base class saves, so the saved state names no
// manufacturer or family. The blanking is done on this object itself, whose current technology is
// therefore gone after the call.
void TDeviceOptions::SaveGlobal(bool reset, const QString& file) {
    if (reset) {
        Text(kCurrentManufacturer) = QString();
        Text(kCurrentFamily) = QString();
    }
    TOptionBaseClass::SaveGlobal(reset, file);
}

// Stops at the first option that fails, so later ones go unchecked in that call. The LUT fan-out
// comes last and separately because it is an integer option, with a different class from the six
// real ones.
bool TDeviceOptions::ValidateNumbers() {
    for (Key key : {kMaxPt, kMaxFanout, kMaxFanin, kMaxCapload, kTemperature, kVoltage})
        if (!static_cast<TDoubleAsStringOption&>(GetOption(key)).Validate())
            return false;
    return static_cast<TIntAsStringOption&>(GetOption(kLutMaxFanout)).Validate();
}

// The lists bound are those of the manufacturer and family held at the time of the call, so these
// should already be right for the values about to be read.
bool TDeviceOptions::ReadFromEngine() {
    BindChoiceLists();
    return TOptionBaseClass::ReadFromEngine();
}

// Has to run again whenever the manufacturer or family changes, as the options otherwise keep
// pointing at the former technology's lists. It changes the lists only and sets no selection
// itself.
void TDeviceOptions::BindChoiceLists() {
    using List = TTechnologyCatalogue::DeviceList;
    TTechnologyCatalogue* catalogue = Catalogue();
    const auto list = [&](List which) {
        // Without a catalogue every option is given a null list.
        return catalogue ? catalogue->GetDeviceList(which, GetManufacturer(), GetFamily()) : nullptr;
    };
    LookUp(kPart).SetList(list(List::Parts));
    LookUp(kSpeed).SetList(list(List::Speeds));
    LookUp(kPackage).SetList(list(List::Packages));
    LookUp(kWirelist).SetList(list(List::WireLoads));
    ExcludeGates().SetList(list(List::ExcludeGates));
}

// The arguments decide the I/O pads and the fan-out, but the lists and the default selection go by
// the stored manufacturer and family. The caller therefore stores the new names first and passes
// the same ones here.
void TDeviceOptions::SetTechnology(const QString& manufacturer, const QString& family) {
    Switch(kAddiopads) = IsFpga(manufacturer, family) || IsCpld(manufacturer, family);
    // The new lists must be in place before the texts below are set, because a look-up finds a
    // text in its list.
    BindChoiceLists();
    TDefaultSelections selection;
    // Without a catalogue or a default selection, the part, speed, package, wire load, condition
    // class and case are not touched here.
    if (Catalogue() && Catalogue()->GetDefaultSelection(GetManufacturer(), GetFamily(), selection)) {
        LookUp(kPart).SetText(selection.part);
        LookUp(kSpeed).SetText(selection.speed);
        LookUp(kPackage).SetText(selection.package);
        LookUp(kWirelist).SetText(selection.wireload);
        Text(kCim) = selection.cim;
        Text(kBtw) = selection.btw;
    }
    // The fan-out is overwritten on every change of technology: "16" for QuickLogic and Actel,
    // cleared for others, so a value typed earlier does not carry over.
    GetOption(kMaxFanout)
        .SetText(IsOneOf(manufacturer, {"quicklogic", "actel"}) ? QStringLiteral("16") : QString());
}

// Changes the two stored names only. The lists, the default selection and the fan-out follow when
// SetTechnology is called.
bool TDeviceOptions::SetTechnologyFromLibrary(const QString& key, int mapChoice) {
    // The lookup works on local copies that start as the current technology, so a failed lookup
    // leaves the stored names alone whatever it did to the copies.
    QString manufacturer = GetManufacturer();
    QString family = GetFamily();
    if (!Catalogue() || !Catalogue()->LookupTechnologyByLibrary(key, mapChoice, manufacturer, family))
        return false;
    // A match that differs from the stored names only in letter case counts as the same
    // technology; it succeeds without rewriting them.
    if (manufacturer.compare(GetManufacturer(), Qt::CaseInsensitive) == 0 &&
        family.compare(GetFamily(), Qt::CaseInsensitive) == 0)
        return true;
    Text(kCurrentManufacturer) = manufacturer;
    Text(kCurrentFamily) = family;
    return true;
}

// Composes one text from the condition class, the case and the speed grade. Example for Actel with
// "Commercial", "Worst Case" and grade "1": "COM", "WC" and "-1" give "COMWC-1". Other
// manufacturers send nothing from here unless a typed ASIC process exists.
void TDeviceOptions::ApplyProcess(bool force) {
    // A temporary option bound to the engine's process variable, so that the composed text goes
    // out through the same Apply as a stored option. It is not registered and is gone after the
    // call.
    TStringOption process(QStringLiteral("process"));
    const QString family = GetFamily();
    QString grade = LookUp(kSpeed).GetText();
    // "None" must become empty here, or the word itself would end up in the composed process.
    if (IsAbsent(grade))
        grade.clear();
    const QString btw = Text(kBtw).GetValue();
    if (IsOneOf(GetManufacturer(), {"actel"})) {
        const QString condition = Text(kCim).GetValue().left(3).toUpper();
        // The renaming comes before the dash is added, since the comparison is with the bare,
        // upper-case "F"; in these families the grade ends up as "-FXL".
        if (IsOneOf(family, {"act2", "1200XL", "54SX"}) && grade == QLatin1String("F"))
            grade = QStringLiteral("FXL");
        // "STD" is joined without a dash, giving "COMWCSTD", and an empty grade gets none either,
        // which avoids a trailing dash.
        if (!grade.isEmpty() && !IsOneOf(grade, {"STD"}))
            grade.prepend(QLatin1Char('-'));
        const QString operatingCase = ProcessCase(btw, "TC");
        // The three families named here take no condition class: the same choices that give
        // "COMWC-1" elsewhere give "WC-1" for act3.
        process = IsOneOf(family, {"act1", "act3", "3200DX"}) ? operatingCase + grade
                                                              : condition + operatingCase + grade;
    } else if (IsOneOf(GetManufacturer(), {"quicklogic"})) {
        // "Typical" with grade "2" gives "TYP-2"; the condition class plays no part.
        process = ProcessCase(btw, "TYP") + QLatin1Char('-') + grade;
    } else if (HasTypedProcess()) {
        process = Text(kAsicProcess).GetValue();
    }
    // An empty result is not sent, so the engine's process is left as it is.
    if (!process.IsEmpty())
        process.Apply(force);
}

// The order matters: lists are bound before the look-ups are applied, and the speed grade goes out
// before ApplyProcess, which may write the same variable.
bool TDeviceOptions::ApplyToEngine(bool force) {
    BindChoiceLists();
    // Without a catalogue the form is kFormNone, which has no row in the family table, so only the
    // options common to all technologies are sent.
    const int form = Catalogue() ? Catalogue()->GetFormType(GetManufacturer(), GetFamily()) : kFormNone;
    LookUp(kPart).Apply(force);
    // The speed option writes the engine's process variable directly. Actel, QuickLogic and typed
    // ASIC targets have that variable composed by ApplyProcess, so the bare grade is held back for
    // them.
    if (form != kFormActel1 && form != kFormActel2 && form != kFormActel3 && form != kFormQuickLogic &&
        !HasTypedProcess())
        LookUp(kSpeed).Apply(force);
    LookUp(kPackage).Apply(force);
    LookUp(kWirelist).Apply(force);
    // A wire table of an earlier technology goes once the selection is none.
    if (IsAbsent(LookUp(kWirelist).GetText())) {
        // The engine is asked first, so the clearing command runs only when a wire table is really
        // set there.
        QString wireTable;
        GetEngineVariable(QStringLiteral("wire_table"), wireTable);
        if (!wireTable.isEmpty())
            RunSetCommand(QStringLiteral("wire_table"), QString(), force);
    }
    const Key common[] = {kExcludeGates, kIncludeGates, kTemperature, kVoltage, kMaxFanin};
    for (Key key : common)
        GetOption(key).Apply(force);
    ApplyProcess(force);
    ApplyFamilyOptions(form, force);
    const Key again[] = {kMaxFanin, kExcludeGates, kIncludeGates, kTemperature, kVoltage};
    for (Key key : again)
        GetOption(key).Apply(force);
    return true;
}

// A process of blanks only counts as not typed, so the speed grade keeps its place.
bool TDeviceOptions::HasTypedProcess() const {
    return IsAsic() && !Text(kAsicProcess).GetValue().trimmed().isEmpty();
}

// Goes through the form's row in order and returns quietly for a form without one, which also
// skips the flip-flop cells.
void TDeviceOptions::ApplyFamilyOptions(int form, bool force) {
    const auto row = FamilyTable().find(form);
    if (row == FamilyTable().end())
        return;
    for (Key key : row->second)
        if (key != kGlobalSr || !Switch(kAutogsr).GetBool())
            GetOption(key).Apply(force);
    // The count takes a leading part of the cell table: six covers the FD1 cells, and eight adds
    // the two FL1 cells for the 3C form. The order of that table therefore matters.
    if (form == kFormLucentOrca)
        ApplyIncludeGatesList(6);
    else if (form == kFormLucentOrca3c)
        ApplyIncludeGatesList(8);
}

// Sends the cells whose switches are on as one Tcl list. With FD1S3IX and FD1S1I on, the command
// gets "{ FD1S3IX FD1S1I }"; with none on, it gets an empty value. The count must not exceed the
// eight entries of the cell table.
void TDeviceOptions::ApplyIncludeGatesList(int cellCount) {
    QStringList cells;
    for (int i = 0; i < cellCount; ++i)
        if (Switch(kIncludeGateCells[i].first).GetBool())
            cells << QLatin1String(kIncludeGateCells[i].second);
    const QString list = cells.join(QLatin1Char(' '));
    QString current;
    GetEngineVariable(QStringLiteral("include_gates"), current);
    // The braces enclose a blank at each end, which Tcl keeps in the value, so the engine's text
    // is trimmed before the comparison. An unchanged list is sent again only in verbose mode.
    if (!IsGuiVerbose() && current.trimmed() == list)
        return;
    RunSetCommand(QStringLiteral("include_gates"),
                  list.isEmpty() ? QString() : QStringLiteral("{ ") + list + QStringLiteral(" }"));
}

// Rows ticked at 0 and 3 store the set {0, 3}. The widget must show the gates in the order of the
// bound list, as only positions are kept. A partly checked row is not taken.
bool TDeviceOptions::ReadExcludeGates(QListWidget* list) {
    if (!list)
        return false;
    // A reference to the option's own array, so clearing and appending change the option in place,
    // without its setter.
    QList<short>& set = ExcludeGates().GetArray();
    set.clear();
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            set.append(static_cast<short>(i));
    return true;
}

QString TDeviceOptions::BuildTargetArgs() const {
    const QString library = GetLibraryName();
    // No library yet: the bare switch, as before a technology is chosen.
    return QStringLiteral(" -target ") + (library.isEmpty() ? QString() : TclValueText(library));
}

// Strict mode gives both switches or nothing; otherwise each appears by itself. With a part chosen
// and the speed "None", strict returns an empty text and the other mode only the part switch. A
// non-empty result has a blank at both ends, so it can be put between other arguments.
QString TDeviceOptions::BuildPartArgs(bool strict) const {
    const QString part = LookUp(kPart).GetText();
    const QString speed = LookUp(kSpeed).GetText();
    QString result;
    if (strict) {
        if (!IsAbsent(part) && !IsAbsent(speed))
            result = QStringLiteral(" -part ") + TclValueText(part) + QStringLiteral(" -speed_grade ") +
                     TclValueText(speed);
    } else {
        if (!IsAbsent(part))
            result = QStringLiteral(" -part ") + TclValueText(part);
        if (!IsAbsent(speed))
            result += QStringLiteral(" -speed_grade ") + TclValueText(speed);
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

// False without a catalogue, as with the FPGA and CPLD tests below, so an unknown technology may
// fail all three.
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

// Both outputs are assigned in every case, so texts the caller held before do not survive when
// there is no catalogue.
void TDeviceOptions::GetVendorPageAndLogo(QString& htmlPage, QString& logoPath) const {
    htmlPage = Catalogue() ? Catalogue()->GetHtmlPage(GetManufacturer(), GetFamily()) : QString();
    logoPath = Catalogue() ? Catalogue()->GetLogoPath(GetManufacturer(), GetFamily()) : QString();
}

bool TDeviceOptions::IsTargetLibraryLoaded(const QString& manufacturer, const QString& family,
                                           QString& libraryName) {
    // Cleared first, so that no earlier name remains when the catalogue is absent.
    libraryName.clear();
    return Catalogue() && Catalogue()->IsTechnologyLibraryLoaded(manufacturer, family, libraryName);
}

// Gives -1 when there is no catalogue.
int TDeviceOptions::GetPnrOptionGroup() const {
    return TTechnologyCatalogue::Current()
               ? TTechnologyCatalogue::Current()->GetPnrOptionGroup(GetManufacturer(), GetFamily())
               : -1;
}

// Like the two tests below, compares the whole stored name without regard to case, and needs no
// catalogue.
bool TDeviceOptions::IsAltera() const {
    return GetManufacturer().compare(QLatin1String("Altera"), Qt::CaseInsensitive) == 0;
}

bool TDeviceOptions::IsXilinx() const {
    return GetManufacturer().compare(QLatin1String("Xilinx"), Qt::CaseInsensitive) == 0;
}

bool TDeviceOptions::IsCypress() const {
    return GetManufacturer().compare(QLatin1String("Cypress"), Qt::CaseInsensitive) == 0;
}

// The cast is unchecked, so the key must belong to a text option or to a number held as text.
// Although the method is const, the reference returned can change the option, because constness
// does not pass through the owning pointer.
TStringOption& TDeviceOptions::Text(Key key) const {
    return static_cast<TStringOption&>(GetOption(key));
}

// Valid for keys whose row has the Bool kind only; another key would give a reference of the wrong
// type with no error.
TBOOLOption& TDeviceOptions::Switch(Key key) const {
    return static_cast<TBOOLOption&>(GetOption(key));
}

// Valid for the speed, part, package and wire list keys, the four look-up rows.
TLookUpOption& TDeviceOptions::LookUp(Key key) const {
    return static_cast<TLookUpOption&>(GetOption(key));
}

// Takes no key because the table has a single map option.
TMapOption& TDeviceOptions::ExcludeGates() const {
    return static_cast<TMapOption&>(GetOption(kExcludeGates));
}
