// The flow bar in a started Halvaro: its modes, page look-up by name, page
// runs the engine asks for, and the one busy count on every way out.

#include "app/gui_util/TCommandHost.h"
#include "app/mainwin/THVRMainWin.h"
#include "flow/base/FlowIds.h"
#include "flow/base/TFlowBar.h"
#include "flow/base/TFlowPage.h"
#include "flow/base/TSECTabWnd.h"
#include "flow_test_helpers.h"
#include "options/TOptions.h"
#include "options/frame_fixture.h"
#include "widgets/TTabCtrl3d.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>

namespace {

// A page that runs the commands it is given.
class StubPage : public TFlowPage {
public:
    using TFlowPage::TFlowPage;

    bool LoadFromOptions() override { return true; }
    bool ApplyPage() override { return true; }
    bool ApplyToEngine(bool) override { return true; }
    bool CanRunPage() override { return canRun; }
    // Caption and id are filled in even when runButton is false; the return value alone tells the
    // bar whether the page has a run button.
    bool GetRunButton(int, QString& caption, int& id) override {
        caption = QStringLiteral("Run Page");
        id = flow_id::kRunPage;
        return runButton;
    }
    // An empty list is still answered with true, so a page with nothing to run differs from a
    // runnable one by its list and not by a failure here.
    bool GetCommands(QStringList& out) override {
        out = commands;
        return true;
    }

    bool canRun = true;
    bool runButton = true;
    QStringList commands;
};

// Quick Setup in basic mode; Input and Optimize in advanced mode, with a
// Physical tab of its own last.
class FixtureBar : public TFlowBar {
public:
    using TFlowBar::TFlowBar;

    // The tab definitions take these pointers by value, so the pages have to exist before
    // DefineBasicTabs and DefinePhysicalTab run; defined earlier, a tab would hold null pages.
    bool CreatePages() override {
        quick = new StubPage(QStringLiteral("Quick Setup"), this);
        input = new StubPage(QStringLiteral("Input Files"), this);
        preOptimize = new StubPage(QStringLiteral("Pre-Optimize"), this);
        optimize = new StubPage(QStringLiteral("Optimize"), this);
        return true;
    }
    bool CreatePnrPages() override {
        pnr = new StubPage(QStringLiteral("Lattice"), this);
        return true;
    }
    // One list holds the tabs of both modes. The last argument sorts them: false puts Quick Setup
    // in basic mode, true puts Input and Optimize in advanced mode.
    void DefineBasicTabs() override {
        m_basicTabs.push_back(
            Tab(QStringLiteral("Quick Setup"), {{quick, QStringLiteral("Quick Setup")}}, false));
        m_basicTabs.push_back(Tab(
            QStringLiteral("Input"),
            {{input, QStringLiteral("Input Files")}, {preOptimize, QStringLiteral("Pre-Optimize")}}, true));
        m_basicTabs.push_back(
            Tab(QStringLiteral("Optimize"), {{optimize, QStringLiteral("Optimize")}}, true));
    }
    void DefinePhysicalTab() override {
        auto tab = Tab(QStringLiteral("Physical"), {{pnr, QStringLiteral("Lattice")}}, true);
        // The style decides which buttons the tab's pages get: with it the Lattice page has Run
        // Flow, which the pages of the other tabs lack.
        tab->buttonStyle = flow_id::kStylePhysical;
        m_physicalTabs.push_back(std::move(tab));
    }
    // Copies the first physical tab, so DefinePhysicalTab must have filled the list before;
    // front() on an empty vector is undefined. The page goes back through the reference for the
    // caller to use beside the tab.
    std::unique_ptr<TFlowTabDefinition> DefineVendorPhysicalTab(TFlowPage*& pnrPage) override {
        pnrPage = pnr;
        auto tab = std::make_unique<TFlowTabDefinition>(*m_physicalTabs.front());
        return tab;
    }
    // Refusing here is what makes ExecutePage with its read flag end in the "can not Execute the
    // Read Flow" error.
    bool IsReadyToRead() override { return false; }

    StubPage* quick = nullptr;
    StubPage* input = nullptr;
    StubPage* preOptimize = nullptr;
    StubPage* optimize = nullptr;
    StubPage* pnr = nullptr;

private:
    // Builds one tab with a window of its own. basic is set as the opposite of advanced, so a tab
    // made here belongs to exactly one mode.
    std::unique_ptr<TFlowTabDefinition> Tab(const QString& title,
                                            const QList<QPair<StubPage*, QString>>& pages, bool advanced) {
        auto tab = std::make_unique<TFlowTabDefinition>();
        tab->tabWindow = new TSECTabWnd(this);
        tab->title = title;
        tab->advanced = advanced;
        tab->basic = !advanced;
        for (const auto& [page, pageTitle] : pages)
            tab->AddPage(page, pageTitle);
        return tab;
    }
};

class FlowBarTest : public FlowFrameTest<FixtureBar> {
protected:
    // Runs once before the suite's first test, so the factory is in place when a test's own set-up
    // starts. It hides the base's function of the same name and therefore has to call it. A bar
    // whose Create fails is answered as null.
    static void SetUpTestSuite() {
        FrameStartTest::SetUpTestSuite();
        THVRMainWin::SetFlowBarFactory([](THVRMainWin& frame) -> TFlowBarBridge* {
            auto* bar = new FixtureBar(frame.GetOptions(), &frame);
            return bar->Create() ? bar : nullptr;
        });
    }

