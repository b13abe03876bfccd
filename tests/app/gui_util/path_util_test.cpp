/*
 * Pins down the text rules for paths, the search for unused file names and the lookup of version
 * texts by library name. Tables of input and expected text show which separator wins when a path
 * mixes both slash styles. The file name tests create real files in a scratch directory, since the
 * numbering depends on what exists there. The version test compares with the values that the
 * engine itself reports.
 */
#include "app/gui_util/FileVersion.h"
#include "app/gui_util/PathUtil.h"
#include "common/test_environment.h"
#include "engine/api/zorovure.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* input;
    const char* expected;
};

QString S(const char* text) {
    return QString::fromUtf8(text);
}

TEST(PathParts, FileAndDirectoryParts) {
    // A forward slash wins over a backslash: a/b\c splits after a/ and keeps b\c whole, while
    // a\b\c, with no forward slash, splits at its last backslash. The names . and .. count as
    // directories and give an empty file name.
    const PathCase names[] = {{"a/b/c.v", "c.v"}, {"a\\b\\c.v", "c.v"},   {"a/b\\c", "b\\c"}, {"..", ""},
                              {".", ""},          {"top.vhd", "top.vhd"}, {"a/", ""}};
    for (const PathCase& c : names)
        EXPECT_EQ(GetFileName(S(c.input)), S(c.expected)) << c.input;
    // Naming the separator overrides that preference, so the backslash splits here.
    EXPECT_EQ(GetFileNamePart("a/b\\c", u'\\'), "c");

    // One trailing separator is dropped before the last part is cut, so C:/a/b/ gives C:/a and not
    // C:/a/b. GetFileName does not do this: a/ gives an empty name above.
    const PathCase dirs[] = {{"C:/a/b/", "C:/a"}, {"..", ".."},     {".", "."},
                             {"file", ""},        {"/x/y.v", "/x"}, {"a\\b", "a"}};
    for (const PathCase& c : dirs)
        EXPECT_EQ(GetDirectoryPart(S(c.input)), S(c.expected)) << c.input;
    // The last argument keeps the separator at the end of the result.
    EXPECT_EQ(GetDirectoryPart("/x/y.v", QChar(), true), "/x/");
    // Index 1 is the forward slash, although a backslash follows at index 3.
    EXPECT_EQ(FindLastSeparator("a/b\\c"), 1);
    EXPECT_EQ(FindLastSeparator("a\\b\\c"), 3);
    EXPECT_EQ(FindLastSeparator("abc"), -1);
}

TEST(PathParts, ExtensionsAndBaseNames) {
    // The dot is searched for in the whole path, so one in a directory name counts when the file
    // name has none.
    EXPECT_EQ(GetFileExtension("dir.ver/file"), "ver/file");
    EXPECT_EQ(GetFileExtension("a.vhd"), "vhd");
    EXPECT_EQ(GetFileExtension("a."), "");
    EXPECT_EQ(GetFileExtension("a"), "");
    EXPECT_EQ(GetFileBaseName("/x/top.tb.vhd"), "top.tb");
    // Unlike GetFileExtension, ChangeExtension ignores a dot that stands before the last
    // separator, so dir.ver/file gets .tcl appended. The dot may be given or left out, an empty
    // extension leaves a bare dot, and an empty path stays empty.
    const struct {
        const char* path;
        const char* extension;
        const char* expected;
    } changes[] = {{"dir.ver/file", "tcl", "dir.ver/file.tcl"},
                   {"a.vhd", ".v", "a.v"},
                   {"a.vhd", "", "a."},
                   {"", "v", ""},
                   {"d\\x.y\\f", "e", "d\\x.y\\f.e"}};
    for (const auto& c : changes)
        EXPECT_EQ(ChangeExtension(S(c.path), S(c.extension)), S(c.expected)) << c.path;
    // Backslashes in the new directory become forward slashes, and a single slash joins the parts
    // even if the directory already ends in one.
    EXPECT_EQ(ReplaceDirectory("c:\\old\\a.v", "/new\\dir"), "/new/dir/a.v");
    EXPECT_EQ(ReplaceDirectory("a.v", "/new/"), "/new/a.v");
}

