// The constraint page base: refreshes while seen or on the next activation,
// apply through the API, the pad-type lists and command routing.

#include "ConstraintFixture.h"
#include "app/docview/TCmdTarget.h"
#include "app/toolframe/TDalMessageKinds.h"
#include "constraints/api/TConsApi.h"
#include "engine/api/constraint_types.h"
#include "flow/base/TFlowBar.h"

#include <QComboBox>

namespace {

// The smallest flow bar: the pages sit in it, nothing more.
class TBareFlowBar : public TFlowBar {
public:
    TBareFlowBar() : TFlowBar(nullptr) {}
    // Page creation reports success without making anything, so the page built by the test is the
    // only one involved.
    bool CreatePages() override { return true; }
    bool CreatePnrPages() override { return true; }
    void DefineBasicTabs() override {}
    void DefinePhysicalTab() override {}
};

using PageBaseTest = ConstraintTest;

// A message that arrives while the page is hidden only marks a refresh as pending. The next
// activation carries it out and clears the mark, so activating again without a new message costs
// nothing.
TEST_F(PageBaseTest, AHiddenPageInTheFlowBarRefreshesOnceWhenShown) {
    TBareFlowBar bar;
    TRecordingPage page(&bar);
    ASSERT_TRUE(page.IsInFlowBar());
    EXPECT_FALSE(page.IsWindowCreated());
    EXPECT_EQ(page.refreshes, 0);
    page.OnToolNotify(DalMsgDesignChanged);
    EXPECT_EQ(page.refreshes, 0);
    EXPECT_TRUE(page.IsRefreshPending());

    page.show();
    page.OnSetActive();
    EXPECT_EQ(page.refreshes, 1);
    EXPECT_FALSE(page.IsRefreshPending());
    page.OnSetActive();
    EXPECT_EQ(page.refreshes, 1);

    page.hide();
    // Two messages while hidden are merged into one pending refresh: the count goes from 1 to 2 on
    // activation, not to 3.
    page.OnToolNotify(DalMsgDesignChanged);
    page.OnToolNotify(DalMsgDesignChanging);
    EXPECT_EQ(page.refreshes, 1);
    page.show();
    page.OnSetActive();
    EXPECT_EQ(page.refreshes, 2);

    // Shown, it refreshes at once; 170 never refreshes.
    page.OnToolNotify(DalMsgDesignChanged);
    EXPECT_EQ(page.refreshes, 3);
    // The count stays at 3, and the answer false tells the caller that no refresh took place.
    EXPECT_FALSE(page.OnToolNotify(DalMsgConstraintsApplied));
    EXPECT_EQ(page.refreshes, 3);
}

// In a property sheet the page refreshes once its window exists, seen or not.
TEST_F(PageBaseTest, APageOutsideAFlowBarRefreshesWhileHiddenOnceItWasShown) {
    TRecordingPage page;
    ASSERT_FALSE(page.IsInFlowBar());
    page.OnToolNotify(DalMsgDesignChanged);
    // The page has never been shown, so it has no window yet and the message refreshes nothing.
    EXPECT_EQ(page.refreshes, 0);
    page.show();
    // Hiding keeps the window that show() created, which is why the next message refreshes the
    // page although nobody sees it.
    page.hide();
    page.OnToolNotify(DalMsgDesignChanged);
    EXPECT_EQ(page.refreshes, 1);
}

// The order is store, run, mark, tell. A page that refuses to store stops the chain at its first
// step, so the engine, the save mark and the other pages stay untouched, and a second try can
// still succeed with the same record.
TEST_F(PageBaseTest, ApplyStoresRunsTheChangesMarksASaveAndTellsTheOtherPages) {
    ReadTreeFixture();
    TRecordingPage page;
    TRecordingPage other;
    AddPortRecord(*api->GetPortTable(), QStringLiteral("en"), "ARRIVAL_TIME", "3");

    page.storeAnswer = false;
    EXPECT_FALSE(page.ApplyPage());
    EXPECT_FALSE(api->IsSaveNeeded());
    EXPECT_FALSE(Transcript().contains(QStringLiteral("set_attribute")));
    EXPECT_EQ(other.notices, QList<int>{});

    page.storeAnswer = true;
    EXPECT_TRUE(page.ApplyPage());
    // Counts the refused attempt too: one store for each call of ApplyPage.
    EXPECT_EQ(page.stores, 2);
    EXPECT_TRUE(api->IsSaveNeeded());
    EXPECT_TRUE(Transcript().contains(QStringLiteral("ARRIVAL_TIME 3")));
    // Exactly one notice: the attribute changes the engine reports during the apply do not reach
    // the pages as a design change.
    EXPECT_EQ(other.notices, QList<int>{DalMsgConstraintsApplied});
}

// Committing is the API's apply with a save, nothing of the page's own.
TEST_F(PageBaseTest, CommitConstraintsAppliesWithoutStoringThePage) {
    ReadTreeFixture();
    TRecordingPage page;
    AddPortRecord(*api->GetPortTable(), QStringLiteral("en"), "ARRIVAL_TIME", "4");
    // With false nothing is sent and the record stays in the table, so the next call can still
    // apply it.
    page.CommitConstraints(false);
    EXPECT_FALSE(Transcript().contains(QStringLiteral("ARRIVAL_TIME 4")));
    page.CommitConstraints(true);
    EXPECT_EQ(page.stores, 0);
    EXPECT_TRUE(Transcript().contains(QStringLiteral("ARRIVAL_TIME 4")));
}

// Counts how often command 4711 arrives. The handler captures this object's address, so the object
// has to stay where it was built.
class TCommandCatcher : public TCmdTarget {
public:
    TCommandCatcher() {
        OnCommandId(4711, [this] { ++taken; });
    }
    int taken = 0;
};

class TTreePage : public TRecordingPage {
public:
    TCmdTarget* GetCommandTarget() const override { return &catcher; }
    // Mutable because the const GetCommandTarget has to hand out a pointer through which the
    // handler may change the count.
    mutable TCommandCatcher catcher;
};

TEST_F(PageBaseTest, CommandsReachTheTreeFirst) {
    TTreePage page;
    EXPECT_TRUE(page.OnCommand(4711));
    EXPECT_EQ(page.catcher.taken, 1);
    // Neither the target nor the page handles 4712, so the command is reported as not taken.
    EXPECT_FALSE(page.OnCommand(4712));
}

// A page with a pad-type list.
class TPadPage : public TRecordingPage {
public:
    TPadPage() {
        // The page is the parent and deletes the combo box; the member is only a plain pointer to
        // it.
        combo = new QComboBox(this);
        // FillPadTypeCombo is given a pad kind and no widget, so the box has to be registered
        // under this id to be found.
        RegisterControl(kPadTypeCombo, combo);
    }
    // Keeps the order of the box, which the sorting check depends on.
    QStringList Items() const {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    QComboBox* combo;
};

TEST_F(PageBaseTest, PadTypeListsHoldTheTargetLibrarysBufferNamesSorted) {
    // The library has to be loaded in the engine as well as chosen as the technology. With the
    // choice alone the list would stay empty, as the last test shows.
    Eval(QStringLiteral("load_library ice40"));
    ChooseTechnology("Lattice", "iCE40");
    ASSERT_EQ(TCnsPageBase::GetTargetLibraryName(), QStringLiteral("ice40"));
    TPadPage page;
    for (int kind : {TCnsPageBase::kInputPads, TCnsPageBase::kOutputPads, TCnsPageBase::kClockPads,
                     TCnsPageBase::kBidirPads}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(page.FillPadTypeCombo(kind));
        const QStringList items = page.Items();
        QStringList sorted = items;
        // Upper and lower case count as equal, so "b" comes before "C", where a plain comparison
        // would put "C" first. "None" is sorted among the names and not kept at the top.
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        EXPECT_EQ(items, sorted);
        // Written to hold for a kind with cells and for one without: names bring "None" and an
        // enabled box, no names bring neither.
        EXPECT_EQ(page.combo->isEnabled(), !items.isEmpty());
        EXPECT_EQ(items.contains(QStringLiteral("None")), !items.isEmpty());
        // The names find their cells again; "None" finds none.
        for (const QString& name : items)
            EXPECT_EQ(TCnsPageBase::FindPadCell(name) != nullptr, name != QStringLiteral("None"))
                << name.toStdString();
    }
    // No cell of the kind: empty, disabled, without "None".
    EXPECT_TRUE(page.FillPadTypeCombo(99));
    EXPECT_FALSE(page.combo->isEnabled());
    EXPECT_TRUE(page.Items().isEmpty());
}

// Differs from a known library without matching cells, where the box is disabled. Here the library
// cannot be found at all: the old entries go, but the box is enabled.
TEST_F(PageBaseTest, AnUnknownTargetLibraryGivesAnEmptyEnabledList) {
    ChooseTechnology("Lattice", "iCE40");
    // Empties the engine but leaves the chosen technology in the options, so the target library
    // has a name and no content.
    Eval(QStringLiteral("clean_all"));
    TPadPage page;
    // Starts from the opposite state, one entry and disabled, so both checks below can pass only
    // if the call changed the box.
    page.combo->addItem(QStringLiteral("stale"));
    page.combo->setEnabled(false);
    EXPECT_TRUE(page.FillPadTypeCombo(TCnsPageBase::kInputPads));
    EXPECT_TRUE(page.Items().isEmpty());
    EXPECT_TRUE(page.combo->isEnabled());
}

} // namespace
