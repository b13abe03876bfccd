/*
 * Writes small device ini files and checks what the user interface makes of them: the technology
 * tree, combo boxes, check lists, the technology menu and the file list's popup menu. The
 * catalogue is read at its first use, so each test writes its devices before it fills a widget. In
 * the tree a technology is chosen by manufacturer and family, while menus and input files carry a
 * number for it. Directions limit what is offered: in these tests 1 leaves out a SOURCE
 * technology, 0 a DEST one, and 2 still shows DEST.
 */
#include "catalogue_fixture.h"
#include "menu_entries.h"
#include "options/TDeviceSettingsCtrl.h"
#include "options/TFileDragListBox.h"
#include "options/TFileListBox.h"
#include "options/TFileLists.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QMenu>

namespace {

using Keys = CatalogueTest::Keys;

// The tree as indented lines, the current item marked with "*".
QStringList Dump(const TDeviceSettingsCtrl& tree) {
    QStringList lines;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        // Two blanks for each level: a family under a maker under FPGA/CPLD is at depth 2 and gets
        // four, as in "    Fast*".
        lines << QString(depth * 2, ' ') + item->text(0) + (item == tree.currentItem() ? "*" : "");
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i), 0);
    return lines;
}

// The keys that decide where a technology is offered; Technology merges them into the section it
// builds.
Keys Typed(const char* type, const char* direction = "BOTH") {
    return {{"TECHNOLOGY_TYPE", type}, {"DIRECTION", direction}};
}

class TechnologyTreeTest : public CatalogueTest {};

// One call of FillTree: the sections of the devices file, the arguments, and the tree expected as
// Dump writes it.
struct TreeCase {
    const char* name;
    QList<QPair<QString, Keys>> sections;
    bool noAsic;
    QString manufacturer;
    QString family;
    QStringList tree;
};

TEST_F(TechnologyTreeTest, FilledTrees) {
    const Keys fast = Technology("Acme", "Fast", "a", Typed("FPGA"));
    const Keys slow = Technology("ACME", "Slow", "b", Typed("FPGA"));
    const Keys cpld = Technology("Xeno", "Cool", "c", Typed("CPLD"));
    const Keys asic = Technology("Gates", "", "g", Typed("ASIC"));
    // Given to the fourth case only, where Bolt must be missing from the tree because FillTree is
    // asked for direction 1.
    const Keys sourceOnly = Technology("Bolt", "Old", "s", Typed("FPGA", "SOURCE"));
    // With noAsic the level of ASIC and FPGA/CPLD is dropped and the makers become top items.
    // Names match without regard to case, so acme and FAST find Fast. A selection that is empty or
    // matches no family marks the first top item.
    const TreeCase cases[] = {
        {"FPGA only, ASIC allowed",
         {{"A", fast}},
         false,
         "acme",
         "FAST",
         {"ASIC", "  No ASIC devices", "FPGA/CPLD", "  Acme", "    Fast*"}},
        {"CPLD only: no FPGA note beside the CPLD makers",
         {{"C", cpld}},
         false,
         "Xeno",
         "Cool",
         {"ASIC", "  No ASIC devices", "FPGA/CPLD", "  No FPGA devices", "  Xeno", "    Cool*"}},
        {"no ASIC and no FPGA: the note is the last top item",
         {{"C", cpld}},
         true,
         "",
         "",
         {"Xeno*", "  Cool", "No FPGA devices"}},
        {"makers differing in case share the first one's item",
         {{"A", fast}, {"B", slow}, {"S", sourceOnly}},
         true,
         "ACME",
         "slow",
         {"Acme", "  Fast", "  Slow*"}},
        {"a technology without family is a maker item; selecting it selects the first top item",
         {{"G", asic}, {"A", fast}},
         false,
         "Gates",
         "",
         {"ASIC*", "  Gates", "FPGA/CPLD", "  Acme", "    Fast"}},
        {"a family under another maker selects the first top item",
         {{"A", fast}, {"C", cpld}},
         false,
         "Xeno",
         "Fast",
         {"ASIC*", "  No ASIC devices", "FPGA/CPLD", "  Acme", "    Fast", "  Xeno", "    Cool"}},
    };
    for (const TreeCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case needs a catalogue of its own, as one already loaded would keep the devices of
        // the case before. The file can be written after the catalogue is made because nothing
        // reads it before FillTree.
        TDeviceCatalogue catalogue([this] { return root; });
        TDeviceCatalogue::Installation use(catalogue);
        WriteDevices(test.sections);
        TDeviceSettingsCtrl tree;
        EXPECT_TRUE(TDeviceSettingsCtrl::FillTree(&tree, test.manufacturer, test.family, test.noAsic, 1));
        EXPECT_EQ(Dump(tree), test.tree);
    }
    EXPECT_FALSE(TDeviceSettingsCtrl::FillTree(nullptr, "", "", false, 1));
}