    // Reads the top level of the tree, which holds the tab titles; the page titles sit below them.
    QStringList TreeRoots() const {
        QStringList titles;
        for (int i = 0; i < bar->GetTree()->topLevelItemCount(); ++i)
            titles << bar->GetTree()->topLevelItem(i)->text(0);
        return titles;
    }
};

} // namespace

TEST_F(FlowBarTest, BasicModeShowsQuickSetupAndAdvancedTheRestWithPhysicalLast) {
    EXPECT_EQ(bar->objectName(), QStringLiteral("FlowTabs"));
    bar->ShowMode(false);
    EXPECT_EQ(OuterTabLabels(*bar), QStringList{QStringLiteral("Quick Setup")});
    EXPECT_EQ(TreeRoots(), QStringList{QStringLiteral("Quick Setup")});
    EXPECT_EQ(bar->GetActivePage(), bar->quick);

    bar->ShowMode(true);
    const QStringList advanced{QStringLiteral("Input"), QStringLiteral("Optimize"),
                               QStringLiteral("Physical")};
    EXPECT_EQ(OuterTabLabels(*bar), advanced);
    EXPECT_EQ(TreeRoots(), advanced);
    EXPECT_TRUE(Options().GetAdvancedFlow());
    // The page is chosen through the bar and not by a click in the tree, so the tree's current
    // item can be right only if the bar moves it along.
    bar->ActivatePage(bar->preOptimize);
    EXPECT_EQ(bar->GetActivePage(), bar->preOptimize);
    ASSERT_NE(bar->GetTree()->currentItem(), nullptr);
    EXPECT_EQ(bar->GetTree()->currentItem()->text(0), QStringLiteral("Pre-Optimize"))
        << "the tree follows the tabs";

    // The same mode a second time acts as a toggle. The bar is hidden but stays in advanced mode,
    // so the next call, for basic mode, both switches the tabs and shows the bar again.
    bar->ShowMode(true);
    EXPECT_FALSE(bar->isVisible()) << "asking for the mode it shows hides the bar";
    bar->ShowMode(false);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(OuterTabLabels(*bar), QStringList{QStringLiteral("Quick Setup")})
        << "the Physical tab goes with its mode";
}

TEST_F(FlowBarTest, FindPageByTabAndPageTitle) {
    struct Case {
        const char* name;
        TFlowPage* page;
    };
    // A name is the tab's title, a dash and the page's title; case and the blanks round the dash
    // do not matter. "input-pre-optimize" is found although the page title has a dash itself.
    // "Optimize" without a page part finds nothing, and "Input - Optimize" finds nothing because
    // that page sits in another tab. No mode is chosen first, so Physical is found without being
    // shown.
    for (const Case& c :
         {Case{"Input - Pre-Optimize", bar->preOptimize}, Case{"input-pre-optimize", bar->preOptimize},
          Case{"Optimize - Optimize", bar->optimize}, Case{"Optimize", nullptr},
          Case{"Input - Optimize", nullptr}, Case{"Physical - Lattice", bar->pnr},
          Case{"physical-lattice", bar->pnr}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bar->FindPage(QString::fromLatin1(c.name)), c.page);
    }
}

