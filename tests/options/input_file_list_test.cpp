/*
 * Covers the list of design files at two levels. A single record is turned into text and back,
 * with defaults for whatever a bare path leaves out; a list is stored as a count key plus one
 * numbered key per record, in the user settings or a project file. Reading goes by the count,
 * skips elements it cannot use and leaves notes that the tests fetch with TakeNotes. The remaining
 * tests cover the engine's text and the handling of defaults.
 */
#include "app/registry/AppProfile.h"
#include "option_fixture.h"
#include "options/ProfileStore.h"
#include "options/TInputFileListOption.h"

#include <QDir>

namespace {

// The catalogue's identifier of a technology (text "3000" in the records).
constexpr int kTechnology = 3000;

class InputFileListTest : public OptionTest {};

TEST_F(InputFileListTest, RecordTextRoundTrip) {
    // The loop steps through the format codes as integers, so it relies on them being contiguous
    // from kFormatUndetermined to kFormatTcl. A code added after kFormatTcl is not covered until
    // the bound is moved.
    for (int format = kFormatUndetermined; format <= kFormatTcl; ++format) {
        SCOPED_TRACE(format);
        TInputFile record(QStringLiteral("/d/My Files/top.vhd"), kTechnology, QStringLiteral("lib1"));
        record.SetFormat(format);
        TInputFile read;
        EXPECT_TRUE(read.FromText(record.ToText()));
        EXPECT_TRUE(read == record);
    }
    // A text without separators is a valid record. The relative path is completed with the current
    // directory, the library becomes "work", the technology -1, and the format is resolved from
    // the extension.
    TInputFile bare;
    EXPECT_TRUE(bare.FromText(QStringLiteral("top.vhd")));
    EXPECT_EQ(bare.GetPath(), QDir::currentPath() + QStringLiteral("/top.vhd"));
    EXPECT_EQ(bare.GetLibrary(), QStringLiteral("work"));
    EXPECT_EQ(bare.GetSourceTechnology(), -1);
    EXPECT_EQ(bare.GetResolvedFormat(), kFormatVhdl);
    // Quotes around the whole record are dropped, and the format name is matched without regard to
    // case.
    TInputFile quoted;
    EXPECT_TRUE(quoted.FromText(QStringLiteral("\"/d/a.v;lib1;3000;verilog;\"")));
    EXPECT_EQ(quoted.GetFormat(), kFormatVerilog);
    // A record that breaks off after the library is refused, yet the fields read so far have
    // already been stored. A caller must not assume that the record is unchanged after a false
    // result.
    TInputFile partial;
    EXPECT_FALSE(partial.FromText(QStringLiteral("/d/a.v;lib2")));
    EXPECT_EQ(partial.GetLibrary(), QStringLiteral("lib2"));
    // Equality ignores case in both path and library. A round trip checked with == alone would
    // therefore miss a change of case, which is why the file name test also compares the paths
    // directly.
    EXPECT_TRUE(TInputFile(QStringLiteral("/D/A.V"), 0, QStringLiteral("WORK")) ==
                TInputFile(QStringLiteral("/d/a.v"), 0, QStringLiteral("work")));
    EXPECT_EQ(GetFileFormatCode(QStringLiteral("x.EDN"), false), kFormatEdif);
    EXPECT_EQ(GetFileFormatCode(QStringLiteral("x.ctrl"), false), kFormatCtr);
    EXPECT_EQ(GetFileFormatCode(QStringLiteral("x.H"), false), kFormatVerilog);
    // An unknown extension and a missing one give different codes: "x.txt" is undetermined,
    // "noext" has no format at all.
    EXPECT_EQ(GetFileFormatCode(QStringLiteral("x.txt"), false), kFormatUndetermined);
    EXPECT_EQ(GetFileFormatCode(QStringLiteral("noext"), false), kFormatNone);
}

// Any name a Linux file may have survives the record's text form and the
// project file: ";" (the field separator), line breaks, quotes, blanks at
// either end, a path that itself looks like a record.
TEST_F(InputFileListTest, RecordsKeepAnyFileName) {
    // Each path holds something a text form could mistake for its own syntax.
    // "/d/x.v;work;-1;VHDL;" reads like a complete record, and "/d/50%0A.v" contains the literal
    // characters of an escaped line break, which must not come back as a real one.
    const QString paths[] = {QStringLiteral("/d/semi;colon.vhd"),
                             QStringLiteral("/d/;;;;.v"),
                             QStringLiteral("/d/x.v;work;-1;VHDL;"),
                             QStringLiteral("/d/two\nlines.v"),
                             QStringLiteral("/d/cr\r.v"),
                             QStringLiteral("/d/\"quoted\".v"),
                             QStringLiteral("'/d/single quoted'"),
                             QStringLiteral(" /d/leading blank.v"),
                             QStringLiteral("/d/trailing blank.v "),
                             QStringLiteral("/d/a=b [c] {d}.v"),
                             QStringLiteral("/d/50%0A.v"),
                             QStringLiteral("=?/d/x.v"),
                             QStringLiteral("/d/back\\slash\ttab.v"),
                             QStringLiteral("/d/\u00fcnic\u00f6de \u2603.v")};
    QList<TInputFile> records;
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        TInputFile record(path, kTechnology, QStringLiteral("lib1"));
        record.SetFormat(kFormatVerilog);
        TInputFile read;
        EXPECT_TRUE(read.FromText(record.ToText()));
        EXPECT_EQ(read.GetPath(), path);
        EXPECT_TRUE(read == record);
        records.append(record);
    }
    // The empty name stands for the user settings, so the same steps run against both stores.
    for (const QString& store : {QString(), Scratch(QStringLiteral("names.hvp"))}) {
        SCOPED_TRACE(store.isEmpty() ? "settings" : "project file");
        TInputFileListOption list(QStringLiteral("input_file_list"));
        list.SetValue(records);
        list.WriteProfile(QStringLiteral("Files"), QStringLiteral("InputFile"), store);
        // A second option object does the reading, so the names can only come from the store and
        // not from memory.
        TInputFileListOption read(QStringLiteral("input_file_list"));
        read.ReadProfile(QStringLiteral("Files"), QStringLiteral("InputFile"), store);
        ASSERT_EQ(read.GetSize(), records.size());
        for (qsizetype i = 0; i < records.size(); ++i)
            EXPECT_EQ(read.GetValue()[i].GetPath(), records[i].GetPath());
    }
}

