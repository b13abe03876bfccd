/*
 * Checks tab geometry at two levels. The first tests call the layout functions directly with a
 * measure of 10 pixels per character, so the expected rectangles can be worked out by hand and no
 * font matters. The later ones drive a real T3DTabWnd with three pages and compare it with those
 * same functions or with its own font metrics, because real label widths differ between platforms.
 * They need a running QApplication, and the fixture adds its pages before it shows the window.
 */
#include "widgets/TabLayout.h"

#include "widgets/T3DTabWnd.h"
#include "widgets/TTabCtrl3d.h"

#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tablayout;

namespace {

// Every character 10 pixels wide: "Eighty.." is 80, "..." is 30.
int TenPerCharacter(const QString& text) {
    return 10 * static_cast<int>(text.size());
}

// Labels of 8, 6 and 4 characters measure 80, 60 and 40; with 12 pixels of margin the tabs are 92,
// 72 and 52 wide, 216 together.
const QList<TTab> kThree = {{"Eighty..", false}, {"Sixty.", false}, {"Four", false}};

QList<int> Widths(const TTabStrip& strip) {
    QList<int> widths;
    for (const QRect& rect : strip.rects)
        widths << rect.width();
    return widths;
}

TEST(TabLayout, RowThatFits) {
    // The -1 means no active tab, so no rectangle is enlarged. The row starts at 7 and ends at 7 +
    // 216 = 223, inside 300, so the tabs keep their full widths.
    const TTabStrip strip = LayoutTabs({0, 0, 300, 30}, kTabsAbove, kThree, -1, TenPerCharacter);
    EXPECT_EQ(Widths(strip), (QList<int>{92, 72, 52}));
    EXPECT_FALSE(strip.overflow);
    EXPECT_EQ(strip.standardWidth, 300);
    EXPECT_EQ(strip.rects[0], QRect(7, 5, 92, 22)) << "7 from the left, 25 above the bottom";
    EXPECT_EQ(strip.rects[2].left(), 7 + 92 + 72);
}

TEST(TabLayout, RowThatOverflowsShrinksAndCutsLabels) {
    // The standard width is 150 / 3 = 50. The row would end at 223, which is 73 past the edge, and
    // all three tabs are wider than 50, so all three give way.
    const TTabStrip strip = LayoutTabs({0, 0, 150, 30}, kTabsAbove, kThree, -1, TenPerCharacter);
    EXPECT_TRUE(strip.overflow);
    EXPECT_EQ(strip.standardWidth, 50);
    EXPECT_EQ(Widths(strip), (QList<int>{68, 48, 28})) << "the excess 73 shared by three: 24 each";
    EXPECT_EQ(strip.rects[1].left(), 7 + 68);

    // The label has to leave 6 pixels of the standard width free: "E..." takes 40 of 50, while
    // "Ei..." would take all 50. "Four" is 40 wide and stays whole.
    const QStringList shown{FitLabel(kThree[0], strip.overflow, strip.standardWidth, TenPerCharacter),
                            FitLabel(kThree[1], strip.overflow, strip.standardWidth, TenPerCharacter),
                            FitLabel(kThree[2], strip.overflow, strip.standardWidth, TenPerCharacter)};
    EXPECT_EQ(shown, (QStringList{"E...", "S...", "Four"}));
    EXPECT_EQ(FitLabel(kThree[0], false, 50, TenPerCharacter), "Eighty..") << "a row that fits cuts nothing";
    // The icon takes 19 pixels, so "E..." would need 40 + 19 = 59 of the 50.
    EXPECT_EQ(FitLabel({"Eighty..", true}, true, 50, TenPerCharacter), "...")
        << "an icon leaves no room for a letter";
}

TEST(TabLayout, OnlyTabsWiderThanTheStandardWidthShrink) {
    const QList<TTab> tabs = {{"abcdefghijklmn", false}, {"ab", false}, {"abcdefghijklmn", false}};
    // 152, 32, 152 in 200: standard 66; the row ends at 343, 143 too far.
    const TTabStrip strip = LayoutTabs({0, 0, 200, 30}, kTabsBelow, tabs, -1, TenPerCharacter);
    // Two tabs exceed 66, so the 143 is divided by two, not three: 143 / 2 = 71 and 152 - 71 = 81.
    // The tab of 32 keeps its width.
    EXPECT_EQ(Widths(strip), (QList<int>{81, 32, 81}));
    EXPECT_EQ(strip.rects[0].top(), 2) << "below the pages the tabs hang from the top";
}

TEST(TabLayout, TabWidths) {
    // An empty label still costs the margin of 12, and an icon adds 19, which gives 31. The
    // label's own width comes on top: 30 + 31 = 61.
    EXPECT_EQ(TabWidth({"", true}, TenPerCharacter), 31) << "an icon and no label";
    EXPECT_EQ(TabWidth({"", false}, TenPerCharacter), 12);
    EXPECT_EQ(TabWidth({"abc", true}, TenPerCharacter), 61);
    // The last two arguments are the amount to shrink by and the standard width. A tab of 42 is
    // wider than 40 and loses 5; against 42 it is not wider and stays as it is.
    EXPECT_EQ(TabWidth({"abc", false}, TenPerCharacter, 5, 40), 37);
    EXPECT_EQ(TabWidth({"abc", false}, TenPerCharacter, 5, 42), 42) << "not wider than the standard width";
    EXPECT_EQ(MaxTabWidth({}, TenPerCharacter), 0);
    EXPECT_EQ(MaxTabWidth(kThree, TenPerCharacter), 92);
}

TEST(TabLayout, ColumnsOnEitherSide) {
    // In a column the tabs share the width of the widest, 92, and follow each other every 22
    // pixels from 7: tops 7, 29 and 51.
    const TTabStrip left = LayoutTabs({0, 0, 100, 300}, kTabsLeft, kThree, -1, TenPerCharacter);
    EXPECT_EQ(left.standardWidth, 92);
    EXPECT_EQ(left.rects[0], QRect(100 - 92 - 6, 7, 92, 22));
    EXPECT_EQ(left.rects[2], QRect(2, 7 + 44, 92, 22));
    EXPECT_TRUE(left.overflow) << "overflow compares the width with the sum of the tabs";

    const TTabStrip right = LayoutTabs({0, 0, 100, 300}, 0, kThree, -1, TenPerCharacter);
    EXPECT_EQ(right.rects[1], QRect(92 + 6, 29, 92, 22));
}

TEST(TabLayout, TheActiveTabStandsOut) {
    struct Case {
        int style;
        QMargins growth; // left, top, right, bottom
    };
    // The side that meets the page does not grow, so its margin is 0; the other three grow by 3.
    // Flat tabs do not grow at all.
    const Case cases[] = {{kTabsAbove, {3, 3, 3, 0}},         {kTabsBelow, {3, 0, 3, 3}},
                          {kTabsLeft, {3, 3, 0, 3}},          {0, {0, 3, 3, 3}},
                          {kTabsAbove | kFlat, {0, 0, 0, 0}}, {kTabsLeft | kFlat, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        const TEdges client{0, 0, 400, 300};
        const TTabStrip plain = LayoutTabs(client, c.style, kThree, -1, TenPerCharacter);
        const TTabStrip active = LayoutTabs(client, c.style, kThree, 1, TenPerCharacter);
        EXPECT_EQ(active.rects[1], plain.rects[1].marginsAdded(c.growth)) << "style " << c.style;
        // The neighbour keeps its place, so in a row the active tab overlaps it by 3 pixels
        // instead of pushing it aside.
        EXPECT_EQ(active.rects[0], plain.rects[0]) << "style " << c.style;
    }
}

TEST(TabLayout, TabAreaPerStyle) {
    EXPECT_EQ(TabAreaSize(false, kTabsAbove, 90), QSize(0, 0));
    EXPECT_EQ(TabAreaSize(true, kTabsAbove, 90), QSize(0, 30));
    EXPECT_EQ(TabAreaSize(true, kTabsBelow, 90), QSize(0, 30));
    // The widest tab, 90, plus 8.
    EXPECT_EQ(TabAreaSize(true, kTabsLeft, 90), QSize(98, 30));
    EXPECT_EQ(TabAreaSize(true, 0, 90), QSize(30, 0));
    EXPECT_EQ(LayoutTabArea(true, 90), QSize(98, 30));
    EXPECT_EQ(LayoutTabArea(false, 90), QSize(0, 0));
}

TEST(TabLayout, WindowLayoutPerStyle) {
    struct Case {
        int style;
        QRect tabControl;
        QRect page;
    };
    // With tabs above, the page starts where the strip of 31 ends and stops at 31 + 265 = 296, 4
    // short of the bottom. A flat style takes 4 pixels from the strip and gives them to the page:
    // 31 becomes 27 and 265 becomes 269; on the left 101 becomes 97 and 291 becomes 295.
    const Case cases[] = {
        {kTabsAbove, {6, 0, 387, 31}, {6, 31, 386, 265}},
        {kTabsBelow, {6, 270, 387, 31}, {6, 4, 386, 265}},
        {kTabsLeft, {0, 4, 101, 290}, {101, 4, 291, 290}},
        {0, {299, 0, 101, 290}, {6, 4, 292, 290}},
        {kTabsAbove | kFlat, {6, 0, 387, 27}, {6, 27, 386, 269}},
        {kTabsLeft | kFlat, {0, 4, 97, 290}, {97, 4, 295, 290}},
    };
    for (const Case& c : cases) {
        const TTabWindowLayout layout = LayoutTabWindow({0, 0, 400, 300}, c.style, QSize(100, 30));
        EXPECT_EQ(layout.tabControl, c.tabControl) << "style " << c.style;
        EXPECT_EQ(layout.page, c.page) << "style " << c.style;
    }
    // An empty tab area stands for a hidden strip. The page moves up to 1 and still ends at 1 +
    // 295 = 296.
    const TTabWindowLayout hidden = LayoutTabWindow({0, 0, 400, 300}, kTabsAbove, QSize(0, 0));
    EXPECT_EQ(hidden.page, QRect(6, 1, 386, 295));
}

// The window with its pages, as the flow bar holds it.
class TabWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A page's index in `pages` is also its tab index, and the first page added starts as the
        // active one; the tests rely on both.
        for (const char* label : {"Input", "Technology", "Synthesis and Output"}) {
            auto* page = new QLabel(QString::fromLatin1(label));
            pages << page;
            window.AddTab(page, QString::fromLatin1(label));
        }
        window.resize(500, 300);
        window.show();
    }

