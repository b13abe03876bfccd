/*
 * Keeps the schematic viewer's settings as a table-driven set of options. Each row of kRows gives
 * a key, a kind and a default; MakeOption turns the kind into an option object, and
 * RegisterOptions registers it under the key. Callers then read and write by Key through typed
 * accessors that cast without checking, so the kind in the table decides which accessor fits.
 * Colours get their values from the scheme methods instead of the table, and the font is kept
 * beside the options as a plain member.
 */
#include "options/TSchViewOpts.h"

#include "options/TBOOLOption.h"
#include "options/TFloatOption.h"
#include "options/TIntOption.h"
#include "options/TShortOption.h"
#include "options/TStringOption.h"

namespace {

const QString kSection = QStringLiteral("Schematic Viewer");

// The row index doubles as the Key value, so the rows and the enum must be changed together. A row
// that is moved or inserted alone would give later keys the wrong option.
struct Row {
    const char* key;
    // Decides both the class that MakeOption creates and the cast that RegisterOptions and the
    // accessors must use.
    TSchViewOpts::Kind kind;
    // A double holds every numeric kind used here; RegisterOptions narrows it to the kind's type.
    // It is ignored for Colour and Text rows.
    double defaultValue;
};

// In declaration and registration order. The colours come from the light
// colour scheme.
const Row kRows[TSchViewOpts::kKeyCount] = {
    {"Show Commands", TSchViewOpts::Kind::Bool, 0},
    {"Expand Buses", TSchViewOpts::Kind::Bool, 0},
    {"AutoGroup Bused Instances", TSchViewOpts::Kind::Bool, 0},
    {"Show Multiple Pages", TSchViewOpts::Kind::Bool, 1},
    {"Show Hierarchy", TSchViewOpts::Kind::Bool, 0},
    {"Query Mode", TSchViewOpts::Kind::Bool, 1},
    {"Select Ports", TSchViewOpts::Kind::Bool, 1},
    {"Select Nets", TSchViewOpts::Kind::Bool, 1},
    {"Select Instances", TSchViewOpts::Kind::Bool, 1},
    {"Select Pins", TSchViewOpts::Kind::Bool, 1},
    {"Zoom Area Mode", TSchViewOpts::Kind::Bool, 1},
    {"Overlapcolor", TSchViewOpts::Kind::Colour, 0},
    {"Rubberbandcolor", TSchViewOpts::Kind::Colour, 0},
    {"Backgroundcolor", TSchViewOpts::Kind::Colour, 0},
    {"Boxcolor0", TSchViewOpts::Kind::Colour, 0},
    {"Boxcolor1", TSchViewOpts::Kind::Colour, 0},
    {"Boxcolor2", TSchViewOpts::Kind::Colour, 0},
    {"Boxcolor3", TSchViewOpts::Kind::Colour, 0},
    {"Boxpincolor", TSchViewOpts::Kind::Colour, 0},
    {"Boxinstcolor", TSchViewOpts::Kind::Colour, 0},
    {"Netcolor", TSchViewOpts::Kind::Colour, 0},
    {"Buscolor", TSchViewOpts::Kind::Colour, 0},
    {"Portcolor", TSchViewOpts::Kind::Colour, 0},
    {"Attrcolor", TSchViewOpts::Kind::Colour, 0},
    {"Framecolor", TSchViewOpts::Kind::Colour, 0},
    {"Rippercolor", TSchViewOpts::Kind::Colour, 0},
    {"Objectgrey", TSchViewOpts::Kind::Colour, 0},
    {"Objecthighlight0", TSchViewOpts::Kind::Colour, 0},
    {"Objecthighlight1", TSchViewOpts::Kind::Colour, 0},
    {"Objecthighlight2", TSchViewOpts::Kind::Colour, 0},
    {"Objecthighlight3", TSchViewOpts::Kind::Colour, 0},
    {"Objecthighlight4", TSchViewOpts::Kind::Colour, 0},
    {"Objecthighlight5", TSchViewOpts::Kind::Colour, 0},
    {"Objecthighlight6", TSchViewOpts::Kind::Colour, 0},
    {"Objecthighlight7", TSchViewOpts::Kind::Colour, 0},
    {"Objecthighlight8", TSchViewOpts::Kind::Colour, 0},
    {"Objecthighlight9", TSchViewOpts::Kind::Colour, 0},
    {"Showcellname", TSchViewOpts::Kind::Bool, 1},
    {"Showinstname", TSchViewOpts::Kind::Bool, 0},
    {"Showpinname", TSchViewOpts::Kind::Bool, 1},
    {"ShowHierpinname", TSchViewOpts::Kind::Bool, 0},
    {"Showattribute", TSchViewOpts::Kind::Bool, 1},
    {"Shownetname", TSchViewOpts::Kind::Bool, 1},
    {"Showinvisibles", TSchViewOpts::Kind::Bool, 1},
    {"Boxfontsize", TSchViewOpts::Kind::Short, 12},
    {"Boxpinfontsize", TSchViewOpts::Kind::Short, 10},
    {"Boxinstfontsize", TSchViewOpts::Kind::Short, 12},
    {"Netfontsize", TSchViewOpts::Kind::Short, 12},
    {"Busfontsize", TSchViewOpts::Kind::Short, 12},
    {"Attrfontsize", TSchViewOpts::Kind::Short, 12},
    {"Framefontsize", TSchViewOpts::Kind::Short, 12},
    {"Gatecellname", TSchViewOpts::Kind::Short, 0},
    {"Gatepinname", TSchViewOpts::Kind::Short, 2},
    {"Pinpermute", TSchViewOpts::Kind::Bool, 1},
    {"Placeiobuffer", TSchViewOpts::Kind::Bool, 1},
    {"Powerground", TSchViewOpts::Kind::Bool, 1},
    {"Latchfblevel", TSchViewOpts::Kind::Short, 100},
    {"Outfblevel", TSchViewOpts::Kind::Short, 2},
    {"Sheetwidth", TSchViewOpts::Kind::Float, 8.5f},
    {"Sheetheight", TSchViewOpts::Kind::Float, 11.0f},
    {"Fitpage", TSchViewOpts::Kind::Bool, 0},
    {"Boxpingrid", TSchViewOpts::Kind::Short, 20},
    {"Boxminwidth", TSchViewOpts::Kind::Short, 60},
    {"Boxminheight", TSchViewOpts::Kind::Short, 20},
    {"Boxmaxwidth", TSchViewOpts::Kind::Short, 200},
    {"Grid", TSchViewOpts::Kind::Short, 10},
    {"Largenet", TSchViewOpts::Kind::Short, 30},
    {"Instattrmax", TSchViewOpts::Kind::Short, 10},
    {"Pinattrmax", TSchViewOpts::Kind::Short, 0},
    {"Boxmingap", TSchViewOpts::Kind::Short, 10},
    {"Timelimit", TSchViewOpts::Kind::Short, 40},
    {"Closeenough", TSchViewOpts::Kind::Short, 7},
    {"Hierarchygoup", TSchViewOpts::Kind::Bool, 0},
    {"Instdrag", TSchViewOpts::Kind::Short, 0},
    {"Selectbycolor9", TSchViewOpts::Kind::Bool, 0},
    {"Selectattr", TSchViewOpts::Kind::Short, 0},
    {"Hiattrvalue", TSchViewOpts::Kind::Bool, 0},
    {"FlyingSegments", TSchViewOpts::Kind::Bool, 0},
    {"Logfile", TSchViewOpts::Kind::Text, 0},
    {"MaxZoom", TSchViewOpts::Kind::Float, 6.0f},
};

// The light scheme; the dark one differs where its second colour is given.
struct SchemeColour {
    // Must name a Colour row, since the scheme methods write it with SetInt.
    TSchViewOpts::Key key;
    int light;
    int dark;
};

// Has fifteen of the 26 Colour rows. The ten highlights are left out because both schemes paint
// them the same red, and Overlapcolor because SetLightColorScheme sets it by itself.
const SchemeColour kSchemes[] = {
    {TSchViewOpts::kRubberbandcolor, RGB(255, 0, 0), RGB(255, 0, 0)},
    {TSchViewOpts::kBackgroundcolor, RGB(255, 255, 255), RGB(0, 0, 0)},
    {TSchViewOpts::kBoxcolor0, RGB(0, 0, 255), RGB(0, 209, 209)},
    {TSchViewOpts::kBoxcolor1, RGB(0, 128, 128), RGB(0, 209, 209)},
    {TSchViewOpts::kBoxcolor2, RGB(0, 128, 128), RGB(0, 209, 209)},
    {TSchViewOpts::kBoxcolor3, RGB(0, 64, 128), RGB(0, 209, 209)},
    {TSchViewOpts::kBoxpincolor, RGB(64, 128, 128), RGB(0, 209, 235)},
    {TSchViewOpts::kBoxinstcolor, RGB(255, 0, 128), RGB(143, 255, 255)},
    {TSchViewOpts::kNetcolor, RGB(0, 0, 0), RGB(255, 255, 0)},
    {TSchViewOpts::kBuscolor, RGB(0, 64, 128), RGB(191, 161, 0)},
    {TSchViewOpts::kPortcolor, RGB(0, 0, 160), RGB(0, 209, 209)},
    {TSchViewOpts::kAttrcolor, RGB(255, 255, 255), RGB(255, 255, 255)},
    {TSchViewOpts::kFramecolor, RGB(161, 161, 161), RGB(161, 161, 161)},
    {TSchViewOpts::kRippercolor, RGB(0, 0, 160), RGB(0, 209, 209)},
    {TSchViewOpts::kObjectgrey, RGB(127, 127, 127), RGB(127, 127, 127)},
};

// Only the Show Commands option is created with a name; the other rows pass a null one. The index
// is compared with a Key here, which again relies on row order and enum order being the same.
std::unique_ptr<TOptionBase> MakeOption(const Row& row, int index) {
    const QString name =
        index == TSchViewOpts::kShowCommands ? QStringLiteral("sch_showcommands") : QString();
    switch (row.kind) {
    case TSchViewOpts::Kind::Bool:
        return std::make_unique<TBOOLOption>(name);
    case TSchViewOpts::Kind::Colour:
        return std::make_unique<TIntOption>(name);
    case TSchViewOpts::Kind::Short:
        return std::make_unique<TShortOption>(name);
    case TSchViewOpts::Kind::Float:
        return std::make_unique<TFloatOption>(name);
    case TSchViewOpts::Kind::Text:
        // Text leaves the switch and shares the final return, which also covers a kind outside the
        // enum.
        break;
    }
    return std::make_unique<TStringOption>(name);
}

} // namespace

