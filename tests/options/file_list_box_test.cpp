/*
 * Drives the file list box with mouse, keys, menus and commands, and checks that its entries and
 * the records of the project stay in step. The fixture writes records into the lists, binds the
 * box to them and shows it, so that points taken from entry rectangles can serve real events.
 * Tests then compare Shown, read from the entries, with Model, read from the records. The last two
 * tests cover the dialog that asks for a library name, including whether an accepted name survives
 * being written to text and read back.
 */
#include "app/gui_util/TextMeasure.h"
#include "fake_catalogue.h"
#include "menu_entries.h"
#include "option_fixture.h"
#include "options/TChangeWorkLib.h"
#include "options/TFileDragListBox.h"
#include "options/TFileListBox.h"
#include "options/TFileLists.h"
#include "options/TInputFile.h"
#include "options/TTechnologyMenuBuilder.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// A catalogue of two technologies that titles them and builds their menu.
class MenuCatalogue : public FakeCatalogue, public TTechnologyMenuBuilder {
public:
    // The base constructor has already filled the technology catalogue slot; this one fills the
    // separate slot of the menu builder. The base class keeps its own private m_previous for the
    // other slot.
    MenuCatalogue() : m_previous(TTechnologyMenuBuilder::Install(this)) {}
    ~MenuCatalogue() override { TTechnologyMenuBuilder::Install(m_previous); }

    QString GetTechnologyTitleByIndex(int id) override {
        // An id other than 3002 has an empty title, 3000 included, so a test that wants a title in
        // a label has to use 3002.
        return id == 3002 ? QStringLiteral("Xilinx - Virtex") : QString();
    }
    bool BuildTechnologyMenu(QMenu* popup) override {
        // The tests find entries by the number in their data. 3002 ends up in the records as the
        // source technology, and 3499 puts it back to -1.
        popup->addMenu(QStringLiteral("ASIC"))->addAction(QStringLiteral("Acme"))->setData(3000);
        popup->addMenu(QStringLiteral("FPGA/CPLD"))
            ->addAction(QStringLiteral("Xilinx - Virtex"))
            ->setData(3002);
        popup->addSeparator();
        popup->addAction(QStringLiteral("Clear Technology"))->setData(3499);
        return true;
    }

private:
    TTechnologyMenuBuilder* m_previous;
};

class FileListBoxTest : public ::testing::Test {
protected:
    // Verilog files around a VHDL one, so a test that does not call Load itself starts with mixed
    // languages.
    void SetUp() override { Load({"/d/a.v", "/d/b.vhd", "/d/c.v"}); }

    void Load(const QStringList& paths) {
        // Writing the array directly goes past the calls of TFileLists that change records, so the
        // box has to be bound and refreshed afterwards for its entries to match.
        QList<TInputFile>& files = lists.m_inputFiles.GetArray();
        files.clear();
        for (const QString& path : paths)
            files.append(TInputFile(path, -1, QStringLiteral("work")));
        box.SetFileLists(&lists);
        box.DoDataExchange(false);
        // A fixed size and a shown widget give the entries real rectangles, which Centre and the
        // mouse events rely on.
        box.resize(220, 200);
        box.show();
    }
    TFileDragListBox* List() const { return box.GetList(); }
    // In viewport coordinates, as mouse events sent to the viewport take them. ScreenCentre gives
    // the same point in screen coordinates, which the menu and selection calls of the box expect.
    QPoint Centre(int index) const { return List()->visualItemRect(List()->item(index)).center(); }
    QPoint ScreenCentre(int index) const { return List()->viewport()->mapToGlobal(Centre(index)); }
    QStringList Shown() const {
        QStringList names;
        for (int i = 0; i < List()->GetCount(); ++i)
            names << List()->GetText(i);
        return names;
    }
    // File names without their folders, in record order, so the result can be compared directly
    // with Shown.
    QStringList Model() const {
        QStringList names;
        for (const TInputFile& file : lists.GetInputFiles())
            names << file.GetFileName();
        return names;
    }
    // The context menu as an input page builds it for a right click on an entry.
    std::unique_ptr<QMenu> MenuAt(int index) {
        // The caller owns the menu, and an action found in it is valid just as long as the menu
        // lives.
        auto menu = std::make_unique<QMenu>();
        const QPoint at = ScreenCentre(index);
        box.ShowFilePropertiesMenu(menu.get(), at.x(), at.y());
        return menu;
    }