    // The point is in the tab control's coordinates, so the click must go to that control and not
    // to the window.
    QPoint TabCentre(int index) { return window.GetTabControl()->GetTabRect(index).center(); }

    T3DTabWnd window;
    QList<QWidget*> pages;
};

TEST_F(TabWindowTest, LaysOutTheTabsAndTheActivePage) {
    const TTabCtrl3d* tabs = window.GetTabControl();
    // The widest tab is taken from the widget itself, so the expectation holds whatever font the
    // platform gives.
    const TTabWindowLayout expected =
        LayoutTabWindow({0, 0, 500, 300}, kTabsAbove, QSize(tabs->GetMaxTabWidth() + 8, 30));
    EXPECT_EQ(tabs->geometry(), expected.tabControl);
    EXPECT_EQ(window.GetActivePage(), pages[0]);
    EXPECT_EQ(pages[0]->geometry(), expected.page);
    EXPECT_FALSE(pages[1]->isVisible());
    EXPECT_EQ(window.GetTabAreaSize(), QSize(0, 30));

    window.SetTabStyle(kTabsLeft);
    EXPECT_EQ(window.GetTabAreaSize(), QSize(tabs->GetMaxTabWidth() + 8, 30));
    EXPECT_EQ(tabs->GetTabRect(1).width(), tabs->GetMaxTabWidth());
}

