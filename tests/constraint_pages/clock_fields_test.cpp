// The Clock page's arithmetic without a window: frequency, period, pulse
// width and duty cycle following each other as the user types, the texts a
// stored clock shows, and the attribute texts a store writes. Rows marked
// "mended" differ from the page as first described: the pulse width shown
// for a clock without one is half the period whatever the offset, and a
// clock without a period shows a duty cycle of 50.00.

#include "constraints/clock/ClockAttributes.h"
#include "constraints/clock/TClockFields.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// What the fields show: frequency, period, pulse width, duty cycle, offset.
struct Shown {
    // The tests fill this as an aggregate, so the order of the members is the order of the five
    // texts in every expected value.
    QString frequency, period, pulseWidth, dutyCycle, offset;
    // Compares the texts and not the numbers: "10" and "10.000000" count as different, which is
    // how the tests tell a typed text from a computed one.
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the same namespace
// as Shown.
void PrintTo(const Shown& s, std::ostream* os) {
    *os << "{" << s.frequency.toStdString() << ", " << s.period.toStdString() << ", "
        << s.pulseWidth.toStdString() << ", " << s.dutyCycle.toStdString() << ", " << s.offset.toStdString()
        << "}";
}

Shown ShownBy(const TClockFields& fields) {
    const TClockTexts& t = fields.Texts();
    return {t.frequency, t.period, t.pulseWidth, t.dutyCycle, t.offset};
}

// A clock port without a constraint of its own, shown with the global clock.
TClockFields ShownClock(double period, double pulseWidth = 0.0, double offset = 0.0) {
    TClockFields fields;
    fields.ClearFields();
    fields.ShowClock(period, pulseWidth, offset, QString(), QStringLiteral("None"));
    return fields;
}

// Stands in for a key stroke: the text is written first, then the handler that reads it is called.
// Pulse width and duty cycle go to the pulse handler, while frequency, period and offset share the
// other one. Calling the wrong handler would test a path the field does not take.
void Type(TClockFields& fields, QString TClockTexts::*field, const char* text) {
    fields.Texts().*field = QString::fromUtf8(text);
    if (field == &TClockTexts::pulseWidth || field == &TClockTexts::dutyCycle)
        fields.OnPulseChanged();
    else
        fields.OnFieldChanged();
}

// An attribute that is absent gives "<missing>", so it cannot be confused with one that is present
// with an empty value, as a cleared clock has.
QString Attribute(const TClockAttributes& attributes, const char* name) {
    for (const TClockAttribute& attribute : attributes)
        if (qstrcmp(attribute.name, name) == 0)
            return attribute.value;
    return QStringLiteral("<missing>");
}

TEST(ClockFields, FrequencyHundredGivesTenNanosecondsAndStoresThem) {
    // This period, the largest 32-bit signed integer, counts as unconstrained: the period text
    // stays empty and the frequency is zero.
    TClockFields fields = ShownClock(2147483647.0); // no global clock
    EXPECT_EQ(ShownBy(fields), (Shown{"0.000000", "", "0.000000", "50.00", "0.00"}));
    // The frequency is made the chosen field before it is typed; the period then follows as 1000 /
    // 100 = 10 ns, and the pulse as half of that, 5 ns.
    fields.Texts().periodChoice = TClockTexts::kFrequency;
    Type(fields, &TClockTexts::frequency, "100");
    EXPECT_EQ(ShownBy(fields), (Shown{"100", "10.000000", "5.000000", "50.00", "0.00"}));
    EXPECT_EQ(*fields.WavePeriod(), 10);
    EXPECT_EQ(*fields.WaveHighTime(), 5);
    EXPECT_EQ(*fields.WaveOffset(), 0);
    Type(fields, &TClockTexts::offset, "2");
    const TClockAttributes stored = ClockAttributeValues(fields.Period(), fields.PulseWidth(),
                                                         fields.Offset(), QString(), QString(), QString());
    // Cycle and pulse width are stored with six decimals, the offset with two, so the typed "2"
    // becomes "2.00".
    EXPECT_EQ(Attribute(stored, "CLOCK_CYCLE"), "10.000000");
    EXPECT_EQ(Attribute(stored, "PULSE_WIDTH"), "5.000000");
    EXPECT_EQ(Attribute(stored, "CLOCK_OFFSET"), "2.00");
    EXPECT_EQ(*fields.WaveOffset(), 2);
}

TEST(ClockFields, PulseFollowsThePeriodUntilTheUserTypesOne) {
    TClockFields fields = ShownClock(10.0);
    fields.Texts().periodChoice = TClockTexts::kFrequency;
    Type(fields, &TClockTexts::frequency, "50");
    EXPECT_EQ(ShownBy(fields), (Shown{"50", "20.000000", "10.000000", "50.00", "0.00"}));
    // Until here the pulse was computed, 20 / 2 = 10. From now on it is the user's, so the next
    // frequency must leave it alone.
    Type(fields, &TClockTexts::pulseWidth, "4");
    EXPECT_TRUE(fields.IsPulseEdited());
    Type(fields, &TClockTexts::frequency, "100");
    // The period falls to 10 ns but the typed 4 stays, and only the duty cycle is worked out
    // again: 4 / 10 = 40%.
    EXPECT_EQ(ShownBy(fields), (Shown{"100", "10.000000", "4", "40.00", "0.00"}));
    EXPECT_DOUBLE_EQ(fields.PulseWidth(), 4.0);
}

// Mended: after the fields were cleared their "0" is not the user's text, so
// a computed pulse width keeps its decimals (7.5, not 7).
TEST(ClockFields, ClearedFieldsShowTheComputedPulseInFull) {
    // No clock is shown here, so the fields hold nothing but what clearing left. Typing 15 gives
    // 1000 / 15 = 66.666667 MHz and a pulse of 7.5 ns, while the offset keeps its plain "0".
    TClockFields fields;
    fields.ClearFields();
    Type(fields, &TClockTexts::period, "15");
    EXPECT_EQ(ShownBy(fields), (Shown{"66.666667", "15", "7.500000", "50.00", "0"}));
    EXPECT_DOUBLE_EQ(fields.PulseWidth(), 7.5);
}

// One row: which of the two pulse fields is typed into, the text typed, both texts expected
// afterwards, and the pulse width in nanoseconds.
struct Typed {
    int pulseChoice;
    const char* text;
    QString pulseWidth, dutyCycle;
    double value;
};

void PrintTo(const Typed& t, std::ostream* os) {
    *os << (t.pulseChoice == TClockTexts::kPulseWidth ? "pulse " : "duty ") << t.text;
}

class TypedPulse : public ::testing::TestWithParam<Typed> {};

// On a 10 ns clock the field the user types keeps his decimals, the other
// shows its own format.
TEST_P(TypedPulse, KeepsTheDecimalsTyped) {
    const Typed& typed = GetParam();
    TClockFields fields = ShownClock(10.0);
    // The choice has to match the field typed into, because the other field is the one that gets
    // recomputed.
    fields.Texts().pulseChoice = typed.pulseChoice;
    Type(fields,
         typed.pulseChoice == TClockTexts::kPulseWidth ? &TClockTexts::pulseWidth : &TClockTexts::dutyCycle,
         typed.text);
    EXPECT_EQ(fields.Texts().pulseWidth, typed.pulseWidth);
    EXPECT_EQ(fields.Texts().dutyCycle, typed.dutyCycle);
    EXPECT_DOUBLE_EQ(fields.PulseWidth(), typed.value);
}

// The rows cover the edges of both fields. A pulse of 12 on a 10 ns clock is kept, but its duty
// cycle stops at 100.00. The unreadable "x" becomes "0". A duty cycle of 150 is itself cut to
// "100", which gives 10 ns. For 25.5% the pulse is 10 * 0.255 = 2.55 ns.
INSTANTIATE_TEST_SUITE_P(OnATenNanosecondClock, TypedPulse,
                         ::testing::Values(Typed{TClockTexts::kPulseWidth, "3.", "3.", "30.00", 3.0},
                                           Typed{TClockTexts::kPulseWidth, "3", "3", "30.00", 3.0},
                                           Typed{TClockTexts::kPulseWidth, "3.25", "3.25", "32.50", 3.25},
                                           Typed{TClockTexts::kPulseWidth, "12", "12", "100.00", 12.0},
                                           Typed{TClockTexts::kPulseWidth, "x", "0", "0.00", 0.0},
                                           Typed{TClockTexts::kDutyCycle, "150", "10.000000", "100", 10.0},
                                           Typed{TClockTexts::kDutyCycle, "25.5", "2.550000", "25.5", 2.55},
                                           Typed{TClockTexts::kDutyCycle, "20.", "2.000000", "20.", 2.0}));

// Mended: without a period the duty cycle is 50.00, never "inf" or "nan".
TEST(ClockFields, NoPeriodGivesHalfDuty) {
    // A stored pulse of 5 with a period of zero would mean dividing by zero when the duty cycle is
    // worked out.
    TClockFields fields = ShownClock(0.0, 5.0);
    EXPECT_EQ(fields.Texts().dutyCycle, "50.00");
    Type(fields, &TClockTexts::pulseWidth, "3");
    EXPECT_EQ(fields.Texts().dutyCycle, "50.00");
    fields.Texts().pulseChoice = TClockTexts::kDutyCycle;
    Type(fields, &TClockTexts::dutyCycle, "30");
    // The other direction: 30% of a period of zero is a pulse of zero.
    EXPECT_EQ(fields.Texts().pulseWidth, "0.000000");
}

// One stored clock and the five texts it must show; the description serves as the row's name in
// failure messages.
struct Stored {
    const char* what;
    double period, pulseWidth, offset;
    Shown shown;
};

void PrintTo(const Stored& s, std::ostream* os) {
    *os << s.what;
}

class StoredClock : public ::testing::TestWithParam<Stored> {};

TEST_P(StoredClock, ShowsItsValues) {
    const Stored& stored = GetParam();
    const TClockFields fields = ShownClock(stored.period, stored.pulseWidth, stored.offset);
    EXPECT_EQ(ShownBy(fields), stored.shown);
    // Showing a clock selects the pulse width field, whether the pulse was stored or computed.
    EXPECT_EQ(fields.Texts().pulseChoice, TClockTexts::kPulseWidth);
    // The wave draws what is shown.
    EXPECT_EQ(*fields.WaveHighTime(), static_cast<int>(fields.PulseWidth()));
}

// A stored pulse width of zero means that there is none, and half the period takes its place: 10 /
// 2 = 5, whatever the offset. A pulse of its own is kept, so 2.5 shows 2.5 / 10 = 25.00%, and 12
// shows 100.00% at most. The very long periods get no computed pulse; 10000 still shows its period
// and 1000 / 10000 = 0.1 MHz, whereas 1e9 shows neither.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredClock,
    ::testing::Values(
        Stored{"period 10, offset 2: half the period",
               10,
               0,
               2,
               {"100.000000", "10.000000", "5.000000", "50.00", "2.00"}},
        Stored{"mended: period 10, offset 4: half the period, not 2.5",
               10,
               0,
               4,
               {"100.000000", "10.000000", "5.000000", "50.00", "4.00"}},
        Stored{"mended: offset 0.5 no longer gives a 20 ns pulse in a 10 ns period",
               10,
               0,
               0.5,
               {"100.000000", "10.000000", "5.000000", "50.00", "0.50"}},
        Stored{"a pulse width of its own",
               10,
               2.5,
               -2,
               {"100.000000", "10.000000", "2.500000", "25.00", "-2.00"}},
        Stored{"a pulse longer than the period",
               10,
               12,
               0,
               {"100.000000", "10.000000", "12.000000", "100.00", "0.00"}},
        Stored{"period 10000: no pulse width",
               10000,
               0,
               0,
               {"0.100000", "10000.000000", "0.000000", "50.00", "0.00"}},
        Stored{"period 1e9: no period text", 1e9, 0, 0, {"0.000000", "", "0.000000", "50.00", "0.00"}},
        Stored{
            "unconstrained: as no clock", 2147483647.0, 0, 0, {"0.000000", "", "0.000000", "50.00", "0.00"}},
        Stored{
            "mended: a pulse width without period", 0, 5, 0, {"0.000000", "", "5.000000", "50.00", "0.00"}}));