TEST_F(FlowBarTest, ExecutePageAnswersAndLeavesNothingBusy) {
    // Each page is prepared for one way out: Optimize succeeds and leaves a Tcl variable behind,
    // Input Files refuses to run, and Pre-Optimize runs a command that raises a Tcl error.
    bar->optimize->commands = {QStringLiteral("set flow_test_ran 1")};
    bar->input->canRun = false;
    bar->preOptimize->commands = {QStringLiteral("error flow_test_failed")};
    struct Case {
        const char* name;
        bool read;
        int result;
        const char* printed;
    };
    // The result is 0 for success and 1 for each kind of failure, so the printed line is what
    // tells the failures apart. The last row has no page name and sets the read flag, which asks
    // for the read flow instead of a page.
    for (const Case& c :
         {Case{"Optimize - Optimize", false, 0, nullptr},
          Case{"Nowhere - Page", false, 1, "Error: Page \"Nowhere - Page\" could not be found."},
          Case{"Input - Input Files", false, 1,
               "Error: Page \"Input - Input Files\" could not be Executed at this time."},
          Case{"Input - Pre-Optimize", false, 1,
               "Error: There was an error Executing Page \"Input - Pre-Optimize\"."},
          Case{"", true, 1, "Error: Halvaro can not Execute the Read Flow at this time."}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bar->ExecutePage(QString::fromLatin1(c.name), c.read, false, false), c.result);
        if (c.printed) {
            EXPECT_TRUE(TranscriptLines().contains(QString::fromLatin1(c.printed)))
                << TranscriptLines().join('\n').toStdString();
        }
        // Checked after each row, so a count left standing is reported under the name of the call
        // that left it and cannot be hidden by a later one.
        EXPECT_EQ(GetMainWin()->GetBusyCount(), 0);
        EXPECT_FALSE(bar->IsBusy());
    }
    // In Tcl, set with a name alone returns the variable's value, so "1" proves that the page's
    // command reached the interpreter.
    EXPECT_EQ(Eval(QStringLiteral("set flow_test_ran")), QStringLiteral("1"));
}

TEST_F(FlowBarTest, PagesGreyOutWhileTheFrameIsBusy) {
    bar->ShowMode(true);
    bar->ActivatePage(bar->optimize);
    bar->UpdateBusyState();
    // Without an enabled page at the start, the checks for greying out would pass and prove
    // nothing.
    ASSERT_TRUE(bar->optimize->isEnabled());
    SendBusy(true);
    // The page's state is read right after this call, so the test does not depend on when the bar
    // would refresh by itself.
    bar->UpdateBusyState();
    EXPECT_FALSE(bar->optimize->isEnabled());
    EXPECT_FALSE(bar->optimize->GetButton(flow_id::kRunPage)->isEnabled());
    SendBusy(false);
    bar->UpdateBusyState();
    EXPECT_TRUE(bar->optimize->isEnabled());
    EXPECT_TRUE(bar->optimize->GetButton(flow_id::kRunPage)->isEnabled());
}

TEST_F(FlowBarTest, APageWithoutCommandsRunsNothingAndEndsIdle) {
    // canRun stays true and GetCommands succeeds, so the empty list is what is left to make
    // RunPage answer false. The busy count must be back at 0 on this way out as well.
    bar->quick->commands.clear();
    EXPECT_FALSE(bar->quick->RunPage());
    EXPECT_EQ(GetMainWin()->GetBusyCount(), 0);
    // GetButton answers null for a button the page does not have, so these checks read the button
    // layout, not whether a button is enabled.
    EXPECT_EQ(bar->optimize->GetButton(flow_id::kRunFlow), nullptr) << "a flow tab's page leaves a gap";
    EXPECT_NE(bar->pnr->GetButton(flow_id::kRunFlow), nullptr) << "the Physical tab's page has Run Flow";
    EXPECT_NE(bar->pnr->GetButton(flow_id::kRunPage), nullptr);
    EXPECT_EQ(bar->pnr->GetButton(flow_id::kApply), nullptr) << "a run button takes Apply's place";
}

// A bar shorter than its pages scrolls; a run that greys the page out moves
// the focus off its button, and the bar stays where the user had it, its
// tabs in view.
TEST_F(FlowBarTest, GreyingOutThePageLeavesTheBarWhereItWas) {
    bar->ShowMode(true);
    bar->ActivatePage(bar->optimize);
    GetMainWin()->show();
    // A docked bar gets its size from the main window's layout; floating, it can be made 80 pixels
    // high and so shorter than its pages.
    bar->setFloating(true);
    bar->resize(bar->width(), 80);
    // A widget has the keyboard focus only in the active window, so the bar is activated and the
    // events are handled before the focus is set further down.
    QApplication::setActiveWindow(bar);
    QCoreApplication::processEvents();
    auto* scroller = qobject_cast<QScrollArea*>(bar->widget());
    ASSERT_NE(scroller, nullptr);
    // With no range to scroll, the value would be 0 whatever happened and the checks below could
    // not fail.
    ASSERT_GT(scroller->verticalScrollBar()->maximum(), 0) << "the bar is shorter than its pages";
    scroller->verticalScrollBar()->setValue(0);
    QWidget* run = bar->optimize->GetButton(flow_id::kRunPage);
    // Disabling a widget moves the focus on only if the focus was there, so the button has to hold
    // it before the page greys out.
    run->setFocus();
    ASSERT_TRUE(run->hasFocus());
    SendBusy(true);
    bar->UpdateBusyState();
    EXPECT_EQ(scroller->verticalScrollBar()->value(), 0);
    SendBusy(false);
    bar->UpdateBusyState();
    EXPECT_EQ(scroller->verticalScrollBar()->value(), 0);
}
