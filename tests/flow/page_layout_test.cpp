// The arithmetic of a flow page's button row and help text.

#include "flow/base/FlowPageLayout.h"

#include <gtest/gtest.h>

using namespace flowlayout;

TEST(PageLayoutTest, ButtonSizeHasAFloor) {
    EXPECT_EQ(ButtonSize(8, 6, 13), QSize(75, 23)) << "\"Run Flow\": max(75, 68)";
    EXPECT_EQ(ButtonSize(12, 8, 20), QSize(116, 25));
}

TEST(PageLayoutTest, HelpTextCountsTabsAndLineBreaks) {
    // "a\tb\nc": one line break; 5 - 1 + 7 = 11 characters. The box of a
    // page 100 wide starts at 13 and is 73 wide: 60 pixels, 10 characters a line.
    EXPECT_EQ(HelpTextHeight(QStringLiteral("a\tb\nc"), 100, 6, 10), (2 + 1) * 10 + 4);
    EXPECT_EQ(HelpTextHeight(QString(), 100, 6, 10), 0);
    EXPECT_EQ(HelpTextHeight(QStringLiteral("text"), 4, 6, 10), 0) << "no room for a character";
}

TEST(PageLayoutTest, ButtonRowRunsRightToLeftAndGapsKeepTheirPlace) {
    // Run Flow absent (a gap), Apply, Help; page 300 wide, row at 200.
    const TButtonRow row =
        LayoutButtonRow({QSize(), QSize(75, 23), QSize(75, 23)}, QRect(0, 0, 320, 400), 300, 200);
    EXPECT_EQ(row.buttons[2], QRect(300 - 14 - 75, 202, 75, 23));
    EXPECT_EQ(row.buttons[1], QRect(300 - 14 - 75 - 4 - 75, 202, 75, 23));
    EXPECT_TRUE(row.buttons[0].isEmpty());
    EXPECT_EQ(row.row, QRect(0, 200, 320, 27));

    const TButtonRow low = LayoutButtonRow({QSize(75, 23)}, QRect(0, 0, 320, 210), 300, 200);
    EXPECT_EQ(low.row.top(), 210 - 23 - 4) << "the row stays inside the page";
}