TEST_F(InputFileListTest, ValueTextOfARecord) {
    TInputFile record(QStringLiteral("/d/a b.vhd"), -1, QStringLiteral("work"));
    record.SetFormat(kFormatVhdl);
    // The fields are path, library, technology and format, each closed by a semicolon. The blank
    // in the path needs no quotes in this form.
    EXPECT_EQ(InputFileToString(record), QStringLiteral("/d/a b.vhd;work;-1;VHDL;"));
    QString text = QStringLiteral("old");
    // The function replaces the old text and returns its own argument, so the address is compared
    // as well as the content.
    EXPECT_EQ(&AssignInputFileText(text, record), &text);
    EXPECT_EQ(text, InputFileToText(record));
}

TEST_F(InputFileListTest, TextAndCommands) {
    TInputFileListOption list(QStringLiteral("input_file_list"));
    // An empty list has no text and gives no command, so applying it leaves the engine's variable
    // as it was.
    EXPECT_EQ(list.GetText(), QString());
    EXPECT_EQ(list.GetSetCommand(true), QString());
    m_environment->Clear();
    list.Apply(true);
    EXPECT_TRUE(m_environment->Commands().isEmpty());
    // GetArray hands out the option's own list, so assigning to it changes the option directly.
    list.GetArray() = {TInputFile(QStringLiteral("/d/a.vhd"), -1, QStringLiteral("work")),
                       TInputFile(QStringLiteral("/d/b.v"), -1, QStringLiteral("work"))};
    // The engine's text is the list of the design files' paths.
    EXPECT_EQ(list.GetText(), QStringLiteral("{ /d/a.vhd /d/b.v }"));
    EXPECT_EQ(list.GetSetCommand(true), QStringLiteral("set input_file_list { /d/a.vhd /d/b.v }"));
}

