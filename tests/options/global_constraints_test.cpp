/*
 * Checks how the six clock values are derived from one another and how a constraint file gets its
 * name. The clock tests put text into a group directly or import it from engine variables, then
 * compare all six values in one fixed order. The file name test works on groups with separate
 * histories, because the name chosen depends on files already on disk and on what the group did
 * earlier.
 */
#include "option_fixture.h"
#include "options/TGlobalConOptions.h"

#include <QFile>

namespace {

class GlobalConstraintsTest : public OptionTest {
protected:
    // frequency, period, input2register, register2register, register2output, input2output
    std::vector<TDoubleAsStringOption*> Options() {
        // The given and result lists of each case use this same order, so reordering here shifts
        // every expectation. The pointers lead into the group, so setting a value through them
        // changes the group under test.
        return {&group.m_clockFreq,         &group.m_clockPeriod,     &group.m_input2Register,
                &group.m_register2Register, &group.m_register2Output, &group.m_input2Output};
    }
    QStringList Values() {
        QStringList values;
        for (const TDoubleAsStringOption* option : Options())
            values << option->GetValue();
        return values;
    }
    // Opening for writing is enough to create an empty file, which makes the name count as taken.
    void Touch(const QString& name) {
        QFile file(Scratch(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    TGlobalConOptions group;
};

struct ClockCase {
    const char* name;
    // Selects the source: 0 derives from the frequency, 1 from the period, 2 from the three
    // register delays.
    int whichGroup;
    QStringList given;
    QStringList result;
};

TEST_F(GlobalConstraintsTest, ClockValuesFollowWhatTheUserGave) {
    // The period is 1000 divided by the frequency, so 100 gives 10 and 3 gives 333.3333 with four
    // decimals. Differing delays have no common clock, so frequency and period are emptied. The
    // delay 2147483647 means unlimited and becomes empty text.
    const ClockCase cases[] = {
        {"frequency", 0, {"100", "", "", "", "", ""}, {"100", "10", "10", "10", "10", ""}},
        {"period", 1, {"", "8", "", "", "", ""}, {"125", "8", "8", "8", "8", ""}},
        {"a frequency of 3",
         0,
         {"3", "", "", "", "", ""},
         {"3", "333.3333", "333.3333", "333.3333", "333.3333", ""}},
        {"equal delays", 2, {"", "", "5", "5", "5", ""}, {"200", "5", "5", "5", "5", ""}},
        {"delays that differ", 2, {"200", "5", "5", "5", "6", ""}, {"", "", "5", "5", "6", ""}},
        {"no frequency", 0, {"", "", "", "7", "", ""}, {"", "", "", "", "", ""}},
        {"unlimited",
         2,
         {"1", "1", "2147483647", "2147483647", "2147483647", "2147483647"},
         {"", "", "", "", "", ""}},
        {"nothing given", 0, {"", "", "4", "", "4", ""}, {"", "", "4", "", "4", ""}},
    };
    for (const ClockCase& test : cases) {
        SCOPED_TRACE(test.name);
        const std::vector<TDoubleAsStringOption*> options = Options();
        // The group is shared by all cases, so all six values are overwritten to keep an earlier
        // result out.
        for (size_t i = 0; i < options.size(); ++i)
            options[i]->SetValue(test.given[qsizetype(i)]);
        group.m_whichGroup = test.whichGroup;
        group.UpdateClockValues();
        EXPECT_EQ(Values(), test.result);
    }
    // With group 2 the period comes from the register2register delay, without another update; with
    // group 1 an empty period reads as zero.
    group.m_whichGroup = 2;
    group.m_register2Register.SetValue("12.5");
    EXPECT_EQ(group.GetClockPeriodValue(), 12.5);
    group.m_whichGroup = 1;
    group.m_clockPeriod.SetValue("");
    EXPECT_EQ(group.GetClockPeriodValue(), 0.0);
}

TEST_F(GlobalConstraintsTest, ReadBackFromTheEngine) {
    Eval("set input2register 4; set register2register 4; set register2output 4; set input2output 2147483647");
    EXPECT_TRUE(group.ReadFromEngine());
    EXPECT_EQ(Values(), (QStringList{"250", "4", "4", "4", "4", ""}));
    EXPECT_EQ(group.m_whichGroup.GetValue(), 0) << "equal delays: the clock";

    // The other engine variables keep their values from the step before, so the delays are now 4,
    // 4 and 9.
    Eval("set register2output 9");
    EXPECT_TRUE(group.ReadFromEngine());
    EXPECT_EQ(Values(), (QStringList{"", "", "4", "4", "9", ""}));
    EXPECT_EQ(group.m_whichGroup.GetValue(), 2) << "delays that differ";

    Eval("set input2register 2147483647; set register2register 2147483647; set register2output 2147483647");
    EXPECT_TRUE(group.ReadFromEngine());
    EXPECT_EQ(Values(), (QStringList{"", "", "", "", "", ""}));
    QStringList commands;
    group.GetConstraintCommands(commands);
    EXPECT_EQ(commands, QStringList()) << "empty delays are the engine's unlimited ones";
}

TEST_F(GlobalConstraintsTest, TheConstraintFileIsNamedAfterTheOutputFile) {
    group.UpdateConstraintFile(Scratch("top.edf"));
    EXPECT_EQ(group.m_constraintFile.GetValue(), Scratch("top.ctr"));
    EXPECT_TRUE(group.m_constraintFilePresent);
    Touch("top.ctr");
    group.UpdateConstraintFile(Scratch("top.edf"));
    EXPECT_EQ(group.m_constraintFile.GetValue(), Scratch("top.ctr")) << "the file derived before stays";

    TGlobalConOptions fresh;
    fresh.UpdateConstraintFile(Scratch("top.edf"));
    EXPECT_EQ(fresh.m_constraintFile.GetValue(), Scratch("top_1.ctr")) << "another file is not taken over";
    // With both top.ctr and top_1.ctr on disk, the next new group has to move on to number 2.
    Touch("top_1.ctr");
    TGlobalConOptions third;
    third.UpdateConstraintFile(Scratch("top.edf"));
    EXPECT_EQ(third.m_constraintFile.GetValue(), Scratch("top_2.ctr"));

    third.SetConstraintFile(Scratch("mine.ctr"));
    third.UpdateConstraintFile(Scratch("other.edf"));
    EXPECT_EQ(third.m_constraintFile.GetValue(), Scratch("mine.ctr")) << "the user's choice stays";
    // An empty output name clears both flags, which releases the user's choice and lets the next
    // call derive a name again.
    third.UpdateConstraintFile(QString());
    EXPECT_FALSE(third.m_constraintFilePresent);
    EXPECT_FALSE(third.m_constraintFileUserSet);
    third.UpdateConstraintFile(Scratch("other.edf"));
    EXPECT_EQ(third.m_constraintFile.GetValue(), Scratch("other.ctr"));

    const TGlobalConOptions copy(third);
    EXPECT_FALSE(copy.m_constraintFilePresent) << "a copy starts with the default flags";
    EXPECT_EQ(copy.m_constraintFile.GetValue(), Scratch("other.ctr"));
}

} // namespace