TEST(PathParts, SplitParentAndName) {
    // The parent keeps its separator, so repeated calls climb the tree: R/bin/win32/ gives R/bin/,
    // and that gives R/. A drive root has no name left to split off, and a plain name gets / as
    // its parent.
    const struct {
        const char* path;
        const char* parent;
        const char* name;
    } cases[] = {{"R/bin/win32/", "R/bin/", "win32"},
                 {"R/bin/", "R/", "bin"},
                 {"/a", "/", "a"},
                 {"C:", "C:", ""},
                 {"C:\\", "C:\\", ""},
                 {"plain", "/", "plain"},
                 {"C:\\R\\tools", "C:\\R\\", "tools"},
                 {"a//b", "a//", "b"}};
    for (const auto& c : cases) {
        QString name;
        EXPECT_EQ(SplitParentAndName(S(c.path), name), S(c.parent)) << c.path;
        EXPECT_EQ(name, S(c.name)) << c.path;
    }
}

TEST(PathParts, AbsolutePathsAndCombining) {
    EXPECT_TRUE(IsAbsolutePath("/a"));
    EXPECT_TRUE(IsAbsolutePath("\\a"));
    EXPECT_TRUE(IsAbsolutePath("C:/a"));
    // Something has to follow the drive root for the path to count as absolute.
    EXPECT_FALSE(IsAbsolutePath("C:/"));
    EXPECT_FALSE(IsAbsolutePath("a/b"));
    EXPECT_FALSE(IsAbsolutePath("/a", u'\\'));

    // The joining character is a forward slash even here, and the leading .. is kept unresolved,
    // whereas a leading ./ is removed in the next check.
    EXPECT_EQ(CombinePath("C:\\work", "..\\x", u'\\'), "C:\\work/..\\x");
    EXPECT_EQ(CombinePath("/w", "./x"), "/w/x");
    EXPECT_EQ(CombinePath("/w/", "x"), "/w/x");
    EXPECT_EQ(CombinePath("", "x"), "x");
    EXPECT_EQ(CombinePath("/w", ""), "/w");
    EXPECT_EQ(CombinePath("C:/w", "x"), "C:/w/x");
    // A drive without a directory adds nothing to the result.
    EXPECT_EQ(CombinePath("C:", "x"), "x");
    EXPECT_EQ(CombinePath("w", "x", u':'), "w:x");

    const QString cwd = QDir::currentPath();
    // The quotes have to go before the test for an absolute path, or /abs/a.v in the next check
    // would seem to start with a quote and be taken as relative.
    EXPECT_EQ(MakeAbsolutePath("\"a b.v\""), cwd + "/a b.v");
    EXPECT_EQ(MakeAbsolutePath("\"/abs/a.v\""), "/abs/a.v");
    EXPECT_EQ(MakeAbsolutePathFromCwd("./src\\a.v"), cwd + "/src/a.v");
    EXPECT_EQ(MakeAbsolutePathFromCwd("/x\\y\\"), "/x/y");
    // A bare name comes back unchanged, whereas ./src\a.v above is placed under the current
    // directory.
    EXPECT_EQ(MakeAbsolutePathFromCwd("a"), "a");
    // Dot parts and the current directory are resolved before comparing, and case counts.
    EXPECT_TRUE(IsSamePath("./x/../y.v", cwd + "/y.v"));
    EXPECT_FALSE(IsSamePath("Y.v", "y.v"));
}

TEST(PathParts, SeparatorsAndShortening) {
    // The last argument asks for quotes around a text with blanks; one that is quoted already, as
    // in the fourth check, does not get a second pair.
    EXPECT_EQ(ConvertPathSeparators("C:\\My Designs\\top.vhd", u'\\', u'/', true),
              "\"C:/My Designs/top.vhd\"");
    EXPECT_EQ(ConvertPathSeparators("a\\b\\", u'\\', u'/', false), "a/b");
    EXPECT_EQ(ConvertPathSeparators("\\a", u'\\', u'/', false), "/a");
    EXPECT_EQ(ConvertPathSeparators("\"a b\\c\"", u'\\', u'/', true), "\"a b/c\"");

    EXPECT_EQ(ShortenPath("short", 20), "short");
    // The limit does not bound the whole result: five characters are kept and the dots make it
    // eight. With path parts, limit 10 below gives a text of 14 characters.
    EXPECT_EQ(ShortenPath("averyveryverylongname", 5), "avery...");
    EXPECT_EQ(ShortenPath("/home/user/designs/top.vhd", 12), ".../top.vhd");
    EXPECT_EQ(ShortenPath("C:\\a\\bb\\top.vhd", 10), "...\\bb\\top.vhd");
    EXPECT_TRUE(HasPathSeparator("a\\b"));
    EXPECT_FALSE(HasPathSeparator("ab"));
}

