/*
 * Tests where the QUASMIR install root is kept and how it is found. It lives in the settings below
 * a key built from three engine globals, machine-wide or for the user, or else in the environment,
 * depending on those globals and on a debug variable. The second fixture derives the root from the
 * path of the executable and, where that fails, takes a folder that the user picks. Engine
 * globals, settings paths, environment variables and the choosers belong to the whole process, so
 * the tests put back or clear what they change.
 */
#include "app/gui_util/TRecordingFileChooser.h"
#include "app/gui_util/TRecordingMessageReporter.h"
#include "app/registry/AppProfile.h"
#include "app/registry/registry.h"
#include "common/test_environment.h"
#include "engine/api/zorovure.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// Store tests with their own machine-wide and user settings folders and the
// engine's default store key Dravenor\Halvaro\<version>.
class StoreTest : public ::testing::Test {
protected:
    QString root = QString::fromStdString(halvaro_test::MakeScratchDir("store"));

    void SetUp() override {
        // A new path counts only for settings objects created later, so both scopes are redirected
        // before a test touches the store.
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, root + "/system");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root + "/user");
        // Values inherited from the shell that started the tests could otherwise decide which root
        // is found.
        qunsetenv("QUASMIR");
        qunsetenv("QUASMIR_DEBUG");
        // The values are saved in the order in which TearDown lists the same names, since they are
        // matched by index. A global that is null is saved as empty text.
        for (const char* name : {"registry_base_name", "registry_product_name", "registry_version"})
            m_saved.push_back(get_global_string(name) ? get_global_string(name) : "");
    }
    void TearDown() override {
        const char* names[] = {"registry_base_name", "registry_product_name", "registry_version"};
        // Some tests change a part of the key, which would switch the store off or move it for
        // every test that follows in this process.
        for (int i = 0; i < 3; ++i)
            set_global_unknown(0, names[i], m_saved[i].c_str());
        qunsetenv("QUASMIR");
        qunsetenv("QUASMIR_DEBUG");
        // A machine-wide root left behind would shadow what later tests store.
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                           QString::fromStdString(halvaro_test::MakeScratchDir("system-settings")));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(halvaro_test::ScratchRoot()) + "/config");
    }
    static void SetKeyPart(const char* name, const char* value) {
        // A failed assertion leaves only this helper; the calling test is marked as failed but
        // runs on.
        ASSERT_EQ(set_global_unknown(0, name, value), 0) << name;
    }
    // Makes machine-wide writes fail: its settings folder cannot be created
    // below a plain file.
    void BlockMachineScope() {
        // Opening the file creates it, and the temporary object closes it at once. A plain file
        // where a folder is needed stops even an administrator, which removed write permission
        // would not.
        QFile(root + "/blocked").open(QIODevice::WriteOnly);
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, root + "/blocked/system");
    }

private:
    std::vector<std::string> m_saved;
};

TEST_F(StoreTest, KeyComesFromTheEngineGlobals) {
    EXPECT_EQ(GetStoreKeyPath(), QString("Dravenor\\Halvaro\\") + get_global_string("registry_version"));
    EXPECT_TRUE(IsRegistryStore());
    // The product name "environment" switches the store off: there is no key path, and the root is
    // kept in the environment variable instead.
    SetKeyPart("registry_product_name", "environment");
    EXPECT_TRUE(GetStoreKeyPath().isNull());
    EXPECT_FALSE(IsRegistryStore());
}

TEST_F(StoreTest, MachineValueWinsOverTheUsersAndBothPersist) {
    TRecordingMessageReporter recorder;
    // Name and value are passed as one text with "=" between them, while reading takes the name
    // alone.
    EXPECT_TRUE(WriteStoreValue("QUASMIR=/user/root", TStoreRoot::CurrentUser));
    EXPECT_EQ(GetQuasmirRootVariable(), "/user/root");
    SetQuasmirRootVariable("/machine/root", TStoreRoot::LocalMachine);
    EXPECT_EQ(GetQuasmirRootVariable(), "/machine/root");
    EXPECT_EQ(ReadStoreValue("QUASMIR", TStoreRoot::CurrentUser), "/user/root");
    EXPECT_TRUE(ReadStoreValue("OTHER", TStoreRoot::LocalMachine).isNull());
    // Text without an assignment still counts as success and brings no message.
    EXPECT_TRUE(WriteStoreValue("NO_ASSIGNMENT", TStoreRoot::CurrentUser));
    EXPECT_TRUE(recorder.Messages().isEmpty());
    // While the store is in use, setting the root does not touch the environment variable of the
    // process.
    EXPECT_FALSE(qEnvironmentVariableIsSet("QUASMIR"));
}