    // The order of these members matters. The catalogue is installed before the box is built and
    // removed after it is gone, and the box is destroyed before the lists whose address it was
    // given.
    MenuCatalogue catalogue;
    TFileLists lists{nullptr};
    TFileListBox box;
};

TEST_F(FileListBoxTest, DraggingAFileToTheTopReordersTheProject) {
    QSignalSpy buttonUp(&box, &TFileListBox::leftButtonUp);
    EXPECT_EQ(Shown(), (QStringList{"a.v", "b.vhd", "c.v"}));
    QTest::mousePress(List()->viewport(), Qt::LeftButton, Qt::NoModifier, Centre(2));
    // The drag passes over the middle entry on its way. Taking entry 2 to place 0 moves the other
    // two down by one: a, b, c becomes c, a, b.
    QTest::mouseMove(List()->viewport(), Centre(1));
    QTest::mouseMove(List()->viewport(), Centre(0));
    QTest::mouseRelease(List()->viewport(), Qt::LeftButton, Qt::NoModifier, Centre(0));

    EXPECT_EQ(Shown(), (QStringList{"c.v", "a.v", "b.vhd"}));
    EXPECT_EQ(Model(), Shown());
    QStringList commands;
    lists.GetInputFileListCommands(commands);
    EXPECT_EQ(commands, QStringList{"set input_file_list { /d/c.v /d/a.v /d/b.vhd }"})
        << "input_file_list follows";
    ASSERT_EQ(buttonUp.size(), 1);
    // The expected argument is the fixed point (10, 10) of the box in its parent's coordinates,
    // not the place where the button was released.
    EXPECT_EQ(buttonUp[0][0].toPoint(), box.mapToParent(QPoint(10, 10)));
}

TEST_F(FileListBoxTest, FilePropertiesMenuOfMixedLanguages) {
    const auto menu = MenuAt(0);
    // The menu is compared as one flat list: "-" is a separator, and a submenu shows as its text
    // with " >" followed by its own entries. "Set T&echnology  >" has two blanks because the label
    // itself ends in one.
    EXPECT_EQ(MenuEntries(menu.get()), (QStringList{"&Reverse Order",
                                                    "-",
                                                    "&Toggle Selection",
                                                    "&Select All",
                                                    "-",
                                                    "Move to Top",
                                                    "Move to Bottom",
                                                    "-",
                                                    "Open file: \"a.v\"",
                                                    "-",
                                                    "Set Work &Library",
                                                    "Set T&echnology  >",
                                                    "ASIC >",
                                                    "Acme",
                                                    "FPGA/CPLD >",
                                                    "Xilinx - Virtex",
                                                    "-",
                                                    "Clear Technology",
                                                    "Set File &Type >",
                                                    "&VHDL",
                                                    "V&erilog",
                                                    "&SDF",
                                                    "&DLY",
                                                    "&EDIF",
                                                    "&XNF",
                                                    "X&DB",
                                                    "&CTR",
                                                    "&Remove                          DEL",
                                                    "-",
                                                    "Remove &All             Ctrl + DEL",
                                                    "-"}))
        << "no Make Top of Design while VHDL and Verilog mix";
    EXPECT_EQ(FindMenuAction(menu.get(), TFileListBox::kSetTechnology)->text(), "Set T&echnology ")
        << "a file without a source technology keeps the blank";
}

TEST_F(FileListBoxTest, MakeTopOfDesignFollowsTheLanguage) {
    struct Case {
        QStringList paths;
        int clicked;
        QString label;
        QStringList order;
    };
    // A Verilog top goes to the front and a VHDL top to the end: clicking x.vhd at place 0 of x,
    // y, z gives y, z, x. In the last case a&b.v already stands first, so the order stays. Its
    // label doubles the ampersand, since Qt takes a single one in a menu text as the mark of a
    // shortcut letter.
    const Case cases[] = {
        {{"/d/c.v", "/d/a.v", "/d/d.v"}, 1, "Make \"a.v\" Top of &Design", {"a.v", "c.v", "d.v"}},
        {{"/d/x.vhd", "/d/y.vhd", "/d/z.vhd"},
         0,
         "Make \"x.vhd\" Top of &Design",
         {"y.vhd", "z.vhd", "x.vhd"}},
        {{"/d/a&b.v", "/d/c.v"}, 0, "Make \"a&&b.v\" Top of &Design", {"a&b.v", "c.v"}},
    };
    for (const Case& c : cases) {
        // Refills the same lists and box, so a case does not start from the order the previous one
        // left.
        Load(c.paths);
        const auto menu = MenuAt(c.clicked);
        QAction* makeTop = FindMenuAction(menu.get(), TFileListBox::kMakeTopOfDesign);
        ASSERT_NE(makeTop, nullptr);
        EXPECT_EQ(makeTop->text(), c.label);
        makeTop->trigger();
        EXPECT_EQ(Shown(), c.order);
        EXPECT_EQ(Model(), c.order);
        // The move also clears the selection, so a following command does not act on entries
        // chosen before it.
        EXPECT_EQ(List()->Model().GetSelectedCount(), 0);
    }
}