class UniqueFileName : public ::testing::Test {
protected:
    QString dir = QString::fromStdString(halvaro_test::MakeScratchDir("unique"));
    // The temporary QFile closes at the end of the statement and leaves an empty file behind.
    void Touch(const QString& name) { ASSERT_TRUE(QFile(dir + "/" + name).open(QIODevice::WriteOnly)); }
};

TEST_F(UniqueFileName, ContinuesAfterTheNumberedEnding) {
    Touch("a_3.v");
    Touch("a_4.v");
    // The search goes on from the number in the name: 4 is taken, 5 is free, and counter ends at
    // 6, the next number to try. The 0 passed in plays no part.
    QString path = dir + "/a_3.v";
    int counter = 0;
    EXPECT_TRUE(MakeUniqueFileName(path, counter));
    EXPECT_EQ(path, dir + "/a_5.v");
    EXPECT_EQ(counter, 6);
}

TEST_F(UniqueFileName, MissingPathIsKeptAndPlainNamesGetNumbers) {
    QString path = dir + "/new_7.v";
    int counter = 1;
    // False means that the path was free and stays as it is. The counter still moves past the
    // ending, from 7 to 8.
    EXPECT_FALSE(MakeUniqueFileName(path, counter));
    EXPECT_EQ(path, dir + "/new_7.v");
    EXPECT_EQ(counter, 8);

    Touch("top.edf");
    path = dir + "/top.edf";
    // Set again, because the call above left 8 in it.
    counter = 1;
    EXPECT_TRUE(MakeUniqueFileName(path, counter));
    EXPECT_EQ(path, dir + "/top_1.edf");
    EXPECT_EQ(counter, 2);

    Touch("Makefile");
    path = dir + "/Makefile";
    counter = 1;
    EXPECT_TRUE(MakeUniqueFileName(path, counter));
    // Without an extension the number goes at the very end.
    EXPECT_EQ(path, dir + "/Makefile_1");
}

TEST_F(UniqueFileName, RemoveNumberSuffixAndFileQueries) {
    QString path = "/x/top_12.vhd";
    RemoveNumberSuffix(path);
    // The directory is removed as well. Only digits after the underscore count as a suffix, so
    // top_a keeps its ending.
    EXPECT_EQ(path, "top.vhd");
    path = "/x/top_a.vhd";
    RemoveNumberSuffix(path);
    EXPECT_EQ(path, "top_a.vhd");

    Touch("f.v");
    EXPECT_TRUE(FileExists(dir + "/f.v"));
    // A directory is not a file for this query, just as IsDirectory refuses a file below.
    EXPECT_FALSE(FileExists(dir));
    EXPECT_FALSE(FileExists(""));
    EXPECT_TRUE(IsDirectory(dir));
    EXPECT_FALSE(IsDirectory(dir + "/f.v"));
    QDateTime time;
    EXPECT_TRUE(GetFileModTime(time, dir + "/f.v"));
    EXPECT_TRUE(time.isValid());
    EXPECT_FALSE(GetFileModTime(time, dir + "/none"));
    EXPECT_FALSE(GetFileModTime(time, ""));
}

TEST(FileVersion, FieldsOfTheEngineAndTheExecutable) {
    const QString engine = QString::fromUtf8(vorta_get_version_field("ProductVersion"));
    // The engine is found by its bare name as well as by its full library name with lib and .so.
    EXPECT_EQ(GetFileVersionString("zorovure_d", "ProductVersion"), engine);
    EXPECT_EQ(GetFileVersionString("libzorovure_d.so", "Comments"),
              QString::fromUtf8(vorta_get_version_field("Comments")));
    EXPECT_EQ(GetFileVersionString("app_tests", "ProductVersion"), engine);
    // An empty name, a library that is not loaded and an unknown key each give an empty text.
    EXPECT_EQ(GetFileVersionString("", "FileVersion"), "");
    EXPECT_EQ(GetFileVersionString("libnotloaded_xyz.so", "FileVersion"), "");
    EXPECT_EQ(GetFileVersionString("zorovure_d", "NoSuchKey"), "");
    TDllVersionInfo info;
    EXPECT_EQ(GetDllVersion("libnotloaded_xyz.so", info), "");
}

} // namespace