TEST_F(InputFileListTest, ProfileCountAndElements) {
    for (const QString& store : {QString(), Scratch(QStringLiteral("files.hvp"))}) {
        SCOPED_TRACE(store.toStdString());
        TInputFileListOption list(QStringLiteral("input_file_list"));
        list.GetArray() = {TInputFile(QStringLiteral("/d/a.vhd"), -1, QStringLiteral("work")),
                           TInputFile(QStringLiteral("/d/b.v"), kTechnology, QStringLiteral("lib")),
                           TInputFile(QStringLiteral("/d/c.v"), kTechnology, QStringLiteral("lib"))};
        list.WriteProfile(QStringLiteral("Files"), QStringLiteral("InputFile"), store);
        // Three records were stored as InputFile0 to InputFile2. Shortening the list to one and
        // writing again lowers the count but leaves the surplus keys behind, so a reader has to go
        // by the count and not by the keys it finds.
        list.GetArray().removeLast();
        list.GetArray().removeLast();
        list.WriteProfile(QStringLiteral("Files"), QStringLiteral("InputFile"), store);
        EXPECT_FALSE(ReadProfileText(QStringLiteral("Files"), QStringLiteral("InputFile2"), QString(), store)
                         .isEmpty());
        TInputFileListOption read(QStringLiteral("input_file_list"));
        read.ReadProfile(QStringLiteral("Files"), QStringLiteral("InputFile"), store);
        ASSERT_EQ(read.GetSize(), 1);
        EXPECT_TRUE(read.GetValue().first() == list.GetValue().first());

        // The older entries 1 and 2 are still there; entry 3 is missing and
        // entry 4 holds no record: both are left out, each with a note.
        WriteProfileText(QStringLiteral("Files"), QStringLiteral("InputFileCount"), QStringLiteral("5"),
                         store);
        WriteProfileText(QStringLiteral("Files"), QStringLiteral("InputFile4"), QStringLiteral("/d/e.v;lib"),
                         store);
        // TakeNotes also empties the collection, so this call drops earlier notes and the two
        // counted below belong to this read alone. With a count of 5 the indices run from 0 to 4:
        // 0, 1 and 2 are read, 3 is missing and 4 breaks off after the library. The three good
        // ones close up, so "/d/c.v" stands at position 2.
        profilestore::TakeNotes();
        read.ReadProfile(QStringLiteral("Files"), QStringLiteral("InputFile"), store);
        ASSERT_EQ(read.GetSize(), 3);
        EXPECT_EQ(read.GetValue()[2].GetPath(), QStringLiteral("/d/c.v"));
        const QStringList notes = profilestore::TakeNotes();
        ASSERT_EQ(notes.size(), 2) << notes.join(u'\n').toStdString();
        EXPECT_TRUE(notes[0].startsWith(QStringLiteral("[Files] InputFile3 is missing")))
            << notes[0].toStdString();
        EXPECT_TRUE(
            notes[1].startsWith(QStringLiteral("[Files] InputFile4 = /d/e.v;lib is not a valid entry")))
            << notes[1].toStdString();
    }
    TInputFileListOption none(QStringLiteral("input_file_list"));
    // The list is filled beforehand to show that reading from a section without a count empties it
    // and does not keep the old records.
    none.GetArray().append(TInputFile(QStringLiteral("/x"), 0, QStringLiteral("work")));
    none.ReadProfile(QStringLiteral("Nothing"), QStringLiteral("InputFile"),
                     Scratch(QStringLiteral("files.hvp")));
    EXPECT_EQ(none.GetSize(), 0);
}

// A count can claim no more elements than the section has entries: a huge
// or hostile count reads what is there, quickly, and says so.
TEST_F(InputFileListTest, CountsAreBoundedByTheEntriesTheStoreHolds) {
    for (const QString& store : {QString(), Scratch(QStringLiteral("counts.hvp"))}) {
        // Counts may be decimal or hexadecimal; the last two are the same number, the largest a
        // signed 32-bit integer holds. The note quotes the text as it was stored, not the parsed
        // value.
        for (const char* count : {"3000000", "2147483647", "0x7FFFFFFF"}) {
            SCOPED_TRACE(std::string(count) + (store.isEmpty() ? " in the settings" : " in a project file"));
            WriteProfileText(QStringLiteral("Files"), QStringLiteral("InputFileCount"),
                             QString::fromLatin1(count), store);
            WriteProfileText(QStringLiteral("Files"), QStringLiteral("InputFile0"),
                             QStringLiteral("/d/a.vhd;work;-1;VHDL;"), store);
            WriteProfileText(QStringLiteral("Files"), QStringLiteral("InputFile1"),
                             QStringLiteral("/d/b.v;work;-1;Verilog;"), store);
            profilestore::TakeNotes();
            TInputFileListOption read(QStringLiteral("input_file_list"));
            read.ReadProfile(QStringLiteral("Files"), QStringLiteral("InputFile"), store);
            ASSERT_EQ(read.GetSize(), 2);
            EXPECT_EQ(read.GetValue()[1].GetPath(), QStringLiteral("/d/b.v"));
            const QStringList notes = profilestore::TakeNotes();
            // Only the first note is pinned down. The section has three entries including the
            // count itself but just two records, so further notes about missing elements may
            // follow.
            ASSERT_FALSE(notes.isEmpty());
            EXPECT_TRUE(notes.first().startsWith(QStringLiteral("[Files] InputFileCount = ") +
                                                 QString::fromLatin1(count) +
                                                 QStringLiteral(" is more than the section holds")))
                << notes.first().toStdString();
        }
    }
}

TEST_F(InputFileListTest, DefaultAndReset) {
    TInputFileListOption list(QStringLiteral("input_file_list"));
    list.GetArray() = {TInputFile(QStringLiteral("/d/a.vhd"), -1, QStringLiteral("work"))};
    list.TakeAsDefault();
    // The flag is set by hand so that the reset has something to clear: ResetToDefault brings back
    // the one recorded file and drops the flag.
    list.SetModified(true);
    list.GetArray().clear();
    list.ResetToDefault();
    EXPECT_EQ(list.GetSize(), 1);
    EXPECT_FALSE(list.IsModified());
    list.SetModified(true);
    // Recording a new default is not a reset, so the flag stays up.
    list.TakeAsDefault();
    EXPECT_TRUE(list.IsModified());
}

} // namespace
