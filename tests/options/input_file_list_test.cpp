#include "app/registry/AppProfile.h"
#include "option_fixture.h"
#include "options/TInputFileListOption.h"

#include <QDir>

namespace {

// The catalogue's identifier of a technology (text "3000" in the records).
constexpr int kTechnology = 3000;

class InputFileListTest : public OptionTest {};

TEST_F(InputFileListTest, RecordTextRoundTrip) {
    for (int format = kFormatUndetermined; format <= kFormatTcl; ++format) {
        SCOPED_TRACE(format);
        TInputFile record(QStringLiteral("/d/My Files/top.vhd"), kTechnology, QStringLiteral("lib1"));
        record.SetFormat(format);
        TInputFile read;
        EXPECT_TRUE(read.FromText(record.ToText()));
        EXPECT_TRUE(read == record);
    }
    TInputFile bare;
    EXPECT_TRUE(bare.FromText(QStringLiteral("top.vhd")));
    EXPECT_EQ(bare.GetPath(), QDir::currentPath() + QStringLiteral("/top.vhd"));
    EXPECT_EQ(bare.GetLibrary(), QStringLiteral("work"));
    EXPECT_EQ(bare.GetSourceTechnology(), -1);
    EXPECT_EQ(bare.GetResolvedFormat(), kFormatVhdl);
    TInputFile quoted;
    EXPECT_TRUE(quoted.FromText(QStringLiteral("\"/d/a.v;lib1;3000;verilog;\"")));
    EXPECT_EQ(quoted.GetFormat(), kFormatVerilog);
    TInputFile partial;
    EXPECT_FALSE(partial.FromText(QStringLiteral("/d/a.v;lib2")));
    EXPECT_EQ(partial.GetLibrary(), QStringLiteral("lib2"));
    EXPECT_TRUE(TInputFile(QStringLiteral("/D/A.V"), 0, QStringLiteral("WORK")) ==
                TInputFile(QStringLiteral("/d/a.v"), 0, QStringLiteral("work")));
    EXPECT_EQ(GetFileFormatCode(QStringLiteral("x.EDN"), false), kFormatEdif);
    EXPECT_EQ(GetFileFormatCode(QStringLiteral("x.ctrl"), false), kFormatCtr);
    EXPECT_EQ(GetFileFormatCode(QStringLiteral("x.H"), false), kFormatVerilog);
    EXPECT_EQ(GetFileFormatCode(QStringLiteral("x.txt"), false), kFormatUndetermined);
    EXPECT_EQ(GetFileFormatCode(QStringLiteral("noext"), false), kFormatNone);
}

TEST_F(InputFileListTest, TextAndCommands) {
    TInputFileListOption list(QStringLiteral("input_file_list"));
    EXPECT_EQ(list.GetText(), QString());
    EXPECT_EQ(list.GetSetCommand(true), QString());
    m_environment->Clear();
    list.Apply(true);
    EXPECT_TRUE(m_environment->Commands().isEmpty());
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
        list.GetArray().removeLast();
        list.GetArray().removeLast();
        list.WriteProfile(QStringLiteral("Files"), QStringLiteral("InputFile"), store);
        EXPECT_FALSE(ReadProfileText(QStringLiteral("Files"), QStringLiteral("InputFile2"), QString(), store)
                         .isEmpty());
        TInputFileListOption read(QStringLiteral("input_file_list"));
        read.ReadProfile(QStringLiteral("Files"), QStringLiteral("InputFile"), store);
        ASSERT_EQ(read.GetSize(), 1);
        EXPECT_TRUE(read.GetValue().first() == list.GetValue().first());

        WriteProfileText(QStringLiteral("Files"), QStringLiteral("InputFileCount"), QStringLiteral("4"),
                         store);
        read.ReadProfile(QStringLiteral("Files"), QStringLiteral("InputFile"), store);
        ASSERT_EQ(read.GetSize(), 4) << "every counted entry gives a record";
        EXPECT_TRUE(read.GetValue()[3].GetPath().isEmpty());
        EXPECT_EQ(read.GetValue()[3].GetFormat(), kFormatUndetermined);
    }
    TInputFileListOption none(QStringLiteral("input_file_list"));
    none.GetArray().append(TInputFile(QStringLiteral("/x"), 0, QStringLiteral("work")));
    none.ReadProfile(QStringLiteral("Nothing"), QStringLiteral("InputFile"),
                     Scratch(QStringLiteral("files.hvp")));
    EXPECT_EQ(none.GetSize(), 0);
}

TEST_F(InputFileListTest, DefaultAndReset) {
    TInputFileListOption list(QStringLiteral("input_file_list"));
    list.GetArray() = {TInputFile(QStringLiteral("/d/a.vhd"), -1, QStringLiteral("work"))};
    list.TakeAsDefault();
    list.SetModified(true);
    list.GetArray().clear();
    list.ResetToDefault();
    EXPECT_EQ(list.GetSize(), 1);
    EXPECT_FALSE(list.IsModified());
    list.SetModified(true);
    list.TakeAsDefault();
    EXPECT_TRUE(list.IsModified());
}

} // namespace
