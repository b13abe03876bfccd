/*
 * Holds the schematic viewer's settings as one table of option objects indexed by Key, with the
 * font kept beside it as a plain member. Callers mostly use the named pairs, which forward to the
 * int, short or float accessor with a fixed key; GetOption hands out the option object itself for
 * code that works by key. The table owns its options and must be filled before an accessor runs,
 * because GetOption dereferences the slot directly. Copying goes through AssignFrom, since the
 * owning pointers cannot be copied member by member. The file ends with a helper that packs three
 * colour components into the int form the colour accessors carry.
 */
#pragma once

#include "options/TOptionBaseClass.h"

#include <QFont>
#include <memory>
#include <vector>

// Section "Schematic Viewer": every setting of the schematic viewer, all
// user-wide; only "Show Commands" has an engine variable.
class TSchViewOpts : public TOptionBaseClass {
public:
    // Each enumerator is the index of its option in m_options, counted from 0 without gaps.
    // Inserting or moving a key shifts the ones after it, so whatever fills the table has to keep
    // exactly this order.
    enum Key {
        kShowCommands,
        kExpandBuses,
        kAutogroupBusedInstances,
        kShowMultiplePages,
        kShowHierarchy,
        kQueryMode,
        kSelectPorts,
        kSelectNets,
        kSelectInstances,
        kSelectPins,
        kZoomAreaMode,
        kOverlapcolor,
        kRubberbandcolor,
        kBackgroundcolor,
        // The four box colours sit next to each other at 14 to 17, so kBoxcolor0 + n, cast back to
        // Key, reaches box colour n for n from 0 to 3. Keep the block together if keys are added.
        kBoxcolor0,
        kBoxcolor1,
        kBoxcolor2,
        kBoxcolor3,
        kBoxpincolor,
        kBoxinstcolor,
        kNetcolor,
        kBuscolor,
        kPortcolor,
        kAttrcolor,
        kFramecolor,
        kRippercolor,
        kObjectgrey,
        // The ten highlight colours are consecutive as well, at 27 to 36: kObjecthighlight0 + 4 is
        // 31, which is kObjecthighlight4. A key placed inside this run would break such
        // arithmetic.
        kObjecthighlight0,
        kObjecthighlight1,
        kObjecthighlight2,
        kObjecthighlight3,
        kObjecthighlight4,
        kObjecthighlight5,
        kObjecthighlight6,
        kObjecthighlight7,
        kObjecthighlight8,
        kObjecthighlight9,
        kShowcellname,
        kShowinstname,
        kShowpinname,
        kShowhierpinname,
        kShowattribute,
        kShownetname,
        kShowinvisibles,
        kBoxfontsize,
        kBoxpinfontsize,
        kBoxinstfontsize,
        kNetfontsize,
        kBusfontsize,
        kAttrfontsize,
        kFramefontsize,
        kGatecellname,
        kGatepinname,
        kPinpermute,
        kPlaceiobuffer,
        kPowerground,
        kLatchfblevel,
        kOutfblevel,
        kSheetwidth,
        kSheetheight,
        kFitpage,
        kBoxpingrid,
        kBoxminwidth,
        kBoxminheight,
        kBoxmaxwidth,
        kGrid,
        kLargenet,
        kInstattrmax,
        kPinattrmax,
        kBoxmingap,
        kTimelimit,
        kCloseenough,
        kHierarchygoup,
        kInstdrag,
        kSelectbycolor9,
        kSelectattr,
        kHiattrvalue,
        kFlyingsegments,
        kLogfile,
        kMaxzoom,
        // Not an option but the table size. As the last enumerator it equals the number of keys
        // before it, 80 here, with kMaxzoom at 79; new keys belong above it.
        kKeyCount
    };
    // Names value types, not keys. There are fewer accessor types than kinds: colours, for
    // example, travel through GetInt and SetInt.
    enum class Kind { Bool, Colour, Short, Float, Text };

    TSchViewOpts();
    // Written out because m_options holds unique_ptr elements: the copy constructor the compiler
    // would supply could not copy them and would not compile.
    TSchViewOpts(const TSchViewOpts& other);
    // Shares AssignFrom with the other ways of copying, so the rules for the font and for
    // "Logfile" apply here too. Memberwise assignment would fail on the unique_ptr elements.
    TSchViewOpts& operator=(const TSchViewOpts& other) {
        AssignFrom(other);
        return *this;
    }

    void RegisterOptions() override;
    // The built-in values and the light colour scheme.
    void SetDefaults(bool flag) override;
    // The font and every option (whole, "Logfile" through its setter).
    void AssignFrom(const TOptionBaseClass& other) override;
    void SaveGlobal(bool reset, const QString& file) override;
    void SetLightColorScheme();
    void SetDarkColorScheme();