TEST_F(StoreTest, DeletingTheKeyTreeRemovesItsValues) {
    SetQuasmirRootVariable("/machine/root", TStoreRoot::LocalMachine);
    WriteStoreValue("QUASMIR=/user/root", TStoreRoot::CurrentUser);
    EXPECT_TRUE(DeleteRegistryTree(GetStoreKeyPath(), TStoreRoot::LocalMachine));
    // The user's value was hidden by the machine's and shows again once that one is deleted.
    EXPECT_EQ(GetQuasmirRootVariable(), "/user/root");
    EXPECT_TRUE(DeleteRegistryTree(GetStoreKeyPath(), TStoreRoot::CurrentUser));
    EXPECT_TRUE(GetQuasmirRootVariable().isNull());
    // A key that does not exist counts as deleted.
    EXPECT_TRUE(DeleteRegistryTree("Nobody\\Nothing\\1", TStoreRoot::CurrentUser));
}

// The user's store key is the profile's too: clearing the store takes the
// install root and leaves every setting of the user as it was.
TEST_F(StoreTest, DeletingTheUsersKeyLeavesTheProfile) {
    WriteStoreValue("QUASMIR=/user/root", TStoreRoot::CurrentUser);
    // Nine entries in three sections are put beside the root, so a deletion that took the whole
    // key would show in each section.
    const QStringList sections = {"Recent File List", "Settings", "Browser Options"};
    for (const QString& section : sections)
        for (int i = 1; i <= 3; ++i)
            WriteProfileString(section, QString("File%1").arg(i), QString("/home/designer/top%1.vhd").arg(i));
    EXPECT_TRUE(DeleteRegistryTree(GetStoreKeyPath(), TStoreRoot::CurrentUser));
    EXPECT_TRUE(GetQuasmirRootVariable().isNull());
    for (const QString& section : sections)
        EXPECT_EQ(GetProfileEntries(section), QStringList({"File1", "File2", "File3"}))
            << section.toStdString();
    EXPECT_EQ(GetProfileString("Settings", "File2"), "/home/designer/top2.vhd");
}

// Only a deliberate machine-wide write reaches every user of the machine.
TEST_F(StoreTest, TheRootGoesToTheUsersSettingsUnlessMachineWideIsAsked) {
    SetQuasmirRootVariable("/checkout/one/install");
    EXPECT_TRUE(ReadStoreValue("QUASMIR", TStoreRoot::LocalMachine).isNull());
    EXPECT_EQ(ReadStoreValue("QUASMIR", TStoreRoot::CurrentUser), "/checkout/one/install");
    SetQuasmirRootVariable("/opt/halvaro", TStoreRoot::LocalMachine);
    EXPECT_EQ(ReadStoreValue("QUASMIR", TStoreRoot::LocalMachine), "/opt/halvaro");
    EXPECT_EQ(ReadStoreValue("QUASMIR", TStoreRoot::CurrentUser), "/checkout/one/install");
}

// An ordinary user cannot write the machine-wide settings: the root goes to
// the user's settings without a word, on every start alike.
TEST_F(StoreTest, FailedMachineWriteFallsBackToTheUserQuietly) {
    BlockMachineScope();
    TRecordingMessageReporter recorder;
    SetQuasmirRootVariable("/opt/halvaro", TStoreRoot::LocalMachine);
    EXPECT_TRUE(recorder.Messages().isEmpty());
    EXPECT_EQ(GetQuasmirRootVariable(), "/opt/halvaro");
    EXPECT_EQ(ReadStoreValue("QUASMIR", TStoreRoot::CurrentUser), "/opt/halvaro");
}

TEST_F(StoreTest, OnlyAFailureInBothScopesIsReported) {
    BlockMachineScope();
    // Both scopes now lie below the plain file, so the fallback to the user's settings fails as
    // well.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root + "/blocked/user");
    TRecordingMessageReporter recorder;
    SetQuasmirRootVariable("/opt/halvaro", TStoreRoot::LocalMachine);
    ASSERT_EQ(recorder.Messages().size(), 1);
    EXPECT_EQ(recorder.Messages()[0].title, "GetLastError");
    EXPECT_EQ(recorder.Messages()[0].kind, TMessageReporter::Kind::Information);
    // The message names the user's path, which is the place tried last.
    EXPECT_TRUE(recorder.Messages()[0].text.contains(root + "/blocked/user"))
        << recorder.Messages()[0].text.toStdString();
    EXPECT_TRUE(GetQuasmirRootVariable().isNull());

    // The first message is dropped, so the count below covers the second call alone. Both scopes
    // are still blocked, yet the one message is about the length.
    recorder.Clear();
    SetQuasmirRootVariable("/" + QString(kMaxStoreValueLength, u'x'));
    ASSERT_EQ(recorder.Messages().size(), 1);
    EXPECT_TRUE(recorder.Messages()[0].text.contains("longer than 198 characters"));
}

