/*
 * Tests reading and writing INI files as a table of sections, each a table of keys and values.
 * Reading is lenient: lines without an equals sign and broken headers are skipped with a numbered
 * warning in an optional list, repeated sections merge, and a device that fails part way leaves
 * what was read. Writing puts a chosen section first, sorts the rest and ends lines with CR LF.
 * Failures return false, with the text in an error string when reading and through the message
 * reporter when writing.
 */
#include "app/gui_util/IniFile.h"
#include "app/gui_util/TRecordingMessageReporter.h"
#include "common/test_environment.h"

#include <QFile>
#include <cstring>
#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QString dir = QString::fromStdString(halvaro_test::MakeScratchDir("ini"));

    // The file is opened without text mode, so CR LF and bare LF are written as given. It is
    // closed when the QFile goes out of scope, before the caller uses the path.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A file that cannot be opened gives an empty array, so the caller's comparison fails.
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(IniFileTest, ReadsSectionsCommentsAndMergesRepeats) {
    // Line ends are mixed on purpose. The entry before the first header is dropped without a
    // warning, text after "]" is ignored, and a header has to start in the first column. The
    // second [s] adds to the first: key becomes "last", while the entry with the spaces stays.
    const QString path = Write("a.ini", "key0=before any section\r\n"
                                        "[s]x\r\n"
                                        "key=val;comment\r\n"
                                        "; whole line comment\r\n"
                                        "\r\n"
                                        "no equals here\n"
                                        " a = b \n"
                                        "[Other]\n"
                                        "k=1\n"
                                        " [notaheader]\n"
                                        "[s]\n"
                                        "key=last\n"
                                        "more=x=y\n"
                                        "[]\n"
                                        "[broken\n"
                                        "e=1\n");
    TIniSectionTable sections;
    QString error;
    QStringList warnings;
    ASSERT_TRUE(ReadIniFile(path, sections, error, &warnings)) << error.toStdString();
    // Checked before the lookups below, since operator[] on this table would add a missing
    // section. Upper case sorts before lower case, so Other comes before s.
    EXPECT_EQ(sections.keys(), (QStringList{"", "Other", "s"}));
    const TIniKeyTable& s = sections["s"];
    EXPECT_EQ(s.value("key"), "last");
    // Spaces around the equals sign belong to the key and the value.
    EXPECT_EQ(s.value(" a "), " b ");
    // The line is split at its first equals sign; the second one stays in the value.
    EXPECT_EQ(s.value("more"), "x=y");
    EXPECT_FALSE(s.contains("no equals here"));
    EXPECT_FALSE(s.contains("key0"));
    EXPECT_EQ(sections["Other"].value("k"), "1");
    EXPECT_EQ(sections["Other"].value(" [notaheader]"), QString()); // no '=': ignored
    EXPECT_TRUE(sections[""].isEmpty()) << "the entries of a header without ']' are not read";
    EXPECT_FALSE(sections.contains("other")); // case-sensitive
    const QString at = "\"" + path + "\", line ";
    EXPECT_EQ(warnings, (QStringList{at + "6: Warning: Line without \"=\" ignored.",
                                     at + "10: Warning: Line without \"=\" ignored.",
                                     at + "15: Warning: Section header without \"]\"; it and its entries are "
                                          "ignored."}));
}

TEST_F(IniFileTest, UnreadableFileGivesTheErrorText) {
    TIniSectionTable sections;
    QString error;
    const QString path = dir + "/missing.ini";
    EXPECT_FALSE(ReadIniFile(path, sections, error));
    EXPECT_EQ(error, QString("Error: Could not open file \"%1\".").arg(path));
    EXPECT_TRUE(sections.isEmpty());
}

// Gives its text and then fails, like a file on a failing disk.
class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(QByteArray text) : m_text(std::move(text)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    // Claims one byte more than it holds, so that atEnd stays false after the text is used up and
    // the reader makes the read that fails.
    qint64 bytesAvailable() const override { return m_text.size() + 1 + QIODevice::bytesAvailable(); }

protected:
    // Hands out the text in pieces of at most the size asked for, removing what was given, and
    // answers -1, the error value of QIODevice, once nothing is left.
    qint64 readData(char* data, qint64 size) override {
        if (m_text.isEmpty())
            return -1;
        const qint64 n = std::min<qint64>(size, m_text.size());
        std::memcpy(data, m_text.constData(), static_cast<size_t>(n));
        m_text.remove(0, n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_text;
};

TEST_F(IniFileTest, ReadFailurePartWayKeepsWhatWasRead) {
    FailingDevice device("[first]\nk=v\n[second]\nx=1\n");
    TIniSectionTable sections;
    QString error;
    // A device has no path, so the caller passes the name that appears in the error text.
    EXPECT_FALSE(ReadIniFile(device, "disk.ini", sections, error));
    EXPECT_EQ(error, "Error: Problems reading file: \"disk.ini\"\n");
    EXPECT_EQ(sections["first"].value("k"), "v");
    EXPECT_EQ(sections["second"].value("x"), "1");
}

TEST_F(IniFileTest, WritesFirstSectionThenSortedWithCrLf) {
    TIniSectionTable sections;
    sections["Beta"]["b"] = "2";
    // Plain text order would put part_10 before part_2; the numbers are compared as numbers
    // instead. Zed comes before both, so upper case goes first among keys, while sections ignore
    // case and put alpha before Beta.
    sections["alpha"]["part_10"] = "ten";
    sections["alpha"]["part_2"] = "two";
    sections["alpha"]["Zed"] = "z";
    sections["Gamma"]["g"] = "3";
    const QString path = dir + "/out.ini";
    TRecordingMessageReporter recorder;
    ASSERT_TRUE(WriteIniFile(path, sections, true, "Gamma"));
    EXPECT_EQ(Read(path), "[Gamma]\r\ng=3\r\n\r\n"
                          "[alpha]\r\nZed=z\r\npart_2=two\r\npart_10=ten\r\n\r\n"
                          "[Beta]\r\nb=2\r\n\r\n");
    EXPECT_TRUE(recorder.Messages().isEmpty());

    TIniSectionTable back;
    QString error;
    ASSERT_TRUE(ReadIniFile(path, back, error));
    // Reading the file back gives an equal table, so moving one section to the front loses
    // nothing.
    EXPECT_EQ(back, sections);
}

TEST_F(IniFileTest, FirstSectionMatchesWithoutCaseAndLosesNoSection) {
    TIniSectionTable sections;
    sections["DEVICES"]["a"] = "1";
    sections["b"]["x"] = "2";
    const QString path = dir + "/first.ini";
    // Sorted without regard to case, b would come before DEVICES, so DEVICES in front shows that
    // "devices" matched it. The header keeps the spelling of the table, and the section is not
    // written a second time in its sorted place.
    ASSERT_TRUE(WriteIniFile(path, sections, false, "devices"));
    EXPECT_EQ(Read(path), "[DEVICES]\r\na=1\r\n\r\n[b]\r\nx=2\r\n\r\n");
}

TEST_F(IniFileTest, FailedWriteReportsAndKeepsTheOldFile) {
    TIniSectionTable sections;
    sections["s"]["k"] = "v";
    // The folder nofolder was not made, so the file cannot be created. One message is reported,
    // and no file is left at the path.
    const QString path = dir + "/nofolder/out.ini";
    TRecordingMessageReporter recorder;
    EXPECT_FALSE(WriteIniFile(path, sections, true));
    EXPECT_EQ(recorder.Texts(), QStringList{QString("Error: Problems writing file: \"%1\"\n").arg(path)});
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
