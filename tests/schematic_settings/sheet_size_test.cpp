// The named sheet sizes and the rules that tell an open schematic how much
// of its drawing to make again after its settings changed.

#include "options/TSchViewOpts.h"
#include "schematic/settings/SheetSizeTable.h"
#include "schematic/settings/TSchLayoutSettings.h"

#include <gtest/gtest.h>

namespace {

// A side may be a little off its table value and still find the name: 8.495 x 11.005 is 0.005 off
// A on both sides and matches, while 8.48 is 0.02 off and falls through to "User". The A0 row
// expects 33.07 x 46.77, which is 840 x 1188 mm or four times A4 per side; 841 x 1189 mm would be
// 33.11 x 46.81, outside the tolerance. The shorter side has to come first, so 11 x 8.5 is no A.
TEST(SheetSizeTable, SizesMatchWithinAHundredthOfAnInch) {
    struct Case {
        float shortSide, longSide;
        const char* name;
    };
    for (const Case& c : {
             Case{8.5f, 11, "A"},
             Case{8.495f, 11.005f, "A"},
             Case{8.27f, 11.69f, "A4"},
             Case{22, 34, "D"},
             Case{33.07f, 46.77f, "A0"},
             Case{10, 10, "User"},
             Case{8.48f, 11, "User"},
             Case{11, 8.5f, "User"}, // sides given the wrong way round
             Case{0, 0, "User"},
         }) {
        // Several rows share the name "User", so the trace alone does not tell which one failed;
        // the sizes streamed below do.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindSheetSizeName(c.shortSide, c.longSide), c.name) << c.shortSide << " x " << c.longSide;
    }
}

// The returned count includes the closing "User" entry: eight letters, five A sizes and "User"
// make 14.
TEST(SheetSizeTable, NamesInOrderAndSizesByExactName) {
    QStringList names;
    EXPECT_EQ(GetSheetSizeNames(names), 14);
    EXPECT_EQ(names,
              (QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "A4", "A3", "A2", "A1", "A0", "User"}));
    EXPECT_EQ(GetSheetSizeByName("D"), QSizeF(22, 34));
    // 210 / 25.4 has no exact binary value, so the comparison leaves room for rounding; 22 x 34
    // above is exact and can be compared directly.
    EXPECT_NEAR(GetSheetSizeByName("A4").width(), 210 / 25.4, 1e-5);
    EXPECT_NEAR(GetSheetSizeByName("A4").height(), 297 / 25.4, 1e-5);
    // The name has to match in case as well, and a name without a size gives 0 x 0. "User" does
    // too, which agrees with the first test, where 0 x 0 finds "User".
    for (const char* unknown : {"User", "d", "A5", ""})
        EXPECT_EQ(GetSheetSizeByName(unknown), QSizeF(0, 0)) << unknown;
}

// The actions rank Resplit, RedoPage, ReloadModule, None. When several settings differ the highest
// one wins: width with latch depth resplits, and I/O buffers with grouping redo the page.
TEST(SchLayoutSettings, TheLargestChangeDecidesWhatAnOpenSchematicDoes) {
    using Action = TSchLayoutSettings::Action;
    TSchLayoutSettings before;
    // These start values differ from what the cases below assign, so that each edit is a real
    // change; a case that set an equal value would give None.
    before.sheetWidth = 11;
    before.sheetHeight = 8.5f;
    before.latchFeedbackDepth = 100;
    before.outputFeedbackDepth = 2;
    before.pinPermute = 1;
    before.placeIoBuffer = 1;
    before.logFile = "a.log";
    struct Case {
        const char* what;
        void (*change)(TSchLayoutSettings&);
        Action action;
        QStringList command;
    };
    // Only two of the actions have a command. ReloadModule and None both expect an empty list, so
    // a caller has to look at the action itself to tell them apart.
    const QStringList resplit{"regenerate", "-resplit"};
    const QStringList curpage{"regenerate", "-curpage"};
    for (const Case& c : {
             Case{"nothing", [](TSchLayoutSettings&) {}, Action::None, {}},
             Case{"log file", [](TSchLayoutSettings& s) { s.logFile = "b.log"; }, Action::None, {}},
             Case{"width", [](TSchLayoutSettings& s) { s.sheetWidth = 17; }, Action::Resplit, resplit},
             Case{"height", [](TSchLayoutSettings& s) { s.sheetHeight = 8.6f; }, Action::Resplit, resplit},
             Case{"fit page", [](TSchLayoutSettings& s) { s.fitPage = 1; }, Action::Resplit, resplit},
             Case{"width and latch depth",
                  [](TSchLayoutSettings& s) {
                      s.sheetWidth = 12;
                      s.latchFeedbackDepth = 5;
                  },
                  Action::Resplit, resplit},
             Case{"latch depth", [](TSchLayoutSettings& s) { s.latchFeedbackDepth = 5; }, Action::RedoPage,
                  curpage},
             Case{"output depth", [](TSchLayoutSettings& s) { s.outputFeedbackDepth = 0; }, Action::RedoPage,
                  curpage},
             Case{"pin permute", [](TSchLayoutSettings& s) { s.pinPermute = 0; }, Action::RedoPage, curpage},
             Case{"I/O buffers and grouping",
                  [](TSchLayoutSettings& s) {
                      s.placeIoBuffer = 0;
                      s.autoGroupBusedInstances = 1;
                  },
                  Action::RedoPage, curpage},
             Case{"grouping",
                  [](TSchLayoutSettings& s) { s.autoGroupBusedInstances = 1; },
                  Action::ReloadModule,
                  {}},
         }) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one case's change from leaking into the next.
        TSchLayoutSettings after = before;
        c.change(after);
        const Action action = TSchLayoutSettings::ChangeAction(before, after);
        EXPECT_EQ(action, c.action);
        EXPECT_EQ(TSchLayoutSettings::RegenerateCommand(action), c.command);
    }
}

TEST(SchLayoutSettings, OptionsRoundTripAndTheLogFileIsWrittenOnlyWhenItDiffers) {
    TSchViewOpts options;
    options.SetDefaults(true);
    TSchLayoutSettings settings = TSchLayoutSettings::FromOptions(options);
    EXPECT_EQ(settings.sheetWidth, 8.5f);
    EXPECT_EQ(settings.sheetHeight, 11.0f);
    EXPECT_EQ(settings.latchFeedbackDepth, 100);
    // The marks are cleared before writing back, so a mark found on the log file afterwards can
    // only come from ToOptions.
    options.SetModified(false);
    settings.ToOptions(options);
    EXPECT_FALSE(options.GetOption(TSchViewOpts::kLogfile).IsModified()) << "an equal name is not written";
    settings.sheetWidth = 34;
    settings.autoGroupBusedInstances = 1;
    settings.logFile = "/tmp/sch.log";
    // Now the log file differs and has to be written, or the comparison of the whole settings
    // below would fail.
    settings.ToOptions(options);
    EXPECT_EQ(TSchLayoutSettings::FromOptions(options), settings);
}

} // namespace