TSchViewOpts::TSchViewOpts() : TOptionBaseClass(kSection), m_font(QStringLiteral("Arial"), 10) {
    CreateOptions();
    // Within a constructor this call reaches the version of this class, so a new object also gets
    // the light colours.
    SetDefaults(false);
    SetModified(false);
}

TSchViewOpts::TSchViewOpts(const TSchViewOpts& other)
    : TOptionBaseClass(kSection), m_font(QStringLiteral("Arial"), 10) {
    // The copy needs its own option objects before AssignFrom can fill them. The font set in the
    // initializer list is replaced there by the one from other.
    CreateOptions();
    AssignFrom(other);
    SetModified(false);
}

void TSchViewOpts::CreateOptions() {
    // Options are appended in row order, so m_options[i] belongs to kRows[i]; RegisterOptions
    // depends on this pairing.
    for (int i = 0; i < kKeyCount; ++i)
        m_options.push_back(MakeOption(kRows[i], i));
    RegisterOptions();
}

// The base knows nothing of the font, so it is copied here. The cast is unchecked, and other must
// therefore be a TSchViewOpts.
void TSchViewOpts::AssignFrom(const TOptionBaseClass& other) {
    m_font = static_cast<const TSchViewOpts&>(other).m_font;
    TOptionBaseClass::AssignFrom(other);
}

