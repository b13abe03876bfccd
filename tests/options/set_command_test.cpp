/*
 * Checks the traffic between single option objects and the variables of a live Tcl interpreter, in
 * both directions. GetSetCommand compares the option's value with its variable and returns the Tcl
 * text that would change it, or an empty string when there is nothing to send; Apply sends that
 * text, and ReadFromEngine brings the variable's value back into the option. Sent texts collect in
 * m_environment, so a test clears it before an Apply whose commands it counts apart from earlier
 * ones.
 */
#include "option_fixture.h"
#include "options/TBOOLOption.h"
#include "options/TEnumOption.h"
#include "options/TIntOption.h"
#include "options/TOptionBaseClass.h"
#include "options/TStringOption.h"

namespace {

class SetCommandTest : public OptionTest {};

TEST_F(SetCommandTest, ChangedOptionGivesOneCommandUnchangedNone) {
    TEnumOption encoding(QStringLiteral("encoding"),
                         {QStringLiteral("Binary"), QStringLiteral("OneHot"), QStringLiteral("Auto")});
    encoding.SetIndex(2);
    TBOOLOption resourceSharing(QStringLiteral("resource_sharing"));
    ASSERT_TRUE(encoding.ReadFromEngine());
    ASSERT_TRUE(resourceSharing.ReadFromEngine());
    EXPECT_EQ(encoding.GetSetCommand(false), QString());
    EXPECT_EQ(resourceSharing.GetSetCommand(false), QString());

    // The engine's encoding is not OneHot at this point, so the new index makes one command;
    // resourceSharing has not changed since its read, and its Apply adds nothing to the recorded
    // texts.
    encoding.SetIndex(1);
    encoding.Apply(false);
    resourceSharing.Apply(false);
    EXPECT_EQ(m_environment->Texts(), QStringList{QStringLiteral("set encoding OneHot")});
    EXPECT_EQ(TclVar("encoding"), QStringLiteral("OneHot"));

    m_environment->Clear();
    encoding.Apply(false);
    EXPECT_TRUE(m_environment->Texts().isEmpty()) << "the engine holds the value now";
}

TEST_F(SetCommandTest, GuiVerboseForcesEveryOption) {
    TIntOption limit(QStringLiteral("auto_dissolve_limit"));
    limit = 50;
    // After this read option and engine agree, so the commands below come from gui_verbose alone.
    // The read may replace the 50, hence the expected text is built from GetValue().
    ASSERT_TRUE(limit.ReadFromEngine());
    for (const char* verbose : {"TRUE", "1", "true"}) {
        SCOPED_TRACE(verbose);
        Tcl_SetVar(m_interp, "gui_verbose", verbose, TCL_GLOBAL_ONLY);
        EXPECT_EQ(limit.GetSetCommand(false),
                  QStringLiteral("set auto_dissolve_limit %1").arg(limit.GetValue()));
    }
    // Tcl itself takes yes for a boolean true, but here it does not switch the forcing on.
    Tcl_SetVar(m_interp, "gui_verbose", "yes", TCL_GLOBAL_ONLY);
    EXPECT_EQ(limit.GetSetCommand(false), QString());
}

TEST_F(SetCommandTest, UnknownNameOnlyWhenForced) {
    TStringOption pseudo(QStringLiteral("not_an_engine_global"));
    pseudo = "x";
    // A variable the interpreter lacks gets no command unless forced. The argument true lifts only
    // that condition, while gui_verbose lifts the comparison: with it even an equal value is sent.
    EXPECT_EQ(pseudo.GetSetCommand(false), QString());
    EXPECT_EQ(pseudo.GetSetCommand(true), QStringLiteral("set not_an_engine_global x"));
    Eval(QStringLiteral("set not_an_engine_global x"));
    EXPECT_EQ(pseudo.GetSetCommand(true), QString()) << "forced commands still compare";
}

TEST_F(SetCommandTest, NotSetCountsAsEmpty) {
    TStringOption socket(QStringLiteral("comm_socket"));
    // The literal text "not set" in the engine counts as an empty value, so the empty option
    // equals it and sends nothing.
    ASSERT_EQ(TclVar("comm_socket"), QStringLiteral("not set"));
    EXPECT_EQ(socket.GetSetCommand(false), QString());
    socket = "2000";
    EXPECT_EQ(socket.GetSetCommand(false), QStringLiteral("set comm_socket 2000"));
    QString text;
    GetEngineVariableText(QStringLiteral("comm_socket"), text);
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(SetCommandTest, QuotingOfValuesWithoutSpecialCharacters) {
    struct Case {
        const char* value;
        const char* command;
    };
    // Values already braced or quoted keep their own delimiters, and a bare blank brings double
    // quotes. In a"b the quote stays as it is, because Tcl gives it a meaning only at the start of
    // a word. The empty value needs "" since set with a name alone reads the variable.
    const Case cases[] = {
        {"my design", "set top \"my design\""},
        {"{my design}", "set top {my design}"},
        {"\"my design\"", "set top \"my design\""},
        {"top", "set top top"},
        {"a\"b", "set top a\"b"},
        {"", "set top \"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TStringOption top(QStringLiteral("top"));
        top = c.value;
        top.SetModified(false);
        Tcl_SetVar(m_interp, "top", "other", TCL_GLOBAL_ONLY);
        EXPECT_EQ(top.GetSetCommand(true), QString::fromUtf8(c.command));
    }
}

TEST_F(SetCommandTest, UnsafeValuesReachTheEngineUnchanged) {
    // The value "quoted $var" arrives with its quotes, unlike "my design" above, whose quotes
    // serve as Tcl's delimiters and are stripped.
    const char* values[] = {"my $HOME design", "a[exec echo hi]b", "x } y",  "{unbalanced open",
                            "back\\slash",     "semi;colon",       "$x",     "[list]",
                            "\"quoted $var\"", "two\nlines",       "brace}", "a{b} c",
                            "vertical\vtab",   "form\ffeed"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        TStringOption option(QStringLiteral("report_area_file"));
        option = value;
        m_environment->Clear();
        option.Apply(false);
        ASSERT_EQ(m_environment->Texts().size(), 1);
        EXPECT_EQ(TclVar("report_area_file"), QString::fromUtf8(value));
        TStringOption readBack(QStringLiteral("report_area_file"));
        EXPECT_TRUE(readBack.ReadFromEngine());
        EXPECT_EQ(readBack.GetValue(), QString::fromUtf8(value));
        // Overwriting with plain first makes the second RunSetCommand bring the value back itself;
        // otherwise the one Apply left would satisfy the check.
        RunSetCommand(QStringLiteral("report_area_file"), QStringLiteral("plain"));
        RunSetCommand(QStringLiteral("report_area_file"), QString::fromUtf8(value));
        EXPECT_EQ(TclVar("report_area_file"), QString::fromUtf8(value));
    }
}

// A path's text is quoted for a blank; with a special character besides, the
// engine still gets the path itself, not the quotes.
TEST_F(SetCommandTest, PathOptionReachesTheEngineWithoutItsQuotes) {
    const struct {
        const char* value;
        const char* command;
    } cases[] = {
        {"/out dir/top.edf", "set output_file \"/out dir/top.edf\""},
        {"C:\\out\\top.edf", "set output_file C:/out/top.edf"},
        {"/out dir/$x [set hit 1].edf", nullptr},
    };
    // The third path would set hit to 1 if Tcl ran its bracketed part; the check after the loop
    // shows that it did not.
    Eval(QStringLiteral("set hit 0"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TStringOption option(QStringLiteral("output_file"));
        option.SetPath(true);
        option = c.value;
        m_environment->Clear();
        option.Apply(true);
        ASSERT_EQ(m_environment->Texts().size(), 1);
        if (c.command) {
            EXPECT_EQ(m_environment->Texts().first(), QString::fromUtf8(c.command));
        }
        EXPECT_EQ(TclVar("output_file"), QString::fromUtf8(c.value).replace(u'\\', u'/'));
    }
    EXPECT_EQ(TclVar("hit"), QStringLiteral("0"));
}

TEST_F(SetCommandTest, VariablePairSetsBothVariables) {
    Eval(QStringLiteral("set pair_on FALSE; set pair_off TRUE"));
    TBOOLOption pair;
    pair.SetVariablePair(QStringLiteral("pair_on"), QStringLiteral("pair_off"));
    // True means pair_on TRUE and pair_off FALSE. Both variables start the opposite way, so one
    // text carries two assignments, split by a line break; once they match, even a forced command
    // is empty.
    pair = true;
    EXPECT_EQ(pair.GetSetCommand(true), QStringLiteral("set pair_on TRUE\nset pair_off FALSE"));
    Eval(QStringLiteral("set pair_on TRUE; set pair_off FALSE"));
    EXPECT_EQ(pair.GetSetCommand(true), QString());
    Eval(QStringLiteral("set pair_on FALSE; set pair_off TRUE"));
    EXPECT_TRUE(pair.ReadFromEngine());
    EXPECT_FALSE(pair.GetBool());
}

TEST_F(SetCommandTest, TextsWithoutNameSendNothing) {
    TBOOLOption pads;
    pads.SetTexts(QStringLiteral("chip"), QStringLiteral("macro"));
    // SetTexts names the two states but no variable, so even a forced command has nothing to set.
    pads = true;
    EXPECT_EQ(pads.GetSetCommand(true), QString());
}

TEST_F(SetCommandTest, ReadFromEngineAdoptsOnlySetValues) {
    TStringOption socket(QStringLiteral("comm_socket"));
    // The variable still holds "not set" here: the read reports success, yet the option keeps its
    // own value.
    socket = "kept";
    EXPECT_TRUE(socket.ReadFromEngine());
    EXPECT_EQ(socket.GetValue(), QStringLiteral("kept"));
    Eval(QStringLiteral("set comm_socket 3000"));
    EXPECT_TRUE(socket.ReadFromEngine());
    EXPECT_EQ(socket.GetValue(), QStringLiteral("3000"));

    TIntOption limit(QStringLiteral("optimize_cpu_limit"));
    // The engine's number is divided by the scale on reading: 300 / 60 gives 5.
    limit.SetScale(60);
    Eval(QStringLiteral("set optimize_cpu_limit 300"));
    EXPECT_TRUE(limit.ReadFromEngine());
    EXPECT_EQ(limit.GetValue(), 5);
    TEnumOption sdfType(QStringLiteral("sdf_type"),
                        {QStringLiteral("minimum"), QStringLiteral("typical"), QStringLiteral("maximum")});
    sdfType.SetIndex(1);
    Eval(QStringLiteral("set sdf_type maximum"));
    EXPECT_TRUE(sdfType.ReadFromEngine());
    EXPECT_EQ(sdfType.GetIndex(), 2);
}

} // namespace
