/*
 * Checks reading and writing of INI style project files through static TPrivateProfile calls that
 * take the file's path each time. The tests write raw bytes, make the calls and compare raw bytes
 * again, so comments, blank lines, order and line ends are checked along with the values. Lookups
 * ignore case, and a rewritten file has carriage return and line feed at its line ends, whatever
 * it had before.
 */
#include "app/gui_util/TPrivateProfile.h"
#include "common/test_environment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class PrivateProfileTest : public ::testing::Test {
protected:
    QString dir = QString::fromStdString(halvaro_test::MakeScratchDir("profile"));
    QString path = dir + "/project.hvp";

    void Write(const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened gives the same empty bytes as an empty one.
    QByteArray Read() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString Get(const QString& section, const QString& key) const {
        return TPrivateProfile::GetPrivateProfileString(section, key, "<none>", path);
    }
};

TEST_F(PrivateProfileTest, MatchesWithoutCaseAndKeepsKeysUntrimmed) {
    // The blank before the equals sign belongs to the key and the one after b to the value, so
    // asking for To Paths without it finds nothing. Both kinds of line end occur, and the carriage
    // return must not become part of x.
    Write("; project\n[Paths]\nTo Paths =a b \nfrom=x\r\n[VHDL]\r\nTop Module=top\r\n");
    EXPECT_EQ(Get("paths", "TO PATHS "), "a b ");
    EXPECT_EQ(Get("Paths", "To Paths"), "<none>");
    EXPECT_EQ(Get("PATHS", "From"), "x");
    EXPECT_EQ(Get("vhdl", "top module"), "top");
    EXPECT_EQ(Get("Missing", "k"), "<none>");
    EXPECT_EQ(TPrivateProfile::GetPrivateProfileString("s", "k", "dflt", dir + "/none.hvp"), "dflt");
    EXPECT_EQ(TPrivateProfile::GetSectionNames(path), (QStringList{"Paths", "VHDL"}));
    EXPECT_EQ(TPrivateProfile::GetSectionKeys("paths", path), (QStringList{"To Paths ", "from"}));
}

TEST_F(PrivateProfileTest, WritesInPlaceAtSectionEndAndFileEnd) {
    Write("; keep me\n[A]\nx=1\ny=2\n\n; about B\n[B]\nz=3\n");
    // The existing line is changed in its place and keeps its own spelling x.
    ASSERT_TRUE(TPrivateProfile::WritePrivateProfileString("a", "X", "10", path));
    ASSERT_TRUE(TPrivateProfile::WritePrivateProfileString("A", "new", "n", path));
    ASSERT_TRUE(TPrivateProfile::WritePrivateProfileString("C", "c", "c", path));
    // Section C stands after B by now, so w has to be inserted before [C]. An empty text is stored
    // as w= and does not remove the key.
    ASSERT_TRUE(TPrivateProfile::WritePrivateProfileString("b", "w", "", path));
    EXPECT_EQ(Read(), "; keep me\r\n[A]\r\nx=10\r\ny=2\r\nnew=n\r\n\r\n; about B\r\n[B]\r\nz=3\r\nw=\r\n"
                      "[C]\r\nc=c\r\n");
}

TEST_F(PrivateProfileTest, NewKeyGoesAfterTheLastEntryBeforeBlankLines) {
    Write("[A]\nx=1\n\n\n[B]\n");
    ASSERT_TRUE(TPrivateProfile::WritePrivateProfileString("A", "y", "2", path));
    EXPECT_EQ(Read(), "[A]\r\nx=1\r\ny=2\r\n\r\n\r\n[B]\r\n");
}

TEST_F(PrivateProfileTest, RemovesKeysAndSections) {
    Write("[A]\nx=1\ny=2\n[B]\nz=3\n");
    // A null value removes the key; a null key, as in the next call, removes the whole section
    // with its header.
    ASSERT_TRUE(TPrivateProfile::WritePrivateProfileString("A", "x", QString(), path));
    ASSERT_TRUE(TPrivateProfile::WritePrivateProfileString("b", QString(), QString(), path));
    EXPECT_EQ(Read(), "[A]\r\ny=2\r\n");
}

TEST_F(PrivateProfileTest, ReadsAFileWithAByteOrderMark) {
    // The first three bytes are the UTF-8 byte order mark. Taken as text they would stand before
    // the bracket, and the section would not be found.
    Write("\xEF\xBB\xBF[Paths]\r\nSrc=a\r\n");
    EXPECT_EQ(Get("paths", "src"), "a");
}

TEST_F(PrivateProfileTest, CreatesAMissingFile) {
    ASSERT_TRUE(TPrivateProfile::WritePrivateProfileString("Files", "InputFile", "a.vhd", path));
    EXPECT_EQ(Read(), "[Files]\r\nInputFile=a.vhd\r\n");
    EXPECT_EQ(TPrivateProfile::GetPrivateProfileInt("Files", "Missing", 7, path), 7);
    // A value with the 0x prefix is read as hexadecimal, so this one gives 10.
    ASSERT_TRUE(TPrivateProfile::WritePrivateProfileString("Files", "Count", "0x0000000A", path));
    EXPECT_EQ(TPrivateProfile::GetPrivateProfileInt("files", "count", 7, path), 10);
}

TEST_F(PrivateProfileTest, CutsLongValuesAt2047Characters) {
    const QString longValue(3000, u'v');
    ASSERT_TRUE(TPrivateProfile::WritePrivateProfileString("S", "k", longValue, path));
    EXPECT_EQ(Get("S", "k"), longValue.left(2047));
    // A size of 10 yields 9 characters, as one place is kept for a terminator. The 2047 above fits
    // the same rule for a size of 2048.
    EXPECT_EQ(TPrivateProfile::GetPrivateProfileString("S", "k", "", path, 10), longValue.left(9));
}

TEST_F(PrivateProfileTest, FailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(TPrivateProfile::WritePrivateProfileString("S", "k", "v", path));
    const QString blocked = dir + "/blocked";
    // This plain file stands where a directory would be needed, so the write below fails whatever
    // rights the tests run with.
    ASSERT_TRUE(QFile(blocked).open(QIODevice::WriteOnly));
    // A file cannot be written below a plain file.
    EXPECT_FALSE(TPrivateProfile::WritePrivateProfileString("S", "k", "v", blocked + "/x.hvp"));
    // An unreadable existing "file" (a folder) is not overwritten.
    EXPECT_FALSE(TPrivateProfile::WritePrivateProfileString("S", "k", "v", dir));
    EXPECT_EQ(Read(), "[S]\r\nk=v\r\n");
}

} // namespace
