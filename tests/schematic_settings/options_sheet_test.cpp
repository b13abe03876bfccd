// Tools > Options in a started Halvaro with the schematic viewer's pages.

#include "app/mainwin/TFrameDialogs.h"
#include "app/mainwin/THVRMainWin.h"
#include "flow/options_sheet_runner.h"
#include "flow/settings/TFlowDialogs.h"
#include "flow/settings/TSettings.h"
#include "options/TOptions.h"
#include "options/TSchViewOpts.h"
#include "options/frame_fixture.h"
#include "schematic/settings/TNlviewPropPage.h"
#include "schematic/settings/TNlviewPropPage3.h"
#include "schematic/settings/TSchSettingsPages.h"

#include <QDoubleSpinBox>
#include <QTabWidget>

namespace {

// Starts a frame for each test and opens the options sheet with the schematic viewer's pages in
// it. The suite installs the dialog and page providers once, after the base set-up, and clears
// them before the base tear-down. The tests then check which edits reach the frame's options and
// how the pages get their titles.
class OptionsSheetTest : public FrameStartTest {
protected:
    static void SetUpTestSuite() {
        FrameStartTest::SetUpTestSuite();
        TFlowDialogs::Install();
        TSchSettingsPages::Install();
    }
    static void TearDownTestSuite() {
        TSchematicSettingsProvider::Install(nullptr);
        TFrameDialogs::Install(nullptr);
        FrameStartTest::TearDownTestSuite();
    }
    void SetUp() override {
        FrameStartTest::SetUp();
        ASSERT_NE(Start(), nullptr);
    }
};

TEST_F(OptionsSheetTest, TheViewersPagesEditTheFramesSettingsOnOk) {
    // Cancel has to come first: OK leaves 17 and black in the options, and the Cancel round
    // expects the untouched 8.5 and white.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        RunOptionsSheet(ok, [](TSettings& sheet) {
            QStringList titles;
            for (int i = 0; i < sheet.GetTabs()->count(); ++i)
                titles << sheet.GetTabs()->tabText(i);
            // The first three tabs belong to other pages and are skipped.
            EXPECT_EQ(titles.mid(3), (QStringList{"Schematic Viewer-General", "Schematic Viewer-Display",
                                                  "Schematic Viewer-Colors"}));
            ASSERT_EQ(sheet.GetSchematicPages().size(), 3);
            auto* general = dynamic_cast<TNlviewPropPage*>(sheet.GetSchematicPages()[0]);
            ASSERT_NE(general, nullptr);
            general->GetWidthEdit()->setValue(17);
            auto* colors = dynamic_cast<TNlviewPropPage3*>(sheet.GetSchematicPages()[2]);
            ASSERT_NE(colors, nullptr);
            // A colour scheme does not wait for OK inside its page, so white after Cancel shows
            // that a cancelled sheet leaves no trace in the frame's options.
            colors->OnSetOldColors();
        });
        const TSchViewOpts& settings = Options().GetSchViewOpts();
        EXPECT_EQ(settings.GetSheetWidth(), ok ? 17.0f : 8.5f);
        EXPECT_EQ(settings.GetBackgroundColor(), ok ? RGB(0, 0, 0) : RGB(255, 255, 255));
    }
}

TEST_F(OptionsSheetTest, PagesWithoutATitleForEachKeepTheirOwn) {
    TSchSettingsPages provider;
    QList<TSchematicSettingsPage*> pages;
    // Two titles for three pages: none is used, not even for the first two pages.
    provider.AddSchematicSettingsPages({"One", "Two"}, pages);
    QStringList titles;
    for (TSchematicSettingsPage* page : pages)
        titles << page->GetTitle();
    EXPECT_EQ(titles, (QStringList{"General", "Display", "Colors"}));
    // The caller owns the pages it was given.
    qDeleteAll(pages);
}

} // namespace
