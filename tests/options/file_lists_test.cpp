/*
 * Drives the input file records of TFileLists without a frame: moving, removing and changing them,
 * and the texts made from them. SetUp puts in three records and clears the modified flag;
 * table-driven tests call it again for each case, so every case starts from the same order with an
 * unmodified list. The records are chosen to overlap in part: a.v and b.vhd share a library, a.v
 * and c.v share a format.
 */
#include "fake_catalogue.h"
#include "option_fixture.h"
#include "options/TFileLists.h"

#include <functional>

namespace {

// The fake catalogue with display titles by identifier.
class TitledCatalogue : public FakeCatalogue {
public:
    // The third fixture record carries id 3002, so its tip line can be compared with a known
    // title. Other ids give an empty title.
    QString GetTechnologyTitleByIndex(int id) override {
        return id == 3002 ? QStringLiteral("Xilinx - Virtex") : QString();
    }
};

class FileListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        lists.m_inputFiles.GetArray() = {TInputFile(QStringLiteral("/d/a.v"), -1, QStringLiteral("work")),
                                         TInputFile(QStringLiteral("/d/b.vhd"), -1, QStringLiteral("work")),
                                         TInputFile(QStringLiteral("/d/c.v"), 3002, QStringLiteral("lib1"))};
        // Filling the array must not count as a change, so that IsModified later tells about the
        // call under test.
        lists.SetModified(false);
    }

    QStringList Names() const {
        QStringList names;
        for (const TInputFile& file : lists.GetInputFiles())
            names << file.GetFileName();
        return names;
    }

    // Declared before the lists, so it is constructed before them and destroyed after them.
    TitledCatalogue catalogue;
    TFileLists lists{nullptr};
};

// The target is a gap counted before the record is taken out: moving 0 to 2 puts a.v in front of
// c.v, and 0 to 3 puts it at the end. Moving 1 to 2 names the gap right behind the record itself,
// so nothing moves. A source of 3 or -1 and a target of 4 are out of range and leave the order
// alone.
TEST_F(FileListsTest, MovingARecord) {
    struct Case {
        int from;
        int to;
        QStringList order;
    };
    const Case cases[] = {{0, 2, {"b.vhd", "a.v", "c.v"}}, {0, 3, {"b.vhd", "c.v", "a.v"}},
                          {2, 0, {"c.v", "a.v", "b.vhd"}}, {1, 1, {"a.v", "b.vhd", "c.v"}},
                          {1, 2, {"a.v", "b.vhd", "c.v"}}, {3, 0, {"a.v", "b.vhd", "c.v"}},
                          {0, 4, {"a.v", "b.vhd", "c.v"}}, {-1, 0, {"a.v", "b.vhd", "c.v"}}};
    for (const Case& c : cases) {
        SetUp();
        lists.MoveInputFile(c.from, c.to);
        EXPECT_EQ(Names(), c.order) << c.from << " to " << c.to;
    }
    lists.MoveInputFile(2, 0);
    EXPECT_TRUE(lists.IsModified()) << "a new order is a change to the project";
}

// With three records, 3 is one past the end; it and -1 are ignored and leave the flag clear.
TEST_F(FileListsTest, RemovingRecords) {
    lists.RemoveInputFile(3);
    lists.RemoveInputFile(-1);
    EXPECT_EQ(Names(), (QStringList{"a.v", "b.vhd", "c.v"}));
    EXPECT_FALSE(lists.IsModified());
    lists.RemoveInputFile(1);
    EXPECT_EQ(Names(), (QStringList{"a.v", "c.v"}));
    EXPECT_TRUE(lists.IsModified());
}

