/*
 * Checks the list of recently used files both in memory and in the profile where it is stored.
 * Each test starts from an empty profile, adds paths or writes entries by hand, and compares the
 * list with the stored values. The order matters throughout: the newest entry comes first, and its
 * position decides the key it is stored under.
 */
#include "app/mainwin/TRecentFileList.h"
#include "app/registry/AppProfile.h"
#include "common/qt_printers.h"

#include <gtest/gtest.h>

namespace {

class RecentFileListTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProfileKey(QStringLiteral("Dravenor"));
        ClearProfile();
    }
    // Cleared afterwards too, so that no entries are left in the profile for other tests.
    void TearDown() override { ClearProfile(); }

    static QStringList Stored() {
        QStringList stored;
        // Reads one position beyond the sixteen that are stored, so that an entry written to
        // Project17 would show.
        for (int position = 1; position <= 17; ++position)
            stored << GetProfileString(QStringLiteral("Recent Project List"),
                                       QStringLiteral("Project%1").arg(position));
        return stored;
    }
    static TRecentFileList Projects() {
        return TRecentFileList(QStringLiteral("Recent Project List"), QStringLiteral("Project"));
    }
};

TEST_F(RecentFileListTest, AddsMoveFirstAndOnlySixteenAreStored) {
    struct Case {
        const char* name;
        QStringList added;
        QStringList expected;
    };
    QStringList seventeen;
    for (int i = 1; i <= 17; ++i)
        seventeen << QStringLiteral("/p/%1.hvp").arg(i);
    // After 17 adds the list runs from 17.hvp down to 1.hvp; storing the first sixteen drops
    // 1.hvp, the oldest.
    QStringList newestFirst = seventeen;
    std::reverse(newestFirst.begin(), newestFirst.end());
    const Case cases[] = {
        {"a new path goes first", {"/p/a.hvp", "/p/b.hvp"}, {"/p/b.hvp", "/p/a.hvp"}},
        {"opening again moves it first, once",
         {"/p/a.hvp", "/p/b.hvp", "/p/a.hvp"},
         {"/p/a.hvp", "/p/b.hvp"}},
        {"another letter case is another entry", {"/p/a.hvp", "/p/A.hvp"}, {"/p/A.hvp", "/p/a.hvp"}},
        {"sixteen plus one stay in memory", seventeen, newestFirst},
    };
    for (const Case& c : cases) {
        // Needed for each case, because adding to a list that was never loaded first reads what
        // the profile holds.
        ClearProfile();
        TRecentFileList list = Projects();
        for (const QString& path : c.added)
            list.Add(path);
        EXPECT_EQ(list.GetEntries(), c.expected) << c.name;
        QStringList stored = c.expected.mid(0, TRecentFileList::kShownEntries);
        // Positions without an entry read back as empty strings, so the expected list is filled up
        // to the 17 that Stored() returns.
        while (stored.size() < 17)
            stored << QString();
        EXPECT_EQ(Stored(), stored) << c.name;
        // A new start reads back what was stored.
        TRecentFileList reloaded = Projects();
        reloaded.Load();
        EXPECT_EQ(reloaded.GetEntries(), c.expected.mid(0, TRecentFileList::kShownEntries)) << c.name;
    }
}

TEST_F(RecentFileListTest, LoadingStopsAtTheFirstGapAndGetChecksTheIndex) {
    const QString section = QStringLiteral("Recent File List");
    WriteProfileString(section, QStringLiteral("File1"), QStringLiteral("/a.v"));
    WriteProfileString(section, QStringLiteral("File2"), QStringLiteral("/b.v"));
    // File3 is left out on purpose: loading ends there, and File4 stays unread although it exists.
    WriteProfileString(section, QStringLiteral("File4"), QStringLiteral("/d.v"));
    TRecentFileList files(section, QStringLiteral("File"));
    files.Load();
    EXPECT_EQ(files.GetEntries(), QStringList({"/a.v", "/b.v"}));
    QString out = QStringLiteral("kept");
    // With two entries the valid indexes are 0 and 1. A refused index returns false and leaves the
    // output as it was.
    EXPECT_FALSE(files.Get(out, 2));
    EXPECT_FALSE(files.Get(out, -1));
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(files.Get(out, 1));
    EXPECT_EQ(out, "/b.v");
    // Adding to a list never loaded reads the stored entries first.
    TRecentFileList fresh(section, QStringLiteral("File"));
    fresh.Add(QStringLiteral("/c.v"));
    EXPECT_EQ(fresh.GetEntries(), QStringList({"/c.v", "/a.v", "/b.v"}));
}

} // namespace
