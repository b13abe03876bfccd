/*
 * Tests the user's profile, a settings store of texts and numbers kept in sections below a group
 * named after the engine version. The fixture points the user scope at a scratch folder before a
 * test creates any settings object, because a changed path does not affect objects that already
 * exist. Values are written and read through the profile functions, and once through plain
 * QSettings to pin down where they lie.
 */
#include "app/registry/AppProfile.h"
#include "common/test_environment.h"
#include "engine/api/zorovure.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {

class AppProfileTest : public ::testing::Test {
protected:
    QString root = QString::fromStdString(halvaro_test::MakeScratchDir("profile"));
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root);
        SetProfileKey("Dravenor");
    }
};

TEST_F(AppProfileTest, ValuesLiveBelowTheEngineVersionGroup) {
    // The buffer is sized by the engine's own length; reading it through c_str() stops at the
    // first null character, so a terminator in the buffer does not enter the comparison.
    std::string version(static_cast<size_t>(GetVersionLength(0)), '\0');
    ::version(0, version.data());
    EXPECT_EQ(GetProfileGroup(), QString::fromUtf8(version.c_str()));
    ASSERT_TRUE(WriteProfileString("Window State", "WindowPos", "0x00000010"));
    EXPECT_EQ(GetProfileString("Window State", "WindowPos"), "0x00000010");
    // Hexadecimal text is understood as a number: 0x00000010 is 16.
    EXPECT_EQ(GetProfileInt("Window State", "WindowPos", 0), 16);
    EXPECT_EQ(GetProfileInt("Window State", "Missing", -4), -4);
    EXPECT_EQ(GetProfileString("Window State", "Missing", "dflt"), "dflt");

    QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Dravenor", "Halvaro");
    EXPECT_EQ(raw.value(GetProfileGroup() + "/Window State/WindowPos").toString(), "0x00000010");
}

TEST_F(AppProfileTest, RemovesEntriesSectionsAndTheWholeProfile) {
    WriteProfileString("S", "a", "1");
    WriteProfileString("S", "b", "2");
    WriteProfileInt("T", "n", -1);
    EXPECT_EQ(GetProfileString("T", "n"), "-1");
    EXPECT_EQ(GetProfileEntries("S"), (QStringList{"a", "b"}));
    // A null value removes the entry; a null entry name, as used below, removes the whole section.
    WriteProfileString("S", "a", QString());
    EXPECT_EQ(GetProfileEntries("S"), QStringList{"b"});
    WriteProfileString("S", QString(), QString());
    EXPECT_TRUE(GetProfileEntries("S").isEmpty());
    ClearProfile();
    EXPECT_EQ(GetProfileString("T", "n", "gone"), "gone");
}

TEST_F(AppProfileTest, ProfileTextGoesToTheFileOrTheProfile) {
    const QString file = root + "/p.hvp";
    ASSERT_TRUE(WriteProfileText("VHDL", "Top Module", "top", file));
    ASSERT_TRUE(WriteProfileText("VHDL", "Top Module", "other", QString()));
    // Section and entry were written with capitals and are found in lower case, so the file is
    // searched without regard to case.
    EXPECT_EQ(ReadProfileText("vhdl", "top module", "", file), "top");
    EXPECT_EQ(ReadProfileText("VHDL", "Top Module", "", QString()), "other");
    const QString longText(3000, u'x');
    WriteProfileText("VHDL", "Generic", longText, QString());
    // Of the 3000 characters written, 2047 come back.
    EXPECT_EQ(ReadProfileText("VHDL", "Generic", "", QString()).size(), 2047);
}

} // namespace