TEST_F(FileListBoxTest, MovesNeedExactlyOneSelectedFile) {
    box.SelectOnly(0);
    // SelectItem adds to the selection where SelectOnly replaces it. With entries 0 and 1 both
    // selected, the move command leaves the order alone.
    List()->SelectItem(1);
    box.OnCmdMsg(TFileListBox::kMoveToBottom, nullptr);
    EXPECT_EQ(Model(), (QStringList{"a.v", "b.vhd", "c.v"}));
    box.SelectOnly(0);
    box.OnCmdMsg(TFileListBox::kMoveToBottom, nullptr);
    EXPECT_EQ(Model(), (QStringList{"b.vhd", "c.v", "a.v"}));
    EXPECT_EQ(Shown(), Model());
}

TEST_F(FileListBoxTest, TechnologyAndTypeCommandsSetTheSelectedFiles) {
    box.SelectOnly(0);
    List()->SelectItem(2);
    // Entry 2 is one of the two selected, so opening the menu on it keeps both, and the commands
    // below reach files 0 and 2 but not file 1.
    const auto menu = MenuAt(2);
    FindMenuAction(menu.get(), 3002)->trigger();
    EXPECT_EQ(lists.GetInputFile(0).GetSourceTechnology(), 3002);
    EXPECT_EQ(lists.GetInputFile(2).GetSourceTechnology(), 3002);
    EXPECT_EQ(lists.GetInputFile(1).GetSourceTechnology(), -1);
    // The label is read from a newly built menu, because the first one was built while the files
    // had no technology.
    EXPECT_EQ(FindMenuAction(MenuAt(2).get(), TFileListBox::kSetTechnology)->text(),
              "Set T&echnology from: Xilinx - Virtex");

    // This entry sets the CTR format on the selected files, although their names end in .v; file 1
    // keeps the undetermined format.
    FindMenuAction(menu.get(), 9035)->trigger();
    EXPECT_EQ(lists.GetInputFile(0).GetFormat(), kFormatCtr);
    EXPECT_EQ(lists.GetInputFile(2).GetFormat(), kFormatCtr);
    EXPECT_EQ(lists.GetInputFile(1).GetFormat(), kFormatUndetermined);

    FindMenuAction(menu.get(), 3499)->trigger();
    EXPECT_EQ(lists.GetInputFile(0).GetSourceTechnology(), -1);
}

TEST_F(FileListBoxTest, WithoutACatalogueTheTechnologyMenuIsGrey) {
    // Empties just the menu builder slot; the technology catalogue of the fixture stays installed.
    TTechnologyMenuBuilder* previous = TTechnologyMenuBuilder::Install(nullptr);
    const auto menu = MenuAt(0);
    QAction* technology = FindMenuAction(menu.get(), TFileListBox::kSetTechnology);
    // EXPECT checks carry on after a failure, so the last line still puts the builder back. An
    // ASSERT would return before it.
    EXPECT_FALSE(technology->isEnabled());
    EXPECT_TRUE(technology->menu()->isEmpty());
    TTechnologyMenuBuilder::Install(previous);
}

TEST_F(FileListBoxTest, RemovingKeepsListAndProjectEqual) {
    box.SelectOnly(0);
    List()->SelectItem(2);
    box.OnCmdMsg(TDragListBox::kRemoveSelected, nullptr);
    EXPECT_EQ(Shown(), (QStringList{"b.vhd"}));
    EXPECT_EQ(Model(), Shown());

    // Starts again from three files, this time to remove one with the Delete key instead of the
    // command.
    Load({"/d/a.v", "/d/b.vhd", "/d/c.v"});
    List()->setFocus();
    box.SelectOnly(1);
    QTest::keyClick(List(), Qt::Key_Delete);
    EXPECT_EQ(Model(), (QStringList{"a.v", "c.v"}));
    EXPECT_EQ(Model(), Shown());

    // The temporary menu lives to the end of the full expression, long enough for the action found
    // in it to run.
    FindMenuAction(MenuAt(0).get(), TDragListBox::kRemoveAll)->trigger();
    EXPECT_EQ(List()->GetCount(), 0);
    EXPECT_TRUE(lists.GetInputFiles().isEmpty());
}