    // There is no range check: the key must lie below kKeyCount and its slot must be filled. The
    // const covers only the table, not the options in it, so a caller holding a const TSchViewOpts
    // can still change an option through the returned reference.
    TOptionBase& GetOption(Key key) const { return *m_options[key]; }
    // Serves colours such as kNetcolor and display settings such as kShowcellname alike. The Key
    // type does not tell the value type, so the caller has to choose the accessor that fits the
    // option.
    int GetInt(Key key) const;
    void SetInt(Key key, int value);
    short GetShort(Key key) const;
    // An int argument is narrowed before this setter sees it: with a 16-bit short, 70000 arrives
    // as 4464. Check the range at the caller.
    void SetShort(Key key, short value);
    // Used below for the two sheet sizes and the zoom limit, the settings that can hold fractions.
    float GetFloat(Key key) const;
    void SetFloat(Key key, float value);

    // Returns the address of the member itself. The caller may edit the font in place but does not
    // own it, and the pointer is good only as long as this object lives. Such an edit does not
    // pass through SetFont.
    QFont* GetFont() { return &m_font; }
    // Takes the given font's description; NULL changes nothing.
    void SetFont(const QFont* font);
    QString GetLogFile() const;
    void SetLogFile(const char* text);
    // From here to SetMaxZoom each pair ties one key to its value type, so a caller cannot
    // mismatch them. Keys without a pair, such as kShowCommands or kGrid, are reached through
    // GetOption or the typed accessors.
    int GetExpandBuses() const { return GetInt(kExpandBuses); }
    void SetExpandBuses(int value) { SetInt(kExpandBuses, value); }
    int GetAutoGroupBusedInstances() const { return GetInt(kAutogroupBusedInstances); }
    void SetAutoGroupBusedInstances(int value) { SetInt(kAutogroupBusedInstances, value); }
    int GetOverlapColor() const { return GetInt(kOverlapcolor); }
    void SetOverlapColor(int value) { SetInt(kOverlapcolor, value); }
    int GetRubberbandColor() const { return GetInt(kRubberbandcolor); }
    void SetRubberbandColor(int value) { SetInt(kRubberbandcolor, value); }
    int GetBackgroundColor() const { return GetInt(kBackgroundcolor); }
    void SetBackgroundColor(int value) { SetInt(kBackgroundcolor, value); }
    int GetBoxColor0() const { return GetInt(kBoxcolor0); }
    void SetBoxColor0(int value) { SetInt(kBoxcolor0, value); }
    int GetBoxColor1() const { return GetInt(kBoxcolor1); }
    void SetBoxColor1(int value) { SetInt(kBoxcolor1, value); }
    int GetBoxColor2() const { return GetInt(kBoxcolor2); }
    void SetBoxColor2(int value) { SetInt(kBoxcolor2, value); }
    int GetBoxColor3() const { return GetInt(kBoxcolor3); }
    void SetBoxColor3(int value) { SetInt(kBoxcolor3, value); }
    int GetBoxPinColor() const { return GetInt(kBoxpincolor); }
    void SetBoxPinColor(int value) { SetInt(kBoxpincolor, value); }
    int GetBoxInstColor() const { return GetInt(kBoxinstcolor); }
    void SetBoxInstColor(int value) { SetInt(kBoxinstcolor, value); }
    int GetNetColor() const { return GetInt(kNetcolor); }
    void SetNetColor(int value) { SetInt(kNetcolor, value); }
    int GetBusColor() const { return GetInt(kBuscolor); }
    void SetBusColor(int value) { SetInt(kBuscolor, value); }
    int GetPortColor() const { return GetInt(kPortcolor); }
    void SetPortColor(int value) { SetInt(kPortcolor, value); }
    int GetAttrColor() const { return GetInt(kAttrcolor); }
    void SetAttrColor(int value) { SetInt(kAttrcolor, value); }
    int GetFrameColor() const { return GetInt(kFramecolor); }
    void SetFrameColor(int value) { SetInt(kFramecolor, value); }
    int GetRipperColor() const { return GetInt(kRippercolor); }
    void SetRipperColor(int value) { SetInt(kRippercolor, value); }
    int GetObjectGrey() const { return GetInt(kObjectgrey); }
    void SetObjectGrey(int value) { SetInt(kObjectgrey, value); }
    int GetObjectHighlight0() const { return GetInt(kObjecthighlight0); }
    void SetObjectHighlight0(int value) { SetInt(kObjecthighlight0, value); }
    int GetObjectHighlight1() const { return GetInt(kObjecthighlight1); }
    void SetObjectHighlight1(int value) { SetInt(kObjecthighlight1, value); }
    int GetObjectHighlight2() const { return GetInt(kObjecthighlight2); }
    void SetObjectHighlight2(int value) { SetInt(kObjecthighlight2, value); }
    int GetObjectHighlight3() const { return GetInt(kObjecthighlight3); }
    void SetObjectHighlight3(int value) { SetInt(kObjecthighlight3, value); }
    int GetObjectHighlight4() const { return GetInt(kObjecthighlight4); }
    void SetObjectHighlight4(int value) { SetInt(kObjecthighlight4, value); }
    int GetObjectHighlight5() const { return GetInt(kObjecthighlight5); }
    void SetObjectHighlight5(int value) { SetInt(kObjecthighlight5, value); }
    int GetObjectHighlight6() const { return GetInt(kObjecthighlight6); }
    void SetObjectHighlight6(int value) { SetInt(kObjecthighlight6, value); }
    int GetObjectHighlight7() const { return GetInt(kObjecthighlight7); }
    void SetObjectHighlight7(int value) { SetInt(kObjecthighlight7, value); }
    int GetObjectHighlight8() const { return GetInt(kObjecthighlight8); }
    void SetObjectHighlight8(int value) { SetInt(kObjecthighlight8, value); }
    int GetObjectHighlight9() const { return GetInt(kObjecthighlight9); }
    void SetObjectHighlight9(int value) { SetInt(kObjecthighlight9, value); }
    int GetShowCellName() const { return GetInt(kShowcellname); }
    void SetShowCellName(int value) { SetInt(kShowcellname, value); }
    int GetShowInstName() const { return GetInt(kShowinstname); }
    void SetShowInstName(int value) { SetInt(kShowinstname, value); }
    int GetShowPinName() const { return GetInt(kShowpinname); }
    void SetShowPinName(int value) { SetInt(kShowpinname, value); }
    int GetShowHierPinName() const { return GetInt(kShowhierpinname); }
    void SetShowHierPinName(int value) { SetInt(kShowhierpinname, value); }
    int GetShowAttribute() const { return GetInt(kShowattribute); }
    void SetShowAttribute(int value) { SetInt(kShowattribute, value); }
    int GetShowNetName() const { return GetInt(kShownetname); }
    void SetShowNetName(int value) { SetInt(kShownetname, value); }
    int GetShowInvisibles() const { return GetInt(kShowinvisibles); }
    void SetShowInvisibles(int value) { SetInt(kShowinvisibles, value); }
    int GetPinPermute() const { return GetInt(kPinpermute); }
    void SetPinPermute(int value) { SetInt(kPinpermute, value); }
    int GetPlaceIoBuffer() const { return GetInt(kPlaceiobuffer); }
    void SetPlaceIoBuffer(int value) { SetInt(kPlaceiobuffer, value); }
    // The accessor says depth where the key says level; search for both names when tracing this
    // setting.
    short GetLatchFeedbackDepth() const { return GetShort(kLatchfblevel); }
    void SetLatchFeedbackDepth(short value) { SetShort(kLatchfblevel, value); }
    short GetOutputFeedbackDepth() const { return GetShort(kOutfblevel); }
    void SetOutputFeedbackDepth(short value) { SetShort(kOutfblevel, value); }
    float GetSheetWidth() const { return GetFloat(kSheetwidth); }
    void SetSheetWidth(float value) { SetFloat(kSheetwidth, value); }
    float GetSheetHeight() const { return GetFloat(kSheetheight); }
    void SetSheetHeight(float value) { SetFloat(kSheetheight, value); }
    int GetFitPage() const { return GetInt(kFitpage); }
    void SetFitPage(int value) { SetInt(kFitpage, value); }
    short GetCloseEnough() const { return GetShort(kCloseenough); }
    void SetCloseEnough(short value) { SetShort(kCloseenough, value); }
    float GetMaxZoom() const { return GetFloat(kMaxzoom); }
    void SetMaxZoom(float value) { SetFloat(kMaxzoom, value); }

private:
    void CreateOptions();

    // Lives outside m_options, so a loop over the keys does not reach it. Code that copies or
    // resets the settings has to treat it separately.
    QFont m_font;
    // Indexed by Key. Because each element is a separately allocated object, its address survives
    // growth of the vector, and a reference from GetOption stays valid until that element is
    // replaced or this object is destroyed.
    std::vector<std::unique_ptr<TOptionBase>> m_options;
};

// The colour reference of a colour: red in the lowest byte, then green, then blue.
constexpr int RGB(int red, int green, int blue) {
    // RGB(255, 128, 0) gives 255 + 128 * 256 = 33023. Components are not masked, so each must be 0
    // to 255: a green of 256 would spill into the blue byte and equal RGB(0, 0, 1). Being
    // constexpr makes the function implicitly inline, so several sources can include this header.
    return red | (green << 8) | (blue << 16);
}
