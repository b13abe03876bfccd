/*
 * Checks how a menu command finds its handler and how actions take their state from the same
 * chain. The router asks the host for the active child window and builds a list of targets from
 * the view outwards to the application; the first one that handles an id gets it. Updating an
 * action walks this chain for an update or command handler and sets enabled, checked and tip. A
 * last test, apart from the router, checks which views hear of a change of the active window.
 */
#include "app/docview/TCommandRouter.h"
#include "app/docview/THVRTemplateStrings.h"
#include "app/docview/TMdiChildFrame.h"
#include "test_host.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace docview_test;

namespace {

// Command ids of the program's menus, as the router meets them.
constexpr int kLogoCommand = 40045;
constexpr int kNextCommand = 40046;
constexpr int kAboutCommand = 57664;
constexpr int kCrossProbeCommand = 40170;
constexpr int kOtherCommand = 40171;
constexpr int kUnhandledCommand = 40172;
// No test registers a handler for this id, so routing it has to fail.
constexpr int kNoCommand = 1;

class CommandRouterTest : public ::testing::Test {
protected:
    // Opens one document and makes its window the active one, as the view, document and frame are
    // targets only through the active child window.
    void SetUp() override {
        document = dynamic_cast<TestDocument*>(vhdl->OpenDocumentFile("/work/top.vhd"));
        ASSERT_NE(document, nullptr);
        frame = document->GetFrames().first();
        host.client->setActiveSubWindow(frame);
        view = dynamic_cast<TestView*>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
    }

    // Every target handles the command and notes who ran it.
    void HandleEverywhere(int id) {
        // The handlers only append a name, so the list shows both who ran and that nobody else
        // did.
        view->OnCommandId(id, [this] { ran.append("view"); });
        document->OnCommandId(id, [this] { ran.append("document"); });
        host.mainFrame.OnCommandId(id, [this] { ran.append("main frame"); });
        host.application.OnCommandId(id, [this] { ran.append("application"); });
    }