TEST_F(FileListBoxTest, ReverseOrderReordersTheProject) {
    FindMenuAction(MenuAt(0).get(), TDragListBox::kReverseOrder)->trigger();
    EXPECT_EQ(Model(), (QStringList{"c.v", "b.vhd", "a.v"}));
    EXPECT_EQ(Shown(), Model());
}

TEST_F(FileListBoxTest, WorkLibraryStartsWithTheOneSelectedFilesLibrary) {
    lists.SetInputLibrary(2, QStringLiteral("lib1"));
    QStringList presets;
    QString answer = QStringLiteral("mylib");
    bool confirm = true;
    // Stands in for the dialog. The library argument goes both ways: it arrives with the preset,
    // which is recorded, and leaves with the answer. The answer is written even when confirm is
    // false, so the cancelled case shows that the return value decides. The captures are
    // references to locals, so changes to answer and confirm reach later prompts, and the prompt
    // must not run after this test body.
    List()->SetLibraryPrompt([&](QWidget*, QString& library) {
        presets << library;
        library = answer;
        return confirm;
    });
    box.SelectOnly(2);
    box.OnCmdMsg(TFileDragListBox::kSetWorkLibrary, nullptr);
    EXPECT_EQ(lists.GetInputLibrary(2), "mylib");

    List()->SelectItem(0);
    answer = QStringLiteral("shared");
    FindMenuAction(MenuAt(0).get(), TFileDragListBox::kSetWorkLibrary)->trigger();
    EXPECT_EQ(lists.GetInputLibrary(0), "shared");
    EXPECT_EQ(lists.GetInputLibrary(2), "shared");

    confirm = false;
    box.SelectOnly(1);
    box.OnCmdMsg(TFileDragListBox::kSetWorkLibrary, nullptr);
    EXPECT_EQ(lists.GetInputLibrary(1), "work") << "cancelled";
    // A single selected file offers its own library. Files 0 and 2 together, with work and mylib
    // at that moment, offer an empty name.
    EXPECT_EQ(presets, (QStringList{"lib1", "", "work"}));
}

TEST_F(FileListBoxTest, RightClickSelection) {
    box.SelectOnly(0);
    // Entry 1 was not selected, so the click drops the selection of entry 0 and takes its place.
    EXPECT_EQ(box.SelectItemAtPoint(ScreenCentre(1).x(), ScreenCentre(1).y()), 1);
    EXPECT_FALSE(box.IsItemSelected(0));
    EXPECT_TRUE(box.IsItemSelected(1));

    List()->SelectItem(2);
    EXPECT_EQ(box.SelectItemAtPoint(ScreenCentre(2).x(), ScreenCentre(2).y()), 2);
    EXPECT_TRUE(box.IsItemSelected(1)) << "a click on one of several selected keeps them";

    // Forty pixels under the centre of the last entry is past the list as long as an entry is less
    // than eighty pixels high.
    const QPoint below = List()->viewport()->mapToGlobal(QPoint(20, Centre(2).y() + 40));
    box.SelectOnly(0);
    // The result tells that no entry was hit, yet the call still changes the selection, so -1 must
    // not be read as nothing done.
    EXPECT_EQ(box.SelectItemAtPoint(below.x(), below.y()), -1);
    EXPECT_TRUE(box.IsItemSelected(2));
    EXPECT_FALSE(box.IsItemSelected(0)) << "below the last: the last alone";
}

TEST_F(FileListBoxTest, QueriesWithAndWithoutModel) {
    EXPECT_EQ(box.GetCount(), 3);
    EXPECT_EQ(box.GetInputFile(1).GetPath(), "/d/b.vhd");
    EXPECT_EQ(box.GetInputFileListText(), "{ /d/a.v /d/b.vhd /d/c.v }");
    // This box is never bound to any file lists, so its queries must cope without them. The
    // comparison treats a null and an empty string alike.
    TFileListBox empty;
    EXPECT_EQ(empty.GetInputFileListText(), QString());
    EXPECT_EQ(empty.GetCount(), 0);
}

