// The design browser as a designer meets it: opened on all libraries, walked
// down the demonstration design, following design changes and selections.

#include "BrowserFixture.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "design/browser/TGuiBrowserDoc.h"
#include "design/browser/TGuiBrowserView.h"

#include <QTreeWidgetItem>

TEST_F(BrowserTest, AllLibrariesWithTheDemoDesign) {
    ReadDemo();
    TGuiBrowserView* view = OpenBrowser();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(DocumentOf(view)->GetTitle(), "Design Browser : All Libraries");
    const TGuiBrowserCtrl* tree = view->GetControl();
    QStringList top;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        top << tree->topLevelItem(i)->text(0);
    EXPECT_TRUE(top.contains("work")) << top.join(", ").toStdString();
    QTreeWidgetItem* rtl = Item(tree, "work/demo_top/rtl");
    ASSERT_NE(rtl, nullptr);
    EXPECT_EQ(Children(rtl), QStringList()) << Children(rtl).join(", ").toStdString();
}
