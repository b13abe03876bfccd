// view_schematic as the View RTL / Technology Schematic commands and the
// console send it: the front end's show-schematic callback gets the RTL or the
// mapped version of the present design or of a named view.

#include "synth_fixture.h"

#include <optional>

namespace engine_test {

namespace {

// One call of the viewer callback, with the view turned into its dotted name so that the expected
// calls can be written as literals. The defaulted comparison covers every field, so a difference
// in any one argument fails a case.
struct ShowCall {
    std::string design;
    int type;
    int browser;
    std::string symbolLibrary;
    bool hasOutputFile;
    int replace;
    bool operator==(const ShowCall&) const = default;
};

// The callback carries no context argument, so the calls are gathered here. SetUp and each case of
// Check empty the list.
std::vector<ShowCall> g_shown;

void Show(void* view, int type, int browser, const char* library, const char* output, int replace) {
    // Climbs from the view to its cell and library to build the name, for example
    // .work.counter.rtl, the same form the commands take and return.
    void* cell = hier_view_get_owner(view);
    const std::string design = std::string(".") + hier_library_get_name(hier_cell_get_owner(cell)) + "." +
                               hier_cell_get_name(cell) + "." + hier_view_get_name(view);
    // A null library name is stored as "(null)", so the cases that expect "" also prove that an
    // empty string and not a null pointer arrives. Of the output file only its presence is kept.
    g_shown.push_back({design, type, browser, library ? library : "(null)", output != nullptr, replace});
}

} // namespace

class ViewSchematicTest : public SynthFixture {
protected:
    void SetUp() override {
        SynthFixture::SetUp();
        g_shown.clear();
        // Registered anew for every test, because one test below takes the handler away.
        vorta_register_schematic_viewer(Show, nullptr, nullptr, nullptr);
    }
    void ReadCounter() {
        ASSERT_EQ(Eval("read -design counter {" + FixturePath("counter.v") + "}"), TCL_OK) << Result();
    }

    // A command and its one outcome: either the call the front end must see, or the whole error
    // text with no call at all.
    struct Case {
        std::string command;
        std::optional<ShowCall> shown; // else the error
        std::string error;
    };
    // On success the command's result must name the design shown and the callback must have run
    // exactly once. On failure the error must match word for word and the callback must not have
    // run.
    void Check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.command);
            g_shown.clear();
            if (c.shown) {
                ASSERT_EQ(Eval(c.command), TCL_OK) << Result();
                EXPECT_EQ(Result(), c.shown->design);
                EXPECT_EQ(g_shown, std::vector<ShowCall>{*c.shown});
            } else {
                EXPECT_EQ(Eval(c.command), TCL_ERROR);
                EXPECT_EQ(Result(), c.error);
                EXPECT_TRUE(g_shown.empty());
            }
        }
    }
};

TEST_F(ViewSchematicTest, ShowsTheRtlOrMappedVersionOfThePresentOrNamedView) {
    // The present design is now the RTL view, which the commands without a name fall back on.
    ReadCounter();
    // Only the RTL stage exists yet.
    Check({
        {"view_schematic -rtl -view", ShowCall{".work.counter.rtl", 3, 0, "", false, 0}, ""},
        {"view_schematic -view", std::nullopt,
         "Error: view_schematic: .work.counter.rtl has no mapped version: optimize it first"},
    });
    ASSERT_EQ(Eval("optimize -target ice40 -chip"), TCL_OK) << Result();
    ASSERT_EQ(Eval("present_design"), TCL_OK);
    // The mapped view's name is asked for and not assumed. It must differ from the RTL name, or
    // the cases below could not tell which version was shown.
    const std::string mapped = Result();
    ASSERT_NE(mapped, ".work.counter.rtl");
    // The braces in the name are balanced, so it can be quoted with braces in the command and
    // reach the engine unchanged.
    const std::string library = "/tmp/my symbols [1] $x;{y}.sym";
    // The -rtl switch alone picks the version: naming the RTL view without it shows the mapped
    // one, and naming the mapped view with it shows the RTL. In the [exit] case the text comes
    // back in the error unexecuted.
    Check({
        {"view_schematic -view", ShowCall{mapped, 3, 0, "", false, 0}, ""},
        {"view_schematic -rtl -view", ShowCall{".work.counter.rtl", 3, 0, "", false, 0}, ""},
        {"view_schematic -view .work.counter.rtl", ShowCall{mapped, 3, 0, "", false, 0}, ""},
        {"view_schematic -rtl -view " + mapped, ShowCall{".work.counter.rtl", 3, 0, "", false, 0}, ""},
        {"view_schematic -new -view", ShowCall{mapped, 3, 0, "", false, 1}, ""},
        // A file name with Tcl's special characters reaches the front end as one word.
        {"view_schematic -view -symlib {" + library + "} -new", ShowCall{mapped, 3, 0, library, false, 1},
         ""},
        {"view_schematic -view .work.nosuch.rtl", std::nullopt, "Error: No design object .work.nosuch.rtl"},
        {"view_schematic -view {.work.counter.rtl [exit]}", std::nullopt,
         "Error: No design object .work.counter.rtl [exit]"},
        {"view_schematic -view .work.counter", std::nullopt,
         "Error: view_schematic: .work.counter is not a view"},
        {"view_schematic", std::nullopt,
         "Error: view_schematic: usage: view_schematic [-rtl] -view [<design name>] [-symlib <file>] [-new]"},
        {"view_schematic -view .work.counter.rtl " + mapped, std::nullopt,
         "Error: view_schematic: usage: view_schematic [-rtl] -view [<design name>] [-symlib <file>] [-new]"},
        {"view_schematic -view -symlib", std::nullopt, "Error: view_schematic: option -symlib needs a value"},
        {"view_schematic -view -output x.nlv", std::nullopt, "Error: view_schematic: unknown option -output"},
    });
}

TEST_F(ViewSchematicTest, WithoutAPresentViewOrAFrontEndItFails) {
    Check({{"view_schematic -rtl -view", std::nullopt,
            "Error: view_schematic: there is no present design: read a design first"}});
    ReadCounter();
    // A library is a valid present design but has no schematic, which gives a different error from
    // having no present design.
    ASSERT_EQ(Eval("present_design .work"), TCL_OK) << Result();
    Check({{"view_schematic -view", std::nullopt,
            "Error: view_schematic: the present design .work is not a view: make a view the present design "
            "(present_design)"}});
    // A view is made present again first, so that the missing handler is the only reason left for
    // the command to fail.
    ASSERT_EQ(Eval("present_design .work.counter.rtl"), TCL_OK) << Result();
    vorta_register_schematic_viewer(nullptr, nullptr, nullptr, nullptr);
    Check({{"view_schematic -rtl -view", std::nullopt,
            "Error: view_schematic is not available: the front end registered no handler"}});
}

TEST_F(ViewSchematicTest, ShowCommandsIsAnEngineBoolean) {
    ASSERT_EQ(Eval("set sch_showcommands"), TCL_OK) << Result();
    EXPECT_EQ(Result(), "FALSE");
    ASSERT_EQ(Eval("set sch_showcommands true"), TCL_OK) << Result();
    // The value is stored in upper case whatever case was typed, and a word that is not a boolean
    // is refused and leaves the old value standing.
    EXPECT_EQ(TclVar("sch_showcommands"), "TRUE");
    EXPECT_EQ(Eval("set sch_showcommands maybe"), TCL_ERROR);
    EXPECT_EQ(TclVar("sch_showcommands"), "TRUE");
}

} // namespace engine_test