    // The template and the router are initialised from the host, so it has to be declared before
    // them.
    TestHost host;
    THVRMultiDocTemplate* vhdl =
        host.AddTemplate(THVRTemplateStrings::Vhdl, "\n\nVhdl File\nVHDL Files\n.vhd\n\n");
    TCommandRouter router{host};
    TestDocument* document = nullptr;
    TMdiChildFrame* frame = nullptr;
    TestView* view = nullptr;
    QStringList ran;
};

TEST_F(CommandRouterTest, TheActiveViewComesFirstThenDocumentFrameMainFrameAndApplication) {
    ASSERT_EQ(host.client->activeSubWindow(), frame);
    const QList<TCmdTarget*> targets = router.GetTargets();
    ASSERT_EQ(targets.size(), 5);
    EXPECT_EQ(targets[0], view);
    EXPECT_EQ(targets[1], document);
    EXPECT_EQ(targets[2], frame);
    EXPECT_EQ(targets[3], &host.mainFrame);
    EXPECT_EQ(targets[4], &host.application);
}

TEST_F(CommandRouterTest, TheFirstHandlerWins) {
    HandleEverywhere(kLogoCommand);
    EXPECT_TRUE(router.RouteCommand(kLogoCommand));
    // All four have a handler, yet only one name is noted: routing ends with the first.
    EXPECT_EQ(ran, QStringList({"view"}));

    // The view has no handler for this id, so the search passes it and stops at the document.
    document->OnCommandId(kNextCommand, [this] { ran.append("document"); });
    host.application.OnCommandId(kNextCommand, [this] { ran.append("application"); });
    EXPECT_TRUE(router.RouteCommand(kNextCommand));
    EXPECT_EQ(ran.last(), "document");

    // Only the last target handles this one, so the search goes through the whole chain.
    host.application.OnCommandId(kAboutCommand, [this] { ran.append("application"); });
    EXPECT_TRUE(router.RouteCommand(kAboutCommand));
    EXPECT_EQ(ran.last(), "application");
    EXPECT_FALSE(router.RouteCommand(kNoCommand));
}

TEST_F(CommandRouterTest, WithoutAChildWindowTheMainFrameAndApplicationRemain) {
    HandleEverywhere(kLogoCommand);
    frame->close();
    TestHost::FlushDeletes();
    // View, document and frame are gone with the window, which leaves 2 of the 5 targets. The main
    // frame, fourth before, now comes first.
    EXPECT_EQ(router.GetTargets().size(), 2);
    EXPECT_TRUE(router.RouteCommand(kLogoCommand));
    EXPECT_EQ(ran, QStringList({"main frame"}));
}

TEST_F(CommandRouterTest, ActionsCarryTheirIdAndTakeEnabledAndCheckedFromTheFirstUpdateHandler) {
    QAction* crossProbe = TCommandRouter::CreateAction(kCrossProbeCommand, "Enable Crossprobe", &host.window);
    EXPECT_EQ(TCommandRouter::GetCommandId(crossProbe), kCrossProbeCommand);
    // The action is connected before its handler is registered, so the handler has to be looked up
    // when the action is triggered, not when it is connected.
    router.Connect(crossProbe);
    bool broadcast = true;
    host.mainFrame.OnCommandId(kCrossProbeCommand, [&] { broadcast = !broadcast; });
    // The check mark is not stored with the command: the handler works it out from the flag at
    // each update.
    host.mainFrame.OnUpdateCommandId(kCrossProbeCommand, [&](TCmdUI& ui) { ui.SetCheck(broadcast ? 1 : 0); });
    // The document stands before the application in the chain, so its update handler disables the
    // action although the application could run the command.
    document->OnUpdateCommandId(kOtherCommand, [](TCmdUI& ui) { ui.Enable(false); });
    host.application.OnCommandId(kOtherCommand, [] {});
    QAction* other = TCommandRouter::CreateAction(kOtherCommand, "Other", &host.window);
    QAction* unhandled = TCommandRouter::CreateAction(kUnhandledCommand, "Unhandled", &host.window);

    // The three actions cover the cases: one with a command and an update handler, one whose
    // update handler disables it, and one that nobody handles.
    router.UpdateActions({crossProbe, other, unhandled});
    EXPECT_TRUE(crossProbe->isChecked());
    EXPECT_TRUE(crossProbe->isEnabled());
    EXPECT_FALSE(other->isEnabled())
        << "the document's update handler comes before the application's command";
    EXPECT_FALSE(unhandled->isEnabled());

    crossProbe->trigger();
    // The trigger ran the handler and turned the flag to false; the update brings the action's
    // check in line with it.
    router.UpdateAction(crossProbe);
    EXPECT_FALSE(crossProbe->isChecked());

    // Beside an icon a menu draws no check mark: a checked item shows its check.
    QPixmap glyph(16, 16);
    glyph.fill(Qt::blue);
    crossProbe->setIcon(QIcon(glyph));
    broadcast = true;
    router.UpdateAction(crossProbe);
    EXPECT_TRUE(crossProbe->isChecked());
    // The icon is hidden in the menu while the item is checked, so that the check mark has room.
    EXPECT_FALSE(crossProbe->isIconVisibleInMenu());
    EXPECT_TRUE(other->isIconVisibleInMenu()) << "an item without a check keeps its icon";

    // Automatic disabling concerns only commands without a handler; switched off, it lets the
    // update enable the action again.
    router.SetAutoMenuEnable(false);
    router.UpdateAction(unhandled);
    EXPECT_TRUE(unhandled->isEnabled())
        << "without automatic disabling a command nobody handles stays enabled";
}

// A command shows what it does; while nobody handles it, what it needs; an
// update handler may name why it is disabled.
TEST_F(CommandRouterTest, ActionsShowTheTipOfTheirStateAndTheNeedWhileUnhandled) {
    QAction* action = TCommandRouter::CreateAction(kOtherCommand, "Other", &host.window);
    TCommandRouter::SetTips(action, "Does the other thing", "Needs the other tool");
    // The result tells whether anybody handled the action. Nobody does yet, so it is disabled and
    // shows the second tip, what it needs.
    EXPECT_FALSE(router.UpdateAction(action));
    EXPECT_FALSE(action->isEnabled());
    EXPECT_EQ(action->toolTip(), "Needs the other tool");

    // The update handler captures this text by reference, so changing it later changes the state
    // at the next update.
    QString missing;
    host.mainFrame.OnCommandId(kOtherCommand, [] {});
    host.mainFrame.OnUpdateCommandId(kOtherCommand, [&](TCmdUI& ui) {
        ui.Enable(missing.isEmpty());
        // An empty text names no reason, and the action then falls back to its first tip.
        ui.SetToolTip(missing);
    });
    EXPECT_TRUE(router.UpdateAction(action));
    EXPECT_TRUE(action->isEnabled());
    EXPECT_EQ(action->toolTip(), "Does the other thing");
    missing = "Needs /opt/x/run";
    router.UpdateAction(action);
    EXPECT_FALSE(action->isEnabled());
    EXPECT_EQ(action->toolTip(), "Needs /opt/x/run");
}

} // namespace

namespace {

// Notes each activation and deactivation in order, so a test can also see that none came twice.
class ActivationView : public docview_test::TestView {
public:
    void OnActivateView(bool activate, TView*, TView*) override { activations.append(activate); }
    QList<bool> activations;
};

TEST(MdiActivation, TheViewsOfTheFramesThatSwapActivationHearOfIt) {
    docview_test::TestHost host;
    THVRMultiDocTemplate* vhdl = host.documents.AddDocTemplate(std::make_unique<THVRMultiDocTemplate>(
        THVRTemplateStrings::Vhdl, "\n\n\n\n.vhd\n\n", [] { return new docview_test::TestDocument; },
        [] { return new THVRMDIChildWin; }, [] { return new ActivationView; }));
    TDocument* first = vhdl->OpenDocumentFile("/work/a.vhd");
    // Opened last, this document has the active window, so activating the first one is a real
    // change.
    TDocument* second = vhdl->OpenDocumentFile("/work/b.vhd");
    auto* firstView = dynamic_cast<ActivationView*>(first->GetFirstView());
    auto* secondView = dynamic_cast<ActivationView*>(second->GetFirstView());
    // Opening the windows sent activations of its own; they are dropped so that only the swap is
    // counted.
    firstView->activations.clear();
    secondView->activations.clear();

    host.client->setActiveSubWindow(first->GetFrames().first());
    EXPECT_EQ(firstView->activations, QList<bool>({true}));
    EXPECT_EQ(secondView->activations, QList<bool>({false}));
}

} // namespace