// Clearing resets the values and the pin but leaves the choice between frequency and period as the
// user set it.
TEST(ClockFields, ClearingShowsNoConstraint) {
    TClockFields fields = ShownClock(10.0, 5.0, 2.0);
    fields.Texts().pinLocation = QStringLiteral("35");
    fields.Texts().periodChoice = TClockTexts::kFrequency;
    fields.ClearFields();
    const TClockTexts& texts = fields.Texts();
    EXPECT_EQ(ShownBy(fields), (Shown{"0", "0", "0", "50", "0"}));
    EXPECT_EQ(texts.pinLocation, "");
    EXPECT_EQ(texts.padType, "None");
    EXPECT_EQ(texts.periodChoice, TClockTexts::kFrequency);
    EXPECT_EQ(fields.Period(), 0.0);
    // Reads the cleared texts back into numbers, so the check below covers zeros that came from
    // "0" and not only the ones clearing set directly.
    fields.ReadValues();
    const TClockAttributes stored = ClockAttributeValues(fields.Period(), fields.PulseWidth(),
                                                         fields.Offset(), texts.pinLocation, "", "");
    // A zero cycle, pulse and offset are written as empty values, not as "0.000000".
    for (const TClockAttribute& attribute : stored)
        EXPECT_EQ(attribute.value, "") << attribute.name;
}