TEST_F(StoreTest, EnvironmentModeIgnoresTheDebugSwitch) {
    SetKeyPart("registry_product_name", "environment");
    // With the store in use, "0" would lead to the stored root, as the next test shows. Here the
    // variable QUASMIR is written and read all the same.
    qputenv("QUASMIR_DEBUG", "0");
    SetQuasmirRootVariable("/env/root");
    EXPECT_EQ(qgetenv("QUASMIR"), "/env/root");
    EXPECT_EQ(GetQuasmirRootVariable(), "/env/root");
    qunsetenv("QUASMIR");
    EXPECT_TRUE(GetQuasmirRootVariable().isNull());
}

TEST_F(StoreTest, DebugSwitchPrefersTheEnvironment) {
    // No scope is named, so in spite of its text this value goes to the user's settings.
    SetQuasmirRootVariable("/machine/root");
    qputenv("QUASMIR", "/env/root");
    qputenv("QUASMIR_DEBUG", "0");
    EXPECT_EQ(GetQuasmirRootVariable(), "/machine/root");
    qputenv("QUASMIR_DEBUG", "1");
    EXPECT_EQ(GetQuasmirRootVariable(), "/env/root");
    // With the switch on, writing goes to the environment too. The stored root stays as it was and
    // is found again as soon as the switch is off.
    SetQuasmirRootVariable("/env/other");
    EXPECT_EQ(qgetenv("QUASMIR"), "/env/other");
    qputenv("QUASMIR_DEBUG", "0");
    EXPECT_EQ(GetQuasmirRootVariable(), "/machine/root");
}

TEST_F(StoreTest, MissingKeyPartIsReportedAndUsesTheEnvironment) {
    // The text "not set" in a global counts as a missing part of the key.
    SetKeyPart("registry_version", "not set");
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(GetStoreKeyPath().isNull());
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The failed check is printed with the name of the missing part, and the call then returns
    // null, so the program carries on.
    EXPECT_NE(err.find("Assertion failed (version) File: <"), std::string::npos) << err;
    qputenv("QUASMIR", "/from/env");
    ::testing::internal::CaptureStderr();
    // Without a key path there is no store to ask, so the root is taken from the environment even
    // though the debug switch is not set.
    EXPECT_EQ(GetQuasmirRootVariable(), "/from/env");
    ::testing::internal::GetCapturedStderr();
}

TEST_F(StoreTest, OverlongValuesAreRefusedWithAMessage) {
    TRecordingMessageReporter recorder;
    // The slash makes the value one character longer than the limit.
    const QString longRoot = "/" + QString(kMaxStoreValueLength, u'x');
    EXPECT_FALSE(WriteStoreValue("QUASMIR=" + longRoot, TStoreRoot::CurrentUser));
    ASSERT_EQ(recorder.Messages().size(), 1);
    EXPECT_TRUE(recorder.Messages()[0].text.contains("longer than 198 characters"));
    // A refused value is not cut to fit: nothing at all is stored.
    EXPECT_TRUE(ReadStoreValue("QUASMIR", TStoreRoot::CurrentUser).isNull());

    // A value put there by other means counts as missing, with a note.
    QSettings user(QSettings::NativeFormat, QSettings::UserScope, "Dravenor", "Halvaro");
    // The value goes straight into the settings, in the version group where the store looks, and
    // so bypasses the length check of WriteStoreValue.
    user.setValue(QString(get_global_string("registry_version")) + "/QUASMIR", longRoot);
    // Writes the value out to the settings file before the store reads it back.
    user.sync();
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(GetQuasmirRootVariable().isNull());
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("QUASMIR"), std::string::npos);
}

class InstallRootTest : public StoreTest {
protected:
    // Creates the folder together with missing parents and returns its full path without a
    // separator at the end.
    QString Make(const QString& relative) {
        QDir().mkpath(root + "/" + relative);
        return root + "/" + relative;
    }
};

