// The table of tree item definitions: the browser's rows and images, look-up
// without letter case, duplicates, and the filters kept in the profile.

#include "app/registry/AppProfile.h"
#include "design/browser/TDBHierCtrlFactory.h"
#include "design/browser/TGuiTreeItemDef.h"
#include "design/browser/TGuiTreeItemDefTable.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// Gives each test a newly filled table and addresses the filter section of the profile before and
// after it. The profile outlives the table, so a value left there by one test would change what
// LoadFilters finds in the next.
class ItemDefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The write precedes filling the table, and TearDown repeats it even when an ASSERT ended
        // the test early.
        WriteProfileString(TGuiTreeItemDefTable::kFilterSection, QString(), QString());
        TDBHierCtrlFactory::AddBrowserItemDefs(table);
    }
    void TearDown() override {
        WriteProfileString(TGuiTreeItemDefTable::kFilterSection, QString(), QString());
    }
    static void Store(const QString& key, const QString& value) {
        WriteProfileString(TGuiTreeItemDefTable::kFilterSection, key, value);
    }

    // gtest builds a new fixture object per test, so definitions, image positions and loaded
    // filters start over each time.
    TGuiTreeItemDefTable table;
};

TEST_F(ItemDefsTest, TheBrowserRowsWithTheirImages) {
    // Fatal on a mismatch, because the loop below uses the table's size to index keys.
    ASSERT_EQ(table.GetSize(), 21);
    EXPECT_EQ(TGuiTreeItemDefTable::GetTreeItemDefTable(), &table);
    const QStringList keys{"Library Set",
                           "Library",
                           "Cell",
                           "View",
                           "Instance",
                           "Net",
                           "Port",
                           "port bidir",
                           "port input",
                           "port output",
                           "port clock",
                           "Pin",
                           "pin bidir",
                           "pin input",
                           "pin output",
                           "pin clock",
                           "Folder",
                           "port in folder",
                           "port out folder",
                           "port bidir folder",
                           "port clock folder"};
    // The next image position expected. A row with both states takes two numbers: if "open" is 0
    // and "close" is 1, the next row's "open" must be 2.
    int images = 0;
    for (int i = 0; i < table.GetSize(); ++i) {
        const TGuiTreeItemDef* definition = table.GetAt(i);
        EXPECT_EQ(definition->GetKey(), keys[i]);
        EXPECT_EQ(definition->GetTableIndex(), i);
        EXPECT_EQ(definition->GetMenuResource(), 300u);
        // Image positions follow the rows, "open" before "close".
        EXPECT_EQ(definition->GetImageIndex("open"), images++) << keys[i].toStdString();
        // A row without a "close" image answers with a negative index and uses up no position.
        if (definition->GetImageIndex("close") >= 0) {
            EXPECT_EQ(definition->GetImageIndex("close"), images++);
        }
    }
    const TGuiImageList* list = table.GetImageList(TGuiTreeItemDefTable::kNormalImages);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetImageCount(), images);
    for (int i = 0; i < images; ++i) {
        const QPixmap image = list->GetImage(i);
        EXPECT_EQ(image.size(), QSize(16, 15)) << i;
        // Drawn, with a transparent background.
        const QImage pixels = image.toImage();
        EXPECT_EQ(qAlpha(pixels.pixel(0, 0)), 0) << i;
        // Of the 16 x 15 = 240 pixels more than 20 must be fully opaque, so a blank picture fails
        // although its corner is transparent as required.
        int opaque = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                opaque += qAlpha(pixels.pixel(x, y)) == 255;
        EXPECT_GT(opaque, 20) << i;
    }
    EXPECT_EQ(table.GetImageList(1), nullptr);
    EXPECT_EQ(table.FindItemDef("Library")->GetSubmenuIndex(), 4);
}

TEST_F(ItemDefsTest, KeysIgnoreLetterCaseAndADuplicateIsFreed) {
    EXPECT_EQ(table.FindItemDef("PIN INPUT"), table.FindItemDef("pin input"));
    EXPECT_NE(table.FindItemDef("Pin Input"), nullptr);
    EXPECT_EQ(table.FindItemDef("Pin inputs"), nullptr);
    // Counted beforehand to show that a refused definition leaves no bitmap behind in the list.
    const int images = table.GetImageList(0)->GetImageCount();
    // Differs from the browser's "Library" by letter case alone, which is enough to be refused
    // with -1. The pointer is moved in, so the test must not use it afterwards.
    auto duplicate = std::make_unique<TGuiTreeItemDef>("library");
    duplicate->AddImage("open", table.LoadBitmap(":/browser/cell.xpm"));
    EXPECT_EQ(table.AddItemDef(std::move(duplicate)), -1);
    EXPECT_EQ(table.GetSize(), 21);
    EXPECT_EQ(table.GetImageList(0)->GetImageCount(), images);
    EXPECT_EQ(table.AddItemDef(nullptr), -1);
    // A state that gets another bitmap starts without an image again.
    TGuiTreeItemDef definition("x");
    const QPixmap* first = table.LoadBitmap(":/browser/net.xpm");
    EXPECT_TRUE(definition.AddImage("open", first));
    // This definition was never added to the table, so the test sets a position by hand. Adding
    // the same bitmap pointer again keeps the 7; a second load of the same file gives another
    // pointer and resets the index to -1.
    definition.GetBitmapMap(1)["open"].imageIndex = 7;
    EXPECT_TRUE(definition.AddImage("open", first));
    EXPECT_EQ(definition.GetImageIndex("open"), 7);
    EXPECT_TRUE(definition.AddImage("open", table.LoadBitmap(":/browser/net.xpm")));
    EXPECT_EQ(definition.GetImageIndex("open"), -1);
    EXPECT_FALSE(definition.AddImage("close", nullptr));
}

TEST_F(ItemDefsTest, FiltersInTheProfile) {
    struct Case {
        const char* key;
        const char* stored; // nullptr: nothing stored
        bool visible;
        int second;
    };
    // A stored value is the visible flag followed by the second filter. An unreadable or absent
    // flag means visible, and an unreadable or absent second number means 0: "0 x" hides the row
    // with second filter 0, "not a number" shows it.
    const Case cases[] = {
        {"Net", "0 0", false, 0},    {"Cell", "1 3", true, 3},      {"View", "not a number", true, 0},
        {"Instance", "0", false, 0}, {"Library", nullptr, true, 0}, {"Pin", "0 x", false, 0},
    };
    for (const Case& c : cases)
        if (c.stored != nullptr)
            Store(c.key, c.stored);
    ASSERT_TRUE(table.LoadFilters());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(table.FindItemDef(c.key)->IsVisible(), c.visible);
        EXPECT_EQ(table.FindItemDef(c.key)->GetSecondFilter(), c.second);
    }
    table.FindItemDef("Net")->SetVisible(true);
    table.FindItemDef("Port")->SetVisible(false);
    // Saving also writes rows that had nothing stored: "port clock folder" gets its defaults as "1
    // 0". Cell comes back as the "1 3" it was loaded with, and Net turns from "0 0" into "1 0".
    ASSERT_TRUE(table.SaveFilters());
    EXPECT_EQ(GetProfileString(TGuiTreeItemDefTable::kFilterSection, "Net"), "1 0");
    EXPECT_EQ(GetProfileString(TGuiTreeItemDefTable::kFilterSection, "Port"), "0 0");
    EXPECT_EQ(GetProfileString(TGuiTreeItemDefTable::kFilterSection, "Cell"), "1 3");
    EXPECT_EQ(GetProfileString(TGuiTreeItemDefTable::kFilterSection, "port clock folder"), "1 0");
}

} // namespace
