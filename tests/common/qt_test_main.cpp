#include "common/modal_dialog_guard.h"
#include "common/test_environment.h"

#include <QApplication>
#include <QSettings>
#include <gtest/gtest.h>

// One QApplication for the whole test program, on the platform the test run
// names (offscreen by default). The program counts as a test run even when
// started by hand, so every message takes the headless road.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("HALVARO_TEST"))
        qputenv("HALVARO_TEST", "1");
    QApplication app(argc, argv);
    ModalDialogGuard guard;
    app.installEventFilter(&guard);
    // Machine-wide settings too stay inside the scratch folder: tests run as root.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                       QString::fromStdString(halvaro_test::MakeScratchDir("system-settings")));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
