// The main frame's commands that show the flow bar in its two modes, and the
// Help menu's switch of the pages' help texts.

#include "app/docview/TCommandRouter.h"
#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/WindowMessages.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/THVRMainWin.h"
#include "flow/bar/TGrade3FlowBar.h"
#include "flow_test_helpers.h"
#include "options/TOptions.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>

namespace {

class FlowFrameCommandsTest : public FlowFrameTest<TGrade3FlowBar> {
protected:
    static void SetUpTestSuite() {
        FrameStartTest::SetUpTestSuite();
        TGrade3FlowBar::InstallFactory();
    }
    // The actions' checked and enabled states are refreshed straight after the command, so a test
    // can read them without waiting for the frame to do it.
    void Route(int id) {
        GetMainWin()->GetCommandRouter().RouteCommand(id);
        GetMainWin()->UpdateCommandUi();
    }
    QAction* Action(int id) { return GetMainWin()->GetAction(id); }
};

} // namespace

// Each command shows the bar in its mode, switches a bar that shows the
// other mode, and hides a bar that shows its own.
TEST_F(FlowFrameCommandsTest, QuickSetupAndAdvancedTabsSwitchShowAndHideTheBar) {
    struct Step {
        int command;
        bool visible;
        QStringList firstTabs;
    };
    const QStringList quick{QStringLiteral("Quick Setup")};
    const QStringList advanced{QStringLiteral("Input")};
    // The steps build on each other and cannot be reordered. The second repeats the first command
    // and hides the bar; the third shows it again in the other mode; the fourth and fifth switch a
    // visible bar without hiding it; the sixth repeats the fifth and hides it.
    for (const Step& step :
         {Step{frame_cmd::kAdvancedFlowTabs, true, advanced},
          Step{frame_cmd::kAdvancedFlowTabs, false, advanced}, Step{frame_cmd::kQuickSetup, true, quick},
          Step{frame_cmd::kAdvancedFlowTabs, true, advanced}, Step{frame_cmd::kQuickSetupButton, true, quick},
          Step{frame_cmd::kQuickSetupButton, false, quick}}) {
        SCOPED_TRACE(step.command);
        Route(step.command);
        EXPECT_EQ(bar->isVisible(), step.visible);
        // Taking the first label is enough to tell the modes apart, and mid() gives an empty list
        // instead of failing when there are no tabs.
        EXPECT_EQ(OuterTabLabels(*bar).mid(0, 1), step.firstTabs);
        // A check mark needs both the mode and a visible bar: after the second step the tabs are
        // still the advanced ones, yet the action is unchecked because the bar is hidden.
        EXPECT_EQ(Action(frame_cmd::kAdvancedFlowTabs)->isChecked(),
                  step.visible && step.firstTabs == advanced);
        EXPECT_EQ(Action(frame_cmd::kQuickSetup)->isChecked(), step.visible && step.firstTabs == quick);
        EXPECT_EQ(Action(frame_cmd::kQuickSetupButton)->isChecked(), step.visible && step.firstTabs == quick);
    }
    EXPECT_FALSE(Options().GetAdvancedFlow()) << "the mode is the user's setting";
}

TEST_F(FlowFrameCommandsTest, TheDockMakesRoomForTheAdvancedPages) {
    Route(frame_cmd::kAdvancedFlowTabs);
    ASSERT_TRUE(bar->isVisible());
    // The frame lays its docks out when it gets to it.
    QCoreApplication::processEvents();
    EXPECT_GE(bar->width(), bar->GetRequiredSize().width());
    // The mode is kept in the options, so the test goes back to Quick Setup instead of ending with
    // the advanced mode set.
    Route(frame_cmd::kQuickSetup);
}

TEST_F(FlowFrameCommandsTest, FlowTabCommandsWaitWhileACommandRuns) {
    GetMainWin()->UpdateCommandUi();
    for (int id : {frame_cmd::kQuickSetup, frame_cmd::kQuickSetupButton, frame_cmd::kAdvancedFlowTabs})
        EXPECT_TRUE(Action(id)->isEnabled()) << id;
    // A 1 starts the busy state and a 0 ends it. No UpdateCommandUi follows, so handling the
    // message has to refresh the actions itself.
    SendHvrMessage(GetMainWin(), hvr_msg::kBusy, 1, 0);
    for (int id : {frame_cmd::kQuickSetup, frame_cmd::kQuickSetupButton, frame_cmd::kAdvancedFlowTabs})
        EXPECT_FALSE(Action(id)->isEnabled()) << id;
    // Showing help texts does not need the engine, so this command stays available while another
    // one runs.
    EXPECT_TRUE(Action(frame_cmd::kExtendedHelp)->isEnabled());
    SendHvrMessage(GetMainWin(), hvr_msg::kBusy, 0, 0);
    EXPECT_TRUE(Action(frame_cmd::kAdvancedFlowTabs)->isEnabled());
}

TEST_F(FlowFrameCommandsTest, ExtendedHelpShowsAndHidesThePagesHelpText) {
    // Option and bar are both set, so the test starts from hidden help texts whatever the setting
    // was before.
    Options().SetExtendedHelpText(false);
    bar->SetExtendedHelpText(false);
    GetMainWin()->UpdateCommandUi();
    EXPECT_FALSE(Action(frame_cmd::kExtendedHelp)->isChecked());

    Route(frame_cmd::kExtendedHelp);
    EXPECT_TRUE(Options().GetExtendedHelpText());
    EXPECT_TRUE(Action(frame_cmd::kExtendedHelp)->isChecked());
    QLabel* help = bar->GetHelpTextControl();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->text().startsWith(QStringLiteral("Run the entire flow from this one condensed page.")))
        << help->text().toStdString();
    // isHidden() asks about the label's own state, whereas isVisible() would also be false when a
    // window around it is not shown.
    EXPECT_FALSE(help->isHidden());

    Route(frame_cmd::kExtendedHelp);
    EXPECT_FALSE(Options().GetExtendedHelpText());
    EXPECT_FALSE(Action(frame_cmd::kExtendedHelp)->isChecked());
    EXPECT_TRUE(help->isHidden());
}