TEST_F(TabWindowTest, ClickingATabShowsItsPage) {
    // The spy must be connected before the click, or the signal would be missed.
    QSignalSpy activated(&window, &T3DTabWnd::tabActivated);
    QTest::mouseClick(window.GetTabControl(), Qt::LeftButton, Qt::NoModifier, TabCentre(2));
    EXPECT_EQ(window.GetActiveTab(), 2);
    EXPECT_TRUE(pages[2]->isVisible());
    EXPECT_FALSE(pages[0]->isVisible());
    EXPECT_EQ(activated.size(), 1);
    // 22 for a plain tab and 3 more at the top.
    EXPECT_EQ(window.GetTabControl()->GetTabRect(2).height(), 25) << "the active tab stands out";

    window.EnableTabs(false);
    QTest::mouseClick(window.GetTabControl(), Qt::LeftButton, Qt::NoModifier, TabCentre(0));
    EXPECT_EQ(window.GetActiveTab(), 2) << "disabled tabs do not switch";
}

TEST_F(TabWindowTest, AHiddenStripTakesNoRoom) {
    bool shown = false;
    // The lambda reads `shown` by reference, so the test changes the flag and then calls
    // RecalcLayout, which asks again.
    window.SetTabStripShown([&shown] { return shown; });
    window.RecalcLayout();
    EXPECT_EQ(window.GetTabAreaSize(), QSize(0, 0));
    EXPECT_FALSE(window.GetTabControl()->isVisible());
    EXPECT_EQ(pages[0]->geometry().top(), 1);
    shown = true;
    window.RecalcLayout();
    EXPECT_TRUE(window.GetTabControl()->isVisible());
}

