#include <QApplication>
#include <gtest/gtest.h>

TEST(TestEnvironment, RunsOffscreenWithScratchSettingsHome) {
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_NE(qgetenv("XDG_CONFIG_HOME").indexOf("halvaro-test-"), -1);
}
