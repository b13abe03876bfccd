/*
 * Tests an index of messages by file name and line. Files are matched by their bare name with
 * extension, so reports from different folders, and paths of either slash style, meet in one
 * entry, while upper and lower case stay apart. Lookups give a null pointer where nothing is
 * stored, and Remove tells whether there was something to remove.
 */
#include "app/gui_util/TFileMessageIndex.h"

#include <gtest/gtest.h>

namespace {

TEST(FileMessageIndex, ReportsCollectPerFileNameAndLineInArrivalOrder) {
    TFileMessageIndex index;
    index.Add("/work/top.vhd", 12, "Error, x");
    index.Add("/other/top.vhd", 12, "Error, x");
    index.Add("c:\\work\\top.vhd", 3, "Warning: y");
    index.Add("/work/Top.vhd", 12, "Info: case counts");

    const QStringList* line12 = index.Lookup("top.vhd", 12);
    ASSERT_NE(line12, nullptr);
    EXPECT_EQ(*line12, QStringList({"Error, x", "Error, x"})) << "one entry for a name, texts repeat";
    const TFileMessageIndex::LineMessages* file = index.GetFileMessages("/any/where/top.vhd");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->keys(), QList<int>({3, 12}));
    ASSERT_NE(index.Lookup("Top.vhd", 12), nullptr);
    EXPECT_EQ(*index.Lookup("Top.vhd", 12), QStringList({"Info: case counts"}));

    EXPECT_EQ(index.Lookup("top.vhd", 4), nullptr) << "a line without reports";
    EXPECT_EQ(index.Lookup("sub.vhd", 12), nullptr) << "a file without reports";
    EXPECT_EQ(index.GetFileMessages("sub.vhd"), nullptr);
}

TEST(FileMessageIndex, RemovingAFileForgetsOnlyItsReports) {
    TFileMessageIndex index;
    index.Add("/work/top.vhd", 1, "Error, x");
    index.Add("/work/sub.vhd", 1, "Error, y");
    // The folder is not the one given to Add; the name top.vhd is enough.
    EXPECT_TRUE(index.Remove("/elsewhere/top.vhd"));
    EXPECT_EQ(index.GetFileMessages("top.vhd"), nullptr);
    EXPECT_NE(index.GetFileMessages("sub.vhd"), nullptr);
    EXPECT_FALSE(index.Remove("top.vhd")) << "nothing left to forget";
}

TEST(FileMessageIndex, TheKeyIsTheNameWithItsExtension) {
    // A backslash separates folders just as a slash does, so both styles give top.vhd, and Top.VHD
    // keeps its case.
    struct Case {
        const char* path;
        const char* key;
    } cases[] = {
        {"/work/rtl/top.vhd", "top.vhd"},
        {"top.vhd", "top.vhd"},
        {"c:\\work\\top.vhd", "top.vhd"},
        {"c:/work/Top.VHD", "Top.VHD"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFileMessageIndex::FileKey(c.path), c.key) << c.path;
}

} // namespace