TEST(ClockFields, ReadsNumbersOnly) {
    // Blanks around a number are dropped and a trailing point or an exponent is accepted. Anything
    // else after the number, as in "10 ns", makes the whole text zero, and so do infinity and a
    // number too large for a double.
    const QList<QPair<const char*, double>> cases = {{"", 0},      {"abc", 0},    {" \t12.5 ", 12.5},
                                                     {"3.", 3},    {"1e3", 1000}, {"-2", -2},
                                                     {"10 ns", 0}, {"inf", 0},    {"1e400", 0}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(TClockFields::ParseNumber(QString::fromUtf8(text)), value) << text;
    // The same function turns MHz into ns and back, as 1000 / value. Zero gives zero, and so does
    // 1e-310, whose quotient would overflow to infinity.
    EXPECT_EQ(TClockFields::Reciprocal(0.0), 0.0);
    EXPECT_DOUBLE_EQ(TClockFields::Reciprocal(100.0), 10.0);
    EXPECT_EQ(TClockFields::Reciprocal(1e-310), 0.0);
}

TEST(ClockAttributes, WriteTheirFormats) {
    const TClockAttributes stored =
        ClockAttributeValues(10.0, 5.0, 1.234, QStringLiteral("35"), QStringLiteral("SB_GB"), QString());
    // The order is part of the test: names and values are compared by position, and the last line
    // picks the offset by its index.
    const QStringList names = {"CLOCK_CYCLE", "PULSE_WIDTH", "CLOCK_OFFSET",
                               "PIN_NUMBER",  "BUFFER_SIG",  "PAD"};
    QStringList values;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(QString::fromUtf8(stored[i].name), names[i]);
        values << stored[i].value;
    }
    EXPECT_EQ(values, (QStringList{"10.000000", "5.000000", "1.23", "35", "SB_GB", ""}));
    // A negative offset is written, sign included, even when there is no cycle or pulse.
    EXPECT_EQ(ClockAttributeValues(0, 0, -2, "", "", "")[2].value, "-2.00");
}

} // namespace