TEST_F(TechnologyTreeTest, SelectionNamesATechnology) {
    WriteDevices({{"A", Technology("Acme", "Fast", "a", Typed("FPGA"))},
                  {"G", Technology("Gates", "", "g", Typed("ASIC"))},
                  {"D", Technology("Dest", "Only", "d", Typed("FPGA", "DEST"))}});
    TDeviceSettingsCtrl tree;
    // Filled with direction 2 so that the DEST technology is in the tree; the direction passed to
    // GetSelectedTechnology then decides whether selecting it counts.
    TDeviceSettingsCtrl::FillTree(&tree, "", "", false, 2);
    struct Case {
        QString item;
        bool noAsic;
        int direction;
        bool found;
        QString technology;
    };
    const Case cases[] = {
        {"Fast", false, 1, true, "Acme/Fast"}, {"Gates", false, 1, true, "Gates/"},
        {"Gates", true, 1, false, "keep/me"},  {"ASIC", false, 1, false, "keep/me"},
        {"Only", false, 0, false, "keep/me"},  {"Only", false, 1, true, "Dest/Only"},
    };
    for (const Case& test : cases) {
        // MatchRecursive alone compares whole texts, so "ASIC" finds the heading and not a longer
        // text that contains the word.
        const QList<QTreeWidgetItem*> items = tree.findItems(test.item, Qt::MatchRecursive);
        ASSERT_EQ(items.size(), 1) << test.item.toStdString();
        tree.setCurrentItem(items.first());
        // These values show that a call returning false leaves both arguments as they were.
        QString manufacturer = "keep";
        QString family = "me";
        EXPECT_EQ(tree.GetSelectedTechnology(manufacturer, family, test.noAsic, test.direction), test.found)
            << test.item.toStdString();
        EXPECT_EQ(manufacturer + "/" + family, test.technology) << test.item.toStdString();
    }
    // The search ignores case and looks at top items only: Acme is in the tree, but one level
    // down.
    EXPECT_EQ(tree.FindTopItem("fpga/cpld"), tree.topLevelItem(1));
    EXPECT_EQ(tree.FindTopItem("Acme"), nullptr);
}

TEST_F(TechnologyTreeTest, AnEmptyCatalogueSaysSoOnce) {
    WriteDevices({});
    TDeviceSettingsCtrl tree;
    TDeviceSettingsCtrl::FillTree(&tree, "", "", false, 1);
    // The second fill must not write the error again, though its tree still gets both headings and
    // their notes.
    TDeviceSettingsCtrl second;
    TDeviceSettingsCtrl::FillTree(&second, "", "", false, 1);
    EXPECT_EQ(Dump(second), (QStringList{"ASIC*", "  No ASIC devices", "FPGA/CPLD", "  No FPGA devices"}));
    EXPECT_EQ(m_environment->Lines(), QStringList{"Error: No libraries were found.  Check installation!"});
}

TEST_F(TechnologyTreeTest, ComboBoxesAndCheckLists) {
    QComboBox combo;
    const QStringList three{"a", "wide entry", "c"};
    // Index 5 is past the three entries, so nothing is selected. The width follows the widest
    // entry, not the first or last.
    FillComboBox(&combo, &three, 5);
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.width(), QFontMetrics(combo.font()).horizontalAdvance("wide entry") + 25);
    const QStringList none;
    FillComboBox(&combo, &none, 0);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);

    QListWidget list;
    const QStringList five{"g0", "g1", "g2", "g3", "g4"};
    // Position 7 is beyond the five entries and is passed over, leaving only g0 ticked.
    const QList<short> checks{0, 7};
    FillCheckListBox(&list, &five, &checks);
    QList<int> ticked;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked)
            ticked << i;
    EXPECT_EQ(ticked, QList<int>{0});
    EXPECT_EQ(list.width(), QFontMetrics(list.font()).horizontalAdvance("g0") + 35);

    WriteDevices({{"A", Technology("Acme", "Fast", "a", Typed("ASIC"))},
                  {"B", Technology("Bolt", "Big", "b", Typed("FPGA"))}});
    WriteLib("a.ini", "[PARTS]\nPART_0=P1\n[SPEEDS]\nSPEED_0=-1\nSPEED_1=-2\n");
    TDeviceSettingsCtrl tree;
    // The ini file lists two speeds, yet the result is 3, so one more is counted than the file
    // gives. Packages, which it does not list at all, give 0 with no such extra.
    EXPECT_EQ(tree.FillSpeedCombo(&combo, "acme", "fast"), 3);
    EXPECT_EQ(combo.currentText(), "-1");
    EXPECT_EQ(tree.FillPackageCombo(&combo, "acme", "fast"), 0);
    // With true for noAsic, Acme's ASIC technology is left out and Bolt's alone remains.
    EXPECT_EQ(TDeviceSettingsCtrl::FillTechnologyCombo(&combo, true, 1, false), 1);
    EXPECT_EQ(combo.itemText(0), "Bolt - Big");
    EXPECT_EQ(TDeviceSettingsCtrl::FillTechnologyCombo(&combo, false, 1, true), 0)
        << "no library in the engine";
}

