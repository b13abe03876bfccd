/*
 * Checks what the program verifies at startup: that its version fields equal the engine's, that
 * the Qt runtime is not too old, and that an install root is known. A recording reporter stands in
 * for the user, so each question is answered from a queue and its text can be compared. The
 * install root test works on the process environment and the registry store, and captures the
 * engine's output through a handler.
 */
#include "app/gui_util/TRecordingMessageReporter.h"
#include "app/mainwin/StartupChecks.h"
#include "app/registry/registry.h"
#include "engine/api/zorovure.h"

#include <QDir>
#include <cstdarg>
#include <gtest/gtest.h>

namespace {

TEST(StartupChecks, EqualVersionFieldsPassSilentlyAndDifferentOnesAsk) {
    TRecordingMessageReporter reporter;
    EXPECT_TRUE(CheckEngineVersion(DefaultVersionFieldReader()))
        << "the engine library and this program carry the same fields";
    EXPECT_TRUE(CheckEngineVersion([](bool, const QString&) { return QString(); }))
        << "all four empty is equal too";
    EXPECT_TRUE(reporter.Messages().isEmpty());

    // Only ProductVersion differs, 1.2.3 in the engine against 1.2.4 in the program; the other
    // three fields are equal, so one difference is enough to ask.
    const auto differing = [](bool engine, const QString& key) {
        return key == "ProductVersion" && engine ? QStringLiteral("1.2.3") : QStringLiteral("1.2.4");
    };
    // The answer has to be queued before the check asks. Cancel makes the check return false, and
    // Ok makes it return true in spite of the difference.
    reporter.QueueAnswer(QMessageBox::Cancel);
    EXPECT_FALSE(CheckEngineVersion(differing));
    reporter.QueueAnswer(QMessageBox::Ok);
    EXPECT_TRUE(CheckEngineVersion(differing));
    ASSERT_EQ(reporter.Messages().size(), 2);
    const TRecordingMessageReporter::Message& box = reporter.Messages().first();
    EXPECT_EQ(box.title, "Error!");
    EXPECT_EQ(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // All four fields are listed, the equal ones too, with the engine's value on the left of the
    // arrow and the program's on the right.
    const QString expected =
        "Warning: The Vorta Core DLL's version is not equal to Halvaro's version.\n\n"
        "                           VORTA Core Shared Library Version  \t=>  Halvaro Executable Version\n" +
        QString(27, ' ') + QString(68, '=') + "\n" + "       FileVersion->\t" + QString(31, ' ') +
        "1.2.4\t\t=>\t1.2.4\n" + "ProductVersion->\t" + QString(29, ' ') + "1.2.3\t\t=>\t1.2.4\n" +
        "     SpecialBuild->\t" + QString(29, ' ') + "1.2.4\t\t=>\t1.2.4\n" + "        Comments->\t" +
        QString(19, ' ') + "1.2.4\t\t=>\t1.2.4\n" +
        "\n\nPress OK to continue (not recommended), or Cancel to exit";
    EXPECT_EQ(box.text, expected);
}

// The Qt runtime stands where the common controls stood: one older than the
// Qt the program was built with asks, with Cancel as the default.
TEST(StartupChecks, AnOlderQtRuntimeAsksWhetherToGoOn) {
    TRecordingMessageReporter reporter;
    EXPECT_TRUE(CheckCommonControlsVersion("6.2.4", "6.2.4"));
    EXPECT_TRUE(CheckCommonControlsVersion("6.5.0", "6.2.4"));
    EXPECT_TRUE(CheckCommonControlsVersion("not a version", "6.2.4")) << "an unreadable version passes";
    EXPECT_TRUE(reporter.Messages().isEmpty());
    // No answer is queued here, so the box ends with its default button, Cancel, and the check
    // fails.
    EXPECT_FALSE(CheckCommonControlsVersion("6.1.3", "6.2.4"));
    reporter.QueueAnswer(QMessageBox::Ok);
    // The fields are compared as numbers from the left: 5 is below 6, so 5.15.2 is older although
    // 15 is above 2.
    EXPECT_TRUE(CheckCommonControlsVersion("5.15.2", "6.2.4"));
    ASSERT_EQ(reporter.Messages().size(), 2);
    const TRecordingMessageReporter::Message& box = reporter.Messages().first();
    EXPECT_EQ(box.title, "Error!");
    EXPECT_EQ(box.kind, TMessageReporter::Kind::Error);
    EXPECT_EQ(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.answer, QMessageBox::Cancel);
    EXPECT_EQ(box.text,
              "Your version of the Qt libraries (6.1.3) is outdated. Refer to\nthe Halvaro release notes "
              "for instructions\non obtaining an updated version of these libraries.\n\nPress OK to "
              "continue (not recommended), or Cancel to exit");
}

// The engine's output while it lives.
class EngineOutput {
public:
    EngineOutput() {
        // The text is static and outlives each object, so an earlier capture has to be removed
        // first.
        Text().clear();
        util_set_IO_handler(&Record);
    }
    ~EngineOutput() { vorta_reset_IO_handler(); }
    // The handler is a plain function without an object, so the text it adds to must be reachable
    // statically.
    static QString& Text() {
        static QString text;
        return text;
    }

private:
    static int Record(FILE*, int, const char* text, const char*, va_list) {
        Text() += QString::fromUtf8(text);
        return 1;
    }
};

TEST(StartupChecks, WithoutQuasmirTheInstallFolderOfTheSourceTreeIsFoundAndReported) {
    // The variable and both registry trees have to go, as a root known from any of them would be
    // kept and the search never tried.
    qunsetenv("QUASMIR");
    ASSERT_TRUE(DeleteRegistryTree(GetStoreKeyPath(), TStoreRoot::LocalMachine));
    ASSERT_TRUE(DeleteRegistryTree(GetStoreKeyPath(), TStoreRoot::CurrentUser));
    ASSERT_TRUE(GetQuasmirRootVariable().isNull());

    // Capturing starts before the check, because the text compared below covers the check and the
    // report together.
    EngineOutput output;
    CheckInstallRoot(QStringLiteral(HALVARO_BINARY_DIR "/bin/halvaro"));
    const QString root = GetQuasmirRootVariable();
    // Canonical paths are compared, since the root may be found under another spelling, such as
    // through a link or a parent step.
    EXPECT_EQ(QDir(root).canonicalPath(), QDir(HALVARO_SOURCE_DIR "/install").canonicalPath());
    // The root is also put into the environment, where code that reads the variable directly finds
    // it.
    EXPECT_EQ(qEnvironmentVariable("QUASMIR"), root);
    ReportInstallRoot();
    EXPECT_EQ(output.Text(), "Warning: QUASMIR variable was not set or has been corrupted.  Setting to \"" +
                                 root + "\"\nInfo: system variable QUASMIR set to \"" + root + "\"\r\n");
    // No install folder belongs to this program path, so an unchanged root shows that the known
    // one was not replaced.
    CheckInstallRoot(QStringLiteral("/nowhere/bin/halvaro"));
    EXPECT_EQ(GetQuasmirRootVariable(), root) << "a known root stays";
}

} // namespace
