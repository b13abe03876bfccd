/*
 * Checks the tool bar layout model without opening a main window. The fixed tables come first: the
 * default bars, the groups offered for customizing, and the comma-separated text form of a button
 * list. The other tests edit a layout object, then pass one through the profile, where a bar's
 * buttons sit in an entry named after its id. The profile is shared state, so that test picks its
 * own profile key and clears it before saving.
 */
#include "app/mainwin/TToolBarLayout.h"
#include "app/mainwin/running_app.h"
#include "app/registry/AppProfile.h"

#include <gtest/gtest.h>

namespace {

bool IsDefault(const TToolBarLayout& layout, int barId) {
    return layout.GetButtons(barId) == TToolBarLayout::FindDefaultBar(barId)->buttons;
}

const QString kKey = QStringLiteral("G3-BarState\\");

TEST(ToolBarLayout, TheTenDefaultBarsAndTheTenCustomizeGroups) {
    QStringList bars;
    for (const TToolBarLayout::Bar& bar : TToolBarLayout::DefaultBars())
        bars << QStringLiteral("%1 %2 %3").arg(bar.id).arg(bar.title).arg(bar.shown ? "shown" : "hidden");
    EXPECT_EQ(bars, QStringList({"59392 Logo shown", "59396 Synthesis shown", "59397 File Toolbar shown",
                                 "59398 Standard Edit shown", "59399 Standard Schematic Viewer shown",
                                 "59400 Help shown", "59401 Advanced Edit hidden", "59402 Find hidden",
                                 "59403 Advanced Schematic Viewer hidden",
                                 "59404 Schematic Viewer Strokes hidden"}));
    EXPECT_EQ(TToolBarLayout::FindDefaultBar(59396)->buttons,
              QList<int>({40059, 9043, 41034, 0, 29043, 0, 40157, 31526, 0, 9001, 40138, 29142, 0, 40077, 0,
                          40074}));

    QStringList groups;
    // A group finds its bar by id, so the two tables may differ in order: Advanced Edit is seventh
    // among the bars but fifth among the groups.
    for (const TToolBarLayout::Group& group : TToolBarLayout::CommandGroups())
        groups << group.title + " " + TToolBarLayout::FindDefaultBar(group.barId)->title;
    EXPECT_EQ(groups,
              QStringList({"Logo Logo", "Synthesis Synthesis", "File Toolbar File Toolbar",
                           "Standard Edit Standard Edit", "Advanced Edit Advanced Edit",
                           "Standard Schematic Viewer Standard Schematic Viewer",
                           "Advanced Schematic Viewer Advanced Schematic Viewer",
                           "Schematic Viewer Stroks Schematic Viewer Strokes", "Find Find", "Help Help"}));
}

TEST(ToolBarLayout, ButtonEditsKeepToOfferedButtonsAndTheListsBounds) {
    TToolBarLayout layout;
    const int file = 59397;
    EXPECT_TRUE(IsDefault(layout, file));
    layout.InsertButton(file, 1, 57636);
    layout.InsertButton(file, -1, 0);
    layout.InsertButton(file, 99, 57636);
    layout.InsertButton(file, 0, 12345);
    EXPECT_EQ(layout.GetButtons(file), QList<int>({57600, 57636, 57601, 57603, 57607, 0}))
        << "out of range and unknown buttons change nothing";
    // The first move swaps 57636 ahead of 57600. The next two would push the first button off the
    // front and the last one off the end, so they leave the list alone. Removing index 5 takes the
    // trailing 0, after which index 7 lies outside the five buttons that remain.
    layout.MoveButton(file, 1, -1);
    layout.MoveButton(file, 0, -1);
    layout.MoveButton(file, 5, 1);
    layout.RemoveButton(file, 5);
    layout.RemoveButton(file, 7);
    EXPECT_EQ(layout.GetButtons(file), QList<int>({57636, 57600, 57601, 57603, 57607}));
    EXPECT_FALSE(IsDefault(layout, file));
    layout.ResetBar(file);
    EXPECT_TRUE(IsDefault(layout, file));

    QList<int> parsed;
    EXPECT_TRUE(TToolBarLayout::ParseButtons("40045,0, 57600", parsed));
    EXPECT_EQ(parsed, QList<int>({40045, 0, 57600}));
    // An empty string is a valid list of no buttons, while an empty field between two commas makes
    // the whole string fail.
    EXPECT_TRUE(TToolBarLayout::ParseButtons("", parsed));
    EXPECT_TRUE(parsed.isEmpty()) << "a bar without buttons";
    for (const char* bad : {"40045,x", "40045,,57600", "99999", "1.5"})
        EXPECT_FALSE(TToolBarLayout::ParseButtons(bad, parsed)) << bad;
    EXPECT_EQ(TToolBarLayout::FormatButtons({40045, 0, 57600}), "40045,0,57600");
}

// Buttons and tips switch survive the profile; an entry nobody can read
// keeps the default of its bar.
TEST(ToolBarLayout, ProfileKeepsEveryBarsButtons) {
    SetProfileKey(QStringLiteral("Dravenor"));
    ClearProfile();
    TToolBarLayout saved;
    saved.SetButtons(59400, {});
    saved.SetButtons(59392, {40045, 0, 1406});
    saved.SetShowToolTips(false);
    saved.Save(kKey);
    // One unreadable field spoils the whole entry: the good 57600 in front of it is not kept on
    // its own.
    WriteProfileString(kKey, "Bar59397", "57600,nonsense");

    TToolBarLayout loaded;
    loaded.Load(kKey);
    EXPECT_TRUE(loaded.GetButtons(59400).isEmpty());
    EXPECT_EQ(loaded.GetButtons(59392), QList<int>({40045, 0, 1406}));
    EXPECT_TRUE(IsDefault(loaded, 59397));
    EXPECT_TRUE(IsDefault(loaded, 59396));
    EXPECT_FALSE(loaded.GetShowToolTips());

    // The object still holds the edits from the first load, so finding defaults now shows that
    // Load also resets what has no entry.
    ClearProfile();
    loaded.Load(kKey);
    EXPECT_TRUE(IsDefault(loaded, 59400)) << "nothing stored: the defaults";
    EXPECT_TRUE(loaded.GetShowToolTips());
}

} // namespace