TEST_F(FileListBoxTest, TipShowsTheFileUnderThePointer) {
    // The test stops here if the window does not become active.
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    QTest::mouseMove(List()->viewport(), Centre(1));
    EXPECT_EQ(List()->GetTipIndex(), 1);
    QStringList lines;
    // The expected tip text is asked from the project for record 1, so the test holds no wording
    // of its own.
    lists.GetInputFileInfo({1}, lines);
    EXPECT_EQ(List()->GetTipLines(), lines);
    const QRect entry = List()->GetTipItemRect(1);
    QRect expected;
    const QFont font = List()->font();
    // The tip is anchored one pixel past the right edge of the entry, as left plus width is one
    // more than QRect::right(). The result is in viewport coordinates and is moved to the screen
    // before the size and top are compared; the left edge is not checked.
    CalcTipRect(lines, QPoint(entry.left() + entry.width(), entry.top()), expected, &font);
    expected.moveTopLeft(List()->viewport()->mapToGlobal(expected.topLeft()));
    EXPECT_EQ(List()->GetTipRect().size(), expected.size());
    EXPECT_EQ(List()->GetTipRect().top(), expected.top());

    QTest::mouseMove(List()->viewport(), QPoint(20, Centre(2).y() + 40));
    EXPECT_EQ(List()->GetTipIndex(), -1) << "under no entry";
    QTest::mouseMove(List()->viewport(), Centre(0));
    EXPECT_EQ(List()->GetTipIndex(), 0);
    // The pointer still rests on entry 0 and another entry goes away, yet the tip must close,
    // since its index may no longer fit the list.
    List()->DeleteString(2);
    EXPECT_EQ(List()->GetTipIndex(), -1) << "a change to the entries hides it";
}

TEST(ChangeWorkLib, OkOnlyWithAName) {
    TChangeWorkLib dialog;
    EXPECT_EQ(dialog.windowTitle(), "Change work library");
    EXPECT_FALSE(dialog.GetOkButton()->isEnabled());
    // Setting the name from code fills the edit and enables the button, just as typing does
    // further down.
    dialog.SetLibraryName(QStringLiteral("work"));
    EXPECT_EQ(dialog.GetEdit()->text(), "work");
    EXPECT_TRUE(dialog.GetOkButton()->isEnabled());
    dialog.show();
    dialog.GetEdit()->clear();
    EXPECT_FALSE(dialog.GetOkButton()->isEnabled());
    QTest::keyClicks(dialog.GetEdit(), QStringLiteral("mylib"));
    EXPECT_TRUE(dialog.GetOkButton()->isEnabled());
    QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetLibraryName(), "mylib");
}

// The project keeps each input file as "path;library;technology;format;":
// a library the record cannot hold would cost the project its file.
TEST(ChangeWorkLib, RefusesANameTheProjectCannotKeep) {
    TChangeWorkLib dialog;
    // Gives the dialog a good name to hold on to, so that the loop can tell a refused name from an
    // accepted one.
    dialog.SetLibraryName(QStringLiteral("work"));
    // The semicolon separates the fields of a record; the other names begin or end with a blank.
    for (const char* name : {"my;lib", ";", " mylib", "mylib "}) {
        dialog.GetEdit()->setText(QString::fromUtf8(name));
        EXPECT_FALSE(dialog.GetOkButton()->isEnabled()) << name;
        // Calling accept() directly goes past the disabled button, so the dialog must refuse the
        // text here as well. The name stays "work" although the edit shows something else.
        dialog.accept();
        EXPECT_EQ(dialog.GetLibraryName(), "work") << name;
    }
    // The last name is a VHDL extended identifier between backslashes; a blank inside a name is
    // allowed, unlike one at its ends.
    for (const char* name : {"my_lib", "ieee", "\\ext lib\\"}) {
        dialog.GetEdit()->setText(QString::fromUtf8(name));
        EXPECT_TRUE(dialog.GetOkButton()->isEnabled()) << name;
        // The folder name contains a semicolon, so reading the record by cutting at the first one
        // would give the path "/p/first". The other fields get values that differ from the
        // defaults, to show that they come back too.
        TInputFile record(QStringLiteral("/p/first;last/blink.vhd"), 3, QString::fromUtf8(name));
        record.SetFormat(kFormatVhdl);
        TInputFile back;
        ASSERT_TRUE(back.FromText(record.ToText())) << name;
        EXPECT_EQ(back.GetPath(), record.GetPath());
        EXPECT_EQ(back.GetLibrary(), record.GetLibrary());
        EXPECT_EQ(back.GetSourceTechnology(), 3);
        EXPECT_EQ(back.GetFormat(), kFormatVhdl);
    }
}

} // namespace