TEST_F(TabWindowTest, NarrowWindowCutsLabelsThatStillFit) {
    window.resize(160, 300);
    const TTabCtrl3d* tabs = window.GetTabControl();
    // Without overflow no label would be cut and the loop below would check nothing.
    ASSERT_TRUE(tabs->IsOverflowing());
    const QFontMetrics metrics = tabs->fontMetrics();
    for (int i = 0; i < tabs->GetTabCount(); ++i) {
        const QString shown = tabs->GetDisplayLabel(i);
        if (shown != tabs->GetLabel(i)) {
            EXPECT_TRUE(shown.endsWith("...")) << shown.toStdString();
            EXPECT_LE(metrics.horizontalAdvance(shown) + 6, tabs->GetStandardWidth()) << shown.toStdString();
        }
    }
    EXPECT_NE(tabs->GetDisplayLabel(2), tabs->GetLabel(2)) << "the longest label is cut";
}

// The tabs are as wide as their labels in the font they have now: a larger
// font widens them at once, and the old font narrows them again.
TEST_F(TabWindowTest, TabsFollowTheirFont) {
    TTabCtrl3d* tabs = window.GetTabControl();
    const QFont small = tabs->font();
    const int before = tabs->GetLabelWidth(2);
    const int widestBefore = tabs->GetMaxTabWidth();
    ASSERT_EQ(before, QFontMetrics(small).horizontalAdvance(tabs->GetLabel(2)));
    QFont large = small;
    // The size comes from QFontInfo because QFont::pixelSize() is -1 for a font set in points.
    large.setPixelSize(3 * QFontInfo(small).pixelSize());
    tabs->setFont(large);
    EXPECT_EQ(tabs->GetLabelWidth(2), QFontMetrics(large).horizontalAdvance(tabs->GetLabel(2)));
    EXPECT_GT(tabs->GetLabelWidth(2), before);
    EXPECT_GT(tabs->GetMaxTabWidth(), widestBefore);
    // Going back to the first font shows that no width measured with the large one is kept.
    tabs->setFont(small);
    EXPECT_EQ(tabs->GetLabelWidth(2), before);
    EXPECT_EQ(tabs->GetMaxTabWidth(), widestBefore);
}

TEST_F(TabWindowTest, DisabledTabsDrawTheirLabelsGrey) {
    // Collects the distinct colours inside the middle tab, which is not the active one. The inset
    // of a few pixels leaves the tab's edges out, so their colours cannot pass for text.
    const auto inkOf = [this] {
        const QImage image = window.GetTabControl()->grab().toImage();
        const QRect tab = window.GetTabControl()->GetTabRect(1);
        QSet<QRgb> colours;
        for (int y = tab.top() + 3; y < tab.bottom() - 2; ++y)
            for (int x = tab.left() + 6; x < tab.right() - 6; ++x)
                colours.insert(image.pixel(x, y));
        return colours;
    };
    const QColor enabledText = window.palette().color(QPalette::Active, QPalette::ButtonText);
    const QColor disabledText = window.palette().color(QPalette::Disabled, QPalette::ButtonText);
    // With equal colours the checks below could not tell an enabled label from a disabled one.
    ASSERT_NE(enabledText, disabledText);
    EXPECT_TRUE(inkOf().contains(enabledText.rgb()));
    window.EnableTabs(false);
    const QSet<QRgb> grey = inkOf();
    EXPECT_FALSE(grey.contains(enabledText.rgb()));
    EXPECT_TRUE(grey.contains(disabledText.rgb()));
}

} // namespace