void TSchViewOpts::RegisterOptions() {
    for (int i = 0; i < kKeyCount; ++i) {
        const QString key = QString::fromLatin1(kRows[i].key);
        const double value = kRows[i].defaultValue;
        TOptionBase* option = m_options[i].get();
        // The casts give AddOption the concrete type that goes with the default. They must agree
        // with MakeOption: "Sheetwidth" is created as a TFloatOption and registered here with 8.5
        // as a float.
        switch (kRows[i].kind) {
        case Kind::Bool:
            // A Bool row was created as a TBOOLOption and is handled as a TIntOption, which holds
            // only while the one derives from the other. GetInt and SetInt lean on the same
            // relation.
            AddOption(static_cast<TIntOption*>(option), key, 1, static_cast<int>(value));
            break;
        case Kind::Colour:
            // No default is passed, because the table has no real one for colours; SetDefaults
            // supplies them through the light scheme.
            AddOption(option, key, 1);
            break;
        case Kind::Short:
            AddOption(static_cast<TShortOption*>(option), key, 1, static_cast<short>(value));
            break;
        case Kind::Float:
            AddOption(static_cast<TFloatOption*>(option), key, 1, static_cast<float>(value));
            break;
        case Kind::Text:
            AddOption(static_cast<TStringOption*>(option), key, 1, QString());
            break;
        }
    }
}

