/*
 * Checks how single options turn their values into text and back, both the text used with the
 * engine and the text kept in a profile. A round trip goes from a setter through SaveProfile or
 * WriteProfile into a store and returns through LoadProfile or ReadProfile into a second option
 * object. ReadProfileText and WriteProfileText go past the options, so the tests can pin down the
 * stored form itself and plant entries for an option to read. The modified flag and the default
 * value are followed along the way, because saving and reading clear the flag while plain
 * assignments set it.
 */
#include "app/gui_util/TPrivateProfile.h"
#include "app/registry/AppProfile.h"
#include "option_fixture.h"
#include "options/ProfileStore.h"
#include "options/TBOOLOption.h"
#include "options/TDoubleAsStringOption.h"
#include "options/TEnumOption.h"
#include "options/TFloatOption.h"
#include "options/TIntAsStringOption.h"
#include "options/TIntOption.h"
#include "options/TLookUpOption.h"
#include "options/TMapOption.h"
#include "options/TShortOption.h"
#include "options/TStringOption.h"

#include <functional>
#include <memory>

namespace {

// The project file has to stay the last entry of Stores(), because the byte-for-byte test takes
// Stores().last() as the file it inspects.
class OptionValuesTest : public OptionTest {
protected:
    // The user settings (empty) and a project file.
    QStringList Stores() const { return {QString(), Scratch(QStringLiteral("values.hvp"))}; }
};

// One option kind with the raw text its entry must have. The option comes from a factory because a
// case needs fresh objects: for each store one is built to write the entry and another to read it
// back.
struct ProfileCase {
    const char* name;
    std::function<std::unique_ptr<TOptionBase>()> make;
    const char* profileText;
};

// The assigned value is the unscaled one: 5 with scale 1000 stays 5 inside and becomes 5000 in
// texts. A scale of 0 means no scaling, so -1 is stored as it is.
std::unique_ptr<TOptionBase> MakeInt(int value, int scale) {
    auto option = std::make_unique<TIntOption>(QStringLiteral("v"));
    option->SetScale(scale);
    *option = value;
    return option;
}

// Saves each case, compares the raw entry with the expected text, then loads it into a second
// option and compares the two through GetText, which the base class offers for all kinds.
TEST_F(OptionValuesTest, ProfileTextsRoundTripThroughBothStores) {
    // Integers, booleans and indices are stored as eight hex digits: 5 * 1000 = 5000 = 0x1388, and
    // -1 becomes its 32-bit two's complement 0xFFFFFFFF. The short stays a signed decimal and the
    // float gets six decimals, so the stored form depends on the option kind, not just on the
    // value.
    const ProfileCase cases[] = {
        {"int scaled", [] { return MakeInt(5, 1000); }, "0x00001388"},
        {"int negative", [] { return MakeInt(-1, 0); }, "0xFFFFFFFF"},
        {"bool",
         [] {
             auto option = std::make_unique<TBOOLOption>(QStringLiteral("b"));
             *option = true;
             return std::unique_ptr<TOptionBase>(std::move(option));
         },
         "0x00000001"},
        {"enum",
         [] {
             auto option = std::make_unique<TEnumOption>(QStringLiteral("e"), QStringList{"a", "b", "c"});
             option->SetIndex(2);
             return std::unique_ptr<TOptionBase>(std::move(option));
         },
         "0x00000002"},
        {"short",
         [] {
             auto option = std::make_unique<TShortOption>(QStringLiteral("s"));
             *option = -3;
             return std::unique_ptr<TOptionBase>(std::move(option));
         },
         "-3"},
        {"float",
         [] {
             auto option = std::make_unique<TFloatOption>(QStringLiteral("f"));
             *option = 8.5f;
             return std::unique_ptr<TOptionBase>(std::move(option));
         },
         "8.500000"},
        {"look-up",
         [] {
             // SetList is given the address of the list and the option leaves this lambda, so the
             // list is static to keep that address valid.
             static const QStringList speeds = {QStringLiteral("-1"), QStringLiteral("-2")};
             auto option = std::make_unique<TLookUpOption>(QStringLiteral("process"), QLatin1Char('-'),
                                                           QStringLiteral("None"));
             option->SetList(&speeds);
             // The position goes into the profile, not the text: index 1 is stored as 0x00000001,
             // although the entry reads -2.
             option->SetIndex(1);
             return std::unique_ptr<TOptionBase>(std::move(option));
         },
         "0x00000001"},
        {"double as text",
         [] {
             auto option = std::make_unique<TDoubleAsStringOption>(QStringLiteral("voltage"));
             *option = 3.3;
             return std::unique_ptr<TOptionBase>(std::move(option));
         },
         "3.3"},
        {"string",
         [] {
             auto option = std::make_unique<TStringOption>(QStringLiteral("t"));
             *option = "C:\\My Designs\\top.vhd";
             return std::unique_ptr<TOptionBase>(std::move(option));
         },
         "C:\\My Designs\\top.vhd"},
    };
    for (const QString& store : Stores()) {
        for (const ProfileCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in " + (store.isEmpty() ? "settings" : "project file"));
            std::unique_ptr<TOptionBase> written = c.make();
            // Without this precondition the check after SaveProfile would prove nothing, since a
            // flag that was never set is also clear afterwards.
            ASSERT_TRUE(written->IsModified());
            written->SaveProfile(QStringLiteral("Kinds"), QString::fromLatin1(c.name), store);
            EXPECT_FALSE(written->IsModified());
            EXPECT_EQ(ReadProfileText(QStringLiteral("Kinds"), QString::fromLatin1(c.name), QString(), store),
                      QString::fromUtf8(c.profileText));
            std::unique_ptr<TOptionBase> read = c.make();
            // The factory already gives the expected value, so a load that did nothing would pass.
            // Offering another text first makes an option that takes it depend on the stored
            // entry.
            read->SetText(QStringLiteral("0"));
            read->LoadProfile(QStringLiteral("Kinds"), QString::fromLatin1(c.name), store);
            EXPECT_FALSE(read->IsModified());
            EXPECT_EQ(read->GetText(), written->GetText());
        }
    }
}

// The scale applies at the text border in both directions: 5 is shown as 5000, and the text 7000
// is taken in as 7.
TEST_F(OptionValuesTest, ScaledIntShowsAndComparesScaled) {
    TIntOption option(QStringLiteral("v"));
    option.SetScale(1000);
    option = 5;
    EXPECT_EQ(option.GetText(), QStringLiteral("5000"));
    // The plain number 5 and its scaled text 5000 count as the same setting. Hex is understood
    // too, 0x10 being 16, but an empty text is not the same as zero.
    EXPECT_TRUE(option.IsSameText(QStringLiteral("5"), QStringLiteral("5000")));
    EXPECT_TRUE(option.IsSameText(QStringLiteral("0x10"), QStringLiteral("16")));
    EXPECT_FALSE(option.IsSameText(QString(), QStringLiteral("0")));
    // A missing key leaves the value at 5 and still clears the modified flag that the assignment
    // had set.
    option.ReadProfile(QStringLiteral("Kinds"), QStringLiteral("missing"), QString());
    EXPECT_EQ(option.GetValue(), 5);
    EXPECT_FALSE(option.IsModified());
    EXPECT_TRUE(option.SetText(QStringLiteral("7000")));
    EXPECT_EQ(option.GetValue(), 7);
    // A text that is no number is refused with false, and the 7 from the step before stays.
    EXPECT_FALSE(option.SetText(QStringLiteral("seven")));
    EXPECT_EQ(option.GetValue(), 7);
}

TEST_F(OptionValuesTest, ProfileReadsHexSuffixAndKeepsValueOnGarbage) {
    const QString file = Scratch(QStringLiteral("hex.hvp"));
    // The suffix makes the digits hexadecimal even without a 0x prefix: 1f is 1 * 16 + 15 = 31.
    WriteProfileText(QStringLiteral("S"), QStringLiteral("hex"), QStringLiteral("1f (hex)"), file);
    WriteProfileText(QStringLiteral("S"), QStringLiteral("bad"), QStringLiteral("twelve"), file);
    TIntOption option(QStringLiteral("v"));
    option.ReadProfile(QStringLiteral("S"), QStringLiteral("hex"), file);
    EXPECT_EQ(option.GetValue(), 31);
    // The same option is used again on purpose: the 31 left by the first read is what the
    // unreadable entry must not disturb.
    option.ReadProfile(QStringLiteral("S"), QStringLiteral("bad"), file);
    EXPECT_EQ(option.GetValue(), 31);
}

// A text that is no finite number leaves a float option as it was, whether
// it comes from the engine, the user settings or a project file.
TEST_F(OptionValuesTest, FloatKeepsItsValueOnTextsThatAreNoNumbers) {
    const QString file = Scratch(QStringLiteral("floats.hvp"));
    // Besides plain words the list holds a number with a tail, the special values, a blank, and
    // 1e39, which is well formed but beyond the largest float of about 3.4e38.
    for (const char* text : {"abc", "12abc", "nan", "inf", "-inf", "1e39", " "}) {
        SCOPED_TRACE(text);
        TFloatOption option(QStringLiteral("f"));
        option = 8.5f;
        EXPECT_FALSE(option.SetText(QString::fromLatin1(text)));
        EXPECT_FLOAT_EQ(option.GetValue(), 8.5f);
        for (const QString& store : Stores()) {
            WriteProfileText(QStringLiteral("Kinds"), QStringLiteral("f"), QString::fromLatin1(text), store);
            // Taking the notes empties the list, so the count after ReadProfile covers this one
            // read and not the writes or rounds before it.
            profilestore::TakeNotes();
            option.ReadProfile(QStringLiteral("Kinds"), QStringLiteral("f"), store);
            EXPECT_FLOAT_EQ(option.GetValue(), 8.5f);
            EXPECT_EQ(profilestore::TakeNotes().size(), 1) << "the entry is reported";
        }
    }
}

// Every text comes back from either store as it was written; a line break
// in a value never ends the entry, so no section or key can be injected.
TEST_F(OptionValuesTest, TextValuesComeBackByteForByte) {
    // Each value attacks a different part of the entry syntax: line ends, blanks at the borders,
    // comment and section marks, a NUL, and texts that already look like escapes. The last one is
    // longer than the 2047 characters to which a plain text is cut, so it must not be shortened on
    // its way.
    const QString values[] = {QStringLiteral("two\nlines"),
                              QStringLiteral("x\r\n[Elab]\r\nGenerics=injected"),
                              QStringLiteral("carriage\rreturn"),
                              QStringLiteral("\n"),
                              QStringLiteral("trailing blank "),
                              QStringLiteral(" leading blank"),
                              QStringLiteral("50%0A and %%"),
                              QStringLiteral("=?looks encoded"),
                              QStringLiteral("nul") + QChar(0) + QStringLiteral("char"),
                              QStringLiteral("; not a comment"),
                              QStringLiteral("[not a section]"),
                              QStringLiteral("C:\\My Designs\\top.vhd"),
                              QString(3000, u'x') + QStringLiteral("\nend")};
    const QString file = Stores().last();
    // This entry is the bait for the value that carries its own [Elab] section with a Generics
    // line. If that line ended the entry, the text kept would be replaced or joined by a second
    // key.
    WriteProfileText(QStringLiteral("Elab"), QStringLiteral("Generics"), QStringLiteral("kept"), file);
    for (const QString& store : Stores()) {
        for (const QString& value : values) {
            SCOPED_TRACE(value.left(40).toStdString());
            TStringOption written(QStringLiteral("t"));
            written = value;
            written.WriteProfile(QStringLiteral("Kinds"), QStringLiteral("text"), store);
            TStringOption read(QStringLiteral("t"));
            read.ReadProfile(QStringLiteral("Kinds"), QStringLiteral("text"), store);
            EXPECT_EQ(read.GetValue(), value);
        }
    }
    // The 13 values were written one after another under the same key, so the file must still list
    // just one key in Kinds, beside the planted Elab section.
    EXPECT_EQ(TPrivateProfile::GetSectionNames(file), (QStringList{"Elab", "Kinds"}));
    EXPECT_EQ(TPrivateProfile::GetSectionKeys(QStringLiteral("Kinds"), file), QStringList{"text"});
    EXPECT_EQ(ReadProfileText(QStringLiteral("Elab"), QStringLiteral("Generics"), QString(), file),
              QStringLiteral("kept"));
}

// Values as earlier versions wrote them read as they always did: a plain
// text is taken as it stands, cut to 2047 characters.
TEST_F(OptionValuesTest, PlainTextsOfEarlierFilesReadAsTheyStand) {
    const QString file = Scratch(QStringLiteral("old.hvp"));
    // A percent sequence without the leading mark and a mark followed by an incomplete sequence
    // both count as plain text. The 3000 characters exceed the limit, so 2047 of them come back;
    // the shorter texts are untouched by left(2047).
    for (const QString& text : {QStringLiteral("C:\\old\\top.vhd"), QStringLiteral("%41 stays"),
                                QStringLiteral("=?%4"), QString(3000, u'y')}) {
        SCOPED_TRACE(text.left(40).toStdString());
        WriteProfileText(QStringLiteral("Kinds"), QStringLiteral("old"), text, file);
        TStringOption read(QStringLiteral("t"));
        read.ReadProfile(QStringLiteral("Kinds"), QStringLiteral("old"), file);
        EXPECT_EQ(read.GetValue(), text.left(2047));
    }
}

// The first assignment becomes the default; later ones leave it alone until TakeAsDefault moves
// it.
TEST_F(OptionValuesTest, SetterRulesRecordFirstValueAsDefault) {
    TStringOption option(QStringLiteral("t"));
    EXPECT_FALSE(option.HasDefault());
    option = "first";
    EXPECT_TRUE(option.HasDefault());
    EXPECT_TRUE(option.IsModified());
    // The flag is cleared by hand so that the next assignment, with an equal value, can show that
    // it does not set it again.
    option.SetModified(false);
    option = "first";
    EXPECT_FALSE(option.IsModified()) << "an equal value changes nothing";
    option = "second";
    option.ResetToDefault();
    EXPECT_EQ(option.GetValue(), QStringLiteral("first"));
    EXPECT_FALSE(option.IsModified());
    option = "third";
    // The default moves from first to third here, so the reset below returns third and no longer
    // first.
    option.TakeAsDefault();
    EXPECT_TRUE(option.IsModified()) << "committing the default keeps the flag";
    option.ResetToDefault();
    EXPECT_EQ(option.GetValue(), QStringLiteral("third"));
}

TEST_F(OptionValuesTest, BoolModes) {
    TBOOLOption inverted(QStringLiteral("nowrite_eqn"));
    inverted.SetInverted(true);
    // Inversion affects the text and not the value: true is shown as FALSE, and reading 0 gives
    // true.
    inverted = true;
    EXPECT_EQ(inverted.GetText(), QStringLiteral("FALSE"));
    EXPECT_TRUE(inverted.SetText(QStringLiteral("0")));
    EXPECT_TRUE(inverted.GetBool());
    TBOOLOption plain(QStringLiteral("b"));
    // The text yes does not turn the option on, while true does although GetText writes it in
    // capitals.
    plain.SetText(QStringLiteral("yes"));
    EXPECT_FALSE(plain.GetBool());
    plain.SetText(QStringLiteral("true"));
    EXPECT_TRUE(plain.GetBool());
    // An empty text is not taken for FALSE, so an unset engine value still differs from an option
    // that is off.
    EXPECT_FALSE(plain.IsSameText(QString(), QStringLiteral("FALSE")));
    EXPECT_TRUE(plain.IsSameText(QStringLiteral("1"), QStringLiteral("TRUE")));
    TBOOLOption texts(QStringLiteral("effort"));
    // The first text stands for true and the second for false. They replace TRUE and FALSE in the
    // set command as well, and reading them ignores case.
    texts.SetTexts(QStringLiteral("standard"), QStringLiteral("quick"));
    EXPECT_EQ(texts.GetText(), QStringLiteral("quick"));
    texts.SetText(QStringLiteral("STANDARD"));
    EXPECT_EQ(texts.GetText(), QStringLiteral("standard"));
    EXPECT_EQ(texts.GetSetCommand(true), QStringLiteral("set effort standard"));
}

TEST_F(OptionValuesTest, StringComparisonAndPathForm) {
    TStringOption path(QStringLiteral("p"));
    // The path form changes backslashes to slashes and adds quotes, so that the blank in the
    // folder name does not split the path.
    path.SetPath(true);
    path = "C:\\My Designs\\top.vhd";
    EXPECT_EQ(path.GetText(), QStringLiteral("\"C:/My Designs/top.vhd\""));
    TStringOption text(QStringLiteral("t"));
    // Comparison ignores case, one pair of enclosing braces and the blanks just inside it. Empty
    // quotes equal an empty text, but empty braces do not.
    EXPECT_TRUE(text.IsSameText(QStringLiteral("{abc}"), QStringLiteral("ABC")));
    EXPECT_FALSE(text.IsSameText(QStringLiteral("{}"), QString()));
    EXPECT_TRUE(text.IsSameText(QStringLiteral("\"\""), QString()));
    EXPECT_TRUE(text.IsSameText(QStringLiteral("{ 1 2 }"), QStringLiteral("1 2")));
}

TEST_F(OptionValuesTest, ExpansionOfEnvironmentReferences) {
    qputenv("HV_TEST_ROOT", "/opt/tools");
    qunsetenv("HV_TEST_UNSET");
    TStringOption option(QStringLiteral("p"));
    option.SetExpanded(QStringLiteral("$HV_TEST_ROOT/bin"));
    EXPECT_EQ(option.GetValue(), QStringLiteral("/opt/tools/bin"));
    // Both reference styles work, $NAME and %NAME%, and the backslash comes out as a slash in the
    // result.
    option.SetExpanded(QStringLiteral("%HV_TEST_ROOT%\\bin"));
    EXPECT_EQ(option.GetValue(), QStringLiteral("/opt/tools/bin"));
    // An unset variable empties the whole value. Keeping the rest would leave /bin, a path that
    // exists but was not meant.
    option.SetExpanded(QStringLiteral("$HV_TEST_UNSET/bin"));
    EXPECT_EQ(option.GetValue(), QString());
}

TEST_F(OptionValuesTest, LookUpAndMap) {
    const QStringList speeds = {QStringLiteral("-fast"), QStringLiteral("-slow"), QStringLiteral("None")};
    // The last argument names the list entry to fall back on. Until a list is set, the text is
    // empty and SetText accepts what it gets.
    TLookUpOption speed(QStringLiteral("process"), QLatin1Char('-'), QStringLiteral("None"));
    EXPECT_EQ(speed.GetText(), QString()) << "no list: empty";
    EXPECT_TRUE(speed.SetText(QStringLiteral("anything")));
    speed.SetList(&speeds);
    // The leading dash belongs to the list entry and is dropped from the text; SetText finds the
    // entry when the dash is given.
    EXPECT_EQ(speed.GetText(), QStringLiteral("fast"));
    EXPECT_TRUE(speed.SetText(QStringLiteral("-slow")));
    EXPECT_EQ(speed.GetIndex(), 1);
    // The flag is cleared first because choosing -slow may have set it; the fallback to index 2
    // must then leave it clear.
    speed.SetModified(false);
    EXPECT_TRUE(speed.SetText(QStringLiteral("unknown")));
    EXPECT_EQ(speed.GetIndex(), 2);
    EXPECT_FALSE(speed.IsModified()) << "the fallback is taken directly";
    EXPECT_EQ(speed.GetSetCommand(true), QString()) << "None sends nothing";

    const QStringList gates = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    TMapOption map(QStringLiteral("exclude_gates"));
    EXPECT_FALSE(map.SetText(QStringLiteral("{ a }"))) << "no list";
    map.SetList(&gates);
    // The value holds list positions in the order of the text: c is 2 and a is 0, so {c a} gives
    // 2, 0 and is written back in that order.
    EXPECT_TRUE(map.SetText(QStringLiteral("{c a}")));
    EXPECT_EQ(map.GetValue(), (QList<short>{2, 0}));
    EXPECT_EQ(map.GetText(), QStringLiteral("{ c a }"));
    // One unknown name refuses the whole text, so the known a is not taken either and 2, 0
    // remains.
    EXPECT_FALSE(map.SetText(QStringLiteral("{a x}")));
    EXPECT_EQ(map.GetValue(), (QList<short>{2, 0}));
}

TEST_F(OptionValuesTest, NumbersAsTextReportInvalidInput) {
    TDoubleAsStringOption delay(QStringLiteral("register2register"));
    // With no limit allowed, an empty option stands for 2147483647, the largest signed 32-bit
    // integer. The engine holds 5 at this point, so the command has to lift that value explicitly.
    delay.SetNoLimit(true);
    Eval(QStringLiteral("set register2register 5"));
    EXPECT_EQ(delay.GetSetCommand(true), QStringLiteral("set register2register 2147483647"));
    EXPECT_TRUE(delay.IsSameText(QString(), QStringLiteral("2147483647")));
    // Unlike TIntOption, this kind stores the text itself, so the refused input remains as the
    // value after the message.
    EXPECT_FALSE(delay.SetText(QStringLiteral("fast")));
    EXPECT_EQ(delay.GetValue(), QStringLiteral("fast")) << "the rejected text stays";
    delay = 3.0;
    EXPECT_EQ(delay.GetValue(), QStringLiteral("3"));
    TIntAsStringOption fanout(QStringLiteral("lut_max_fanout"));
    EXPECT_TRUE(fanout.SetText(QStringLiteral("0x10")));
    EXPECT_FALSE(fanout.SetText(QStringLiteral("1.5")));
    // Two messages belong to the two refused texts, fast and 1.5. The hex text 0x10 passes without
    // one.
    EXPECT_EQ(m_reporter->Texts(), (QStringList{QStringLiteral("Please enter a valid number"),
                                                QStringLiteral("Please enter a valid number")}));
}

// A map is stored as a count under the key plus Count and as numbered entries under the key plus
// their position, starting at 0.
TEST_F(OptionValuesTest, MapProfileKeepsCountAndEntries) {
    const QStringList gates = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    for (const QString& store : Stores()) {
        SCOPED_TRACE(store.toStdString());
        TMapOption map(QStringLiteral("exclude_gates"));
        map.SetList(&gates);
        map = QList<short>{2, 1, 0};
        map.WriteProfile(QStringLiteral("Device"), QStringLiteral("Exclude Gates"), store);
        EXPECT_FALSE(map.IsModified());
        // The first write left three entries, 2, 1 and 0. This shorter one replaces the count and
        // entry 0, and entry 2 keeps its old 0.
        map = QList<short>{1};
        map.WriteProfile(QStringLiteral("Device"), QStringLiteral("Exclude Gates"), store);
        EXPECT_EQ(
            ReadProfileText(QStringLiteral("Device"), QStringLiteral("Exclude GatesCount"), QString(), store),
            QStringLiteral("1"));
        EXPECT_EQ(
            ReadProfileText(QStringLiteral("Device"), QStringLiteral("Exclude Gates2"), QString(), store),
            QStringLiteral("0"))
            << "older entries stay";
        // The reader has to stop at the count: with Count 1 it takes entry 0 and ignores the
        // leftovers behind it.
        TMapOption read(QStringLiteral("exclude_gates"));
        read.ReadProfile(QStringLiteral("Device"), QStringLiteral("Exclude Gates"), store);
        EXPECT_EQ(read.GetValue(), QList<short>{1});
    }
}

} // namespace
