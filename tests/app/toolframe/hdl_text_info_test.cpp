/*
 * Checks the location of an HDL text, a file with one or two numbers, and the switch that says
 * whether cross probing is possible. The location tests cover splitting and quoting names, and
 * matching a file by path. The cross probing test registers named factories with a manager and
 * asks again for each set.
 */
#include "app/toolframe/CrossProbing.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TGuiHdlTextInfo.h"
#include "fake_tools.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace toolframe_test;

TEST(GuiHdlTextInfo, FileNameAndPathWithEitherSeparator) {
    // The name starts after the last "/", and "\" counts as a separator only when there is no "/":
    // "C:\src/rtl\top.v" gives "rtl\top.v". GetPath turns each "\" into "/", and quotes are added
    // on request only when the path holds a blank.
    const struct {
        const char* file;
        const char* name;
        const char* path;
        const char* quoted;
    } cases[] = {
        {"/src/rtl/top.v", "top.v", "/src/rtl/top.v", "/src/rtl/top.v"},
        {"C:\\src\\rtl\\top.vhd", "top.vhd", "C:/src/rtl/top.vhd", "C:/src/rtl/top.vhd"},
        {"C:\\src/rtl\\top.v", "rtl\\top.v", "C:/src/rtl/top.v", "C:/src/rtl/top.v"},
        {"top.v", "top.v", "top.v", "top.v"},
        {"/my src/top.v", "top.v", "/my src/top.v", "\"/my src/top.v\""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        const TGuiHdlTextInfo info(QString::fromUtf8(c.file), 3);
        EXPECT_EQ(info.GetFileName(), QString::fromUtf8(c.name)) << c.file;
        EXPECT_EQ(info.GetPath(false), QString::fromUtf8(c.path)) << c.file;
        EXPECT_EQ(info.GetPath(true), QString::fromUtf8(c.quoted)) << c.file;
    }
}

TEST(GuiHdlTextInfo, IsForFileComparesCanonicalPathsWithCase) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString top = dir.filePath("top.v");
    // Neither the folder "rtl" nor the file exists, so the match must come from resolving "." and
    // ".." in the text.
    const QString dotted = dir.path() + "/./rtl/../top.v";
    EXPECT_TRUE(TGuiHdlTextInfo(top, 3).IsForFile(top));
    EXPECT_TRUE(TGuiHdlTextInfo(dotted, 3, 5).IsForFile(top));
    EXPECT_FALSE(TGuiHdlTextInfo(dir.filePath("TOP.v"), 3).IsForFile(top));
    // A second number below the first makes the location match no file, even its own.
    EXPECT_FALSE(TGuiHdlTextInfo(top, 5, 3).IsForFile(top));
    EXPECT_FALSE(TGuiHdlTextInfo(QString(), 3).IsForFile(QString()));
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // A relative name is resolved against the current folder, which belongs to the whole process.
    // A check that does not leave the test lets the next line restore it.
    EXPECT_TRUE(TGuiHdlTextInfo("top.v", 3).IsForFile(top));
    QDir::setCurrent(cwd);

    // Equality stays exact: two spellings of one file are two locations.
    EXPECT_FALSE(TGuiHdlTextInfo(dotted, 3) == TGuiHdlTextInfo(top, 3));
}

TEST(CrossProbing, OnWithTwoOfTheViewingFactories) {
    EXPECT_FALSE(IsCrossProbingEnabled());
    const struct {
        QStringList factories;
        bool enabled;
    } cases[] = {
        {{"HDL Text"}, false},
        {{"HDL Text", "Browser"}, true},
        {{"Schematic Viewer", "Browser"}, true},
        {{"Browser", "Corbel Interface"}, false},
    };
    for (const auto& c : cases) {
        // A new manager for each row keeps the factories of one row from counting in the next.
        // "Corbel Interface" does not count towards the two that are needed.
        auto manager = std::make_unique<TDalManager>();
        for (const QString& name : c.factories)
            manager->RegisterFactory(new RecordingFactory(name));
        EXPECT_EQ(IsCrossProbingEnabled(), c.enabled) << c.factories.join(',').toStdString();
    }
}
