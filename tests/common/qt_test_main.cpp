#include "common/test_environment.h"

#include <QApplication>
#include <QSettings>
#include <gtest/gtest.h>

// One QApplication for the whole test program, on the platform the test run
// names (offscreen under CTest).
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Machine-wide settings too stay inside the scratch folder: tests run as root.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                       QString::fromStdString(halvaro_test::MakeScratchDir("system-settings")));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