TEST_F(TechnologyTreeTest, TheTechnologyMenuCarriesTheIdentifiers) {
    WriteDevices({{"Z", Technology("Zeta", "Z1", "z", Typed("FPGA"))},
                  {"D", Technology("Dest", "Only", "d", Typed("FPGA", "DEST"))},
                  {"A", Technology("Ant & Co", "A1", "a", Typed("CPLD"))}});
    QMenu menu;
    ASSERT_NE(TTechnologyMenuBuilder::Current(), nullptr);
    EXPECT_TRUE(TTechnologyMenuBuilder::Current()->BuildTechnologyMenu(&menu));
    // Identifiers follow the order in the file, entries the alphabet: 3000 + 2 * position gives
    // Zeta 3000, Dest 3002 and Ant & Co 3004. Dest is not offered but still uses up its number.
    // The ampersand is doubled because Qt takes a single one in a menu text as the mark of a
    // shortcut key; the title below has it once.
    EXPECT_EQ(MenuEntries(&menu, true),
              (QStringList{"ASIC >", "No ASIC devices= (grey)", "FPGA/CPLD >", "Ant && Co - A1=3004",
                           "Zeta - Z1=3000", "-", "Clear Technology=3499"}));
    EXPECT_EQ(Catalogue().GetTechnologyTitleByIndex(3004), "Ant & Co - A1");
}

TEST_F(TechnologyTreeTest, TheFileListTakesItsTechnologiesFromTheCatalogue) {
    WriteDevices({{"Z", Technology("Zeta", "Z1", "z", Typed("FPGA"))},
                  {"G", Technology("Gates", "Std", "g", Typed("ASIC"))}});
    TFileLists lists(nullptr);
    lists.m_inputFiles.GetArray() = {TInputFile("/d/a.v", -1, "work"), TInputFile("/d/b.v", -1, "work")};
    TFileListBox box;
    box.SetFileLists(&lists);
    // Moves the files from the lists into the box; SelectOnly(1) needs the rows to be there.
    box.DoDataExchange(false);
    box.resize(200, 120);
    box.show();
    box.SelectOnly(1);
    // Builds a new menu for each call, since its texts depend on the file's technology at that
    // moment. The click position is computed from the item's rectangle, for which the box has been
    // given a size and shown.
    const auto menuAt = [&box](int index) {
        auto menu = std::make_unique<QMenu>();
        const QPoint at = box.GetList()->viewport()->mapToGlobal(
            box.GetList()->visualItemRect(box.GetList()->item(index)).center());
        box.ShowFilePropertiesMenu(menu.get(), at.x(), at.y());
        return menu;
    };
    auto menu = menuAt(1);
    QAction* technology = FindMenuAction(menu.get(), TFileListBox::kSetTechnology);
    ASSERT_NE(technology, nullptr);
    EXPECT_EQ(technology->text(), "Set T&echnology ");
    EXPECT_EQ(MenuEntries(technology->menu(), true),
              (QStringList{"ASIC >", "Gates - Std=3002", "FPGA/CPLD >", "Zeta - Z1=3000", "-",
                           "Clear Technology=3499"}));
    FindMenuAction(menu.get(), 3002)->trigger();
    EXPECT_EQ(lists.GetInputFile(1).GetSourceTechnology(), 3002);
    // The temporary menu lives to the end of this statement, which is long enough to read the
    // action's text.
    EXPECT_EQ(FindMenuAction(menuAt(1).get(), TFileListBox::kSetTechnology)->text(),
              "Set T&echnology from: Gates - Std");
    QStringList lines;
    lists.GetInputFileInfo({1}, lines);
    EXPECT_EQ(lines[4], "Source Technology: Gates - Std");
    // Only the second file has a technology, so its library g is the sole name in the list.
    EXPECT_EQ(lists.GetSourceListText(), "{ g }");
    // 3499 is the menu's Clear Technology entry and takes the choice back.
    FindMenuAction(menuAt(1).get(), 3499)->trigger();
    lists.GetInputFileInfo({1}, lines);
    EXPECT_EQ(lines[4], "Source Technology: None");
}

} // namespace
