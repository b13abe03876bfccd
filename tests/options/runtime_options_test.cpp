/*
 * Checks how the runtime options become optimizer arguments, a quick-setup mode, a summary text
 * and "set" commands for the engine. The table-driven tests build fresh options for each case,
 * apply one change and compare the outcome. The push tests read the commands recorded in
 * m_environment and clear that record between pushes, so their steps depend on order: each push
 * starts from the engine values the one before it left.
 */
#include "fake_catalogue.h"
#include "option_fixture.h"
#include "options/TRuntimeOptions.h"

#include <functional>

namespace {

// Adds nothing of its own; the interpreter, the recorded commands and the Eval and TclVar helpers
// come from OptionTest.
class RuntimeOptionsTest : public OptionTest {};

using Runtime = TRuntimeOptions;

TEST_F(RuntimeOptionsTest, OptimizeArguments) {
    struct Case {
        const char* name;
        // Applied to newly built options, so a case states only how it departs from the defaults.
        std::function<void(TRuntimeOptions&)> change;
        const char* args;
    };
    // Pass numbers are the m_pass index plus one: clearing indexes 1 and 3 leaves 0 and 2, written
    // "{ 1 3 }". The -pass argument appears only for a partial choice, so all passes and no pass
    // give the same text.
    const Case cases[] = {
        {"defaults", [](TRuntimeOptions&) {}, "-area -effort quick -hierarchy auto "},
        {"auto", [](TRuntimeOptions& r) { r.m_optimization->SetIndex(Runtime::kGoalAuto); },
         "-auto -effort quick -hierarchy auto "},
        {"delay", [](TRuntimeOptions& r) { r.m_optimization->SetIndex(Runtime::kGoalDelay); },
         "-delay -effort quick -hierarchy auto "},
        {"passes 1 and 3",
         [](TRuntimeOptions& r) {
             *r.m_extended = true;
             *r.m_pass[1] = false;
             *r.m_pass[3] = false;
         },
         "-area -effort standard -pass { 1 3 } -hierarchy auto "},
        {"all passes", [](TRuntimeOptions& r) { *r.m_extended = true; },
         "-area -effort standard -hierarchy auto "},
        {"no pass",
         [](TRuntimeOptions& r) {
             *r.m_extended = true;
             for (auto& pass : r.m_pass)
                 *pass = false;
         },
         "-area -effort standard -hierarchy auto "},
        {"remap",
         [](TRuntimeOptions& r) {
             // A remap run replaces the effort word and drops the pass list, even with extended
             // optimization on and a pass cleared.
             r.m_runType->SetIndex(Runtime::kRunRemap);
             *r.m_extended = true;
             *r.m_pass[3] = false;
         },
         "-area -effort remap -hierarchy auto "},
        {"reformat", [](TRuntimeOptions& r) { r.m_runType->SetIndex(Runtime::kRunReformat); },
         "-area -effort reformat -hierarchy auto "},
        {"unknown run type", [](TRuntimeOptions& r) { r.m_runType->SetIndex(Runtime::kRunReformat + 1); },
         "-area -hierarchy auto "},
        {"preserve", [](TRuntimeOptions& r) { r.m_preserveHier->SetIndex(Runtime::kHierarchyPreserve); },
         "-area -effort quick -hierarchy preserve "},
        {"flatten and single level",
         [](TRuntimeOptions& r) {
             // -single_level is a separate flag after the hierarchy mode, not a mode of its own.
             r.m_preserveHier->SetIndex(Runtime::kHierarchyFlatten);
             *r.m_singleLevel = true;
         },
         "-area -effort quick -hierarchy flatten -single_level "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRuntimeOptions runtime;
        c.change(runtime);
        // The comparison is exact, including the space that ends every argument string.
        EXPECT_EQ(runtime.BuildOptimizeArgs(), QString::fromLatin1(c.args));
    }
}

TEST_F(RuntimeOptionsTest, OptimizeModeAndSummary) {
    // The quick-setup modes: bit 0 optimizes for more than area, bit 1
    // extends the effort; an unknown mode counts as 0.
    struct Case {
        int mode;
        Runtime::Goal goal;
        bool extended;
        // Differs from mode only for 7, which has both low bits set but is out of range and so
        // reads back as 0, not 3.
        int readBack;
    };
    for (const Case& c : {Case{0, Runtime::kGoalArea, false, 0}, Case{1, Runtime::kGoalAuto, false, 1},
                          Case{2, Runtime::kGoalArea, true, 2}, Case{3, Runtime::kGoalAuto, true, 3},
                          Case{7, Runtime::kGoalArea, false, 0}}) {
        SCOPED_TRACE(c.mode);
        TRuntimeOptions runtime;
        // Starts away from auto so that the check below proves that setting a mode resets the
        // hierarchy.
        runtime.m_preserveHier->SetIndex(Runtime::kHierarchyFlatten);
        runtime.SetOptimizeMode(c.mode);
        EXPECT_EQ(runtime.m_optimization->GetIndex(), c.goal);
        EXPECT_EQ(runtime.m_extended->GetBool(), c.extended);
        EXPECT_EQ(runtime.m_preserveHier->GetIndex(), Runtime::kHierarchyAuto);
        EXPECT_EQ(runtime.GetOptimizeMode(), c.readBack);
    }
    TRuntimeOptions runtime;
    EXPECT_EQ(runtime.GetSummaryText(),
              QStringLiteral("Optimize For: area, Extended Optimization: quick, Preserve Hierarchy: auto"));
    runtime.m_optimization->SetIndex(Runtime::kGoalDelay);
    // Delay reads back as 1, just as auto does, so a mode number alone cannot restore a delay
    // goal.
    EXPECT_EQ(runtime.GetOptimizeMode(), 1);
}

TEST_F(RuntimeOptionsTest, PushSendsPassesAndOneHierarchyMode) {
    TRuntimeOptions runtime;
    *runtime.m_extended = true;
    *runtime.m_pass[3] = false;
    // Flatten differs from the default auto, so the push has to turn one hierarchy variable off
    // and another on.
    runtime.m_preserveHier->SetIndex(Runtime::kHierarchyFlatten);
    *runtime.m_cpuLimit = 5;
    runtime.ApplyToEngine(false);
    const QStringList first = m_environment->Texts();
    EXPECT_TRUE(first.contains(QStringLiteral("set pass { 1 2 3 }")));
    EXPECT_TRUE(first.contains(QStringLiteral("set effort standard")));
    // The limit is multiplied by 60 on its way to the engine: 5 becomes 300.
    EXPECT_TRUE(first.contains(QStringLiteral("set optimize_cpu_limit 300")));
    EXPECT_TRUE(first.contains(QStringLiteral("set hierarchy_auto FALSE")));
    EXPECT_TRUE(first.contains(QStringLiteral("set hierarchy_flatten TRUE")));
    EXPECT_FALSE(first.contains(QStringLiteral("set auto_dissolve_limit 50"))) << "limits only for auto";
    // Asks the engine for the value instead of looking for a command, since a variable that is
    // already FALSE need not be sent.
    EXPECT_EQ(TclVar("hierarchy_preserve"), QStringLiteral("FALSE"));

    m_environment->Clear();
    runtime.ApplyToEngine(false);
    // Compares the whole list, so any additional command in this second push fails the test.
    EXPECT_EQ(m_environment->Texts(), QStringList{QStringLiteral("set pass { 1 2 3 }")})
        << "the pass list is sent every time, the rest only when it differs";

    // With this variable at 1, settings that have not changed are sent again, including the
    // repeats within the later steps: 1 + 1 + 2 = 4 for this one.
    Tcl_SetVar(m_interp, "gui_verbose", "1", TCL_GLOBAL_ONLY);
    m_environment->Clear();
    runtime.ApplyToEngine(false);
    EXPECT_EQ(m_environment->Texts().count(QStringLiteral("set critical_path_clustering FALSE")), 4)
        << "the group push, then step 3 once and step 5 twice";
}

// A forced push also names the hierarchy pseudo variable the engine does
// not know; forced or not, a value the engine holds already is not sent.
TEST_F(RuntimeOptionsTest, ForcedPushSendsTheHierarchyPseudoVariable) {
    // The engine must already hold the default effort, or the forced push would have a reason to
    // send it and the empty filter below would fail.
    ASSERT_EQ(TclVar("effort"), QStringLiteral("quick"));
    TRuntimeOptions runtime;
    runtime.ApplyToEngine(true);
    EXPECT_TRUE(m_environment->Texts().contains(QStringLiteral("set -hierarchy auto")));
    EXPECT_TRUE(m_environment->Texts().filter(QStringLiteral("set effort")).isEmpty());

    // Changes the engine without touching the options, so the two now differ and the next push
    // must send quick, exactly once.
    Eval(QStringLiteral("set effort standard"));
    m_environment->Clear();
    runtime.ApplyToEngine(true);
    EXPECT_EQ(m_environment->Texts().filter(QStringLiteral("set effort")),
              QStringList{QStringLiteral("set effort quick")});
    EXPECT_EQ(TclVar("effort"), QStringLiteral("quick"));
}

TEST_F(RuntimeOptionsTest, TechnologyChange) {
    // Declared outside the loop so that it stays alive through every case.
    FakeCatalogue catalogue;
    struct Case {
        const char* manufacturer;
        const char* family;
        bool bubble;
        bool timingOpt;
    };
    // The manufacturer matches in either letter case. Timing optimization goes off only for the
    // max7000 row, while the other family of the same manufacturer keeps it on; an unknown
    // manufacturer gets the same two values as asicco.
    for (const Case& c : {Case{"ALTERA", "max7000", true, false}, Case{"altera", "FLEX", true, true},
                          Case{"asicco", "MAXI", false, true}, Case{"unknown", "", false, true}}) {
        SCOPED_TRACE(c.manufacturer);
        TRuntimeOptions runtime;
        // Preserve is set first so that the return to auto is visibly the work of SetTechnology.
        runtime.m_preserveHier->SetIndex(Runtime::kHierarchyPreserve);
        runtime.SetTechnology(QString::fromLatin1(c.manufacturer), QString::fromLatin1(c.family));
        EXPECT_EQ(runtime.m_preserveHier->GetIndex(), Runtime::kHierarchyAuto);
        EXPECT_EQ(runtime.m_bubbleTristates->GetBool(), c.bubble);
        EXPECT_EQ(runtime.m_runTimingOpt->GetBool(), c.timingOpt);
    }
}

TEST_F(RuntimeOptionsTest, CopyAndAssignment) {
    TRuntimeOptions source;
    source.m_optimization->SetIndex(Runtime::kGoalAuto);
    *source.m_runSkedra = true;
    // Copy construction carries the values over but starts unmodified, although the source was
    // changed.
    TRuntimeOptions copy(source);
    EXPECT_FALSE(copy.IsModified());
    EXPECT_EQ(copy.GetRunSkedra(), 1);
    TRuntimeOptions target;
    // Assignment instead compares with what the target held: the goal goes from area to auto and
    // is marked, while m_report is equal on both sides and stays unmarked.
    target = source;
    EXPECT_TRUE(target.m_optimization->IsModified());
    EXPECT_FALSE(target.m_report->IsModified()) << "only changed values are marked";
}

} // namespace