// A library, technology or type set from the File Properties menu is a
// change to the project, as removing or moving a file is: closing asks.
TEST_F(FileListsTest, PerRecordSettersMarkARealChange) {
    struct Case {
        const char* what;
        std::function<void(TFileLists&)> change;
        bool changed;
    };
    // A value equal to the stored one leaves the flag alone, but "WORK" against "work" counts as a
    // change, so libraries are compared with their letter case. Command 3499 clears a technology,
    // which is a change for the third record because it had 3002.
    const Case cases[] = {
        {"library", [](TFileLists& l) { l.SetInputLibrary(0, QStringLiteral("mylib")); }, true},
        {"library case", [](TFileLists& l) { l.SetInputLibrary(0, QStringLiteral("WORK")); }, true},
        {"same library", [](TFileLists& l) { l.SetInputLibrary(2, QStringLiteral("lib1")); }, false},
        {"technology", [](TFileLists& l) { l.SetInputTechnology(1, 3002); }, true},
        {"same technology", [](TFileLists& l) { l.SetInputTechnology(2, 3002); }, false},
        {"cleared technology", [](TFileLists& l) { l.SetInputTechnology(2, 3499); }, true},
        {"type", [](TFileLists& l) { l.SetInputFormatByCommand(0, 9029); }, true},
        {"same type", [](TFileLists& l) { l.SetInputFormat(0, kFormatUndetermined); }, false},
        {"no such file", [](TFileLists& l) { l.SetInputLibrary(7, QStringLiteral("x")); }, false},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change(lists);
        EXPECT_EQ(lists.IsModified(), c.changed) << c.what;
    }
}

TEST_F(FileListsTest, PerRecordSettersStoreTheirValues) {
    lists.SetInputLibrary(0, QStringLiteral("mylib"));
    EXPECT_EQ(lists.GetInputLibrary(0), "mylib");
    lists.SetInputTechnology(1, 3002);
    EXPECT_EQ(lists.GetInputFile(1).GetSourceTechnology(), 3002);
    lists.SetInputTechnology(1, 3499);
    EXPECT_EQ(lists.GetInputFile(1).GetSourceTechnology(), -1) << "Clear Technology";
    lists.SetInputLibrary(7, QStringLiteral("ignored"));
    EXPECT_EQ(lists.GetInputLibrary(7), QString());

    // The commands follow each other in the order of this table, so 9030 reads index 9030 - 9028 =
    // 2 and expects kFormatSdf.
    const int expected[] = {kFormatVhdl, kFormatVerilog, kFormatSdf, kFormatEdif,
                            kFormatXnf,  kFormatXdb,     kFormatDly, kFormatCtr};
    for (int command = 9028; command <= 9035; ++command) {
        lists.SetInputFormatByCommand(0, command);
        EXPECT_EQ(lists.GetInputFile(0).GetFormat(), expected[command - 9028]) << command;
    }
    // The loop above left the record at kFormatCtr, so these checks show that a command outside
    // 9028 to 9035 resets the format and does not keep the old one.
    for (int command : {9027, 9036, 0}) {
        lists.SetInputFormatByCommand(0, command);
        EXPECT_EQ(lists.GetInputFile(0).GetFormat(), kFormatUndetermined) << command;
    }
}

TEST_F(FileListsTest, TipLinesOfOneOrSeveralFiles) {
    // The old line must be gone afterwards: the call replaces the list and does not append to it.
    QStringList lines{"old"};
    ASSERT_TRUE(lists.GetInputFileInfo({2}, lines));
    EXPECT_EQ(lines, (QStringList{"File Name: c.v", "Full Path: /d/c.v", "-----", "Library: lib1",
                                  "Source Technology: Xilinx - Virtex", "File Format: Verilog"}));

    // A field is filled when the chosen files agree on it and is left empty when they differ; the
    // technology, -1 against 3002, reads "None" instead.
    ASSERT_TRUE(lists.GetInputFileInfo({0, 2}, lines));
    EXPECT_EQ(lines, (QStringList{"File Name: ", "Full Path: ", "-----",
                                  "Library: ", "Source Technology: None", "File Format: Verilog"}))
        << "they share only the format";

    ASSERT_TRUE(lists.GetInputFileInfo({0, 1}, lines));
    EXPECT_EQ(lines[3], "Library: work");
    EXPECT_EQ(lines[5], "File Format: ") << "formats that differ";

    // An empty choice is refused, and one index out of range refuses the whole choice even beside
    // a good one, as in {0, 3}.
    EXPECT_FALSE(lists.GetInputFileInfo({}, lines));
    EXPECT_FALSE(lists.GetInputFileInfo({0, 3}, lines));
    EXPECT_FALSE(lists.GetInputFileInfo({-1}, lines));
}

// The paths stand between braces with spaces around them; without files the text is empty, not an
// empty pair of braces.
TEST_F(FileListsTest, DesignFileListText) {
    EXPECT_EQ(lists.GetDesignFileListText(), "{ /d/a.v /d/b.vhd /d/c.v }");
    EXPECT_EQ(TFileLists(nullptr).GetDesignFileListText(), QString());
}

} // namespace