TEST_F(InstallRootTest, DerivesTheRootFromTheExecutable) {
    // The root is the folder that holds "bin", whether the program lies right in it or one
    // platform folder below: R/bin/linux/halvaro gives R/. Just the folders are created, so the
    // executable itself need not exist. A derived root ends with a separator.
    Make("R/bin/linux");
    EXPECT_EQ(DetectInstallRootFrom(root + "/R/bin/linux/halvaro"), root + "/R/");
    Make("S/bin");
    EXPECT_EQ(DetectInstallRootFrom(root + "/S/bin/halvaro"), root + "/S/");
    // Our build tree: <source>/build/bin/halvaro beside <source>/install.
    Make("src/install/data");
    Make("src/install/lib");
    Make("src/build/bin");
    EXPECT_EQ(DetectInstallRootFrom(root + "/src/build/bin/halvaro"), root + "/src/install/");
    // There is no "bin" on the way to this program, so no root can be derived and the result is
    // empty.
    Make("T/tools");
    EXPECT_EQ(DetectInstallRootFrom(root + "/T/tools/halvaro"), "");
    // This build, inside the source tree or not.
    EXPECT_EQ(QDir(DetectInstallRootFrom(QString(HALVARO_BINARY_DIR) + "/bin/halvaro")).canonicalPath(),
              QDir(HALVARO_INSTALL_ROOT).canonicalPath());
}

TEST_F(InstallRootTest, BrowsingStoresTheChosenFolderWithoutTrailingSeparator) {
    QString asked;
    int changed = 0;
    // A chooser receives the title and the start folder, fills in the chosen folder and returns
    // true; false means that the user cancelled.
    SetInstallRootChooser([&](const QString& title, const QString& start, QString& chosen) {
        asked = title + "|" + start;
        chosen = "/chosen/root/";
        return true;
    });
    SetInstallRootChangedHandler([&] { ++changed; });
    EXPECT_TRUE(BrowseForInstallRoot("/old"));
    EXPECT_EQ(asked, "Set QUASMIR variable|/old");
    EXPECT_EQ(GetQuasmirRootVariable(), "/chosen/root");
    EXPECT_EQ(changed, 1);

    // Cancelling must leave the stored root as it is and must not call the changed handler, so the
    // count stays at 1.
    SetInstallRootChooser([](const QString&, const QString&, QString&) { return false; });
    EXPECT_FALSE(BrowseForInstallRoot("/chosen/root"));
    EXPECT_EQ(GetQuasmirRootVariable(), "/chosen/root");
    EXPECT_EQ(changed, 1);
    // The handler refers to the local counter and would outlive it, so it is dropped before the
    // test returns. A chooser left in place would answer in later tests, such as the next one,
    // which needs the program's folder chooser.
    SetInstallRootChooser(nullptr);
    SetInstallRootChangedHandler(nullptr);
}

// Without a chooser of its own the install root is picked in the program's
// folder chooser, as the working directory is.
TEST_F(InstallRootTest, TheFolderChooserPicksTheInstallRoot) {
    TRecordingFileChooser chooser;
    // The answer has to be queued before browsing, which asks for the folder and uses the reply
    // within the same call.
    chooser.QueueAnswer({"/picked/root"});
    EXPECT_TRUE(BrowseForInstallRoot("/old"));
    ASSERT_EQ(chooser.Requests().size(), 1);
    EXPECT_EQ(chooser.Requests()[0].mode, TFileRequest::Mode::Directory);
    EXPECT_EQ(chooser.Requests()[0].title, "Set QUASMIR variable");
    EXPECT_EQ(chooser.Requests()[0].directory, "/old");
    EXPECT_EQ(GetQuasmirRootVariable(), "/picked/root");
}

TEST_F(InstallRootTest, UnknownRootAsksAndCancelGivesEmpty) {
    // This folder has no "bin" above the program, so the root cannot be derived and the user is
    // asked.
    const QString executable = Make("T/tools") + "/halvaro";
    TRecordingMessageReporter recorder;
    SetInstallRootChooser([](const QString&, const QString&, QString&) { return false; });
    EXPECT_EQ(DetectInstallRoot(executable), "");
    ASSERT_EQ(recorder.Messages().size(), 1);
    EXPECT_EQ(recorder.Messages()[0].text, "Error in trying to automatically determine the QUASMIR variable "
                                           "location.\nPlease select it by hand.");
    // The same question is now answered. The picked folder comes back as it was chosen, without
    // the separator that ends a derived root.
    SetInstallRootChooser([](const QString&, const QString&, QString& chosen) {
        chosen = "/picked";
        return true;
    });
    EXPECT_EQ(DetectInstallRoot(executable), "/picked");
    SetInstallRootChooser(nullptr);
}

} // namespace
