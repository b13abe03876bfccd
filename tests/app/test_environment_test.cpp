/*
 * Checks that the tests run on the offscreen platform and that the user and system settings both
 * resolve to paths inside a scratch folder.
 */
#include <QApplication>
#include <QSettings>
#include <gtest/gtest.h>

TEST(TestEnvironment, RunsOffscreenWithScratchSettingsHome) {
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_NE(qgetenv("XDG_CONFIG_HOME").indexOf("halvaro-test-"), -1);
    const QSettings machine(QSettings::NativeFormat, QSettings::SystemScope, "Dravenor", "Halvaro");
    EXPECT_TRUE(machine.fileName().contains("halvaro-test-")) << machine.fileName().toStdString();
}