// The scheme comes after the base call, so the colours end up light whatever the base did to them.
// This happens for either flag, and a dark scheme is lost. The font is not touched.
void TSchViewOpts::SetDefaults(bool flag) {
    TOptionBaseClass::SetDefaults(flag);
    SetLightColorScheme();
}

void TSchViewOpts::SaveGlobal(bool reset, const QString& file) {
    // Resetting before the save means the defaults are what the base call finds. It changes this
    // object too, including its colours.
    if (reset)
        SetDefaults(true);
    TOptionBaseClass::SaveGlobal(reset, file);
}

// Covers every Colour row: fifteen from the table, ten highlights and Overlapcolor. Values go
// through SetInt and thus follow the setter rules.
void TSchViewOpts::SetLightColorScheme() {
    for (const SchemeColour& colour : kSchemes)
        SetInt(colour.key, colour.light);
    // Counts through the enum, so the ten highlight keys must stay consecutive.
    for (int i = kObjecthighlight0; i <= kObjecthighlight9; ++i)
        SetInt(static_cast<Key>(i), RGB(255, 0, 0));
    SetInt(kOverlapcolor, RGB(140, 140, 140));
}

// Uses the same table as the light scheme but takes the second colour. Overlapcolor is not written
// and keeps its current value.
void TSchViewOpts::SetDarkColorScheme() {
    for (const SchemeColour& colour : kSchemes)
        SetInt(colour.key, colour.dark);
    for (int i = kObjecthighlight0; i <= kObjecthighlight9; ++i)
        SetInt(static_cast<Key>(i), RGB(255, 0, 0));
}

// Fits Bool and Colour keys only. A key of another kind would be read as the wrong class, as
// nothing checks it.
int TSchViewOpts::GetInt(Key key) const {
    return static_cast<const TIntOption&>(GetOption(key)).GetValue();
}

// Serves the same kinds as GetInt; a value equal to the current one changes nothing.
void TSchViewOpts::SetInt(Key key, int value) {
    static_cast<TIntOption&>(GetOption(key)).SetValue(value);
}

// For Short rows only, such as the font sizes and the box dimensions.
short TSchViewOpts::GetShort(Key key) const {
    return static_cast<const TShortOption&>(GetOption(key)).GetValue();
}

void TSchViewOpts::SetShort(Key key, short value) {
    static_cast<TShortOption&>(GetOption(key)).SetValue(value);
}

// For the three Float rows only: "Sheetwidth", "Sheetheight" and "MaxZoom".
float TSchViewOpts::GetFloat(Key key) const {
    return static_cast<const TFloatOption&>(GetOption(key)).GetValue();
}

void TSchViewOpts::SetFloat(Key key, float value) {
    static_cast<TFloatOption&>(GetOption(key)).SetValue(value);
}

// A null pointer leaves the current font in place; otherwise the font is copied and the caller
// keeps its own.
void TSchViewOpts::SetFont(const QFont* font) {
    if (font)
        m_font = *font;
}

// Takes no key, because "Logfile" is the only Text row.
QString TSchViewOpts::GetLogFile() const {
    return static_cast<const TStringOption&>(GetOption(kLogfile)).GetValue();
}

void TSchViewOpts::SetLogFile(const char* text) {
    static_cast<TStringOption&>(GetOption(kLogfile)) = text;
}
